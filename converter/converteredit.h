#pragma once

// One entry field of a conversion page, as the page logic sees it. The Qt pages hand in
// widgets (converter/widgets/lineeditrow.h); tests hand in plain in-memory fakes.

#include <string>

enum class EditColour { Yellow, Lime };

class ConverterEdit
{
public:
    virtual ~ConverterEdit() = default;
    virtual std::string text() const = 0; // UTF-8
    virtual void setText(const std::string &text) = 0;
    virtual void setColour(EditColour colour) = 0;
    virtual void selectAll() = 0;
};
