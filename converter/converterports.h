#pragma once

// What the converter's page logic needs of the outside world. The Qt pages hand in widgets
// and the system clipboard; tests hand in plain in-memory fakes.

#include <string>

enum class EditColour { Yellow, Lime };

// One entry field of a conversion page.
class ConverterEdit
{
public:
    virtual ~ConverterEdit() = default;
    virtual std::string text() const = 0; // UTF-8
    virtual void setText(const std::string &text) = 0;
    virtual void setColour(EditColour colour) = 0;
    virtual void selectAll() = 0;
};

// The clipboard as plain text. text() is empty when the clipboard holds no text.
class ClipboardPort
{
public:
    virtual ~ClipboardPort() = default;
    virtual std::string text() const = 0;
    virtual void setText(const std::string &text) = 0;
};

// A modal confirmation box with a question icon and the buttons Yes and No. Returns true
// for Yes. The caller may ignore the answer.
class ConfirmPort
{
public:
    virtual ~ConfirmPort() = default;
    virtual bool confirm(const std::string &caption, const std::string &text) = 0;
};
