// brisel-cli sound, run as a separate process, against the audio trace it drives.

#include "engine/enginetesting.h"
#include "engine/expr.h"
#include "graph/analysis/audiotrace.h"
#include "testing/processrun.h"
#include "testing/tempfolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class SoundCommand : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = testsupport::freshTempFolder("brisel-sound-cli");
        parser::ResetEngine();
    }
    void TearDown() override { fs::remove_all(folder); }

    testsupport::ProcessResult run(std::vector<std::string> args)
    {
        args.insert(args.begin(), {BRISEL_CLI, "sound"});
        return testsupport::runProcess(args);
    }

    // The file that the command should write, made in this process.
    std::string expectedWav(const std::string &function, const PlotRanges &ranges,
        const std::vector<Extended> &intercepts, double seconds)
    {
        TExprCalc calc;
        return encodeWav(
            audioTraceOf(function, ranges, intercepts, seconds, calc), audioSampleRate);
    }

    fs::path folder;
};

// The file holds the window's samples, with clicks where the intercepts lie (x^2 - 2 crosses
// zero at plus and minus the square root of 2); ranges are ordered as the plot orders them.
TEST_F(SoundCommand, WritesTheWindowsTrace)
{
    const std::string wav = (folder / "trace.wav").string();
    const Extended root2 = std::sqrt(2.0L);
    struct Case
    {
        std::vector<std::string> args;
        PlotRanges ranges;
        std::vector<Extended> intercepts;
        double seconds;
    };
    const Case cases[] = {
        {{"x^2-2"}, {}, {-root2, root2}, 3},
        {{"x^2-2", "--x", "0", "4", "--y", "-5", "5", "--seconds", "0.5"}, {0, 4, -5, 5}, {root2},
            0.5},
        // 10 to 10 becomes 9 to 10; y from 3 to -3 becomes -4 to -3, where x^2 - 2 never is.
        {{"x^2-2", "--x", "10", "10", "--y", "3", "-3"}, {9, 10, -4, -3}, {}, 3},
        // A zero at the edge of a gap is an intercept too.
        {{"sqrt(x)", "--seconds", "60"}, {}, {0}, 60},
    };
    for (const Case &c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"-o", wav});
        const testsupport::ProcessResult r = run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "");
        EXPECT_TRUE(
            testsupport::readFile(wav) == expectedWav(c.args[0], c.ranges, c.intercepts, c.seconds))
            << testing::PrintToString(c.args);
    }
}

TEST_F(SoundCommand, BadArgumentsEndWithTwo)
{
    const std::string wav = (folder / "trace.wav").string();
    const std::vector<std::vector<std::string>> cases = {
        {"x"}, // no -o
        {"-o", wav},
        {"  ", "-o", wav},
        {"x", "-o", ""},
        {"x", "y", "-o", wav},
        {"x", "--loud", "-o", wav},
        {"x", "-o", wav, "--seconds"},
        {"x", "--x", "a", "1", "-o", wav},
        {"x", "--y", "-1", "1,5", "-o", wav},
        {"x", "--seconds", "0.05", "-o", wav},
        {"x", "--seconds", "61", "-o", wav},
        {"x", "--seconds", "three", "-o", wav},
        {"x", "--seconds", "", "-o", wav},
    };
    for (const std::vector<std::string> &args : cases) {
        const testsupport::ProcessResult r = run(args);
        EXPECT_EQ(r.status, 2) << testing::PrintToString(args);
        EXPECT_NE(r.err.find("usage: brisel-cli sound"), std::string::npos);
        EXPECT_FALSE(fs::exists(wav)) << testing::PrintToString(args);
    }
    const testsupport::ProcessResult help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: brisel-cli sound", 0), 0u);
}

TEST_F(SoundCommand, FailuresEndWithOne)
{
    // 1E20 - 1 is 1E20 again: the range stays empty.
    const std::string wav = (folder / "trace.wav").string();
    const testsupport::ProcessResult empty = run({"x", "--x", "1E20", "1E20", "-o", wav});
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.err, "brisel-cli: The x range is too narrow.\n");
    EXPECT_FALSE(fs::exists(wav));

    const testsupport::ProcessResult full = run({"x", "-o", "/dev/full"});
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "brisel-cli: Cannot write file /dev/full: No space left on device.\n");

    const fs::path missing = folder / "no-such-folder" / "trace.wav";
    const testsupport::ProcessResult r = run({"x", "-o", missing.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(missing.string()), std::string::npos) << r.err;

    // Nothing to hear: a function without a value anywhere writes no file.
    const testsupport::ProcessResult none = run({"sqrt(x)", "--x", "-2", "-1", "-o", wav});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err,
        "brisel-cli sound: 'sqrt(x)': error: Invalid floating point operation (at every x of "
        "the range)\n");
    EXPECT_FALSE(fs::exists(wav));
}

// An option whose value is missing is blamed, not what follows it.
TEST_F(SoundCommand, MissingValueIsBlamedOnItsOption)
{
    const testsupport::ProcessResult r = run({"x", "--seconds", "-o", "f.wav"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
        "brisel-cli sound: unknown option or missing value: '--seconds'");
}

} // namespace
