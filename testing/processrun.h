#pragma once

// Runs a program as a separate process and collects what it wrote, for the tests of
// command-line tools.

#include <string>
#include <vector>

namespace testsupport {

struct ProcessResult
{
    int status = -1; // the exit status; -1 when the program did not start or did not exit
    std::string out; // all of standard output
    std::string err; // all of standard error
};

// Runs the program at argv[0] (a path; no search) with the arguments argv[1..], feeding input to
// its standard input, and waits for it. The environment and working folder are the caller's.
ProcessResult runProcess(const std::vector<std::string> &argv, const std::string &input = "");

// A run whose standard output is read line by line.
struct ProcessLines
{
    int status = -1;
    std::vector<std::string> out; // the lines of standard output, without their line ends
    std::string err;
};

// runProcess without input, its standard output split into lines.
ProcessLines runProcessLines(const std::vector<std::string> &argv);

} // namespace testsupport
