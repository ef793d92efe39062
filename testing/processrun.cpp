/*
 * Runs a program with its standard streams redirected to files in a private scratch folder. The
 * input is written to one file, the child reads it as standard input and writes output and errors
 * to two others, and after it exits those files are read back and the folder removed.
 */
#include "testing/processrun.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>

extern char **environ;

namespace testsupport {

namespace {

std::string slurp(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// A fresh folder under the test's temporary folder; tests may run as parallel processes.
std::string makeScratchFolder()
{
    // mkdtemp replaces the trailing XXXXXX in the buffer itself, so the string's own writable data
    // is passed.
    std::string name = ::testing::TempDir() + "brisel-run-XXXXXX";
    if (mkdtemp(name.data()) == nullptr)
        return {};
    return name;
}

} // namespace

ProcessResult runProcess(const std::vector<std::string> &argv, const std::string &input)
{
    ProcessResult result;
    const std::string folder = makeScratchFolder();
    // Without a folder or a program, the result keeps status -1 and empty texts.
    if (folder.empty() || argv.empty())
        return result;
    const std::string inPath = folder + "/in";
    const std::string outPath = folder + "/out";
    const std::string errPath = folder + "/err";
    std::ofstream(inPath, std::ios::binary) << input;

    // posix_spawn takes non-const char pointers, so the arguments are copied, then listed with a
    // null at the end.
    std::vector<std::string> args = argv;
    std::vector<char *> cargs;
    for (std::string &arg : args)
        cargs.push_back(arg.data());
    cargs.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT, 0600);
    pid_t pid = 0;
    // cargs[0] is taken as a path with no PATH search; the file actions open the three files onto
    // descriptors 0, 1 and 2 in the child only.
    if (posix_spawn(&pid, cargs[0], &actions, nullptr, cargs.data(), environ) == 0) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
        // A child ended by a signal gives -1.
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    // When the spawn failed the output files were never created, and the reads give empty texts.
    result.out = slurp(outPath);
    result.err = slurp(errPath);
    for (const std::string &path : {inPath, outPath, errPath})
        unlink(path.c_str());
    rmdir(folder.c_str());
    return result;
}

ProcessLines runProcessLines(const std::vector<std::string> &argv)
{
    const ProcessResult result = runProcess(argv);
    ProcessLines run {result.status, {}, result.err};
    std::istringstream lines(result.out);
    // getline drops each line end, so the output a, newline, b, newline gives the two lines a and
    // b, with no empty third line.
    for (std::string line; std::getline(lines, line);)
        run.out.push_back(line);
    return run;
}

} // namespace testsupport
