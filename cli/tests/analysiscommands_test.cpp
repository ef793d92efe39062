// brisel-cli analyze and brisel-cli table, run as separate processes.

#include "testing/processrun.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using CliRun = testsupport::ProcessLines;

// Runs the built brisel-cli, whose path is BRISEL_CLI, with args, and collects its status and its
// standard output by line.
CliRun run(const std::vector<std::string> &args)
{
    std::vector<std::string> argv {BRISEL_CLI};
    argv.insert(argv.end(), args.begin(), args.end());
    return testsupport::runProcessLines(argv);
}

// x^2-2 has its x-intercepts at ±sqrt 2 ≈ 1.4142135623731, and both its y-intercept and its
// minimum at (0, -2). The lines are ordered by x, and at the shared x = 0 the y-intercept comes
// first.
TEST(AnalyzeCommand, PrintsThePointsSortedByX)
{
    const CliRun r = run({"analyze", "x^2-2"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
        (std::vector<std::string> {"x-intercept\t-1.4142135623731\t0\t1", "y-intercept\t0\t-2\t1",
            "minimum\t0\t-2\t1", "x-intercept\t1.4142135623731\t0\t1"}));
}

// sin and cos cross at pi/4 ≈ 0.785398163397448. Only the first 31 characters, up to the tab after
// x, and the last 4 are compared, so the y between them is not pinned.
TEST(AnalyzeCommand, IntersectionsNameBothFunctions)
{
    const CliRun r = run({"analyze", "sin(x)", "cos(x)", "--x", "0.5", "1", "--y", "0", "1"});
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.out.size(), 1u);
    EXPECT_EQ(r.out[0].substr(0, 31), "intersection\t0.785398163397448\t");
    EXPECT_EQ(r.out[0].substr(r.out[0].size() - 4), "\t1,2");
}

TEST(AnalyzeCommand, RangesAreCorrectedAsThePlotCorrectsThem)
{
    // x from 10 to 10 becomes 9 to 10; y from 3 to -3 becomes -4 to -3.
    EXPECT_EQ(run({"analyze", "x-9.5", "--x", "10", "10"}).out,
        std::vector<std::string> {"x-intercept\t9.5\t0\t1"});
    // 0*x-3.5 is -3.5 everywhere, which lies inside the corrected -4 to -3, so it has no
    // x-intercept and only its y-intercept is listed.
    EXPECT_EQ(run({"analyze", "0*x-3.5", "--y", "3", "-3"}).out,
        std::vector<std::string> {"y-intercept\t0\t-3.5\t1"});
    // Only points inside both ranges: the maxima of x sin x lie above 1.
    for (const std::string &line : run({"analyze", "x * sin(x)", "--y", "-1", "1"}).out)
        EXPECT_EQ(line.find("maximum"), std::string::npos) << line;
}

// An argument list, the exit status it must give and a piece of text its standard error must
// contain.
struct BadArguments
{
    std::vector<std::string> args;
    int status;
    const char *message;
};

// Lets gtest name a failing case by its quoted arguments.
void PrintTo(const BadArguments &c, std::ostream *os)
{
    for (const std::string &a : c.args)
        *os << '\'' << a << "' ";
}

class AnalysisCommandArguments : public testing::TestWithParam<BadArguments>
{ };

// Every refused case leaves standard output empty.
TEST_P(AnalysisCommandArguments, AreRefusedWithTheirStatus)
{
    const BadArguments &c = GetParam();
    const CliRun r = run(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
}

// Status 2 is for arguments the parser rejects. Status 1 is for a range that stays empty after
// correction and for a function without a value, one that cannot be parsed included.
INSTANTIATE_TEST_SUITE_P(Cases, AnalysisCommandArguments,
    testing::Values(BadArguments {{"analyze"}, 2, "analyze: no function given"},
        BadArguments {{"analyze", " "}, 2, "analyze: empty function"},
        BadArguments {{"analyze", "x", "--x", "a", "1"}, 2,
            "analyze: 'a' is not a valid floating point value"},
        BadArguments {{"analyze", "x", "--y", "1"}, 2, "unknown option or missing value: '--y'"},
        BadArguments {{"analyze", "x", "--size", "9x9"}, 2, "unknown option"},
        BadArguments {
            {"analyze", "x", "--x", "1E30", "1E30"}, 1, "brisel-cli: The x range is too narrow."},
        BadArguments {{"analyze", "sin(x"}, 1,
            "brisel-cli analyze: 'sin(x': error: 식 오류 (at every x of the range)\n"},
        BadArguments {{"analyze", "foo(x)"}, 1, "'foo(x)': error: 식 오류"},
        BadArguments {{"analyze", "sqrt(x)", "--x", "-2", "-1"}, 1,
            "'sqrt(x)': error: Invalid floating point operation"},
        BadArguments {
            {"table", "x", "--step", "--x"}, 2, "unknown option or missing value: '--step'"},
        BadArguments {{"table"}, 2, "table: no function given"},
        BadArguments {{"table", "x", "--step", "0"}, 2, "must be a number above 0"},
        BadArguments {{"table", "x", "--step", "-1"}, 2, "must be a number above 0"},
        BadArguments {{"table", "x", "--step", "1e-9"}, 2, "more than 10000 rows"},
        BadArguments {
            {"table", "x", "--step", "one"}, 2, "table: 'one' is not a valid floating point value"},
        BadArguments {{"table", "x", "--x", "0", "1,5"}, 2, "'1,5' is not a valid"}));

// The list of a function with many points is cut where the search's centre, the middle of
// the x range, leaves it; a note says so. So does one of a curve the search cannot follow.
TEST(AnalyzeCommand, CutListsAndUnresolvedCurvesAreNoted)
{
    // The kept points run from the minimum at -0.49 pi ≈ -1.5393804 to the maximum at 0.49 pi.
    // That is 100 points centred on x = 0, and a note on standard error tells of the cut.
    const CliRun cut = run({"analyze", "sin(50*x)"});
    EXPECT_EQ(cut.status, 0);
    EXPECT_EQ(cut.out.size(), 100u);
    EXPECT_EQ(cut.out.front().substr(0, 18), "minimum\t-1.5393804");
    EXPECT_EQ(cut.out.back().substr(0, 17), "maximum\t1.5393804");
    EXPECT_EQ(cut.err,
        "brisel-cli analyze: note: the points of 'sin(50*x)' are cut at 100, those nearest x = 0 "
        "kept\n");

    // sin(1/x) swings ever faster toward 0.0001, so a note names the stretch of x the search gave
    // up on; the status stays 0.
    const CliRun fast = run({"analyze", "sin(1/x)", "--x", "0.0001", "1"});
    EXPECT_EQ(fast.status, 0);
    EXPECT_NE(fast.err.find("brisel-cli analyze: note: 'sin(1/x)' turns faster than the search "
                            "can follow between x = "),
        std::string::npos)
        << fast.err;
}

// With the default step of 1 over -10 to 10, row 10 is x = 0.
TEST(TableCommand, TwentyOneRowsByDefault)
{
    const CliRun r = run({"table", "x^2"});
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.out.size(), 21u);
    EXPECT_EQ(r.out.front(), "-10\t100");
    EXPECT_EQ(r.out[10], "0\t0");
    EXPECT_EQ(r.out.back(), "10\t100");
}

TEST(TableCommand, StepAndFailingCells)
{
    EXPECT_EQ(run({"table", "x", "--x", "-2", "2", "--step", "1"}).out,
        (std::vector<std::string> {"-2\t-2", "-1\t-1", "0\t0", "1\t1", "2\t2"}));
    // sqrt(-1) fails with a message, while 1/0 sets the error mark, so their cells differ. Each
    // function has a value somewhere, so the status stays 0.
    const CliRun r = run({"table", "sqrt(x)", "1/x", "--x", "-1", "1", "--step", "1"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
        (std::vector<std::string> {
            "-1\terror: Invalid floating point operation\t-1", "0\t0\terror: 식 오류", "1\t1\t1"}));

    // A column without a value is an error; its rows are printed all the same.
    const CliRun none = run({"table", "x", "sin(x", "--x", "0", "1", "--step", "1"});
    // sin(x fails in every row, so the status is 1 even though x's column has values.
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(
        none.out, (std::vector<std::string> {"0\t0\terror: 식 오류", "1\t1\terror: 식 오류"}));
    EXPECT_EQ(none.err, "brisel-cli table: 'sin(x': error: 식 오류 (at every x of the range)\n");
}

TEST(AnalysisCommands, HelpAndAFullDisk)
{
    for (const char *command : {"analyze", "table"}) {
        const CliRun help = run({command, "--help"});
        EXPECT_EQ(help.status, 0);
        ASSERT_FALSE(help.out.empty());
        // rfind with position 0 tests that the first help line starts with the usage prefix.
        EXPECT_EQ(help.out[0].rfind(std::string("usage: brisel-cli ") + command, 0), 0u);
        // The shell sends standard output to /dev/full and execs brisel-cli, so every write fails
        // with ENOSPC and the status seen is brisel-cli's own.
        const testsupport::ProcessResult full = testsupport::runProcess(
            {"/bin/sh", "-c", "exec \"$0\" \"$@\" >/dev/full", BRISEL_CLI, command, "x"});
        EXPECT_EQ(full.status, 1);
        EXPECT_EQ(
            full.err, "brisel-cli: cannot write to standard output: No space left on device\n");
    }
}

} // namespace
