// Runs the built brisel-cli eval as a process and checks its output and exit status.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct CliRun
{
    std::string out;
    std::string err;
    int status = -1;
};

std::string quoted(const std::string &arg)
{
    std::string q = "'";
    for (char c : arg)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string slurp(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// brisel-cli eval with args, standard input fed from input.
CliRun runEval(const std::vector<std::string> &args, const std::string &input = "")
{
    // Tests may run in parallel processes: the files carry the process id.
    const std::string dir = ::testing::TempDir() + "brisel_eval_" + std::to_string(getpid());
    const std::string in = dir + "_in";
    const std::string out = dir + "_out";
    const std::string err = dir + "_err";
    std::ofstream(in, std::ios::binary) << input;
    std::string command = quoted(BRISEL_CLI) + " eval";
    for (const std::string &a : args)
        command += " " + quoted(a);
    command += " <" + quoted(in) + " >" + quoted(out) + " 2>" + quoted(err);
    const int raw = std::system(command.c_str());
    CliRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = slurp(out);
    run.err = slurp(err);
    for (const std::string &path : {in, out, err})
        std::remove(path.c_str());
    return run;
}

TEST(EvalCommand, ArgumentsAreTrimmedEvaluatedAndPrinted)
{
    const CliRun run = runEval({"1+2", "  x=3 ", "", "x*2", "1/3", "2^60", "1/0", "-h", "--3"});
    EXPECT_EQ(run.out, "3\n3\n6\n0.333333333333333\n1.15292150460685E18\n1\n0\n-3\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

TEST(EvalCommand, StandardInputLineByLine)
{
    const CliRun run
        = runEval({}, "2*sin(rad(30))\n\n   \nrandom(100)\r\nrandom(100)\nrandom(100)");
    EXPECT_EQ(run.out, "1\n0\n3\n86\n");
    EXPECT_EQ(run.status, 0);
}

TEST(EvalCommand, FailureIsReportedAndTheRunGoesOn)
{
    const CliRun run = runEval({}, "a=2\nsqrt(-1)\nexp(1e5)\n5%0.5\na*5\n");
    EXPECT_EQ(run.out, "2\n10\n");
    EXPECT_EQ(run.err,
        "Invalid floating point operation.\nFloating point overflow.\nDivision by zero.\n");
    EXPECT_EQ(run.status, 1);
}

TEST(EvalCommand, TsvGivesOneLinePerInputLine)
{
    const CliRun run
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
    const CliRun run = runEval({"--tsv"}, "0.1\n");
    EXPECT_EQ(run.out, "0.1\t1\t3fb999999999999a\n");
    EXPECT_EQ(run.status, 0);
}

TEST(EvalCommand, BadArgumentsExitWithTwo)
{
    for (const std::vector<std::string> &args :
        {std::vector<std::string> {"--bogus"}, std::vector<std::string> {"--tsv", "1+1"}}) {
        const CliRun run = runEval(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("usage: brisel-cli eval"), std::string::npos);
    }
    const CliRun help = runEval({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--tsv"), std::string::npos);
    // After "--" everything is an expression.
    EXPECT_EQ(runEval({"--", "--tsv"}).out, "0\n");
}

} // namespace
