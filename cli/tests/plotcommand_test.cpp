// brisel-cli plot, run as a separate process.

#include "graph/plot/plot.h"
#include "graph/plot/plotmemory.h"
#include "graph/plot/plotpng.h"
#include "testing/processrun.h"
#include "testing/tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using CliRun = testsupport::ProcessLines;

class PlotCommand : public ::testing::Test
{
protected:
    void SetUp() override { folder = testsupport::freshTempFolder("brisel-plot-cli"); }
    void TearDown() override { fs::remove_all(folder); }

    // brisel-cli plot with args, its standard output split into lines.
    CliRun run(const std::vector<std::string> &args)
    {
        std::vector<std::string> argv {BRISEL_CLI, "plot"};
        argv.insert(argv.end(), args.begin(), args.end());
        return testsupport::runProcessLines(argv);
    }

    fs::path folder;
};

TEST_F(PlotCommand, PointsOfTheDefaultDrawing)
{
    const CliRun r = run({"x * sin(x)", "--points"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    ASSERT_EQ(r.out.size(), 200u);
    EXPECT_EQ(r.out[0], "-10\t0\t158");
    EXPECT_EQ(r.out[100], "0.00000000000000000173472347597681\t226\t102");
    EXPECT_EQ(r.out[199].substr(0, 4), "9.9\t");
}

TEST_F(PlotCommand, OptionsReachThePlot)
{
    EXPECT_EQ(run({"x", "--points", "--precise"}).out.size(), 2000u);
    EXPECT_EQ(run({"x", "--points", "--x", "-1", "1"}).out.size(), 201u);
    // A minimum not below the maximum becomes maximum - 1.
    const CliRun ordered
        = run({"x", "--points", "--x", "10", "10", "--y", "3", "-3", "--size", "100x50"});
    ASSERT_FALSE(ordered.out.empty());
    EXPECT_EQ(ordered.out.front(), "9\t0\t-600"); // ZeroRow 50 - 4 * 50, then 9 * 50 above
}

TEST_F(PlotCommand, ImageIsTheWindowsPicture)
{
    const fs::path png = folder / "plot.png";
    const CliRun r = run({"x * sin(x)", "-o", png.string(), "--color", "255"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.out.empty());

    MemoryPlotView view;
    view.color = 255;
    Plot(view).ResetPlot(false);
    EXPECT_EQ(testsupport::readFile(png), encodePng(view.image));

    // Joined, as the window's option draws it.
    const fs::path joined = folder / "joined.png";
    EXPECT_EQ(run({"tan(x)", "--join", "--precise", "-o", joined.string()}).status, 0);
    MemoryPlotView tangent;
    tangent.function = "tan(x)";
    tangent.join = true;
    Plot plot(tangent);
    plot.setSampleCount(preciseSampleCount);
    plot.ResetPlot(false);
    EXPECT_EQ(testsupport::readFile(joined), encodePng(tangent.image));
}

// What stands at the -o path is replaced only when it is a file the user may write; anything
// else is written into as it stands.
TEST_F(PlotCommand, ImageGoesWhereTheTargetLeads)
{
    MemoryPlotView view;
    Plot(view).ResetPlot(false);
    const std::string expected = encodePng(view.image);

    // A link to standard output, here a pipe: made in the test's folder, so a save that
    // wrongly replaced the link harms nothing of the machine.
    fs::create_symlink("/dev/stdout", folder / "stdout");
    const testsupport::ProcessResult piped
        = testsupport::runProcess({"/bin/sh", "-c", "\"$0\" plot \"$1\" -o \"$2\" | cat",
            BRISEL_CLI, view.function, (folder / "stdout").string()});
    EXPECT_EQ(piped.err, "");
    EXPECT_EQ(piped.out, expected);
    EXPECT_TRUE(fs::is_symlink(folder / "stdout"));

    // The full device, made here when the test may (root), else the machine's.
    fs::path full = folder / "full";
    if (::mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0)
        full = "/dev/full";
    const CliRun noRoom = run({"x", "-o", full.string()});
    EXPECT_EQ(noRoom.status, 1);
    EXPECT_EQ(noRoom.err,
        "brisel-cli: Cannot write file " + full.string() + ": No space left on device.\n");
    EXPECT_TRUE(fs::is_character_file(full));

    // A name with a line break is quoted on one line.
    const fs::path broken = folder / "no such" / "a\nb.png";
    const CliRun missing = run({"x", "-o", broken.string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err,
        "brisel-cli: Cannot create file " + (folder / "no such").string()
            + "/a\\nb.png: No such file or directory.\n");

    const fs::path kept = folder / "kept.png";
    testsupport::writeFile(kept, "old");
    fs::permissions(kept, fs::perms::owner_read);
    const CliRun readOnly = run({"x", "-o", kept.string()});
    EXPECT_EQ(readOnly.status, 1);
    EXPECT_EQ(
        readOnly.err, "brisel-cli: Cannot create file " + kept.string() + ": Permission denied.\n");
    EXPECT_EQ(testsupport::readFile(kept), "old");
}

// A colour is 32 bits, written signed, unsigned or in hex: -1, 4294967295 and $FFFFFFFF are
// one colour; so are -2147483648 and 2147483648.
TEST_F(PlotCommand, ColourTakesEveryWayOfWritingItsBits)
{
    const struct
    {
        std::vector<std::string> same;
    } colours[] = {{{"-1", "4294967295", "$FFFFFFFF"}}, {{"-2147483648", "2147483648"}}};
    for (const auto &colour : colours) {
        std::string first;
        for (const std::string &text : colour.same) {
            const fs::path image = folder / "c.png";
            const CliRun r = run({"x", "--color", text, "-o", image.string()});
            EXPECT_EQ(r.status, 0) << text << r.err;
            const std::string bytes = testsupport::readFile(image);
            if (first.empty())
                first = bytes;
            EXPECT_TRUE(bytes == first) << text;
        }
    }
}

TEST_F(PlotCommand, FailuresAndTheirStatus)
{
    const CliRun rounding = run({"x^10", "--points", "-o", (folder / "p.png").string()});
    EXPECT_EQ(rounding.status, 1);
    EXPECT_TRUE(rounding.out.empty());
    EXPECT_EQ(rounding.err, "brisel-cli: Invalid floating point operation.\n");
    EXPECT_TRUE(fs::exists(folder / "p.png")); // the cleared picture, as the window shows it

    const CliRun silent = run({"sqrt(x)", "--points"});
    EXPECT_EQ(silent.status, 0);
    EXPECT_TRUE(silent.out.empty());
    EXPECT_EQ(silent.err, "");

    // A range that is no number is a bad argument, as a colour that is none.
    const struct
    {
        std::vector<std::string> args;
        std::string message;
    } badNumbers[] = {{{"--y", "-1", "ten"}, "'ten' is not a valid floating point value"},
        {{"--x", "1,5", "2"}, "'1,5' is not a valid floating point value"},
        {{"--color", "lime"}, "'lime' is not a valid integer value"},
        {{"--color", "4294967296"}, "'4294967296' is not a valid integer value"},
        {{"--color", "-2147483649"}, "'-2147483649' is not a valid integer value"},
        {{"--size", "10000x10000"},
            "bad size '10000x10000': each side 1 to 10000 pixels, at most 16777216 in all "
            "(4096x4096)"},
        {{"--size", "4097x4096"},
            "bad size '4097x4096': each side 1 to 10000 pixels, at most 16777216 in all "
            "(4096x4096)"},
        {{"--x", "-o", "1"}, "unknown option or missing value: '--x'"},
        {{"--color", "--join"}, "unknown option or missing value: '--color'"}};
    for (const auto &bad : badNumbers) {
        std::vector<std::string> args {"x", "-o", (folder / "q.png").string()};
        args.insert(args.end(), bad.args.begin(), bad.args.end());
        const CliRun r = run(args);
        EXPECT_EQ(r.status, 2) << bad.message;
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "brisel-cli plot: " + bad.message);
    }
    EXPECT_FALSE(fs::exists(folder / "q.png"));

    for (const std::vector<std::string> &bad : std::vector<std::vector<std::string>> {{}, {"  "},
             {"x", "--size", "0x5"}, {"x", "--size", "12"}, {"x", "--x", "1"},
             {"x", "--color", "lime"}, {"x", "--bogus"}, {"x", "y"}}) {
        const CliRun r = run(bad);
        EXPECT_EQ(r.status, 2) << testing::PrintToString(bad);
        EXPECT_NE(r.err.find("usage: brisel-cli plot"), std::string::npos);
    }
    const CliRun unnamed = run({"x", "-o", ""});
    EXPECT_EQ(unnamed.status, 2);
    EXPECT_EQ(
        unnamed.err.substr(0, unnamed.err.find('\n')), "brisel-cli plot: -o needs a file name");

    const CliRun help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_FALSE(help.out.empty());
}

} // namespace
