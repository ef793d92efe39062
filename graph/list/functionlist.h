#pragma once

// The function list of the graph window: entries with a function text, a caption and a colour
// text, a check box each, at most one selected. The operations reach the window's function
// input, its two colour buttons and its dialogs through the interfaces below and in
// graph/list/dialogs.h.
//
// Colour texts are read with the integer reading (rt::strToInt); an entry whose colour text is
// no integer makes send, draw and show-colour throw EConvertError. Other errors pass through.

#include "graph/list/dialogs.h"
#include "graph/list/listdecoder.h"
#include "graph/list/listentry.h"
#include "graph/plot/wincolor.h"
#include "ports/messagebox.h"

#include <cstddef>
#include <optional>
#include <string>

// Column headers and widths of the list view.
inline constexpr char columnFunction[] = "Function List";
inline constexpr char columnCaption[] = "Caption";
inline constexpr char columnColor[] = "Color";
inline constexpr int columnFunctionWidth = 300;
inline constexpr int columnCaptionWidth = 700;
inline constexpr int columnColorWidth = 70;

// The question before the list is emptied from the menu: this text, captioned
// deleteAllCaption, with an information icon and the buttons OK and Cancel.
inline constexpr char deleteAllQuestion[] = "Delete All items ..";
inline constexpr char deleteAllCaption[] = "Message";
inline constexpr char defaultCaptionPrefix[] = "주석 ";
// The caption of the notice about a loaded file's unreadable lines (an information icon, OK).
inline constexpr char unreadableLinesCaption[] = "Message";

// What the list needs of the window besides dialogs.
class ListHost
{
public:
    virtual ~ListHost() = default;
    // The function input (Fed).
    virtual std::string functionText() const = 0;
    virtual void setFunctionText(const std::string &text) = 0;
    // The graph colour (cl), the colour DrawFunction plots in.
    virtual void setGraphColor(WinColor color) = 0;
    // The list colour (cb), given to each new entry.
    virtual WinColor listColor() const = 0;
    virtual void setListColor(WinColor color) = 0;
    // DrawFunction over the present picture with the current function input and graph colour.
    virtual void drawFunction() = 0;
};

class FunctionList
{
public:
    const ListEntries &entries() const { return m_entries; }
    std::size_t size() const { return m_entries.size(); }
    const ListEntry &at(std::size_t index) const { return m_entries.at(index); }

    // The selected row, or -1. setSelected ignores an index outside the list (selects none).
    int selected() const { return m_selected; }
    void setSelected(int index);
    void setChecked(std::size_t index, bool checked);
    // Replaces the whole list (selection cleared).
    void setEntries(ListEntries entries);

    // A new last entry: "  " + the trimmed function input, caption " ", the list colour.
    void add(const ListHost &host);
    // Removes the selected entry; nothing selected afterwards.
    void deleteSelected();
    // Removes every entry without asking.
    void deleteAll();
    // Asks deleteAllQuestion; only OK removes every entry (closing the box counts as Cancel).
    void deleteAllConfirmed(MessageBox &box);
    // Function input := the selected entry's function text, graph colour := its colour.
    // Nothing drawn.
    void send(ListHost &host) const;
    // Send the selected entry, then draw it.
    void drawSelected(ListHost &host) const;
    // Each checked entry in list order: send it and draw it.
    void drawChecked(ListHost &host) const;
    // List colour := the selected entry's colour.
    void showColour(ListHost &host) const;
    // The colour dialog opens on the colour last chosen in it (black at first); OK sets the
    // selected entry's colour. The list and graph colours stay.
    void changeColour(ColorDialog &dialog);
    // Offers the trimmed caption, or "주석 <index>" when that is empty; the entry takes the
    // confirmed text, or the offered one when cancelled. A caption offered and kept (or
    // cancelled) stays as the file gave it, trimmed.
    void changeCaption(CaptionInput &input);
    // Encodes first (so an unencodable entry fails before any dialog), then asks for the file
    // and writes it with rt::saveFile (runtime/filesave.h), which progress may cancel.
    void save(FileDialogs &dialogs, SaveProgress &progress) const;

    // A file read for loading, and its path.
    struct LoadedFile
    {
        std::string path;
        DecodedList list;
    };
    // What loading reads, without touching the list, which the caller replaces with the
    // entries afterwards: the chosen file's entries, or nullopt when the dialog or progress
    // cancelled. Throws as loadListFile (graph/list/listload.h), the memory budget being what the
    // system and the program's cgroup leave (rt::availableMemory).
    static std::optional<LoadedFile> readChosenFile(FileDialogs &dialogs, LoadProgress &progress);
    // Tells the user, once, which lines of the loaded file held bytes that code page 949 cannot
    // read; nothing when none did.
    static void tellUnreadableLines(const LoadedFile &file, MessageBox &box);

private:
    ListEntries m_entries;
    int m_selected = -1;
    WinColor m_lastDialogColor = colorBlack;
};
