#pragma once

// The graph window's own dialogs, as the function list and the colour buttons use them: the
// caption input, the colour dialog, the list file's open and save dialogs and the progress of
// a long load or save. The window hands in the platform's dialogs (graph/widgets/qtdialogs.h);
// tests answer them from a script. Texts are UTF-8.

#include "graph/plot/wincolor.h"
#include "runtime/progress.h"

#include <optional>
#include <string>

inline constexpr char captionDialogTitle[] = "함수 주석달기";
inline constexpr char captionDialogPrompt[] = "Input the Function Caption";
inline constexpr int captionMaxLength = 255;
inline constexpr char openDialogTitle[] = "Function List";
inline constexpr char saveDialogTitle[] = "Function";
inline constexpr char listFileFilter[] = "Function List File|*.cal";
inline constexpr char listFileExtension[] = "cal";

// The text input of the caption command: caption captionDialogTitle, prompt
// captionDialogPrompt, the initial text selected; what is typed makes no text longer than
// captionMaxLength characters, or than the initial text when that is longer (it is kept whole
// when confirmed unedited). nullopt when cancelled.
class CaptionInput
{
public:
    virtual ~CaptionInput() = default;
    virtual std::optional<std::string> inputCaption(const std::string &initial) = 0;
};

// The colour dialog, opening on `initial`. nullopt when cancelled.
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

// The progress of loading or saving a list file, which may cancel it (runtime/progress.h): a
// load calls advance after every part it read and decoded, a save between the slices it wrote
// and while its target keeps it waiting.
using LoadProgress = rt::Progress;
using SaveProgress = rt::Progress;
