// brisel-cli's own options, and its streams: with standard output or input that fail, every
// subcommand reports the cause and ends with status 1.

#include "testing/processrun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::ProcessResult;

TEST(MainCommand, VersionHelpAndUnknownCommands)
{
    const ProcessResult version = testsupport::runProcess({BRISEL_CLI, "--version"});
    EXPECT_EQ(version.out, std::string("brisel-cli ") + BRISEL_VERSION + "\n");
    EXPECT_EQ(version.status, 0);

    const ProcessResult help = testsupport::runProcess({BRISEL_CLI, "--help"});
    EXPECT_NE(help.out.find("usage: brisel-cli COMMAND"), std::string::npos);
    EXPECT_EQ(help.status, 0);

    for (const std::vector<std::string> &argv : std::vector<std::vector<std::string>> {
             {BRISEL_CLI}, {BRISEL_CLI, "draw"}, {BRISEL_CLI, "--bogus"}}) {
        const ProcessResult run = testsupport::runProcess(argv);
        EXPECT_EQ(run.status, 2) << testing::PrintToString(argv);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("usage: brisel-cli COMMAND"), std::string::npos);
    }
}

// A reader that goes away ends brisel-cli as it ends other command-line tools, by SIGPIPE (the
// shell shows 141); where SIGPIPE is ignored the write fails as any other, with status 1. The
// help says so.
TEST(MainCommand, ReaderThatGoesAwayEndsItBySigpipe)
{
    std::string lines; // answers of far more than a pipe holds
    for (int i = 0; i < 100000; ++i)
        lines += "1+1\n";
    const std::string run = "{ \"$0\" eval; echo \"status $?\" >&2; } | true";
    EXPECT_EQ(
        testsupport::runProcess({"/bin/sh", "-c", run, BRISEL_CLI}, lines).err, "status 141\n");
    EXPECT_EQ(
        testsupport::runProcess({"/bin/sh", "-c", "trap '' PIPE; " + run, BRISEL_CLI}, lines).err,
        "brisel-cli: cannot write to standard output: Broken pipe\nstatus 1\n");

    const std::string help = testsupport::runProcess({BRISEL_CLI, "--help"}).out;
    EXPECT_NE(help.find("A reader of standard output that goes away ends brisel-cli by SIGPIPE"),
        std::string::npos)
        << help;
}

// The shell sets up the streams, then runs brisel-cli in its place.
struct StreamCase
{
    const char *redirect; // the shell's redirection for brisel-cli
    std::vector<std::string> args;
    const char *err; // the whole of standard error
};

void PrintTo(const StreamCase &c, std::ostream *os)
{
    *os << c.redirect << " " << testing::PrintToString(c.args);
}

class FailingStreams : public testing::TestWithParam<StreamCase>
{ };

TEST_P(FailingStreams, ReportTheCauseAndExitWithOne)
{
    const StreamCase &c = GetParam();
    std::vector<std::string> argv {
        "/bin/sh", "-c", std::string("exec \"$0\" \"$@\" ") + c.redirect, BRISEL_CLI};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const ProcessResult run = testsupport::runProcess(argv, "1+1\n2+2\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, c.err);
}

const char noSpace[] = "brisel-cli: cannot write to standard output: No space left on device\n";
const char closed[] = "brisel-cli: cannot write to standard output: Bad file descriptor\n";

INSTANTIATE_TEST_SUITE_P(Output, FailingStreams,
    testing::Values(StreamCase {">/dev/full", {"eval", "1+1"}, noSpace},
        StreamCase {">/dev/full", {"eval"}, noSpace},
        StreamCase {">/dev/full", {"eval", "--tsv"}, noSpace},
        StreamCase {">/dev/full", {"convert", "length", "m"}, noSpace},
        StreamCase {">/dev/full", {"plot", "x", "--points"}, noSpace},
        StreamCase {">/dev/full", {"--help"}, noSpace},
        StreamCase {">/dev/full", {"--version"}, noSpace},
        StreamCase {">/dev/full", {"eval", "--help"}, noSpace},
        StreamCase {">/dev/full", {"plot", "--help"}, noSpace},
        StreamCase {">&-", {"eval", "1+1"}, closed},
        StreamCase {">&-", {"convert", "area", "0", "1"}, closed},
        StreamCase {">&-", {"plot", "x", "--points"}, closed}));

INSTANTIATE_TEST_SUITE_P(Input, FailingStreams,
    testing::Values(
        StreamCase {"</", {"eval"}, "brisel-cli: cannot read standard input: Is a directory\n"},
        StreamCase {
            "</", {"eval", "--tsv"}, "brisel-cli: cannot read standard input: Is a directory\n"},
        StreamCase {
            "<&-", {"eval"}, "brisel-cli: cannot read standard input: Bad file descriptor\n"}));

} // namespace
