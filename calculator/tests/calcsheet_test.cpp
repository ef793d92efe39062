/*
 * Drives CalcSheet against the in-memory FakeSheet, FakeLabel and MemoryClipboard, with a real
 * TExprCalc. Each test sets the sheet's lines and caret, runs the sheet's operations and checks
 * the lines, caret, label, clipboard and split state. The tests cover Enter, the Space evaluation
 * of the last reading, paste, Back and clear, and show that an arithmetic exception leaves
 * everything as it was. One fixture's sheet and engine persist across the loop cases within a
 * test.
 */
#include "calculator/calcsheet.h"
#include "calculator/tests/fakesheet.h"
#include "engine/enginetesting.h"
#include "engine/expr.h"
#include "runtime/errors.h"
#include "runtime/numformat.h"
#include "testing/memoryclipboard.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

class CalcSheetTest : public ::testing::Test
{
protected:
    // Lines of the sheet with the caret on 0-based line at 0-based column.
    void setText(Lines lines, int line, int column)
    {
        // Replaces the lines without a reading, so the sheet's split state still holds whatever
        // its last operation left.
        memo.lines = std::move(lines);
        memo.putCaret(line, column);
    }

    FakeSheet memo;
    testsupport::MemoryClipboard clipboard;
    FakeLabel label;
    TExprCalc xCalc;
    CalcSheet sheet {memo, clipboard, label, xCalc, '.'};
};

TEST_F(CalcSheetTest, EnterShowsAnswerOpensLineBelowAndCopies)
{
    setText({"1+2"}, 0, 3);
    sheet.enter();
    EXPECT_EQ(label.content, "3");
    EXPECT_EQ(label.speech, AnswerSpeech::Spoken);
    EXPECT_EQ(clipboard.content, "3");
    EXPECT_EQ(memo.lines, (Lines {"1+2", " "}));
    // The caret stands after the single space on the new line, which is column 2.
    EXPECT_EQ(memo.caret, memo.lineStart(1) + 1);
    EXPECT_EQ(sheet.splitState().line, 2);
    EXPECT_EQ(sheet.splitState().column, 2);
    EXPECT_GT(memo.focusCalls, 0);
}

TEST_F(CalcSheetTest, EnterInsertsBelowTheCaretLineWherever)
{
    const struct
    {
        int line;
        Lines expected;
    } cases[] = {
        {0, {"1", " ", "2", "3"}},
        {1, {"1", "2", " ", "3"}},
        {2, {"1", "2", "3", " "}},
    };
    for (const auto &c : cases) {
        setText({"1", "2", "3"}, c.line, 0);
        sheet.enter();
        EXPECT_EQ(memo.lines, c.expected) << "caret on line " << c.line;
        EXPECT_EQ(memo.caret, memo.lineStart(c.line + 1) + 1) << "caret on line " << c.line;
        // Each line's text is its own 1-based number, so the answer names the line that was
        // evaluated.
        EXPECT_EQ(label.content, std::to_string(c.line + 1));
    }
}

TEST_F(CalcSheetTest, EnterTrimsBlanksAndControlCharacters)
{
    setText({" \t 2*3 \t"}, 0, 0);
    sheet.enter();
    EXPECT_EQ(label.content, "6");
    // The engine must receive the line without its surrounding blanks and tabs.
    EXPECT_EQ(assignedExpr(xCalc), "2*3");
}

TEST_F(CalcSheetTest, EnterOnBlankLineCopiesCurrentLabelOnly)
{
    // The line trims to nothing, so nothing is evaluated and the caret stays at index 2.
    setText({"   "}, 0, 2);
    label.content = "42";
    clipboard.content = "old";
    sheet.enter();
    EXPECT_EQ(memo.lines, Lines {"   "});
    EXPECT_EQ(memo.caret, 2);
    EXPECT_EQ(label.content, "42");
    EXPECT_EQ(clipboard.content, "42");
    EXPECT_GT(memo.focusCalls, 0);

    // With an empty label, Enter on the blank line copies an empty text.
    label.content.clear();
    sheet.enter();
    EXPECT_EQ(clipboard.content, "");
}

TEST_F(CalcSheetTest, AnswerTextUsesGeneralFormatAndGivenSeparator)
{
    const struct
    {
        const char *expr;
        char separator;
        const char *answer;
    } cases[] = {
        {"0.1+0.2", '.', "0.3"},
        {"1/100000", '.', "1E-5"},
        {"1/3", '.', "0.333333333333333"},
        {"2^60", '.', "1.15292150460685E18"},
        {"1/2", ',', "0,5"},
    };
    for (const auto &c : cases) {
        // A fresh sheet for each case, since the decimal separator is fixed at construction.
        CalcSheet local(memo, clipboard, label, xCalc, c.separator);
        setText({c.expr}, 0, 0);
        local.enter();
        EXPECT_EQ(label.content, c.answer) << c.expr;
        EXPECT_EQ(clipboard.content, c.answer) << c.expr;
    }
}

// A line that sets the error mark still answers its value, copied as any answer; only the mark
// tells it apart, and the next valid answer clears it.
TEST_F(CalcSheetTest, ErrorMarkedLineAnswersItsValueMarked)
{
    const struct
    {
        const char *expr;
        const char *answer;
        bool marked;
    } cases[] = {
        {"1/0", "1", true},
        {"2+", "2", true},
        {"nosuch(2)", "0", true},
        {"2x", "0", true},
        {"3+2x", "3", true},
        {"1+2", "3", false},
    };
    for (const auto &c : cases) {
        setText({c.expr}, 0, 0);
        sheet.enter();
        EXPECT_EQ(label.content, c.answer) << c.expr;
        EXPECT_EQ(label.errorMarked, c.marked) << c.expr;
        EXPECT_EQ(clipboard.content, c.answer) << c.expr;
        EXPECT_EQ(memo.lines, (Lines {c.expr, " "})) << c.expr;
    }
    setText({"1/0"}, 0, 3);
    sheet.readSplit();
    sheet.evaluateLastLine();
    EXPECT_TRUE(label.errorMarked);
    sheet.clear();
    EXPECT_FALSE(label.errorMarked);
}

// A small answer is written with a signed exponent; pasted back into the sheet it is the same
// number.
TEST_F(CalcSheetTest, CopiedAnswerPastedBackIsTheSameNumber)
{
    setText({"1/400000"}, 0, 8);
    sheet.enter();
    // 1/400000 is 0.0000025, written with a signed exponent in the general format.
    ASSERT_EQ(clipboard.content, "2.5E-6");
    sheet.pasteAtCaret();
    sheet.insertAtCaret("*400000");
    EXPECT_EQ(memo.lines, (Lines {"1/400000", " 2.5E-6*400000"}));
    sheet.enter();
    EXPECT_EQ(label.content, "1");
    EXPECT_FALSE(label.errorMarked);
}

TEST_F(CalcSheetTest, SpaceEvaluatesLineOfLastReadingUntrimmed)
{
    setText({"1+1", "5*5"}, 0, 3);
    sheet.readSplit();
    memo.putCaret(1, 1); // a mouse click: no reading
    sheet.evaluateLastLine();
    EXPECT_EQ(label.content, "2");
    EXPECT_EQ(label.speech, AnswerSpeech::Quiet); // shown and copied, not spoken
    EXPECT_EQ(clipboard.content, "2");
    EXPECT_EQ(memo.lines, (Lines {"1+1", "5*5"}));
    EXPECT_EQ(memo.caret, memo.lineStart(1) + 1);

    sheet.enter(); // Enter reads the caret
    EXPECT_EQ(label.content, "25");
}

TEST_F(CalcSheetTest, SpaceRightAfterEnterEvaluatesTheSingleSpace)
{
    setText({"7"}, 0, 1);
    sheet.enter();
    sheet.evaluateLastLine();
    // After Enter the last reading names the new line, which holds one space, passed untrimmed.
    EXPECT_EQ(assignedExpr(xCalc), " ");
    TExprCalc reference;
    reference.SetExpr(" ");
    // The expected text comes from a fresh engine given the same space, so the test does not fix
    // that value.
    EXPECT_EQ(label.content, rt::formatGeneral(reference.Answer()));
    EXPECT_EQ(memo.lines, (Lines {"7", " "}));
}

TEST_F(CalcSheetTest, SpaceOnNoLineOrEmptyLineDoesNothing)
{
    clipboard.content = "keep";
    label.content = "9";
    setText({"1+1"}, 0, 3);
    // setText leaves the split line at 0, so nothing is read or evaluated.
    sheet.evaluateLastLine(); // CurLine 0: never read
    setText({"", "2"}, 0, 0);
    sheet.readSplit();
    sheet.evaluateLastLine(); // empty line
    setText({"1", "2"}, 1, 1);
    sheet.readSplit();
    sheet.clear();
    sheet.evaluateLastLine(); // line 2 no longer exists
    EXPECT_EQ(clipboard.content, "keep");
    // None of the three calls reached the engine or the clipboard.
    EXPECT_EQ(assignedExpr(xCalc), "");
}

TEST_F(CalcSheetTest, ArithmeticFaultOnEnterLeavesEverythingAsItWas)
{
    setText({"1+1", "sqrt(-1)"}, 1, 3);
    sheet.readSplit();
    const SplitState before = sheet.splitState();
    label.content = "2";
    clipboard.content = "2";
    const int focusBefore = memo.focusCalls;
    // sqrt(-1) throws while the line is evaluated, before any insert, focus or copy.
    EXPECT_THROW(sheet.enter(), EInvalidOp);
    EXPECT_EQ(memo.lines, (Lines {"1+1", "sqrt(-1)"}));
    EXPECT_EQ(memo.caret, memo.lineStart(1) + 3);
    EXPECT_EQ(label.content, "2");
    EXPECT_EQ(clipboard.content, "2");
    EXPECT_EQ(memo.focusCalls, focusBefore);
    EXPECT_EQ(sheet.splitState().leftPart, before.leftPart);
    EXPECT_EQ(sheet.splitState().rightPart, before.rightPart);
    EXPECT_EQ(sheet.splitState().line, 2);
}

TEST_F(CalcSheetTest, ArithmeticFaultOnSpaceLeavesLabelAndClipboard)
{
    setText({"exp(1000000)"}, 0, 0);
    sheet.readSplit();
    label.content = "1";
    clipboard.content = "1";
    // Any EMathError passes; the label and clipboard keep the values set above.
    EXPECT_THROW(sheet.evaluateLastLine(), EMathError);
    EXPECT_EQ(label.content, "1");
    EXPECT_EQ(clipboard.content, "1");
}

TEST_F(CalcSheetTest, KeysTypedAtLineEndBuildLeftToRight)
{
    // Each insert leaves the caret at the line's end, so the next key appends after it.
    for (const char *key : {"1", "+", "sin(", "3", "0", ")"})
        sheet.insertAtCaret(key);
    EXPECT_EQ(memo.lines, Lines {"1+sin(30)"});
    // 9 is the length of "1+sin(30)", the end of the line.
    EXPECT_EQ(memo.caret, 9);
}

TEST_F(CalcSheetTest, InsertAtCaretRewritesTheLineAndSplitStateHoldsTheParts)
{
    setText({"x", "123"}, 1, 2);
    sheet.insertAtCaret("+");
    EXPECT_EQ(memo.lines, (Lines {"x", "12+3"}));
    EXPECT_EQ(memo.caret, memo.lineStart(1) + 4); // end of the rewritten line
    const SplitState s = sheet.splitState();
    EXPECT_EQ(s.line, 2);
    EXPECT_EQ(s.column, 3);
    // The split state holds the line as read before the insert, with the caret at column 3 between
    // "12" and "3".
    EXPECT_EQ(s.lineText, "123");
    EXPECT_EQ(s.lineLength, 3);
    EXPECT_EQ(s.leftPart, "12");
    EXPECT_EQ(s.rightPart, "3");
}

TEST_F(CalcSheetTest, PasteInsertsClipboardText)
{
    clipboard.content = "12.5";
    setText({"3*"}, 0, 2);
    sheet.pasteAtCaret();
    EXPECT_EQ(memo.lines, Lines {"3*12.5"});
    setText({"3*"}, 0, 1);
    // At column 1 the clipboard text goes between "3" and "*".
    sheet.pasteAtCaret();
    EXPECT_EQ(memo.lines, Lines {"312.5*"});

    clipboard.content = "";
    setText({"3*4"}, 0, 1);
    sheet.pasteAtCaret();
    EXPECT_EQ(memo.lines, Lines {"3*4"});
    // An empty clipboard rewrites the line unchanged, but the caret still goes to the end of the
    // rewritten line.
    EXPECT_EQ(memo.caret, 3);

    clipboard.content = "1\n2";
    setText({"ab"}, 0, 1);
    sheet.pasteAtCaret();
    // The line break in the clipboard text splits the rewritten line in two.
    EXPECT_EQ(memo.lines, (Lines {"a1", "2b"}));
}

TEST_F(CalcSheetTest, BackDeletesCharacterBeforeCaret)
{
    for (const char *key : {"1", "2", "3"})
        sheet.insertAtCaret(key);
    sheet.deleteBeforeCaret();
    EXPECT_EQ(memo.lines, Lines {"12"});
    sheet.deleteBeforeCaret();
    EXPECT_EQ(memo.lines, Lines {"1"});
    EXPECT_EQ(memo.caret, 1);

    setText({"1+3"}, 0, 2); // caret before the 3
    sheet.deleteBeforeCaret();
    EXPECT_EQ(memo.lines, Lines {"13"});
    // The caret was at index 2; with the "+" gone it ends at index 1, before the "3".
    EXPECT_EQ(memo.caret, 1);
}

TEST_F(CalcSheetTest, BackCountsCharactersNotBytes)
{
    setText({"가나다"}, 0, 2);
    sheet.deleteBeforeCaret();
    EXPECT_EQ(memo.lines, Lines {"가다"});
    // The caret before "다" leaves two code points on its left; the deleted "나" is three bytes, and
    // the caret ends at character index 1.
    EXPECT_EQ(memo.caret, 1);
    // The split state is that of the line before the delete: three characters, not nine bytes.
    EXPECT_EQ(sheet.splitState().lineLength, 3);
    EXPECT_EQ(sheet.splitState().leftPart, "가나");
}

TEST_F(CalcSheetTest, BackAtLineStartNeverJoinsLines)
{
    setText({"12", "34"}, 1, 0);
    sheet.deleteBeforeCaret();
    EXPECT_EQ(memo.lines, (Lines {"12", "34"}));
    // putCaret(2, 0) asks for lineStart(1) - 1, which is 2, the end of "12".
    EXPECT_EQ(memo.caret, 2); // end of the first line
    sheet.deleteBeforeCaret();
    EXPECT_EQ(memo.lines, (Lines {"1", "34"}));

    setText({"12"}, 0, 0);
    sheet.deleteBeforeCaret();
    EXPECT_EQ(memo.lines, Lines {"12"});
    // On the first line the index before the start is -1, which setCaret clamps to 0.
    EXPECT_EQ(memo.caret, 0);

    setText({""}, 0, 0);
    sheet.deleteBeforeCaret();
    EXPECT_EQ(memo.lines, Lines {""});
}

TEST_F(CalcSheetTest, ClearEmptiesSheetAndLabelButKeepsClipboardAndSplit)
{
    setText({"1+2"}, 0, 3);
    sheet.enter();
    const SplitState before = sheet.splitState();
    sheet.clear();
    EXPECT_EQ(memo.lines, Lines {""});
    EXPECT_EQ(label.content, "");
    EXPECT_EQ(clipboard.content, "3");
    EXPECT_EQ(sheet.splitState().line, before.line);
    EXPECT_EQ(sheet.splitState().column, before.column);

    sheet.pasteAtCaret(); // the last answer comes back into the empty sheet
    EXPECT_EQ(memo.lines, Lines {"3"});
}

} // namespace
