#pragma once

// Small helpers of the graph window: the confirmation box and the TAB-field routine.

#include <string>
#include <string_view>

// The button a modal box was closed with; closing the box counts as Cancel.
enum class ModalButton { Ok, Cancel };

inline constexpr char confirmBoxCaption[] = "Message";

// The confirmation box: a modal message box captioned "Message" with an information icon and
// the buttons OK and Cancel. The window implements it; tests answer it.
class ConfirmPrompt
{
public:
    virtual ~ConfirmPrompt() = default;
    virtual ModalButton ConfirmBox(const std::string &text) = 0;
};

// The n-th field (from 0) of a line whose fields are separated by TAB; empty when the line has
// fewer than n + 1 fields. Works on bytes.
std::string TabField(std::string_view line, int n);
