// brisel-cli derive and brisel-cli integrate, run as separate processes.

#include "testing/processrun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

using CliRun = testsupport::ProcessLines;

// Runs the built brisel-cli with args and collects standard output by line.
CliRun run(const std::vector<std::string> &args)
{
    std::vector<std::string> argv {BRISEL_CLI};
    argv.insert(argv.end(), args.begin(), args.end());
    return testsupport::runProcessLines(argv);
}

TEST(DeriveCommand, PrintsTheDerivativesText)
{
    const CliRun r = run({"derive", "x * sin(x)"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, std::vector<std::string> {"sin(x)+x*cos(x)"});
    // The expected 2*x shows -x^2 read as (-x)^2.
    EXPECT_EQ(run({"derive", "-x^2"}).out, std::vector<std::string> {"2*x"});
}

TEST(DeriveCommand, AtXPrintsTheValueAndTheSlope)
{
    const CliRun r = run({"derive", "--at", "2", "x * sin(x)"});
    EXPECT_EQ(r.status, 0);
    // At x = 2, the value is 2 sin 2 ≈ 1.81859485365136 and the slope is sin 2 + 2 cos 2 ≈
    // 0.0770037537313969.
    EXPECT_EQ(r.out, std::vector<std::string> {"2\t1.81859485365136\t0.0770037537313969"});
    // A value that fails shows as a table cell does.
    EXPECT_EQ(run({"derive", "sqrt(x)", "--at", "0"}).out,
        std::vector<std::string> {"0\t0\terror: 식 오류"});
}

// random has no derivative, so the command exits with status 1, prints nothing and names random in
// its message.
TEST(DeriveCommand, AFunctionWithoutDerivativeSaysWhy)
{
    const CliRun r = run({"derive", "x+random(5)"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(r.err.find("random"), std::string::npos) << r.err;
}

TEST(IntegrateCommand, PrintsTheIntegralAndItsError)
{
    // sin x - x cos x is an antiderivative, so the integral from 0 to b is sin b - b cos b ≈
    // 1.79391123667249. The second column, the error estimate, must be below 1e-15.
    const CliRun r = run({"integrate", "x * sin(x)", "--x", "0", "2.02875783809808"});
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.out.size(), 1u);
    const std::size_t tab = r.out[0].find('\t');
    ASSERT_NE(tab, std::string::npos);
    EXPECT_EQ(r.out[0].substr(0, tab), "1.79391123667249");
    EXPECT_LT(std::strtod(r.out[0].c_str() + tab + 1, nullptr), 1e-15);
    // Reversed bounds give the negative: the integral of x^2 from 3 to 0 is -9.
    EXPECT_EQ(run({"integrate", "x^2", "--x", "3", "0"}).out[0].substr(0, 3), "-9\t");
}

// An argument list, the status it must end with and a piece of text its standard error must
// contain.
struct Failure
{
    std::vector<std::string> args;
    int status;
    const char *message;
};

void PrintTo(const Failure &c, std::ostream *os)
{
    for (const std::string &a : c.args)
        *os << '\'' << a << "' ";
}

class CalculusCommandFailures : public testing::TestWithParam<Failure>
{ };

// A failure prints nothing on standard output, whether it comes from parsing the arguments or from
// the calculation.
TEST_P(CalculusCommandFailures, AreReportedWithTheirStatus)
{
    const Failure &c = GetParam();
    const CliRun r = run(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
}

// Status 2 is for argument errors. Status 1 is for a function that cannot be read, and for an
// integral that diverges or meets a stretch without values.
INSTANTIATE_TEST_SUITE_P(Cases, CalculusCommandFailures,
    testing::Values(Failure {{"derive"}, 2, "derive: no function given"},
        Failure {{"derive", " "}, 2, "derive: empty function"},
        Failure {{"derive", "x", "x^2"}, 2, "derive: one function only: 'x^2'"},
        Failure {{"derive", "x", "--at"}, 2, "unknown option or missing value: '--at'"},
        Failure {{"derive", "x", "--at", "two"}, 2, "'two' is not a valid floating point value"},
        // An option whose value is missing is blamed, not what follows it.
        Failure {{"derive", "x", "--at", "--help"}, 2, "unknown option or missing value: '--at'"},
        Failure {{"derive", "x", "--x", "0", "1"}, 2, "unknown option"},
        Failure {{"derive", "sin (x)"}, 1, "\"(x)\""},
        Failure {{"integrate", "x"}, 2, "integrate: no interval given"},
        Failure {{"integrate", "--x", "0", "1"}, 2, "integrate: no function given"},
        Failure {{"integrate", "x", "--x", "0"}, 2, "unknown option or missing value: '--x'"},
        Failure {{"integrate", "x", "--x", "0", "1,5"}, 2, "'1,5' is not a valid"},
        Failure {{"integrate", "x", "--x", "0", "-o"}, 2, "unknown option or missing value: '--x'"},
        Failure {{"integrate", "1/x", "--x", "-1", "1"}, 1, "발산"},
        Failure {
            {"integrate", "sqrt(x)", "--x", "-1", "1"}, 1, "구간 안에 값이 없는 곳이 있습니다"}));

// Each command's help starts with its usage line and exits with status 0.
TEST(CalculusCommands, Help)
{
    for (const char *command : {"derive", "integrate"}) {
        const CliRun help = run({command, "--help"});
        EXPECT_EQ(help.status, 0);
        ASSERT_FALSE(help.out.empty());
        EXPECT_EQ(help.out[0].rfind(std::string("usage: brisel-cli ") + command, 0), 0u);
        // -h anywhere, after a function too.
        EXPECT_EQ(run({command, "x", "-h"}).out, help.out);
    }
}

} // namespace
