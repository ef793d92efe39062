#pragma once

// The program's error classes. Every failure that leaves a handler is one of these; the
// application's error box shows what() (see errorBoxText). className() is the class's own
// name, for tools that report failures by class.

#include <stdexcept>
#include <string>
#include <string_view>

class BriselError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
    virtual const char *className() const noexcept = 0;
};

// Floating-point faults of the extended arithmetic.
class EMathError : public BriselError
{
public:
    using BriselError::BriselError;
};

class EOverflow : public EMathError
{
public:
    EOverflow()
        : EMathError("Floating point overflow")
    { }
    const char *className() const noexcept override { return "EOverflow"; }
};

class EInvalidOp : public EMathError
{
public:
    EInvalidOp()
        : EMathError("Invalid floating point operation")
    { }
    const char *className() const noexcept override { return "EInvalidOp"; }
};

class EZeroDivide : public EMathError
{
public:
    EZeroDivide()
        : EMathError("Floating point division by zero")
    { }
    const char *className() const noexcept override { return "EZeroDivide"; }
};

// Faults of 32-bit integer arithmetic.
class EIntError : public BriselError
{
public:
    using BriselError::BriselError;
};

class EDivByZero : public EIntError
{
public:
    EDivByZero()
        : EIntError("Division by zero")
    { }
    const char *className() const noexcept override { return "EDivByZero"; }
};

class EIntOverflow : public EIntError
{
public:
    EIntOverflow()
        : EIntError("Integer overflow")
    { }
    const char *className() const noexcept override { return "EIntOverflow"; }
};

// A text that is no number.
class EConvertError : public BriselError
{
public:
    static EConvertError invalidFloat(std::string_view text);
    static EConvertError invalidInteger(std::string_view text);
    const char *className() const noexcept override { return "EConvertError"; }

private:
    using BriselError::BriselError;
};

// A file that cannot be opened or written.
class EFileError : public BriselError
{
public:
    using BriselError::BriselError;
};

class EFOpenError : public EFileError
{
public:
    explicit EFOpenError(std::string_view fileName);
    const char *className() const noexcept override { return "EFOpenError"; }
};

// "Cannot create file NAME": a file that cannot be created or replaced; also, as "Cannot write
// file NAME", one that exists and cannot be written into (a device, a file written in place).
class EFCreateError : public EFileError
{
public:
    explicit EFCreateError(std::string_view fileName);
    const char *className() const noexcept override { return "EFCreateError"; }

protected:
    // "Cannot VERB file NAME".
    EFCreateError(std::string_view verb, std::string_view fileName);
};

// A text that the target character set cannot hold (see cp949.h).
class EEncodingError : public BriselError
{
public:
    using BriselError::BriselError;
    const char *className() const noexcept override { return "EEncodingError"; }
};

// The text of the error box: the message, with a full stop appended when its last character
// sorts after '.' (so "Integer overflow" gains one and "Delete All items .." does not).
std::string errorBoxText(std::string_view message);
