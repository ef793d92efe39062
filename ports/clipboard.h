#pragma once

// The system clipboard as plain text (UTF-8). The windows hand their logic QtClipboard
// (ports/widgets/qtclipboard.h); tests hand in an in-memory fake.

#include <string>
#include <string_view>

class Clipboard
{
public:
    virtual ~Clipboard() = default;
    // The clipboard's plain text; empty when it holds none.
    virtual std::string text() const = 0;
    virtual void setText(std::string_view text) = 0;
};
