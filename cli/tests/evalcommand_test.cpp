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
    const ProcessResult run = runEval({"1+2", "  x=3 ", "", "x*2", "1/3", "2^60", "-h", "--3"});
    EXPECT_EQ(run.out, "3\n3\n6\n0.333333333333333\n1.15292150460685E18\n0\n-3\n");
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

// CR LF, LF and a lone CR each end a line, as in the function-list file.
TEST(EvalCommand, EveryLineEndSplitsStandardInput)
{
    const ProcessResult run = runEval({}, "1+1\r2+2\r\n3+3\n\r4+4\r");
    EXPECT_EQ(run.out, "2\n4\n6\n8\n");
    EXPECT_EQ(run.status, 0);
}

// The answer of a line that sets the error mark is still printed; a note names the line.
TEST(EvalCommand, ErrorMarkIsNotedAndFailsTheRun)
{
    const ProcessResult lines = runEval({}, "2\n\n 1/0 \n3");
    EXPECT_EQ(lines.out, "2\n1\n3\n");
    EXPECT_EQ(lines.err,
        "brisel-cli: line 3: 1/0: the error mark was set; the answer is the value read before "
        "it\n");
    EXPECT_EQ(lines.status, 1);

    const ProcessResult args = runEval({"1+2", "", "(1"});
    EXPECT_EQ(args.out, "3\n1\n");
    EXPECT_EQ(args.err,
        "brisel-cli: argument 3: (1: the error mark was set; the answer is the value read before "
        "it\n");
    EXPECT_EQ(args.status, 1);

    // A text past the nesting limit is quoted by its start and length, not whole.
    const std::string deep = "1+" + std::string(100000, '(') + "1";
    const ProcessResult tooDeep = runEval({}, "2\n" + deep + "\n");
    EXPECT_EQ(tooDeep.err,
        "brisel-cli: line 2: 1+" + std::string(58, '(')
            + "... (100003 bytes): the error mark was set; the answer is the value read before "
              "it\n");
    EXPECT_EQ(tooDeep.status, 1);
}

// Every answer read back as an expression gives itself: small and large ones are written with
// a signed exponent, which belongs to the number.
TEST(EvalCommand, AnswersReadBackAsTheyAreWritten)
{
    const ProcessResult first = runEval({"2.5E-6", "1e-6", "1e+3", "1/3*1E-7", "-2^-60", "2^70",
        "1/7E5", "6.9E-16", ".5e-1", "1E-5*3"});
    EXPECT_EQ(first.out,
        "2.5E-6\n1E-6\n1000\n3.33333333333333E-8\n8.67361737988404E-19\n1.18059162071741E21\n"
        "1.42857142857143E-6\n6.9E-16\n0.05\n3E-5\n");
    EXPECT_EQ(first.status, 0);
    const ProcessResult again = runEval({}, first.out);
    EXPECT_EQ(again.out, first.out);
    EXPECT_EQ(again.err, "");
}

// A malformed number counts 0 and sets the error mark; what was read before it stands.
TEST(EvalCommand, MalformedNumberIsNoted)
{
    const ProcessResult run = runEval({"2x", "3+2x", "2E-x"});
    EXPECT_EQ(run.out, "0\n3\n0\n");
    EXPECT_EQ(run.err,
        "brisel-cli: argument 1: 2x: the error mark was set; the answer is the value read before "
        "it\n"
        "brisel-cli: argument 2: 3+2x: the error mark was set; the answer is the value read "
        "before it\n"
        "brisel-cli: argument 3: 2E-x: the error mark was set; the answer is the value read "
        "before it\n");
    EXPECT_EQ(run.status, 1);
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

// The error mark shows in the VALID column only, and a lone CR does not end a line.
TEST(EvalCommand, TsvSucceedsWithoutFailures)
{
    const ProcessResult run = runEval({"--tsv"}, "0.1\n1/0\n7\r8\n");
    EXPECT_EQ(
        run.out, "0.1\t1\t3fb999999999999a\n1\t0\t3ff0000000000000\n0\t0\t0000000000000000\n");
    EXPECT_EQ(run.err, "");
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
