#pragma once

// The derivative of a function of x as a text of the expression language, simplified so a
// person can read it (x * sin(x) gives sin(x)+x*cos(x)), which the engine evaluates to the
// derivative's value to within a few last bits wherever the function has one. The rules are
// the engine's own: a sign binds tighter than '^' (-x^2 is (-x)^2, whose derivative is 2*x),
// sin, cos, tan and cotan take radians, arcsin, arccos and arctan give degrees (their
// derivatives carry 180/pi), rad(x) is x*pi/180, log and log2 are quotients of logarithms,
// abs has its sign away from 0, trunc, round and '%' are constant between their jumps, '^'
// follows the power rule also for a negative base (whose fractional powers are
// -abs(base)^e), and every variable other than x is a constant at whatever value it holds
// when the text is evaluated.
//
// Where the function has no value, the derivative's text may have one (ln(x) gives 1/x).

#include <string>
#include <string_view>

namespace calculus {

// Why a text has no derivative.
enum class NoDerivative {
    None,
    Empty, // nothing to differentiate: a blank text
    // the error mark, or a failure, at every x: "(x", "x+", "foo(x)", "1/0", "x/0", "x+ln(0)"
    ErrorMark,
    Random, // random(n) takes a new value each time
    Assignment, // "a=x", "(a=2)*x": evaluating it changes a variable
    Comment, // a ';' part, which the engine does not read
    UnreadText, // text the engine leaves unread after the statement: "(x)" of "sin (x)"
    TooLong, // nested too deep, or a derivative too long to write
};

struct DerivativeText
{
    std::string text; // the derivative's text, when reason is None
    NoDerivative reason = NoDerivative::None;
    std::string failure; // otherwise the message for the user, in Korean

    bool ok() const { return reason == NoDerivative::None; }
};

// The derivative by x of function, or why there is none. Leaves the engine's variables and
// random seed as they were, whatever happens. Throws nothing but std::bad_alloc.
DerivativeText derivativeText(std::string_view function);

} // namespace calculus
