#pragma once

// The logic of one conversion page: a unit table, one edit per unit (in index order) and the
// five things the user can do on the page. Row t is the row of unit t, whose controls carry
// the Tag t; the page's widgets call these with it. Nothing here knows about widgets.

#include "converter/converteredit.h"
#include "converter/unittables.h"
#include "ports/clipboard.h"
#include "ports/messagebox.h"

#include <optional>
#include <string>
#include <vector>

class ConverterSheet
{
public:
    // edits[i] belongs to unit i; the edits, clipboard and message box must outlive the sheet.
    ConverterSheet(const UnitTable &table, std::vector<ConverterEdit *> edits, Clipboard &clipboard,
        MessageBox &messages, char decimalSeparator = '.');

    // Unit button t: every edit shows the worth of one unit t in its unit; edit t turns lime.
    // Throws what ConvertOneUnit throws, before any edit changes.
    void showOneUnit(int t);

    // A character typed in edit t. Only a carriage return (13) acts: it converts the page
    // from row t. Returns true when a conversion was carried out.
    bool convertOnEnter(int t, char key);

    // Click on edit t: selects its whole text and copies it to the clipboard. The clipboard
    // text from before the copy is kept for a double-click that follows (see below).
    void copyRow(int t);

    // Double-click on edit t: puts a clipboard text into the edit and converts from it. When
    // the double-click's own first click copied edit t, the text is the clipboard's as it
    // stood before that click, so a value copied elsewhere is what arrives, and that text goes
    // back on the clipboard. Returns true when the page was rewritten.
    bool pasteIntoRow(int t);

    // Empties every edit of the page; colours stay.
    void clearPage();

    // Converts the page from edit t as Enter does: nothing for an empty text; the "Invalid
    // Number." box (caption "Confirm", question icon, Yes and No; the answer changes nothing)
    // for a text that is no number; otherwise every edit is rewritten and edit t turns lime.
    // Throws EOverflow (before any edit changes) for a result beyond the extended range.
    // Returns true when the page was rewritten.
    bool convertFromRow(int t);

private:
    ConverterEdit &edit(int t) const;
    void show(const std::vector<std::string> &texts, int source);

    const UnitTable &m_table;
    std::vector<ConverterEdit *> m_edits;
    Clipboard &m_clipboard;
    MessageBox &m_messages;
    char m_decimalSeparator;
    // Set by a click: the edit clicked and the clipboard text before its copy.
    std::optional<std::pair<int, std::string>> m_beforeClick;
};
