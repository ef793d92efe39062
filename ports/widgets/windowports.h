#pragma once

// The ports of one window: those it was handed (ports/desktopports.h), with the platform's own
// (the system clipboard, a QMessageBox over the window, the desktop's sound server) in place of
// every null one. The platform's sound is made only when it is first asked for, so a window
// that never sounds connects to no sound server.

#include "ports/desktopports.h"
#include "ports/widgets/platformsound.h"
#include "ports/widgets/qtclipboard.h"
#include "ports/widgets/qtmessagebox.h"

#include <memory>

class WindowPorts
{
public:
    // window: the parent of the message boxes.
    WindowPorts(const DesktopPorts &given, QWidget *window)
        : m_qtMessages(window)
        , m_ports(given)
    {
        if (!m_ports.clipboard)
            m_ports.clipboard = &m_qtClipboard;
        if (!m_ports.messages)
            m_ports.messages = &m_qtMessages;
    }
    WindowPorts(const WindowPorts &) = delete;
    WindowPorts &operator=(const WindowPorts &) = delete;

    char decimalSeparator() const { return m_ports.decimalSeparator; }
    Clipboard &clipboard() const { return *m_ports.clipboard; }
    MessageBox &messages() const { return *m_ports.messages; }
    SoundOutput &sound()
    {
        if (!m_ports.sound) {
            m_platformSound = makePlatformSound();
            m_ports.sound = m_platformSound.get();
        }
        return *m_ports.sound;
    }

private:
    QtClipboard m_qtClipboard;
    QtMessageBox m_qtMessages;
    DesktopPorts m_ports;
    std::unique_ptr<SoundOutput> m_platformSound;
};
