/*
 * Checks the built-in unit tables. Each caption and each factor must match a printed list, with
 * every factor compared bit for bit after an exact parse. allUnitTables and unitTableByName are
 * checked for page order and exact names, and unitAtRow for visiting each unit of a table once as
 * the rows go down.
 */
#include "converter/unittables.h"
#include "testing/extendedbits.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct PrintedUnit
{
    const char *caption;
    // Each factor is 1 divided by the unit's size; for example, m has size 100 and factor 0.01,
    // and in has size 2.54 and factor 0.3937….
    const char *factor; // the factor as printed, enough digits to fix the extended value
};

struct PrintedTable
{
    const UnitTable *table;
    std::vector<PrintedUnit> units;
};

// std::from_chars reads the decimal text into the nearest extended value.
Extended parse(const char *text)
{
    Extended value = 0;
    const char *end = text + std::strlen(text);
    const auto [ptr, ec] = std::from_chars(text, end, value);
    EXPECT_EQ(ec, std::errc());
    // The whole text must be consumed, so a stray character in a printed factor fails here.
    EXPECT_EQ(ptr, end) << text;
    return value;
}

class PrintedTables : public testing::TestWithParam<PrintedTable>
{ };

// Every factor must equal the printed one in all 64 significand bits: the size rounded to
// extended first, then 1 divided by it. One rounding of 1/size misses ft, 자, yd³ and acre.
TEST_P(PrintedTables, CaptionsAndFactorsMatchBitForBit)
{
    const PrintedTable &printed = GetParam();
    // The table and the list must have the same length, or the rows below would be compared out of
    // step.
    ASSERT_EQ(printed.table->units.size(), printed.units.size());
    for (std::size_t i = 0; i < printed.units.size(); ++i) {
        const Unit &unit = printed.table->units[i];
        EXPECT_EQ(unit.caption, printed.units[i].caption) << "row " << i;
        const Extended expected = parse(printed.units[i].factor);
        // sameBits compares representations, so even a difference in the last significand bit
        // fails.
        EXPECT_TRUE(testsupport::sameBits(unit.factor, expected))
            << printed.table->name << " row " << i << " (" << printed.units[i].factor << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(AllTables, PrintedTables,
    testing::Values(PrintedTable {&lengthTable(),
                        {
                            {"cm", "1"},
                            {"m", "0.01"},
                            {"in", "0.39370078740157480316"},
                            {"ft", "0.032808398950131233598"},
                            {"yd", "0.010936372186618254992"},
                            {"mi", "6.21388181196793637E-6"},
                            {"자(尺)", "0.03300003300003300003"},
                            {"간(間)", "0.0055000055000055000055"},
                            {"정(町)", "9.1667430561921349345E-5"},
                            {"리(里)", "2.5462980645588411288E-6"},
                        }},
        PrintedTable {&volumeTable(),
            {
                {"홉(合)", "1"},
                {"되", "0.1"},
                {"말(斗)", "0.01"},
                {" cm³", "180.50541516245487364"},
                {" m³", "1.8039079862614367766E-4"},
                {"ℓ", "0.18039079862614367767"},
                {" in³", "11.009578333149840361"},
                {" ft³", "0.0063708064166762228765"},
                {" yd³", "2.3595534780998043931E-4"},
                {"gal", "0.047656946238198948688"},
            }},
        PrintedTable {&areaTable(),
            {
                {"평방자(尺)", "1"},
                {"평(坪)", "0.027777777777777777777"},
                {"단보(段步)", "9.2592592592592592594E-5"},
                {"정보(町步)", "9.259259259259259259E-6"},
                {" m²", "0.09182736455463728191"},
                {"a", "9.182736455463728191E-4"},
                {" ft²", "0.9884353069091627953"},
                {" yd²", "0.10982373290868156609"},
                {"acre", "2.2690555283268892157E-5"},
            }},
        PrintedTable {&weightTable(),
            {
                {"g", "1"},
                {"kg", "0.001"},
                {"t", "1E-6"},
                {"gr", "15.434480629726809692"},
                {"oz", "0.035249123178060945735"},
                {"p", "0.0022046244201837774917"},
                {"돈(刀)", "0.26666666666666666668"},
                {"근(斤)", "0.0016666666666666666667"},
                {"관(貫)", "2.6666666666666666666E-4"},
            }}));

TEST(UnitTables, LookUpByNameInPageOrder)
{
    const auto tables = allUnitTables();
    ASSERT_EQ(tables.size(), 4u);
    EXPECT_EQ(tables[0], &lengthTable());
    EXPECT_EQ(tables[1], &volumeTable());
    EXPECT_EQ(tables[2], &areaTable());
    EXPECT_EQ(tables[3], &weightTable());
    EXPECT_EQ(unitTableByName("area"), &areaTable());
    // Names are matched exactly: case counts, and the empty name finds nothing.
    EXPECT_EQ(unitTableByName("Area"), nullptr);
    EXPECT_EQ(unitTableByName(""), nullptr);
}

// Every unit has one row of its page, from the table's top unit down and round to unit 0, so a
// unit added to a table gets a row of its own.
TEST(UnitTables, EveryUnitHasOneRow)
{
    // Each Unit holds a caption, a size and the factor 1/size; the made-up table starts its rows
    // at unit 2.
    const Unit made[4] = {{"a", 1, 1}, {"b", 2, 0.5L}, {"c", 4, 0.25L}, {"d", 8, 0.125L}};
    const UnitTable madeUp {"made-up", made, 2};
    std::vector<const UnitTable *> tables(allUnitTables().begin(), allUnitTables().end());
    tables.push_back(&madeUp);
    for (const UnitTable *table : tables) {
        std::vector<int> rowsOf(table->units.size());
        for (std::size_t row = 0; row < table->units.size(); ++row)
            ++rowsOf.at(unitAtRow(*table, row));
        EXPECT_EQ(rowsOf, std::vector<int>(table->units.size(), 1)) << table->name;
    }
    std::vector<std::size_t> volumeRows;
    for (std::size_t row = 0; row < volumeTable().units.size(); ++row)
        volumeRows.push_back(unitAtRow(volumeTable(), row));
    // The volume table's top unit is 3, so row r shows unit (3 + r) % 10: row 6 shows unit 9, and
    // row 7 shows unit 0.
    EXPECT_EQ(volumeRows, (std::vector<std::size_t> {3, 4, 5, 6, 7, 8, 9, 0, 1, 2}));
    // (2 + 2) % 4 = 0, so the last row of the made-up table wraps around to unit 0.
    EXPECT_EQ(unitAtRow(madeUp, 2), 0u);
    // The length table starts at unit 0, so every row shows the unit with its own index.
    EXPECT_EQ(unitAtRow(lengthTable(), 9), 9u);
}

} // namespace
