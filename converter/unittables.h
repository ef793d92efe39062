#pragma once

// The converter's four unit tables. A unit's index in its table is the Tag of its row's
// controls on the converter page. Unit 0 is the table's base unit.

#include "runtime/extended.h"

#include <cstddef>
#include <span>
#include <string_view>

struct Unit
{
    std::string_view caption; // UTF-8, exactly as on the unit button (some begin with a space)
    Extended size; // base units per one such unit, the decimal rounded to extended
    Extended factor; // such units per one base unit: 1 / size, divided in extended
};

struct UnitTable
{
    std::string_view name; // "length", "volume", "area" or "weight"
    std::span<const Unit> units;
    // The unit in the top row of the table's converter page; the rows below it follow in index
    // order, going round to unit 0 after the last (see unitAtRow).
    std::size_t topUnit = 0;
};

const UnitTable &lengthTable(); // base unit: centimetre
const UnitTable &volumeTable(); // base unit: 홉(合)
const UnitTable &areaTable(); // base unit: 평방자(尺)
const UnitTable &weightTable(); // base unit: gram

// The four tables in page order: length, volume, area, weight.
std::span<const UnitTable *const> allUnitTables();

// The table with the given name, or nullptr.
const UnitTable *unitTableByName(std::string_view name);

// The index of the unit in the given row of the table's page, counted from the top (0) down to
// the table's size less one; every unit has exactly one row.
std::size_t unitAtRow(const UnitTable &table, std::size_t row);
