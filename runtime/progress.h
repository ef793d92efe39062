#pragma once

// The progress of a long file operation (reading or writing a file), which may cancel it. The
// operation calls begin once, advance between the slices of its work, and end once, also when
// it fails. The windows show it in a dialog with a Cancel button; tests record it.

#include <cstdint>

namespace rt {

class Progress
{
public:
    virtual ~Progress() = default;
    // An operation of `total` steps (bytes) starts.
    virtual void begin(std::uint64_t total) = 0;
    // `done` steps are finished (it may pass `total` when a file grew while being read).
    // false cancels the operation.
    virtual bool advance(std::uint64_t done) = 0;
    // The operation ended: finished, cancelled or failed.
    virtual void end() = 0;
};

// begin on the way in, end on every way out.
class ProgressScope
{
public:
    ProgressScope(Progress &progress, std::uint64_t total)
        : m_progress(progress)
    {
        m_progress.begin(total);
    }
    ~ProgressScope() { m_progress.end(); }
    ProgressScope(const ProgressScope &) = delete;
    ProgressScope &operator=(const ProgressScope &) = delete;

private:
    Progress &m_progress;
};

} // namespace rt
