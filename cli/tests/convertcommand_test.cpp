// brisel-cli convert, run as a separate process.

#include "testing/processrun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::ProcessResult;

// brisel-cli convert with args.
ProcessResult convert(const std::vector<std::string> &args)
{
    // Runs brisel-cli convert with args; runProcess gives standard output and standard error as
    // whole strings.
    std::vector<std::string> argv {BRISEL_CLI, "convert"};
    argv.insert(argv.end(), args.begin(), args.end());
    return testsupport::runProcess(argv);
}

TEST(ConvertCommand, ValueConversionPrintsEveryUnitInOrder)
{
    // Unit 4 of the volume table is m³, which shows 1.0000. Every unit of the table follows in
    // table order, each with its value to four decimals after a tab.
    const ProcessResult run = convert({"volume", "4", "1"});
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
    // With no value given, the named unit's own row reads 1.0000.
    const ProcessResult run = convert({"weight", "근(斤)"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
        "g\t600.0000\nkg\t0.6000\nt\t0.0006\ngr\t9260.6884\noz\t21.1495\np\t1.3228\n"
        "돈(刀)\t160.0000\n근(斤)\t1.0000\n관(貫)\t0.1600\n");
}

// A caption names its unit whatever blanks surround it, on either side.
TEST(ConvertCommand, UnitsByIndexOrTrimmedCaptionAgree)
{
    // Unit 4 of the area table is m²; naming it by caption, padded with blanks or not, must give
    // the same output.
    const std::string byIndex = convert({"area", "4", "1"}).out;
    EXPECT_EQ(convert({"area", "m²", "1"}).out, byIndex);
    EXPECT_EQ(convert({"area", "  m² ", "1"}).out, byIndex);
    EXPECT_NE(byIndex.find("평방자(尺)\t10.8900\n"), std::string::npos) << byIndex;

    // One inch is 2.54 cm, so 1E20 inches shows as 2.54E20 rather than with four decimals.
    const ProcessResult inches = convert({"length", "in", "1E20"});
    EXPECT_EQ(inches.out.substr(0, 11), "cm\t2.54E20\n");
}

// A table, a unit name and the index that name must stand for.
struct NameCase
{
    const char *table;
    const char *name;
    const char *index;
};

void PrintTo(const NameCase &c, std::ostream *os)
{
    *os << c.table << " " << c.name;
}

class UnitNames : public testing::TestWithParam<NameCase>
{ };

TEST_P(UnitNames, NameTheSameUnitAsItsIndex)
{
    const NameCase &c = GetParam();
    // The name must give byte for byte the output of its index.
    const ProcessResult byName = convert({c.table, c.name, "3"});
    EXPECT_EQ(byName.status, 0) << byName.err;
    EXPECT_EQ(byName.out, convert({c.table, c.index, "3"}).out);
}

// The Hangul part of a caption without its Hanja, and ASCII spellings of superscripts and ℓ.
INSTANTIATE_TEST_SUITE_P(Aliases, UnitNames,
    testing::Values(NameCase {"area", "평", "1"}, NameCase {"area", "평방자", "0"},
        NameCase {"weight", "근", "7"}, NameCase {"length", "자", "6"},
        NameCase {"volume", "홉", "0"}, NameCase {"volume", "말", "2"},
        NameCase {"area", "m2", "4"}, NameCase {"area", "ft2", "6"}, NameCase {"area", "yd2", "7"},
        NameCase {"volume", "m3", "4"}, NameCase {"volume", "cm3", "3"},
        NameCase {"volume", "in3", "6"}, NameCase {"volume", "ft3", "7"},
        NameCase {"volume", "yd3", "8"}, NameCase {"volume", "l", "5"},
        NameCase {"volume", " ℓ ", "5"}));

// The error lists every unit of the table, one per line: two spaces, the index, two spaces, the
// caption and then any aliases.
TEST(ConvertCommand, UnknownUnitListsTheNamesOfItsTable)
{
    const ProcessResult length = convert({"length", "furlong", "1"});
    EXPECT_EQ(length.status, 2);
    EXPECT_EQ(length.out, "");
    EXPECT_EQ(length.err.substr(0, 43), "brisel-cli convert: unknown unit 'furlong';");
    EXPECT_NE(length.err.find("\n  0  cm\n"), std::string::npos) << length.err;
    EXPECT_NE(length.err.find("\n  6  자(尺), 자\n"), std::string::npos) << length.err;
    EXPECT_NE(length.err.find("\n  9  리(里), 리\n"), std::string::npos) << length.err;

    // "L" is not a name of ℓ, so the list is printed, showing the aliases cm3 and l.
    const std::string volume = convert({"volume", "L"}).err;
    EXPECT_NE(volume.find("\n  3  cm³, cm3\n"), std::string::npos) << volume;
    EXPECT_NE(volume.find("\n  5  ℓ, l\n"), std::string::npos) << volume;
}

// An argument list for convert, with the status it must end with.
struct FailureCase
{
    std::vector<std::string> args;
    int status;
    const char *err; // the whole of standard error, or nullptr to only require some text
};

// Lets gtest name a failing case by its arguments.
void PrintTo(const FailureCase &c, std::ostream *os)
{
    *os << testing::PrintToString(c.args);
}

class ConvertFailures : public testing::TestWithParam<FailureCase>
{ };

TEST_P(ConvertFailures, ReportOnStandardErrorAndPrintNothing)
{
    const FailureCase &c = GetParam();
    const ProcessResult run = convert(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, "");
    // When err is given, it must match standard error exactly; otherwise any message will do.
    if (c.err)
        EXPECT_EQ(run.err, c.err);
    else
        EXPECT_NE(run.err, "");
}

// A value that is not a number is status 2 with "Invalid Number.", whether it is letters, empty, a
// comma decimal or a trailing tab. 1E4930 tons overflows during conversion, giving status 1. An
// unknown table, a missing value or unit, or an extra argument gives status 2.
INSTANTIATE_TEST_SUITE_P(Cases, ConvertFailures,
    testing::Values(FailureCase {{"length", "0", "abc"}, 2, "Invalid Number.\n"},
        FailureCase {{"length", "0", ""}, 2, "Invalid Number.\n"},
        FailureCase {{"length", "0", "1,5"}, 2, "Invalid Number.\n"},
        FailureCase {{"length", "0", "12.5\t"}, 2, "Invalid Number.\n"},
        FailureCase {{"weight", "t", "1E4930"}, 1, "brisel-cli: Floating point overflow.\n"},
        FailureCase {{"speed", "0"}, 2, nullptr}, FailureCase {{"length", "10"}, 2, nullptr},
        FailureCase {{"length", "furlong"}, 2, nullptr}, FailureCase {{"length"}, 2, nullptr},
        FailureCase {{"length", "0", "1", "2"}, 2, nullptr}));

// Help exits 0 and names the TABLE argument and its four tables.
TEST(ConvertCommand, HelpExplainsTheArguments)
{
    const ProcessResult run = convert({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("TABLE"), std::string::npos);
    EXPECT_NE(run.out.find("length, volume, area or weight"), std::string::npos);
}

} // namespace
