// Runs the built brisel-cli eval as a process and checks its output and exit status.

#include "testing/processrun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::ProcessResult;

// brisel-cli eval with args, standard input fed from input.
ProcessResult runEval(const std::vector<std::string> &args, const std::string &input = "")
{
    std::vector<std::string> argv {BRISEL_CLI, "eval"};
    argv.insert(argv.end(), args.begin(), args.end());
    return testsupport::runProcess(argv, input);
}

TEST(EvalCommand, ArgumentsAreTrimmedEvaluatedAndPrinted)
{
    const ProcessResult run
        = runEval({"1+2", "  x=3 ", "", "x*2", "1/3", "2^60", "1/0", "-h", "--3"});
    EXPECT_EQ(run.out, "3\n3\n6\n0.333333333333333\n1.15292150460685E18\n1\n0\n-3\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

TEST(EvalCommand, StandardInputLineByLine)
{
    const ProcessResult run
        = runEval({}, "2*sin(rad(30))\n\n   \nrandom(100)\r\nrandom(100)\nrandom(100)");
    EXPECT_EQ(run.out, "1\n0\n3\n86\n");
    EXPECT_EQ(run.status, 0);
}

TEST(EvalCommand, FailureIsReportedAndTheRunGoesOn)
{
    const ProcessResult run = runEval({}, "a=2\nsqrt(-1)\nexp(1e5)\n5%0.5\na*5\n");
    EXPECT_EQ(run.out, "2\n10\n");
    EXPECT_EQ(run.err,
        "Invalid floating point operation.\nFloating point overflow.\nDivision by zero.\n");
    EXPECT_EQ(run.status, 1);
}

TEST(EvalCommand, TsvGivesOneLinePerInputLine)
{
    const ProcessResult run
        = runEval({"--tsv"}, "1+1\n\n -\r\n1/0\nexp(710)\n x = 4 \nx/3\n-2147483648%-1");
    EXPECT_EQ(run.out,
        "2\t1\t4000000000000000\n"
        "0\t1\t0000000000000000\n"
        "0\t1\t8000000000000000\n"
        "1\t0\t3ff0000000000000\n"
        "!\tEOverflow\tFloating point overflow\n"
        "4\t1\t4010000000000000\n"
        "1.33333333333333\t1\t3ff5555555555555\n"
        "!\tEIntOverflow\tInteger overflow\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 1);
}

TEST(EvalCommand, TsvSucceedsWithoutFailures)
{
    const ProcessResult run = runEval({"--tsv"}, "0.1\n");
    EXPECT_EQ(run.out, "0.1\t1\t3fb999999999999a\n");
    EXPECT_EQ(run.status, 0);
}

TEST(EvalCommand, BadArgumentsExitWithTwo)
{
    for (const std::vector<std::string> &args :
        {std::vector<std::string> {"--bogus"}, std::vector<std::string> {"--tsv", "1+1"}}) {
        const ProcessResult run = runEval(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("usage: brisel-cli eval"), std::string::npos);
    }
    const ProcessResult help = runEval({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--tsv"), std::string::npos);
    // After "--" everything is an expression.
    EXPECT_EQ(runEval({"--", "--tsv"}).out, "0\n");
}

} // namespace
