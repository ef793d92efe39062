#include "runtime/numformat.h"

#include "runtime/numformat_digits.h"

#include <algorithm>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace rt {

namespace {

// A finite non-zero magnitude as 0.d1d2...dn x 10^exponent, d1 not zero.
struct Decimal
{
    std::string digits;
    int exponent = 0;
};

// The first `count` significant digits of `magnitude` (> 0, finite), rounded in the given
// rounding mode. glibc's printf converts a long double exactly and honours the current rounding
// mode, so FE_TOWARDZERO gives plain truncation and FE_TONEAREST ties to even on the exact
// value. The caller's floating-point environment (mode, flags, traps) is restored afterwards.
// Only digits and the exponent are taken from the output, so the radix character of whatever
// LC_NUMERIC is in force does not matter.
Decimal decimalDigits(Extended magnitude, int count, int roundingMode)
{
    char buffer[64];
    std::fenv_t saved;
    std::feholdexcept(&saved);
    std::fesetround(roundingMode);
    const int length = std::snprintf(buffer, sizeof buffer, "%.*Le", count - 1, magnitude);
    std::fesetenv(&saved);

    Decimal result;
    const char *p = buffer;
    const char *end = buffer + (length > 0 ? length : 0);
    for (; p != end && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            result.digits += *p;
    }
    int exponent = 0;
    if (p != end) {
        ++p; // 'e'
        if (p != end && *p == '+')
            ++p;
        std::from_chars(p, end, exponent);
    }
    result.exponent = exponent + 1;
    return result;
}

// Adds one unit in the last place of a digit string; returns true when the carry ran out of
// the front (the string is then "1000...").
bool incrementDigits(std::string &digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
    return true;
}

void dropTrailingZeros(std::string &digits)
{
    const auto last = digits.find_last_not_of('0');
    digits.erase(last == std::string::npos ? 0 : last + 1);
}

std::string scientific(bool negative, std::string_view digits, int exponent, char separator)
{
    char power[8];
    const auto powerEnd = std::to_chars(power, power + sizeof power, exponent - 1).ptr;
    std::string text;
    text.reserve(digits.size() + 3 + static_cast<std::size_t>(powerEnd - power));
    if (negative)
        text += '-';
    text += digits[0];
    if (digits.size() > 1) {
        text += separator;
        text.append(digits.substr(1));
    }
    text += 'E';
    text.append(power, powerEnd);
    return text;
}

std::string fixed(bool negative, std::string_view digits, int exponent, char separator)
{
    std::string text;
    const auto zeros = static_cast<std::size_t>(exponent < 0 ? -exponent : 0);
    const auto integerDigits = static_cast<std::size_t>(exponent > 0 ? exponent : 0);
    text.reserve(3 + zeros + std::max(digits.size(), integerDigits));
    if (negative)
        text += '-';
    if (exponent <= 0) {
        text += '0';
        text += separator;
        text.append(zeros, '0');
        text.append(digits);
    } else if (digits.size() <= integerDigits) {
        text.append(digits);
        text.append(integerDigits - digits.size(), '0');
    } else {
        text.append(digits.substr(0, integerDigits));
        text += separator;
        text.append(digits.substr(integerDigits));
    }
    return text;
}

// The general format's notations for the digits of 0.d1d2... x 10^exponent: fixed when the
// exponent lies in -3..15 (from 0.0001 to below 1E15), scientific otherwise.
std::string generalNotation(bool negative, std::string_view digits, int exponent, char separator)
{
    if (exponent >= -3 && exponent <= 15)
        return fixed(negative, digits, exponent, separator);
    return scientific(negative, digits, exponent, separator);
}

// Text of the special values, or empty for a finite non-zero value.
const char *specialText(Extended value)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return "INF";
    if (value == 0)
        return "0";
    return nullptr;
}

// A finite magnitude > 0 rounded once to `count` significant digits, halves away from zero,
// trailing zeros dropped. Truncating to one digit more and looking at that digit is exact: it
// is 5 or more exactly when the value lies at or above the half-way point between two
// neighbours of `count` digits.
Decimal roundedDigits(Extended magnitude, int count)
{
    Decimal d = decimalDigits(magnitude, count + 1, FE_TOWARDZERO);
    const auto kept = static_cast<std::size_t>(count);
    const bool roundUp = d.digits.size() == kept + 1 && d.digits[kept] >= '5';
    d.digits.resize(kept, '0');
    if (roundUp && incrementDigits(d.digits)) {
        d.digits.pop_back();
        ++d.exponent;
    }
    dropTrailingZeros(d.digits);
    return d;
}

} // namespace

// 15 significant digits, halves away from zero, trailing zeros dropped.
detail::GeneralDigits detail::generalDigitsExact(Extended magnitude)
{
    const Decimal d = roundedDigits(magnitude, 15);
    GeneralDigits result;
    d.digits.copy(result.digits, sizeof result.digits);
    result.count = static_cast<int>(d.digits.size());
    result.exponent = d.exponent;
    return result;
}

std::string formatGeneral(Extended value, char decimalSeparator)
{
    if (const char *special = specialText(value))
        return special;
    const detail::GeneralDigits d = detail::generalDigits(std::fabs(value));
    return generalNotation(std::signbit(value), d.text(), d.exponent, decimalSeparator);
}

std::string formatSignificant(Extended value, int digits, char decimalSeparator)
{
    if (const char *special = specialText(value))
        return special;
    const Decimal d = roundedDigits(std::fabs(value), std::clamp(digits, 1, 15));
    return generalNotation(std::signbit(value), d.digits, d.exponent, decimalSeparator);
}

std::string formatXLiteral(Extended value)
{
    if (const char *special = specialText(value))
        return special;
    const detail::GeneralDigits d = detail::generalDigits(std::fabs(value));
    if (d.exponent <= 15)
        return fixed(std::signbit(value), d.text(), d.exponent, '.');
    return scientific(std::signbit(value), d.text(), d.exponent, '.');
}

std::string formatFixed4(Extended value, char decimalSeparator)
{
    if (value == 0)
        return "0" + std::string(1, decimalSeparator) + "0000";
    if (const char *special = specialText(value))
        return special;
    Decimal d = decimalDigits(std::fabs(value), 18, FE_TONEAREST);
    const bool negative = std::signbit(value);
    if (d.exponent > 18) {
        dropTrailingZeros(d.digits);
        return scientific(negative, d.digits, d.exponent, decimalSeparator);
    }

    // Digits down to the place 10^-4, then round at the place 10^-5, halves away from zero.
    const int kept = d.exponent + 4;
    std::string scaled; // the magnitude times 10^4, as an integer
    if (kept > 0) {
        scaled = d.digits.substr(0, static_cast<std::size_t>(kept));
        scaled.resize(static_cast<std::size_t>(kept), '0');
    }
    if (kept >= 0 && kept < static_cast<int>(d.digits.size()) && d.digits[kept] >= '5')
        incrementDigits(scaled);
    if (scaled.size() < 5)
        scaled.insert(0, 5 - scaled.size(), '0');

    const bool zero = scaled.find_first_not_of('0') == std::string::npos;
    const std::size_t point = scaled.size() - 4;
    return (negative && !zero ? "-" : "") + scaled.substr(0, point) + decimalSeparator
        + scaled.substr(point);
}

} // namespace rt
