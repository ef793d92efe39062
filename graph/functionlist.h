#pragma once

// The function list of the graph window: entries with a function text, a caption and a colour
// text, a check box each, at most one selected. The operations reach the window's function
// input, its two colour buttons and its dialogs through the interfaces below and in
// graph/dialogs.h.
//
// Colour texts are read with the integer reading (rt::strToInt); an entry whose colour text is
// no integer makes send, draw and show-colour throw EConvertError. Other errors pass through.

#include "graph/dialogs.h"
#include "graph/listentry.h"
#include "graph/wincolor.h"
#include "ports/messagebox.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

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
    const std::vector<ListEntry> &entries() const { return m_entries; }
    std::size_t size() const { return m_entries.size(); }
    const ListEntry &at(std::size_t index) const { return m_entries.at(index); }

    // The selected row, or -1. setSelected ignores an index outside the list (selects none).
    int selected() const { return m_selected; }
    void setSelected(int index);
    void setChecked(std::size_t index, bool checked);
    // Replaces the whole list (selection cleared).
    void setEntries(std::vector<ListEntry> entries);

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
    // confirmed text, or the offered one when cancelled.
    void changeCaption(CaptionInput &input);
    // Encodes first (so an unencodable entry fails before any dialog), then asks for the file
    // and writes it with rt::saveFile (runtime/filesave.h).
    void save(FileDialogs &dialogs) const;
    // Asks for the file, reads it (telling progress, when given), and only then replaces the
    // list; a cancelled dialog or load leaves the list as it was.
    void load(FileDialogs &dialogs, LoadProgress *progress = nullptr);
    // What load reads, without touching the list: the entries of the chosen file, or nullopt
    // when the dialog or the load was cancelled. Throws as loadListFile.
    static std::optional<std::vector<ListEntry>> readChosenFile(
        FileDialogs &dialogs, LoadProgress *progress);

private:
    std::vector<ListEntry> m_entries;
    int m_selected = -1;
    WinColor m_lastDialogColor = colorBlack;
};
