// The table of values as text and as a saved CSV file, and the step a user types.

#include "graph/analysis/tabletools.h"
#include "runtime/errors.h"
#include "runtime/filesave.h"
#include "testing/tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Each of the three rows mixes values with failures, so the text forms show a number beside an
// "error:" cell.
ValueTable smallTable()
{
    ValueTable table;
    table.functions = {"x^2", "ln(x)"};
    table.xs = {-0.5L, 0, 1};
    table.cells = {
        {{0.25, ""}, {std::nullopt, "Invalid floating point operation"}},
        {{0.0, ""}, {std::nullopt, "식 오류"}},
        {{1.0, ""}, {0.0, ""}},
    };
    return table;
}

class ScriptedTableDialog : public TableFileDialog
{
public:
    std::optional<std::string> answer;
    // This counts every call to saveTableFileName.
    int asks = 0;
    std::optional<std::string> saveTableFileName() override
    {
        ++asks;
        return answer;
    }
};

class NoProgress : public rt::Progress
{
public:
    void begin(std::uint64_t) override { }
    // Returning true lets the save go on to its end.
    bool advance(std::uint64_t) override { return true; }
    void end() override { }
};

TEST(TableText, TsvForTheClipboardCsvForAFile)
{
    // The TSV separates columns with tabs and ends lines with \n. It writes numbers with the
    // decimal separator it is given, here ',' so -0.5 reads "-0,5", and it puts "error: " before
    // each failure text.
    EXPECT_EQ(tableAsTsv(smallTable(), ','),
        "x\tx^2\tln(x)\n"
        "-0,5\t0,25\terror: Invalid floating point operation\n"
        "0\t0\terror: 식 오류\n"
        "1\t1\t0\n");
    ValueTable quoted = smallTable();
    quoted.functions[0] = "a,\"b\"";
    // The CSV always uses '.' and ends lines with \r\n. A name holding a comma or quotes is
    // wrapped in quotes with each inner quote doubled, so a,"b" becomes "a,""b""".
    EXPECT_EQ(tableAsCsv(quoted),
        "x,\"a,\"\"b\"\"\",ln(x)\r\n"
        "-0.5,0.25,error: Invalid floating point operation\r\n"
        "0,0,error: 식 오류\r\n"
        "1,1,0\r\n");
}

TEST(TableText, SavesTheCsvWhereTheDialogSays)
{
    const std::filesystem::path folder = testsupport::freshTempFolder("tabletools");
    ScriptedTableDialog dialog;
    NoProgress progress;
    EXPECT_FALSE(saveTable(smallTable(), dialog, progress)); // cancelled
    dialog.answer = (folder / "table.csv").string();
    EXPECT_EQ(saveTable(smallTable(), dialog, progress), dialog.answer);
    // The saved file is exactly the CSV text, byte for byte.
    EXPECT_EQ(testsupport::readFile(*dialog.answer), tableAsCsv(smallTable()));
    dialog.answer = (folder / "missing" / "table.csv").string();
    EXPECT_THROW(saveTable(smallTable(), dialog, progress), rt::EFSaveError);
    std::filesystem::remove_all(folder);
}

TEST(TableStep, ReadsAStepThatGivesATable)
{
    // Spaces around the step are ignored, and ',' is read as the decimal point.
    EXPECT_EQ(readTableStep(" 0,5 ", -10, 10, ','), 0.5L);
    // Text that is no number throws the conversion error, not the step error.
    EXPECT_THROW(readTableStep("abc", -10, 10, '.'), EConvertError);
    EXPECT_THROW(readTableStep("0", -10, 10, '.'), ETableStepError);
    EXPECT_THROW(readTableStep("-1", -10, 10, '.'), ETableStepError);
    // A step of 0.001 over -10 to 10 gives 20 / 0.001 + 1 = 20001 rows and is refused. A step of
    // 0.002 gives 10001 rows and is accepted.
    EXPECT_THROW(readTableStep("0.001", -10, 10, '.'), ETableStepError); // 20001 rows
    EXPECT_EQ(readTableStep("0.002", -10, 10, '.'), 0.002L);
}

} // namespace
