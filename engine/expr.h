#pragma once

// TExprCalc: the expression component. Assigning Expr evaluates the text at once; Valid and
// Answer then tell the outcome. Every instance drives the one process-wide evaluator, so all
// instances share the variable table and the random seed (see parser.h).

#include "runtime/extended.h"

#include <string>
#include <string_view>

// How an answer whose evaluation set the error mark is named to the user, after the answer on
// the sheet and in place of a value in the graph's table and trace.
inline constexpr char errorMarkMessage[] = "식 오류";

class TExprCalc
{
public:
    TExprCalc() = default;

    // Evaluates value, every time, even when it equals the previous text. Throws the arithmetic
    // errors of the evaluator (EOverflow, EInvalidOp, EDivByZero, EIntOverflow), and EOverflow
    // when the extended result lies beyond the double range; Answer is then 0.
    void SetExpr(std::string_view value);

    // False when the last evaluation ended with the error mark.
    bool Valid() const { return FValid; }
    // The value of the last evaluation, rounded to double.
    double Answer() const { return FAnswer; }
    // The value of the last evaluation as the engine computed it, before that rounding (below
    // the double range, where Answer fades to 0, it keeps its digits); 0 after a failure.
    Extended ExtendedAnswer() const { return m_extendedAnswer; }

private:
    // Tests read the text back through engine/enginetesting.h.
    friend const std::string &assignedExpr(const TExprCalc &calc);

    std::string FExpr; // the text last assigned
    bool FValid = true;
    double FAnswer = 0;
    Extended m_extendedAnswer = 0;
};
