#pragma once

// The engine's variable table: entries in order of creation, found by name through a hash
// index, so that n distinct assignments take time linear in n.

#include "engine/uppercase.h"
#include "runtime/extended.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace parser {

struct TVariable
{
    std::string Name; // upper case
    Extended Value = 0;
};

class VariableTable
{
public:
    VariableTable() = default;
    // The index points into the entries, so a table is moved, never copied.
    VariableTable(const VariableTable &) = delete;
    VariableTable &operator=(const VariableTable &) = delete;
    VariableTable(VariableTable &&) = default;
    VariableTable &operator=(VariableTable &&) = default;

    // The entry whose name equals name upper-cased ('a' to 'z' only), appended with the value
    // 0 when there is none. References stay valid for the table's lifetime.
    //
    // Defined here so that the evaluator, which looks up a variable for every use of one,
    // compiles the search into its own code (bench/run.sh's "xsinx" row); only the appending is
    // a call.
    TVariable &find(std::string_view name)
    {
        const std::uint64_t hash = nameHash(name);
        if (!m_slots.empty()) {
            const std::size_t mask = m_slots.size() - 1;
            for (std::size_t i = slotOf(hash); m_slots[i].entry != nullptr; i = (i + 1) & mask) {
                if (m_slots[i].hash == hash && sameName(m_slots[i].entry->Name, name))
                    return *m_slots[i].entry;
            }
        }
        return append(name, hash);
    }

    std::size_t size() const { return m_entries.size(); }

    // The values in order of creation, and the table put back to them: entries created since
    // are removed, the others take their values again.
    std::vector<Extended> values() const;
    void restoreValues(const std::vector<Extended> &values);

private:
    // One place of the open-addressing index: an entry and the hash of its name, or empty.
    struct Slot
    {
        std::uint64_t hash = 0;
        TVariable *entry = nullptr;
    };

    // FNV-1a over the upper-cased name: a handful of instructions for a one-letter name.
    static std::uint64_t nameHash(std::string_view name)
    {
        std::uint64_t hash = 0xCBF29CE484222325;
        for (char c : name)
            hash = (hash ^ upperCase(c)) * 0x100000001B3;
        return hash;
    }

    // Whether name, upper-cased, equals stored (upper case already).
    static bool sameName(std::string_view stored, std::string_view name)
    {
        if (stored.size() != name.size())
            return false;
        for (std::size_t i = 0; i < name.size(); ++i) {
            if (static_cast<unsigned char>(stored[i]) != upperCase(name[i]))
                return false;
        }
        return true;
    }

    // Fibonacci hashing: the top bits of the hash times 2^64 / golden ratio.
    std::size_t slotOf(std::uint64_t hash) const
    {
        return static_cast<std::size_t>((hash * 0x9E3779B97F4A7C15) >> (64 - m_slotBits));
    }

    TVariable &append(std::string_view name, std::uint64_t hash);
    void grow();
    // The first empty place probing from the hash's own (the index is never full).
    Slot &emptySlotFor(std::uint64_t hash);

    // In order of creation; a deque, so that entries never move.
    std::deque<TVariable> m_entries;
    // A power of two in size, at most half full, probed linearly from slotOf(hash).
    std::vector<Slot> m_slots;
    int m_slotBits = 0;
};

} // namespace parser
