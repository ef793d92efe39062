/*
 * Tests ConverterSheet over in-memory edits, a memory clipboard and a message box that records
 * each box. The Sheet fixture builds one FakeEdit per unit, and each test drives the sheet as the
 * page's widgets would, then inspects edit texts, lime rows, the clipboard and the recorded boxes.
 * Several tests check that an action refused or thrown leaves the page exactly as it was.
 */
#include "converter/convertersheet.h"
#include "runtime/errors.h"
#include "testing/memoryclipboard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct FakeEdit : ConverterEdit
{
    std::string value;
    EditColour colour = EditColour::Yellow;
    bool selected = false;

    std::string text() const override { return value; }
    // Writing a text clears the selection, as replacing an edit's text would.
    void setText(const std::string &text) override { value = text, selected = false; }
    void setColour(EditColour c) override { colour = c; }
    void selectAll() override { selected = true; }
};

// Records each box as "caption|text|icon|buttons" and answers Yes.
struct FakeMessageBox : MessageBox
{
    std::vector<std::string> shown;
    MessageAnswer ask(const Message &message) override
    {
        const bool question = message.icon == MessageIcon::Question;
        const bool yesNo = message.buttons == MessageButtons::YesNo;
        shown.push_back(message.caption + "|" + message.text + (question ? "|question" : "|other")
            + (yesNo ? "|yes-no" : "|other"));
        // The sheet ignores the answer, so always saying Yes hides nothing.
        return MessageAnswer::Yes;
    }
};

const std::string invalidNumberBox = "Confirm|Invalid Number.|question|yes-no";

// One page's logic over fake edits, a fake clipboard and a fake message box.
class Sheet : public testing::Test
{
protected:
    // The fixture owns the edits and hands the sheet raw pointers to them in unit order.
    void build(const UnitTable &table, char separator = '.')
    {
        edits.clear();
        std::vector<ConverterEdit *> rows;
        for (std::size_t i = 0; i < table.units.size(); ++i) {
            edits.push_back(std::make_unique<FakeEdit>());
            rows.push_back(edits.back().get());
        }
        sheet = std::make_unique<ConverterSheet>(table, rows, clipboard, messages, separator);
    }
    // The length table has ten units; row 0 is cm, 1 is m, 2 is in.
    void SetUp() override { build(lengthTable()); }

    FakeEdit &edit(int i) { return *edits[static_cast<std::size_t>(i)]; }
    std::vector<std::string> texts() const
    {
        std::vector<std::string> all;
        for (const auto &e : edits)
            all.push_back(e->value);
        return all;
    }
    std::vector<int> limeRows() const
    {
        std::vector<int> rows;
        for (std::size_t i = 0; i < edits.size(); ++i) {
            if (edits[i]->colour == EditColour::Lime)
                rows.push_back(static_cast<int>(i));
        }
        return rows;
    }
    bool enter(int i, const std::string &typed)
    {
        // Sets the value directly rather than through setText, as typing would, then presses
        // Enter.
        edit(i).value = typed;
        return sheet->convertOnEnter(i, '\r');
    }

    std::vector<std::unique_ptr<FakeEdit>> edits;
    testsupport::MemoryClipboard clipboard;
    FakeMessageBox messages;
    std::unique_ptr<ConverterSheet> sheet;
};

TEST_F(Sheet, EnterConvertsFromTheEditAndMarksItLime)
{
    EXPECT_TRUE(enter(0, "2.54"));
    EXPECT_EQ(edit(0).value, "2.5400");
    EXPECT_EQ(edit(2).value, "1.0000");
    EXPECT_EQ(edit(1).value, "0.0254");
    EXPECT_EQ(limeRows(), std::vector<int> {0});
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Sheet, OnlyTheLatestSourceIsLime)
{
    sheet->showOneUnit(1);
    EXPECT_EQ(edit(0).value, "100.0000");
    EXPECT_EQ(edit(1).value, "1.0000");
    EXPECT_EQ(limeRows(), std::vector<int> {1});
    enter(3, "1");
    enter(5, "1");
    EXPECT_EQ(limeRows(), std::vector<int> {5});
}

TEST_F(Sheet, OtherKeysDoNothing)
{
    edit(0).value = "2.54";
    for (char key : {'a', '5', '\n', ' ', '\t', '\x1b'})
        EXPECT_FALSE(sheet->convertOnEnter(0, key)) << int(key);
    EXPECT_EQ(edit(0).value, "2.54");
    EXPECT_EQ(edit(2).value, "");
}

struct ReadingCase
{
    const char *typed;
    const char *asCentimetres; // the cm edit after Enter; nullptr when the text is no number
};

class Reading : public Sheet, public testing::WithParamInterface<ReadingCase>
{ };

TEST_P(Reading, TypedTextIsReadAsANumberOrRefused)
{
    const ReadingCase &c = GetParam();
    // Row 4 is given a marked text and the lime colour, so any rewrite of the page shows up.
    edit(4).value = "kept";
    edit(4).colour = EditColour::Lime;
    const bool converted = enter(0, c.typed);
    if (c.asCentimetres) {
        EXPECT_TRUE(converted);
        EXPECT_EQ(edit(0).value, c.asCentimetres);
        EXPECT_TRUE(messages.shown.empty());
        return;
    }
    // No number: one "Invalid Number." box, and the page stays exactly as it was.
    EXPECT_FALSE(converted);
    EXPECT_EQ(messages.shown, std::vector<std::string> {invalidNumberBox});
    EXPECT_EQ(edit(0).value, c.typed);
    EXPECT_EQ(edit(4).value, "kept");
    EXPECT_EQ(limeRows(), std::vector<int> {4});
}

// Blanks around the number are accepted, but tabs and inner blanks are not. A comma is refused
// with the '.' separator, and "1E99999", beyond the extended range, is read as no number.
INSTANTIATE_TEST_SUITE_P(Texts, Reading,
    testing::Values(ReadingCase {"  12.5  ", "12.5000"}, ReadingCase {"1e3", "1000.0000"},
        ReadingCase {"-2", "-2.0000"}, ReadingCase {"+.5", "0.5000"}, ReadingCase {"5.", "5.0000"},
        ReadingCase {"1E+2", "100.0000"}, ReadingCase {"1,5", nullptr},
        ReadingCase {"12.5x", nullptr}, ReadingCase {"abc", nullptr}, ReadingCase {"1\t", nullptr},
        ReadingCase {"\t1", nullptr}, ReadingCase {" ", nullptr}, ReadingCase {"1 000", nullptr},
        ReadingCase {"1E99999", nullptr}, ReadingCase {"e5", nullptr}));

TEST_F(Sheet, EmptyEditOnEnterChangesNothingAndSaysNothing)
{
    sheet->showOneUnit(1);
    const auto before = texts();
    edit(3).value = "";
    EXPECT_FALSE(sheet->convertOnEnter(3, '\r'));
    EXPECT_EQ(limeRows(), std::vector<int> {1});
    EXPECT_EQ(edit(0).value, before[0]);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Sheet, ClickSelectsAndCopiesTheEditsText)
{
    edit(2).value = "39.3701";
    sheet->copyRow(2);
    EXPECT_TRUE(edit(2).selected);
    EXPECT_EQ(clipboard.content, "39.3701");
    clipboard.content = "old";
    sheet->copyRow(3);
    // Row 3 is empty, so the copy puts an empty text on the clipboard, replacing "old".
    EXPECT_EQ(clipboard.content, "");
}

// The click that opens a double-click copies the edit's own text; the paste must still take
// what the clipboard held before that click, and leave it on the clipboard.
TEST_F(Sheet, DoubleClickPastesTheClipboardFromBeforeItsFirstClick)
{
    enter(0, "3");
    // The clipboard holds "12.5" before the click; the click copies "3.0000", and the paste must
    // still take "12.5", giving 12.5 cm and 12.5 / 2.54 = 4.9213 in.
    clipboard.content = "12.5";
    sheet->copyRow(0);
    EXPECT_EQ(clipboard.content, "3.0000");
    EXPECT_TRUE(sheet->pasteIntoRow(0));
    EXPECT_EQ(edit(0).value, "12.5000");
    EXPECT_EQ(edit(2).value, "4.9213");
    EXPECT_EQ(limeRows(), std::vector<int> {0});
    EXPECT_EQ(clipboard.content, "12.5");
}

TEST_F(Sheet, DoubleClickWithoutAClickTakesTheCurrentClipboard)
{
    clipboard.content = "12.5";
    EXPECT_TRUE(sheet->pasteIntoRow(0));
    EXPECT_EQ(edit(2).value, "4.9213");
    // A click on another edit does not redirect a later double-click here.
    edit(5).value = "0.0001";
    // The click records row 5, but the paste lands on row 2, so it takes the current clipboard
    // "0.0001" instead.
    sheet->copyRow(5);
    EXPECT_TRUE(sheet->pasteIntoRow(2));
    EXPECT_EQ(edit(2).value, "0.0001");
}

TEST_F(Sheet, DoubleClickOnItsOwnValueConvertsAgainAlike)
{
    enter(2, "1");
    const auto first = texts();
    clipboard.content = "1.0000";
    sheet->copyRow(2);
    // The remembered "1.0000" goes back into the inch row, which already held 1.0000, so every
    // text comes out the same.
    sheet->pasteIntoRow(2);
    EXPECT_EQ(texts(), first);
}

TEST_F(Sheet, EmptyClipboardEmptiesTheEditAndConvertsNothing)
{
    sheet->showOneUnit(1);
    clipboard.content = "";
    sheet->copyRow(4);
    // The paste writes the empty text, and an empty text converts nothing, so only edit 4 changes
    // and row 1 stays lime.
    EXPECT_FALSE(sheet->pasteIntoRow(4));
    EXPECT_EQ(edit(4).value, "");
    EXPECT_EQ(edit(0).value, "100.0000");
    EXPECT_EQ(limeRows(), std::vector<int> {1});
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Sheet, PastedTextThatIsNoNumberStaysAndIsReported)
{
    clipboard.content = "abc";
    EXPECT_FALSE(sheet->pasteIntoRow(6));
    EXPECT_EQ(edit(6).value, "abc");
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(Sheet, ClearEmptiesEveryEditAndKeepsColours)
{
    enter(3, "2");
    sheet->clearPage();
    // Ten empty texts, one for each length unit.
    EXPECT_EQ(texts(), std::vector<std::string>(10));
    EXPECT_EQ(limeRows(), std::vector<int> {3});
}

TEST_F(Sheet, OverflowLeavesThePageUntouched)
{
    build(weightTable());
    // Row 7 of the weight table is the 근.
    sheet->showOneUnit(7);
    const auto before = texts();
    // 1E4930 in tonnes (row 2) overflows in grams, as in the conversion tests.
    edit(2).value = "1E4930";
    EXPECT_THROW(sheet->convertOnEnter(2, '\r'), EOverflow);
    auto after = texts();
    // Only edit 2 differs, holding the typed text; every other edit must be unchanged.
    after[2] = before[2];
    EXPECT_EQ(after, before);
    EXPECT_EQ(edit(2).value, "1E4930");
    EXPECT_EQ(limeRows(), std::vector<int> {7});
}

TEST_F(Sheet, CommaSeparatorReadsAndWritesCommas)
{
    build(lengthTable(), ',');
    EXPECT_TRUE(enter(0, "2,54"));
    EXPECT_EQ(edit(2).value, "1,0000");
    // With ',' as the separator, "2.54" is no number and raises the box.
    EXPECT_FALSE(enter(0, "2.54"));
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST(SheetSetUp, NeedsOneEditPerUnit)
{
    testsupport::MemoryClipboard clipboard;
    FakeMessageBox messages;
    FakeEdit one;
    // The area table has nine units, but only one edit is given.
    EXPECT_THROW(ConverterSheet(areaTable(), {&one}, clipboard, messages), std::invalid_argument);
}

} // namespace
