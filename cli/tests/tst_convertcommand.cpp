// brisel-cli convert, run as a separate process.

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Runs brisel-cli convert as a child process and checks what it prints, its standard error and its
// exit status. convert() spawns the binary with standard output and standard error sent to files
// in a fresh temporary folder, waits for it, then reads both files back into a CliRun. The tests
// compare whole outputs for value tables, unit lookup by index or caption, and a parameterised set
// of failures. BRISEL_CLI_PATH is given by the build.
extern char **environ;

namespace {

// What one run left behind; status stays -1 when the spawn fails or the child does not exit
// normally.
struct CliRun
{
    int status = -1;
    std::string out;
    std::string err;
};

std::string slurp(const std::string &path)
{
    // Binary mode keeps the UTF-8 captions and line ends byte for byte.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs brisel-cli convert ARGS with stdout and stderr caught in temporary files.
CliRun convert(const std::vector<std::string> &args)
{
    std::string dirTemplate = testing::TempDir() + "convertXXXXXX";
    // mkdtemp replaces the XXXXXX in place, so each run gets its own folder and output files.
    const char *dir = mkdtemp(dirTemplate.data());
    EXPECT_NE(dir, nullptr);
    const std::string outPath = std::string(dir) + "/out";
    const std::string errPath = std::string(dir) + "/err";

    std::vector<std::string> argv {BRISEL_CLI_PATH, "convert"};
    argv.insert(argv.end(), args.begin(), args.end());
    // cargv points into the strings of argv, which must outlive the spawn.
    std::vector<char *> cargv;
    for (std::string &arg : argv)
        cargv.push_back(arg.data());
    cargv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptors 1 and 2 of the child are opened on the files, so output far larger than a pipe
    // holds cannot block the wait.
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT, 0600);
    pid_t pid = 0;
    CliRun run;
    if (posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), environ) == 0) {
        int status = 0;
        // Both files are read only after the child has ended, so they hold all it wrote.
        waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = slurp(outPath);
    run.err = slurp(errPath);
    unlink(outPath.c_str());
    unlink(errPath.c_str());
    rmdir(dir);
    return run;
}

TEST(ConvertCommand, ValueConversionPrintsEveryUnitInOrder)
{
    // Unit 4 is m³ in the table's order (홉, 되, 말, cm³, m³...), so its own line shows 1.0000.
    const CliRun run = convert({"volume", "4", "1"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
        "홉(合)\t5543.5200\n"
        "되\t554.3520\n"
        "말(斗)\t55.4352\n"
        " cm³\t1000635.3791\n"
        " m³\t1.0000\n"
        "ℓ\t1000.0000\n"
        " in³\t61031.8177\n"
        " ft³\t35.3167\n"
        " yd³\t1.3080\n"
        "gal\t264.1872\n");
    EXPECT_EQ(run.err, "");
}

TEST(ConvertCommand, OneUnitDisplayWithoutAValue)
{
    const CliRun run = convert({"weight", "근(斤)"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
        "g\t600.0000\nkg\t0.6000\nt\t0.0006\ngr\t9260.6884\noz\t21.1495\np\t1.3228\n"
        "돈(刀)\t160.0000\n근(斤)\t1.0000\n관(貫)\t0.1600\n");
}

// A caption names its unit whatever blanks surround it, on either side.
TEST(ConvertCommand, UnitsByIndexOrTrimmedCaptionAgree)
{
    // Index 4 and the caption m² pick the same unit here, with or without surrounding blanks.
    const std::string byIndex = convert({"area", "4", "1"}).out;
    EXPECT_EQ(convert({"area", "m²", "1"}).out, byIndex);
    EXPECT_EQ(convert({"area", "  m² ", "1"}).out, byIndex);
    EXPECT_NE(byIndex.find("평방자(尺)\t10.8900\n"), std::string::npos) << byIndex;

    const CliRun inches = convert({"length", "in", "1E20"});
    // The first line only: 1E20 inches is 2.54E20 cm, in exponent form rather than with four
    // decimals.
    EXPECT_EQ(inches.out.substr(0, 11), "cm\t2.54E20\n");
}

struct FailureCase
{
    std::vector<std::string> args;
    int status;
    // A null err accepts any non-empty standard error.
    const char *err; // the whole of standard error, or nullptr to only require some text
};

class ConvertFailures : public testing::TestWithParam<FailureCase>
{ };

TEST_P(ConvertFailures, ReportOnStandardErrorAndPrintNothing)
{
    const FailureCase &c = GetParam();
    const CliRun run = convert(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, "");
    if (c.err)
        EXPECT_EQ(run.err, c.err);
    else
        EXPECT_NE(run.err, "");
}

// Status 2 for an unreadable number or bad arguments, 1 for a value that overflows during
// conversion.
INSTANTIATE_TEST_SUITE_P(Cases, ConvertFailures,
    testing::Values(FailureCase {{"length", "0", "abc"}, 2, "Invalid Number.\n"},
        FailureCase {{"length", "0", ""}, 2, "Invalid Number.\n"},
        FailureCase {{"length", "0", "1,5"}, 2, "Invalid Number.\n"},
        FailureCase {{"length", "0", "12.5\t"}, 2, "Invalid Number.\n"},
        FailureCase {{"weight", "t", "1E4930"}, 1, "Floating point overflow.\n"},
        FailureCase {{"speed", "0"}, 2, nullptr}, FailureCase {{"length", "10"}, 2, nullptr},
        FailureCase {{"length", "furlong"}, 2, nullptr}, FailureCase {{"length"}, 2, nullptr},
        FailureCase {{"length", "0", "1", "2"}, 2, nullptr}));

TEST(ConvertCommand, HelpExplainsTheArguments)
{
    const CliRun run = convert({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("TABLE"), std::string::npos);
    EXPECT_NE(run.out.find("length, volume, area or weight"), std::string::npos);
}

} // namespace
