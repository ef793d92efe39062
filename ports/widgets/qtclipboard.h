/*
 * A Clipboard over Qt's application clipboard, carrying UTF-8 strings.
 */
#pragma once

// QGuiApplication::clipboard() as plain text.

#include "ports/clipboard.h"

class QtClipboard : public Clipboard
{
public:
    std::string text() const override;
    void setText(std::string_view text) override;
};
