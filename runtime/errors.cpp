#include "runtime/errors.h"

EConvertError EConvertError::invalidFloat(std::string_view text)
{
    return EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

EConvertError EConvertError::invalidInteger(std::string_view text)
{
    return EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

EFOpenError::EFOpenError(std::string_view fileName)
    : EFileError("Cannot open file " + std::string(fileName))
{ }

EFCreateError::EFCreateError(std::string_view fileName)
    : EFileError("Cannot create file " + std::string(fileName))
{ }

std::string errorBoxText(std::string_view message)
{
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}
