/*
 * Carries out the page actions of ConverterSheet: it reads an edit, converts through ConvertValue
 * or ConvertOneUnit, and writes every edit through show. Each conversion finishes before show
 * runs, so a throw leaves the edits as they were. copyRow and pasteIntoRow share m_beforeClick: a
 * click records its row and the clipboard text it replaced, and the next paste consumes that
 * record whatever row it lands on.
 */
#include "converter/convertersheet.h"

#include "converter/conversion.h"
#include "runtime/numread.h"

#include <stdexcept>
#include <utility>

ConverterSheet::ConverterSheet(const UnitTable &table, std::vector<ConverterEdit *> edits,
    Clipboard &clipboard, MessageBox &messages, char decimalSeparator)
    : m_table(table)
    , m_edits(std::move(edits))
    , m_clipboard(clipboard)
    , m_messages(messages)
    , m_decimalSeparator(decimalSeparator)
{
    // show writes texts[i] into edit i, so the edit count must equal the unit count, which is the
    // number of texts a conversion returns.
    if (m_edits.size() != m_table.units.size())
        throw std::invalid_argument("a conversion page needs one edit per unit");
}

ConverterEdit &ConverterSheet::edit(int t) const
{
    if (t < 0 || static_cast<std::size_t>(t) >= m_edits.size())
        throw std::out_of_range("edit index out of range");
    return *m_edits[static_cast<std::size_t>(t)];
}

void ConverterSheet::show(const std::vector<std::string> &texts, int source)
{
    for (std::size_t i = 0; i < m_edits.size(); ++i) {
        // Every edit is reset to yellow first, so only the latest source ends up lime.
        m_edits[i]->setColour(EditColour::Yellow);
        m_edits[i]->setText(texts[i]);
    }
    edit(source).setColour(EditColour::Lime);
}

void ConverterSheet::showOneUnit(int t)
{
    // Checks t against the edits before converting, so a bad index throws before any edit changes.
    edit(t);
    show(ConvertOneUnit(m_table, t, m_decimalSeparator), t);
}

bool ConverterSheet::convertFromRow(int t)
{
    const std::string text = edit(t).text();
    // An empty text converts nothing and shows no box.
    if (text.empty())
        return false;
    const std::optional<Extended> value = rt::tryStrToFloat(text, m_decimalSeparator);
    if (!value) {
        // The answer is ignored; the typed text, the other edits and the colours stay as they
        // were.
        m_messages.ask(
            {"Confirm", "Invalid Number.", MessageIcon::Question, MessageButtons::YesNo});
        return false;
    }
    show(ConvertValue(m_table, t, *value, m_decimalSeparator), t);
    return true;
}

bool ConverterSheet::convertOnEnter(int t, char key)
{
    if (key != '\r')
        return false;
    return convertFromRow(t);
}

void ConverterSheet::copyRow(int t)
{
    ConverterEdit &clicked = edit(t);
    // emplace replaces any earlier record, so only the most recent click is remembered.
    m_beforeClick.emplace(t, m_clipboard.text());
    clicked.selectAll();
    m_clipboard.setText(clicked.text());
}

bool ConverterSheet::pasteIntoRow(int t)
{
    ConverterEdit &target = edit(t);
    std::string pasted;
    if (m_beforeClick && m_beforeClick->first == t) {
        // The click that opened this double-click copied the edit's own text; the paste takes
        // what was there before, and the clipboard gets it back, as a paste leaves it.
        pasted = std::move(m_beforeClick->second);
        // The clipboard gets the remembered text back, because the click had overwritten it with
        // the edit's own text.
        m_clipboard.setText(pasted);
    } else {
        pasted = m_clipboard.text();
    }
    // Cleared on every paste, so a remembered text is used at most once.
    m_beforeClick.reset();
    target.setText(pasted);
    return convertFromRow(t);
}

void ConverterSheet::clearPage()
{
    for (ConverterEdit *e : m_edits)
        e->setText(std::string());
}
