// The table of values saved where its dialog says, with the list file's safe saving.

#include "graph/analysis/tablefile.h"
#include "graph/analysis/valuetabletext.h"
#include "runtime/filesave.h"
#include "testing/tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The test sets this dialog's answer: an empty optional stands for a cancelled save, and a path
// stands for the file name the user chose.
class ScriptedTableDialog : public TableFileDialog
{
public:
    std::optional<std::string> answer;
    std::optional<std::string> saveTableFileName() override { return answer; }
};

class NoProgress : public rt::Progress
{
public:
    void begin(std::uint64_t) override { }
    // Returning true from each advance lets the save run to its end, and this progress shows
    // nothing.
    bool advance(std::uint64_t) override { return true; }
    void end() override { }
};

TEST(TableFile, SavesTheCsvWhereTheDialogSays)
{
    ValueTable table;
    table.functions = {"x^2", "ln(x)"};
    table.xs = {-0.5L, 1};
    // Each row has one cell per function, holding either a value or, with no value, the failure
    // text that the CSV writes in place of a number.
    table.cells = {
        {{0.25, ""}, {std::nullopt, "Invalid floating point operation"}}, {{1.0, ""}, {0.0, ""}}};
    const std::filesystem::path folder = testsupport::freshTempFolder("tablefile");
    ScriptedTableDialog dialog;
    NoProgress progress;
    EXPECT_FALSE(saveTable(table, dialog, progress)); // cancelled
    dialog.answer = (folder / "table.csv").string();
    // On success saveTable returns the path it wrote, so the result equals the dialog's answer.
    EXPECT_EQ(saveTable(table, dialog, progress), dialog.answer);
    EXPECT_EQ(testsupport::readFile(*dialog.answer),
        "x,x^2,ln(x)\r\n-0.5,0.25,Invalid floating point operation\r\n1,1,0\r\n");
    // A folder that does not exist makes the save throw rt::EFSaveError instead of returning
    // empty.
    dialog.answer = (folder / "missing" / "table.csv").string();
    EXPECT_THROW(saveTable(table, dialog, progress), rt::EFSaveError);
    std::filesystem::remove_all(folder);
}

} // namespace
