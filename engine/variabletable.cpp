/*
 * Holds the out-of-line parts of VariableTable: appending an entry under its upper-cased name,
 * taking and restoring a snapshot of values, and growing the open-addressing index. append grows
 * the index before inserting, so it stays at most half full and the linear probe in emptySlotFor
 * always ends.
 */
#include "engine/variabletable.h"

#include <algorithm>
#include <utility>

namespace parser {

namespace {

// The first index has 2^3 = 8 slots.
constexpr int minSlotBits = 3;

} // namespace

TVariable &VariableTable::append(std::string_view name, std::uint64_t hash)
{
    // With 8 slots, the fourth entry gives 2*4 = 8, which is not above 8, so there is no growth;
    // the fifth gives 10 and the index doubles to 16. An empty index grows on the first append.
    if (2 * (m_entries.size() + 1) > m_slots.size())
        grow();
    TVariable &entry = m_entries.emplace_back();
    entry.Name.resize(name.size());
    std::transform(name.begin(), name.end(), entry.Name.begin(), upperCase);
    emptySlotFor(hash) = {hash, &entry};
    return entry;
}

std::vector<Extended> VariableTable::values() const
{
    std::vector<Extended> values;
    values.reserve(m_entries.size());
    for (const TVariable &entry : m_entries)
        values.push_back(entry.Value);
    return values;
}

void VariableTable::restoreValues(const std::vector<Extended> &values)
{
    if (values.size() < m_entries.size()) {
        // Entries only go at the back: drop the newer ones and index the rest again.
        m_entries.resize(values.size());
        // Linear probing cannot clear a single slot without breaking probe chains, so the whole
        // index is emptied and rebuilt.
        std::fill(m_slots.begin(), m_slots.end(), Slot {});
        for (TVariable &entry : m_entries) {
            const std::uint64_t hash = nameHash(entry.Name);
            emptySlotFor(hash) = {hash, &entry};
        }
    }
    // Values beyond the entry count are ignored.
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        m_entries[i].Value = values[i];
}

// Doubles the index (or makes its first one) and places every entry again.
void VariableTable::grow()
{
    m_slotBits = m_slots.empty() ? minSlotBits : m_slotBits + 1;
    // The old index is kept so its stored hashes can be placed again without hashing names anew.
    const std::vector<Slot> old
        = std::exchange(m_slots, std::vector<Slot>(std::size_t(1) << m_slotBits));
    for (const Slot &slot : old) {
        if (slot.entry != nullptr)
            emptySlotFor(slot.hash) = slot;
    }
}

VariableTable::Slot &VariableTable::emptySlotFor(std::uint64_t hash)
{
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = slotOf(hash);
    while (m_slots[i].entry != nullptr)
        i = (i + 1) & mask;
    return m_slots[i];
}

} // namespace parser
