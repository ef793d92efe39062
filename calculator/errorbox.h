#pragma once

// The application's error box: one message with an OK button and an error icon, captioned
// with the application title. Behind an interface so tests can capture what would be shown.

#include <string>

class ErrorBox
{
public:
    virtual ~ErrorBox() = default;
    // Shows text and returns when the user has answered.
    virtual void show(const std::string &text) = 0;
};
