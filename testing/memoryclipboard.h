#pragma once

// The clipboard as a plain text in memory, for logic tests. Header-only.

#include "ports/clipboard.h"

#include <string>
#include <string_view>

namespace testsupport {

class MemoryClipboard : public Clipboard
{
public:
    std::string content;
    std::string text() const override { return content; }
    void setText(std::string_view text) override { content = text; }
};

} // namespace testsupport
