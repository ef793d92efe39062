/*
 * Builds the messages of the conversion and file errors, and the error box's text from any
 * message.
 */
#include "runtime/errors.h"

EConvertError EConvertError::invalidFloat(std::string_view text)
{
    return EConvertError(
        std::string("'").append(text).append("' is not a valid floating point value"));
}

EConvertError EConvertError::invalidInteger(std::string_view text)
{
    return EConvertError(std::string("'").append(text).append("' is not a valid integer value"));
}

EFOpenError::EFOpenError(std::string_view fileName)
    : EFileError(std::string("Cannot open file ").append(fileName))
{ }

EFCreateError::EFCreateError(std::string_view fileName)
    : EFCreateError("create", fileName)
{ }

EFCreateError::EFCreateError(std::string_view verb, std::string_view fileName)
    : EFileError(std::string("Cannot ").append(verb).append(" file ").append(fileName))
{ }

std::string errorBoxText(std::string_view message)
{
    std::string text(message);
    // The last byte is compared unsigned, so text ending in a UTF-8 character (final byte 0x80 or
    // above) gains a full stop, while text ending in ')' (0x29) or '!' does not; empty text stays
    // empty.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}
