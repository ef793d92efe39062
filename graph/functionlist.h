#pragma once

// The function list of the graph window (the list view Box): entries with a function text, a
// caption and a colour text, a check box each, at most one selected. The operations reach the
// window's input field, colour buttons and dialogs through the interfaces below.
//
// Colour texts are read with the integer reading (rt::strToInt); an entry whose colour text is
// no integer makes send, draw and show-colour throw EConvertError. Other errors pass through.

#include "graph/plot.h"
#include "graph/utils.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

struct ListEntry
{
    std::string function; // "Function List" column
    std::string caption; // "Caption" column
    std::string color; // "Color" column: a Windows colour value as signed decimal text
    bool checked = false; // the row's check box; never stored in the file

    bool operator==(const ListEntry &) const = default;
};

// Column headers and widths of Box.
inline constexpr char columnFunction[] = "Function List";
inline constexpr char columnCaption[] = "Caption";
inline constexpr char columnColor[] = "Color";
inline constexpr int columnFunctionWidth = 300;
inline constexpr int columnCaptionWidth = 700;
inline constexpr int columnColorWidth = 70;

inline constexpr char deleteAllQuestion[] = "Delete All items ..";
inline constexpr char captionDialogTitle[] = "함수 주석달기";
inline constexpr char captionDialogPrompt[] = "Input the Function Caption";
inline constexpr int captionMaxLength = 255;
inline constexpr char defaultCaptionPrefix[] = "주석 ";
inline constexpr char openDialogTitle[] = "Function List";
inline constexpr char saveDialogTitle[] = "Function";
inline constexpr char listFileFilter[] = "Function List File|*.cal";
inline constexpr char listFileExtension[] = "cal";

// What the list needs of the window besides dialogs.
class ListHost
{
public:
    virtual ~ListHost() = default;
    virtual std::string functionText() const = 0; // Fed
    virtual void setFunctionText(const std::string &text) = 0;
    virtual void setGraphColor(WinColor color) = 0; // cl
    virtual WinColor listColor() const = 0; // cb
    virtual void setListColor(WinColor color) = 0;
    // DrawFunction over the present picture with the current Fed and cl.
    virtual void drawFunction() = 0;
};

// The text input of the caption command: caption captionDialogTitle, prompt
// captionDialogPrompt, the initial text selected, at most captionMaxLength characters.
// nullopt when cancelled.
class CaptionInput
{
public:
    virtual ~CaptionInput() = default;
    virtual std::optional<std::string> inputCaption(const std::string &initial) = 0;
};

// The colour dialog cr, opening on `initial`. nullopt when cancelled.
class ColorDialog
{
public:
    virtual ~ColorDialog() = default;
    virtual std::optional<WinColor> chooseColor(WinColor initial) = 0;
};

// The open dialog (title openDialogTitle) and save dialog (title saveDialogTitle), both with
// the filter listFileFilter and default extension listFileExtension. nullopt when cancelled.
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;
    virtual std::optional<std::string> openFileName() = 0;
    virtual std::optional<std::string> saveFileName() = 0;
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

    // Add (ToolButton3): a new last entry "  " + trimmed Fed, caption " ", colour of cb.
    void add(const ListHost &host);
    // Delete (ToolButton4): removes the selected entry; nothing selected afterwards.
    void deleteSelected();
    // Delete all (ToolButton14): without asking.
    void deleteAll();
    // Delete all (N8): asks deleteAllQuestion; only OK removes.
    void deleteAllConfirmed(ConfirmPrompt &prompt);
    // Send (ToolButton6): Fed := function text, cl := colour. Nothing drawn.
    void send(ListHost &host) const;
    // Draw selected (BoxDblClick, N12): send, then draw.
    void drawSelected(ListHost &host) const;
    // Draw checked (ToolButton5): each checked entry in list order: send it and draw.
    void drawChecked(ListHost &host) const;
    // Show colour (BoxClick): cb := the selected entry's colour.
    void showColour(ListHost &host) const;
    // Colour (N19): the colour dialog opens on the colour last chosen in it (black at first);
    // OK sets the selected entry's colour. cb and cl stay.
    void changeColour(ColorDialog &dialog);
    // Caption (N20): offers the trimmed caption, or "주석 <index>" when that is empty; the
    // entry takes the confirmed text, or the offered one when cancelled.
    void changeCaption(CaptionInput &input);
    // Save (ToolButton2, N2): encodes first (so an unencodable entry fails before any dialog),
    // then asks for the file and writes it atomically.
    void save(FileDialogs &dialogs) const;
    // Load (ToolButton1, N1): asks for the file, reads it, and only then replaces the list.
    void load(FileDialogs &dialogs);

private:
    std::vector<ListEntry> m_entries;
    int m_selected = -1;
    WinColor m_lastDialogColor = colorBlack;
};
