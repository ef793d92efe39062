#pragma once

// A modal message box: a caption, a text (UTF-8), an icon and a set of buttons. The windows
// hand their logic QtMessageBox (ports/widgets/qtmessagebox.h); tests answer it themselves.

#include <string>

enum class MessageIcon { Information, Question, Error };
enum class MessageButtons { Ok, OkCancel, YesNo };
enum class MessageAnswer { Ok, Cancel, Yes, No };

struct Message
{
    std::string caption;
    std::string text;
    MessageIcon icon = MessageIcon::Information;
    MessageButtons buttons = MessageButtons::Ok;
};

class MessageBox
{
public:
    virtual ~MessageBox() = default;
    // Shows message and returns once it is answered. Closing the box without a button
    // answers Cancel for OK and Cancel, No for Yes and No, and Ok for a lone OK.
    virtual MessageAnswer ask(const Message &message) = 0;
};
