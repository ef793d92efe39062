#include "engine/variabletable.h"

#include <algorithm>
#include <utility>

namespace parser {

namespace {

constexpr int minSlotBits = 3;

} // namespace

TVariable &VariableTable::append(std::string_view name, std::uint64_t hash)
{
    if (2 * (m_entries.size() + 1) > m_slots.size())
        grow();
    TVariable &entry = m_entries.emplace_back();
    entry.Name.resize(name.size());
    std::transform(name.begin(), name.end(), entry.Name.begin(), upperCase);
    emptySlotFor(hash) = {hash, &entry};
    return entry;
}

// Doubles the index (or makes its first one) and places every entry again.
void VariableTable::grow()
{
    m_slotBits = m_slots.empty() ? minSlotBits : m_slotBits + 1;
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
