#pragma once

// The names by which brisel-cli convert finds a unit of a table.

#include "converter/unittables.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A unit's names, the first being its caption without the blanks around it; then its Hangul
// part alone when Hanja follow in parentheses ("평" for "평(坪)"), and an ASCII spelling for a
// caption with superscripts or ℓ ("m2" for " m²", "cm3" for " cm³", "l" for "ℓ").
std::vector<std::string> unitNames(std::string_view caption);

// The unit that name names in table: its index from 0 (digits alone), or one of its names
// with any blanks around it. nullopt when there is none.
std::optional<int> findUnit(const UnitTable &table, std::string_view name);
