/*
 * Checks FunctionList's commands against a FakeHost that stands for the window and logs each draw,
 * and against ScriptedDialogs, whose queued answers are used in order. Each test fills a list by
 * add or setEntries, selects or checks rows, and runs a command. It then compares the entries,
 * using operator== from listtesting, and the host's fields, including what had already happened
 * when a command threw.
 */
#include "graph/list/functionlist.h"
#include "graph/list/listfile.h"
#include "graph/list/listtesting.h"
#include "runtime/errors.h"
#include "testing/scripteddialogs.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

// The window's side: Fed, cl, cb, and a log of what was drawn (function and colour).
class FakeHost : public ListHost
{
public:
    std::string fed = "x * sin(x)";
    WinColor cl = colorLime;
    WinColor cb = colorWhite;
    std::vector<std::pair<std::string, WinColor>> drawn;

    std::string functionText() const override { return fed; }
    void setFunctionText(const std::string &text) override { fed = text; }
    void setGraphColor(WinColor color) override { cl = color; }
    WinColor listColor() const override { return cb; }
    void setListColor(WinColor color) override { cb = color; }
    // Logs the text and graph colour as they are at the call, so a test sees which colour each
    // draw used.
    void drawFunction() override { drawn.emplace_back(fed, cl); }
};

ListEntry entry(const char *function, const char *caption, const char *color, bool checked)
{
    ListEntry made(function, caption, color);
    made.setChecked(checked);
    return made;
}

TEST(FunctionListAdd, TrimsInputAndTakesTheListColourOfThatMoment)
{
    FunctionList list;
    FakeHost host;
    // The trailing TAB is trimmed and two spaces go in front of what is left, so this input and "x
    // * sin(x)" give the same function text; an empty input gives just the two spaces.
    host.fed = "  x * sin(x)\t";
    list.add(host);
    // Each add copies the list colour of its moment as decimal text: the default white gives
    // "16777215", this change "255".
    host.cb = 255;
    list.add(host);
    host.fed = "";
    list.add(host);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.at(0), entry("  x * sin(x)", " ", "16777215", false));
    EXPECT_EQ(list.at(1), entry("  x * sin(x)", " ", "255", false));
    EXPECT_EQ(list.at(2), entry("  ", " ", "255", false));
    // Adding neither selects the new row nor draws it.
    EXPECT_EQ(list.selected(), -1);
    EXPECT_TRUE(host.drawn.empty());
}

TEST(FunctionListSend, PutsTextAndColourBackWithoutDrawing)
{
    FunctionList list;
    FakeHost host;
    host.cb = 16711680;
    list.add(host);
    host.fed = "other";
    list.send(host); // nothing selected: nothing happens
    EXPECT_EQ(host.fed, "other");

    list.setSelected(0);
    list.send(host);
    EXPECT_EQ(host.fed, "  x * sin(x)");
    // The entry's colour text "16711680" comes back as the graph colour, not as the list colour.
    EXPECT_EQ(host.cl, 16711680);
    EXPECT_TRUE(host.drawn.empty());
    list.add(host); // adding the sent text again gives the same function text
    EXPECT_EQ(list.at(1).function(), list.at(0).function());
}

TEST(FunctionListSend, EmptyEntrySendsTwoSpaces)
{
    FunctionList list;
    FakeHost host;
    host.fed = "";
    list.add(host);
    list.setSelected(0);
    // drawSelected sends first and then draws once, here with the two-space text of an entry added
    // from empty input.
    list.drawSelected(host);
    EXPECT_EQ(host.fed, "  ");
    ASSERT_EQ(host.drawn.size(), 1u);
}

TEST(FunctionListSend, BadColourTextFailsAfterFedWasSet)
{
    FunctionList list;
    FakeHost host;
    // Entry 0 has an empty colour text and entry 1 a trailing space; neither converts.
    list.setEntries({entry("just a line", "", "", false), entry("f", "c", "12 ", false)});
    list.setSelected(0);
    EXPECT_THROW(list.send(host), EConvertError);
    // send sets the function text before it converts the colour, so fed has changed although send
    // threw.
    EXPECT_EQ(host.fed, "just a line");
    EXPECT_THROW(list.drawSelected(host), EConvertError);
    EXPECT_TRUE(host.drawn.empty());
    list.setSelected(1);
    try {
        list.showColour(host);
        FAIL() << "no error";
    } catch (const EConvertError &e) {
        EXPECT_STREQ(e.what(), "'12 ' is not a valid integer value");
    }
    // A failed showColour leaves the list colour as it was.
    EXPECT_EQ(host.cb, colorWhite);
}

TEST(FunctionListDraw, DrawsCheckedEntriesInOrderAndStopsAtABadColour)
{
    FunctionList list;
    FakeHost host;
    // Traced: a draws in colour 1, b is unchecked and skipped, "$FF" reads as 255 and c draws,
    // then d's text is fed before "oops" fails, so cl keeps 255 and e is never reached.
    list.setEntries({entry("a", "", "1", true), entry("b", "", "2", false),
        entry("c", "", "$FF", true), entry("d", "", "oops", true), entry("e", "", "5", true)});
    EXPECT_THROW(list.drawChecked(host), EConvertError);
    const std::vector<std::pair<std::string, WinColor>> expected {{"a", 1}, {"c", 255}};
    EXPECT_EQ(host.drawn, expected);
    EXPECT_EQ(host.fed, "d");
    EXPECT_EQ(host.cl, 255);
}

TEST(FunctionListDraw, NothingCheckedDrawsNothing)
{
    FunctionList list;
    FakeHost host;
    list.setEntries({entry("a", "", "1", false)});
    list.drawChecked(host);
    EXPECT_TRUE(host.drawn.empty());
    // With nothing checked, even the function text stays untouched.
    EXPECT_EQ(host.fed, "x * sin(x)");
    list.setChecked(0, true);
    list.drawChecked(host);
    EXPECT_EQ(host.drawn.size(), 1u);
}

TEST(FunctionListShowColour, ClickedColourGoesToCbAndToTheNextEntry)
{
    FunctionList list;
    FakeHost host;
    // A negative colour text converts too; showColour puts it in the list colour, and the next add
    // writes it back as text.
    list.setEntries({entry("a", "", "-16777216", false)});
    list.setSelected(0);
    list.showColour(host);
    EXPECT_EQ(host.cb, -16777216);
    list.add(host);
    EXPECT_EQ(list.at(1).color(), "-16777216");
}

TEST(FunctionListDelete, SelectedAllAndConfirmed)
{
    FunctionList list;
    list.setEntries(
        {entry("a", "", "1", false), entry("b", "", "2", true), entry("c", "", "3", false)});
    list.deleteSelected(); // nothing selected
    EXPECT_EQ(list.size(), 3u);
    list.setSelected(1);
    list.deleteSelected();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.at(0).function(), "a");
    EXPECT_EQ(list.at(1).function(), "c");
    // Deleting the selected row leaves no row selected.
    EXPECT_EQ(list.selected(), -1);

    testsupport::ScriptedDialogs dialogs;
    // The first confirm is answered Cancel and keeps both rows, the second Ok empties the list;
    // each asks with the same text in an OK/Cancel information box.
    dialogs.confirms = {MessageAnswer::Cancel, MessageAnswer::Ok};
    list.deleteAllConfirmed(dialogs);
    EXPECT_EQ(list.size(), 2u);
    list.deleteAllConfirmed(dialogs);
    EXPECT_EQ(list.size(), 0u);
    EXPECT_EQ(dialogs.asked, std::vector<std::string>(2, "Delete All items .."));
    for (const Message &m : dialogs.messages) {
        EXPECT_EQ(m.caption, "Message");
        EXPECT_EQ(m.icon, MessageIcon::Information);
        EXPECT_EQ(m.buttons, MessageButtons::OkCancel);
    }

    list.setEntries({entry("a", "", "1", false)});
    list.deleteAll(); // the toolbar button asks nothing (the script would throw)
    EXPECT_EQ(list.size(), 0u);
}

TEST(FunctionListCaption, OffersTrimmedOrNumberedCaption)
{
    FunctionList list;
    list.setEntries({entry("a", " ", "1", false), entry("b", "  note ", "1", false),
        entry("c", " ", "1", false)});
    testsupport::ScriptedDialogs dialogs;
    // The answers are used in order: rows 2 and 1 cancel, and row 0 gets the Korean caption.
    dialogs.captions = {std::nullopt, std::nullopt, std::string("사인 곡선")};
    list.setSelected(2);
    list.changeCaption(dialogs); // cancelled: the numbered default stays
    list.setSelected(1);
    list.changeCaption(dialogs); // cancelled: trimmed
    list.setSelected(0);
    list.changeCaption(dialogs);
    // A blank caption is offered as "주석" and the row's index (row 2 gives "주석 2"), any other one
    // trimmed; a cancelled dialog still stores what was offered.
    EXPECT_EQ(dialogs.asked, (std::vector<std::string> {"주석 2", "note", "주석 0"}));
    EXPECT_EQ(list.at(2).caption(), "주석 2");
    EXPECT_EQ(list.at(1).caption(), "note");
    EXPECT_EQ(list.at(0).caption(), "사인 곡선");
}

// A TAB or line break pasted into the input or a caption would cut the file's line into other
// fields or other entries: in the list each is a space, and the file keeps one line per entry.
TEST(FunctionListTexts, PastedTabsAndLineBreaksNeverBreakTheFile)
{
    FunctionList list;
    FakeHost host;
    host.fed = "x\t255\r\nsin(x)\n";
    list.add(host);
    list.add(host);
    testsupport::ScriptedDialogs dialogs;
    dialogs.captions = {std::string("두 줄\r\n캡션\t끝")};
    list.setSelected(1);
    list.changeCaption(dialogs);
    // Traced: in "x\t255\r\nsin(x)\n" the TAB and the CR LF each become one space and the final LF
    // is gone, giving "  x 255 sin(x)"; the caption's CR LF and TAB become spaces the same way.
    const ListEntries expected {entry("  x 255 sin(x)", " ", "16777215", false),
        entry("  x 255 sin(x)", "두 줄 캡션 끝", "16777215", false)};
    EXPECT_EQ(list.entries(), expected);
    // Encoding and decoding again gives the same two entries, so each entry still makes one line
    // of three fields.
    EXPECT_EQ(decodeList(encodeList(list.entries())).entries, expected);
    list.setChecked(0, true);
    list.setChecked(1, true);
    list.drawChecked(host);
    EXPECT_EQ(host.drawn.size(), 2u);
}

TEST(FunctionListColour, DialogOpensOnTheLastChosenColour)
{
    FunctionList list;
    FakeHost host;
    list.setEntries({entry("a", "", "65280", false), entry("b", "", "255", false)});
    testsupport::ScriptedDialogs dialogs;
    // The three answers go to rows 0, 1 and 1; the first changeColour call uses none.
    dialogs.colours = {16776960, std::nullopt, 8355711};
    list.changeColour(dialogs); // nothing selected: no dialog
    list.setSelected(0);
    list.changeColour(dialogs);
    list.setSelected(1);
    list.changeColour(dialogs); // cancelled
    list.changeColour(dialogs);
    // The dialog opens on the last colour chosen in it, 0 before any, not on the entry's own
    // colour, and a cancel leaves that colour as it was.
    EXPECT_EQ(dialogs.colourInitials, (std::vector<WinColor> {0, 16776960, 16776960}));
    EXPECT_EQ(list.at(0).color(), "16776960");
    EXPECT_EQ(list.at(1).color(), "8355711");
    EXPECT_EQ(host.cb, colorWhite);
    // Changing an entry's colour touches neither of the host's colours.
    EXPECT_EQ(host.cl, colorLime);
}

} // namespace
