#include "runtime/numread.h"

#include "runtime/errors.h"

#include <cerrno>
#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace rt {

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::size_t skipSpaces(std::string_view text, std::size_t pos)
{
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    return pos;
}

std::size_t skipDigits(std::string_view text, std::size_t pos)
{
    while (pos < text.size() && isDigit(text[pos]))
        ++pos;
    return pos;
}

// The number part of a text that passed the syntax check, rewritten for strtold: sign, digits,
// '.' for the separator, exponent. `mantissaDigits` tells whether any digit came before the
// exponent.
struct NumberText
{
    std::string chars;
    bool mantissaDigits = false;
    bool negative = false;
};

// spaces* [+|-] digits [sep digits] [(E|e) [+|-] digits] spaces*, with at least one digit or
// the separator in the mantissa.
std::optional<NumberText> scanNumber(std::string_view text, char separator)
{
    NumberText number;
    std::size_t pos = skipSpaces(text, 0);
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        number.negative = text[pos] == '-';
        number.chars += text[pos++];
    }
    const std::size_t intStart = pos;
    pos = skipDigits(text, pos);
    number.chars.append(text.substr(intStart, pos - intStart));
    number.mantissaDigits = pos > intStart;
    bool separatorSeen = false;
    if (pos < text.size() && text[pos] == separator) {
        separatorSeen = true;
        number.chars += '.';
        const std::size_t fracStart = ++pos;
        pos = skipDigits(text, pos);
        number.chars.append(text.substr(fracStart, pos - fracStart));
        number.mantissaDigits = number.mantissaDigits || pos > fracStart;
    }
    if (!number.mantissaDigits && !separatorSeen)
        return std::nullopt;
    if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e')) {
        std::string exponent = "e";
        ++pos;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
            exponent += text[pos++];
        const std::size_t expStart = pos;
        pos = skipDigits(text, pos);
        if (pos == expStart)
            return std::nullopt;
        exponent.append(text.substr(expStart, pos - expStart));
        number.chars += exponent;
    }
    if (skipSpaces(text, pos) != text.size())
        return std::nullopt;
    return number;
}

// The "C" locale for strtold_l, made once; the process's LC_NUMERIC never matters.
locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return locale;
}

} // namespace

std::string trim(std::string_view text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) <= 32)
        ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= 32)
        --last;
    return std::string(text.substr(first, last - first));
}

std::string onOneLine(std::string_view text)
{
    std::string line;
    line.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i; // a CR LF pair is one line break
        line += (c == '\t' || c == '\r' || c == '\n') ? ' ' : c;
    }
    return line;
}

std::optional<Extended> decimalToExtended(const std::string &number)
{
    // glibc's strtold is correctly rounded and honours the rounding mode (to nearest in this
    // program). It sets ERANGE on overflow and on underflow; only overflow makes the text no
    // number, a tiny value reads as zero or a subnormal. The caller's floating-point
    // environment is held meanwhile, so an overflow trap the program enabled cannot fire here.
    std::fenv_t saved;
    std::feholdexcept(&saved);
    errno = 0;
    const Extended value = strtold_l(number.c_str(), nullptr, cLocale());
    std::fesetenv(&saved);
    if (errno == ERANGE && std::isinf(value))
        return std::nullopt;
    return value;
}

std::optional<Extended> tryStrToFloat(std::string_view text, char decimalSeparator)
{
    const std::optional<NumberText> number = scanNumber(text, decimalSeparator);
    if (!number)
        return std::nullopt;
    // A lone separator (".", "-.", ".e5") has no digits and reads as zero.
    if (!number->mantissaDigits)
        return number->negative ? -0.0L : 0.0L;
    return decimalToExtended(number->chars);
}

Extended strToFloat(std::string_view text, char decimalSeparator)
{
    if (const std::optional<Extended> value = tryStrToFloat(text, decimalSeparator))
        return *value;
    throw EConvertError::invalidFloat(text);
}

std::int32_t strToInt(std::string_view text)
{
    std::size_t pos = skipSpaces(text, 0);
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';
    const bool hex = pos < text.size() && text[pos] == '$';
    if (hex)
        ++pos;
    if (pos == text.size())
        throw EConvertError::invalidInteger(text);

    // Accumulate the magnitude; decimal may reach 2^31 (for the minimum), hex any 32-bit pattern.
    const std::uint64_t limit = hex ? 0xFFFFFFFFu : (negative ? 0x80000000u : 0x7FFFFFFFu);
    std::uint64_t magnitude = 0;
    for (; pos < text.size(); ++pos) {
        const int digit = hex ? hexValue(text[pos]) : (isDigit(text[pos]) ? text[pos] - '0' : -1);
        if (digit < 0)
            throw EConvertError::invalidInteger(text);
        magnitude = magnitude * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
        if (magnitude > limit)
            throw EConvertError::invalidInteger(text);
    }
    // Two's complement on the 32-bit pattern: $FFFFFFFF is -1 and -$10 is -16.
    std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
    if (negative)
        bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
}

std::int32_t roundToInt32(Extended value)
{
    if (!std::isfinite(value))
        throw EInvalidOp();
    // value - floor(value) is exact in extended, so the tie test is exact too.
    Extended result = std::floor(value);
    const Extended fraction = value - result;
    if (fraction > 0.5L || (fraction == 0.5L && std::fmod(result, 2.0L) != 0))
        result += 1;
    if (result < -2147483648.0L || result > 2147483647.0L)
        throw EInvalidOp();
    return static_cast<std::int32_t>(result);
}

std::int32_t truncToInt32(Extended value)
{
    if (!std::isfinite(value))
        throw EInvalidOp();
    const Extended result = std::trunc(value);
    if (result < -2147483648.0L || result > 2147483647.0L)
        throw EInvalidOp();
    return static_cast<std::int32_t>(result);
}

} // namespace rt
