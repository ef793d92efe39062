#pragma once

// The two conversions of a unit table. Both compute every result in extended arithmetic and
// return one "%-.4f" text per unit of the table, in index order (see rt::formatFixed4).
// They throw EOverflow when any result or intermediate leaves the extended range, and
// EInvalidOp for a value that is not a number; in either case no text is returned, so a
// caller that writes the texts afterwards never leaves a half-written page.

#include "converter/unittables.h"
#include "runtime/extended.h"

#include <string>
#include <vector>

// The value v, given in unit t, in every unit: text i is (f_i * v) / f_t, the product rounded
// to extended before the division. t must be a valid index of the table.
std::vector<std::string> ConvertValue(
    const UnitTable &table, int t, Extended v, char decimalSeparator = '.');

// The worth of one unit t in every unit: text i is f_i / f_t, so text t is 1.0000.
std::vector<std::string> ConvertOneUnit(const UnitTable &table, int t, char decimalSeparator = '.');
