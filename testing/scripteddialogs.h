#pragma once

// Every dialog of the graph window and its function list, and the progress of a load or a
// save, answered from a script: each kind
// of dialog takes its answers from its own queue, in order, and the asks are kept for the test
// to compare. An ask whose queue is empty is unexpected: it is counted and answered as a
// cancel, so a test that opens a dialog it did not plan for fails instead of hanging.
// Header-only, plain C++.

#include "graph/list/dialogs.h"
#include "ports/messagebox.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

class ScriptedDialogs : public MessageBox,
                        public CaptionInput,
                        public ColorDialog,
                        public FileDialogs,
                        public LoadProgress
{
public:
    std::deque<MessageAnswer> confirms;
    std::deque<std::optional<std::string>> captions;
    std::deque<std::optional<WinColor>> colours;
    std::deque<std::optional<std::string>> files; // for the open and the save dialog alike

    std::vector<Message> messages; // every message box, in order
    std::vector<std::string> asked; // message texts and offered captions, in order
    std::vector<WinColor> colourInitials; // the colour each colour dialog opened on
    int fileAsks = 0;
    int unexpected = 0;

    // A load's progress: the steps of each advance, and the advance (counted from 0 over all
    // loads) at which the user cancels; none by default.
    std::vector<std::uint64_t> advances;
    std::optional<std::size_t> cancelAtAdvance;
    std::uint64_t total = 0; // of the last begin
    int loads = 0;
    int loadsEnded = 0;

    MessageAnswer ask(const Message &message) override
    {
        messages.push_back(message);
        asked.push_back(message.text);
        return take(confirms, MessageAnswer::Cancel);
    }
    std::optional<std::string> inputCaption(const std::string &initial) override
    {
        asked.push_back(initial);
        return take(captions, std::optional<std::string>());
    }
    std::optional<WinColor> chooseColor(WinColor initial) override
    {
        colourInitials.push_back(initial);
        return take(colours, std::optional<WinColor>());
    }
    std::optional<std::string> openFileName() override { return fileName(); }
    std::optional<std::string> saveFileName() override { return fileName(); }

    void begin(std::uint64_t steps) override
    {
        ++loads;
        total = steps;
    }
    bool advance(std::uint64_t done) override
    {
        advances.push_back(done);
        return !cancelAtAdvance || advances.size() - 1 != *cancelAtAdvance;
    }
    void end() override { ++loadsEnded; }

    // Nothing unexpected was asked and every scripted answer was taken.
    bool allAnswered() const
    {
        return unexpected == 0 && confirms.empty() && captions.empty() && colours.empty()
            && files.empty();
    }

private:
    std::optional<std::string> fileName()
    {
        ++fileAsks;
        return take(files, std::optional<std::string>());
    }

    template<typename T>
    T take(std::deque<T> &queue, T cancelled)
    {
        if (queue.empty()) {
            ++unexpected;
            return cancelled;
        }
        T value = std::move(queue.front());
        queue.pop_front();
        return value;
    }
};

} // namespace testsupport
