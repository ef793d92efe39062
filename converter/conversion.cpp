/*
 * Converts a value, or one unit, of a unit table into every unit of that table as fixed four-place
 * texts. Every result is computed in extended arithmetic inside a NonStopArithmetic scope and
 * checked by rt::finiteOrThrow. All results are collected before formatAll writes any text, so a
 * throw leaves no texts behind.
 */
#include "converter/conversion.h"

#include "runtime/finite.h"
#include "runtime/numformat.h"

#include <cfenv>
#include <stdexcept>

namespace {

// Runs the arithmetic with every floating-point trap off and restores the caller's
// environment (traps, flags, rounding) afterwards, so an overflow becomes an infinity that
// rt::finiteOrThrow turns into EOverflow even in a process that has overflow traps enabled.
class NonStopArithmetic
{
public:
    NonStopArithmetic() { std::feholdexcept(&m_saved); }
    ~NonStopArithmetic() { std::fesetenv(&m_saved); }
    NonStopArithmetic(const NonStopArithmetic &) = delete;
    NonStopArithmetic &operator=(const NonStopArithmetic &) = delete;

private:
    std::fenv_t m_saved;
};

// Both public functions call this before any arithmetic, so a bad index throws std::out_of_range;
// for example, t = 9 in the nine-unit area table.
const Unit &unitAt(const UnitTable &table, int t)
{
    if (t < 0 || static_cast<std::size_t>(t) >= table.units.size())
        throw std::out_of_range("unit index out of range");
    return table.units[static_cast<std::size_t>(t)];
}

std::vector<std::string> formatAll(const std::vector<Extended> &results, char decimalSeparator)
{
    std::vector<std::string> texts;
    texts.reserve(results.size());
    for (Extended r : results)
        texts.push_back(rt::formatFixed4(r, decimalSeparator));
    return texts;
}

} // namespace

std::vector<std::string> ConvertValue(
    const UnitTable &table, int t, Extended v, char decimalSeparator)
{
    const Extended source = unitAt(table, t).factor;
    // Checked before the loop: an infinite v throws EOverflow and a NaN throws EInvalidOp.
    rt::finiteOrThrow(v);
    std::vector<Extended> results;
    results.reserve(table.units.size());
    {
        // The destructor restores the saved environment even when a check below throws.
        NonStopArithmetic nonStop;
        for (const Unit &unit : table.units) {
            // Both steps are checked. With tonnes as the source (factor 1E-6) and v = 1E4930, the
            // gram product 1E4930 is in range, but dividing it by 1E-6 gives 1E4936, which is
            // beyond the extended maximum of about 1.19E4932, so it throws EOverflow.
            const Extended product = rt::finiteOrThrow(unit.factor * v);
            results.push_back(rt::finiteOrThrow(product / source));
        }
    }
    return formatAll(results, decimalSeparator);
}

std::vector<std::string> ConvertOneUnit(const UnitTable &table, int t, char decimalSeparator)
{
    const Extended source = unitAt(table, t).factor;
    std::vector<Extended> results;
    results.reserve(table.units.size());
    {
        NonStopArithmetic nonStop;
        for (const Unit &unit : table.units)
            results.push_back(rt::finiteOrThrow(unit.factor / source));
    }
    return formatAll(results, decimalSeparator);
}
