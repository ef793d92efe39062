#pragma once

// What brisel does before its windows: the command line, read before the application object
// exists so that --help and --version answer without a display, and the application object
// itself.

#include "ports/widgets/application.h"

#include <memory>
#include <optional>

// Answers --help and --version on standard output (status 0) and an unknown option with a
// message on standard error (status 2); nothing when the program is to start. Qt's own options
// (-platform, -style and the like) are left to the application object.
std::optional<int> answerCommandLine(int argc, char **argv);

// The application object with its desktop file name and window icon. A window system that
// cannot be reached ends the program with status 1 and Qt's message.
std::unique_ptr<BriselApplication> startApplication(int &argc, char **argv);
