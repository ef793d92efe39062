/*
 * Carries out the function list's commands on its entries, with m_selected (-1 for none) guarding
 * each command that works on one entry. Sending, drawing and showing a colour read the entry's
 * colour text with rt::strToInt and hand it to the host. changeColour keeps the dialog's last
 * choice between calls. Loading is split: readChosenFile reads a file without touching the list,
 * the caller installs its entries with setEntries, which clears the selection, and
 * tellUnreadableLines reports what could not be read.
 */
#include "graph/list/functionlist.h"

#include "graph/list/listfile.h"
#include "graph/list/listload.h"
#include "runtime/availablememory.h"
#include "runtime/filesave.h"
#include "runtime/numread.h"

#include <cstdint>
#include <optional>
#include <utility>

void FunctionList::setSelected(int index)
{
    // With three entries, index 2 is kept, while 3 or -5 both give -1, so m_selected is always -1
    // or a valid row.
    m_selected = (index >= 0 && static_cast<std::size_t>(index) < m_entries.size()) ? index : -1;
}

void FunctionList::setChecked(std::size_t index, bool checked)
{
    m_entries.at(index).setChecked(checked);
}

void FunctionList::setEntries(ListEntries entries)
{
    m_entries = std::move(entries);
    // The old index could point past the end of the new list.
    m_selected = -1;
}

void FunctionList::add(const ListHost &host)
{
    // The caption is a single space and the colour is the list colour's decimal text; the
    // constructor marks all three texts as UTF-8.
    m_entries.emplace_back(
        "  " + rt::trim(host.functionText()), " ", std::to_string(host.listColor()));
}

void FunctionList::deleteSelected()
{
    if (m_selected < 0)
        return;
    // m_selected is in range here because every call that shrinks or replaces the list resets it.
    m_entries.erase(m_entries.begin() + m_selected);
    m_selected = -1;
}

void FunctionList::deleteAll()
{
    m_entries.clear();
    m_selected = -1;
}

void FunctionList::deleteAllConfirmed(MessageBox &box)
{
    const Message question {
        deleteAllCaption, deleteAllQuestion, MessageIcon::Information, MessageButtons::OkCancel};
    if (box.ask(question) == MessageAnswer::Ok)
        deleteAll();
}

namespace {

// Function input := the entry's function text, then graph colour := its colour (which may throw
// EConvertError after the function input was already set).
void sendEntry(ListHost &host, const ListEntry &entry)
{
    // The function input is set before the colour is parsed, so a bad colour text leaves the new
    // function input in place.
    host.setFunctionText(entry.function());
    host.setGraphColor(rt::strToInt(entry.color()));
}

} // namespace

void FunctionList::send(ListHost &host) const
{
    if (m_selected >= 0)
        sendEntry(host, m_entries[m_selected]);
}

void FunctionList::drawSelected(ListHost &host) const
{
    if (m_selected < 0)
        return;
    sendEntry(host, m_entries[m_selected]);
    host.drawFunction();
}

void FunctionList::drawChecked(ListHost &host) const
{
    const std::size_t count = m_entries.size();
    // An exception from one entry stops the loop, so later checked entries are not drawn.
    for (std::size_t i = 0; i < count; ++i) {
        if (!m_entries[i].checked())
            continue;
        sendEntry(host, m_entries[i]);
        host.drawFunction();
    }
}

void FunctionList::showColour(ListHost &host) const
{
    if (m_selected >= 0)
        host.setListColor(rt::strToInt(m_entries[m_selected].color()));
}

void FunctionList::changeColour(ColorDialog &dialog)
{
    if (m_selected < 0)
        return;
    // A cancelled dialog leaves both the remembered colour and the entry unchanged.
    const std::optional<WinColor> chosen = dialog.chooseColor(m_lastDialogColor);
    if (!chosen)
        return;
    m_lastDialogColor = *chosen;
    m_entries[m_selected].setText(ListField::Color, std::to_string(*chosen));
}

void FunctionList::changeCaption(CaptionInput &input)
{
    if (m_selected < 0)
        return;
    ListEntry &entry = m_entries[m_selected];
    // Example: caption "  f(x) " is offered as "f(x)". An empty caption at row 2 is offered as "주석
    // 2".
    std::string offered = rt::trim(entry.caption());
    const bool numbered = offered.empty();
    if (numbered)
        offered = defaultCaptionPrefix + std::to_string(m_selected);
    const std::optional<std::string> confirmed = input.inputCaption(offered);
    // Keeping or cancelling an existing caption only trims the stored bytes, so a caption read
    // from the file stays in code page 949 rather than becoming UTF-8. Cancelling the numbered
    // offer stores "주석 2".
    if (!numbered && (!confirmed || *confirmed == offered))
        entry.trimText(ListField::Caption);
    else
        entry.setText(ListField::Caption, confirmed ? *confirmed : offered);
}

void FunctionList::save(FileDialogs &dialogs, SaveProgress &progress) const
{
    // The entries are encoded before the dialog opens, so an encoding error appears before the
    // user picks a file.
    const std::string bytes = encodeList(m_entries);
    const std::optional<std::string> path = dialogs.saveFileName();
    if (path)
        rt::saveFile(*path, bytes, progress);
}

std::optional<FunctionList::LoadedFile> FunctionList::readChosenFile(
    FileDialogs &dialogs, LoadProgress &progress)
{
    std::optional<std::string> path = dialogs.openFileName();
    if (!path)
        return std::nullopt;
    // When the available memory is unknown, the load gets no limit.
    const std::uint64_t budget = rt::availableMemory().value_or(UINT64_MAX);
    std::optional<DecodedList> list = loadListFile(*path, progress, budget);
    if (!list)
        return std::nullopt;
    return LoadedFile {std::move(*path), std::move(*list)};
}

void FunctionList::tellUnreadableLines(const LoadedFile &file, MessageBox &box)
{
    // The notice is shown only when at least one line could not be read.
    if (file.list.unreadable.count == 0)
        return;
    box.ask(Message {unreadableLinesCaption, unreadableLinesNotice(file.path, file.list.unreadable),
        MessageIcon::Information, MessageButtons::Ok});
}
