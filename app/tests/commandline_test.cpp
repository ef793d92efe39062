// The built brisel asked for its version and help, with no window system to talk to: the
// command line is answered before the application object needs a display.

#include "testing/processrun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

using testsupport::runProcess;

class CommandLine : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            unsetenv(name);
    }
};

struct Answered
{
    const char *name;
    std::vector<std::string> arguments;
    std::string out;
};

void PrintTo(const Answered &answered, std::ostream *out)
{
    *out << answered.name;
}

class AnsweredWithoutDisplay : public CommandLine, public ::testing::WithParamInterface<Answered>
{ };

TEST_P(AnsweredWithoutDisplay, PrintsAndEndsWithStatusZero)
{
    std::vector<std::string> argv {BRISEL};
    argv.insert(argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    const auto result = runProcess(argv);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, GetParam().out);
    EXPECT_EQ(result.err, "");
}

const std::string version = "brisel " BRISEL_VERSION "\n";

INSTANTIATE_TEST_SUITE_P(VersionAndHelp, AnsweredWithoutDisplay,
    ::testing::Values(Answered {"version", {"--version"}, version},
        Answered {"shortVersion", {"-v"}, version},
        // Qt's own options are accepted before the one that is answered.
        Answered {"afterPlatform", {"-platform", "xcb", "--version"}, version},
        Answered {"afterStyle", {"-style=fusion", "-reverse", "--version"}, version}),
    [](const ::testing::TestParamInfo<Answered> &info) { return std::string(info.param.name); });

TEST_F(CommandLine, HelpNamesTheProgramAndItsOptions)
{
    for (const char *help : {"--help", "-h"}) {
        const auto result = runProcess({BRISEL, help});
        EXPECT_EQ(result.status, 0) << help;
        EXPECT_EQ(result.out.rfind("Usage: brisel [options]\n", 0), 0u) << result.out;
        EXPECT_NE(result.out.find("--version"), std::string::npos);
        EXPECT_NE(result.out.find("--help"), std::string::npos);
    }
}

TEST_F(CommandLine, UnknownOptionIsRefusedWithStatusTwo)
{
    for (const char *option : {"--frobnicate", "-x"}) {
        const auto result = runProcess({BRISEL, option, "--version"});
        EXPECT_EQ(result.status, 2) << option;
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find("Unknown option"), std::string::npos) << result.err;
        EXPECT_NE(result.err.find(std::string(option).substr(option[1] == '-' ? 2 : 1)),
            std::string::npos)
            << result.err;
    }
}

// The manual page's promise: a program that cannot reach a display ends with status 1.
TEST_F(CommandLine, NoDisplayEndsWithStatusOne)
{
    const auto result = runProcess({BRISEL});
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_NE(result.err, ""); // Qt says why
}

} // namespace
