#pragma once

// What a window is handed of the desktop when it is made: the user's decimal separator and the
// ports its logic talks to. A null port means the platform's own (ports/widgets/windowports.h
// fills it in); tests hand in fakes.

#include "ports/clipboard.h"
#include "ports/messagebox.h"
#include "ports/soundoutput.h"

struct DesktopPorts
{
    char decimalSeparator = '.'; // of the user's number settings: '.' or ','
    Clipboard *clipboard = nullptr; // not owned
    MessageBox *messages = nullptr; // not owned
    SoundOutput *sound = nullptr; // not owned
};
