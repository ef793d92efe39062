#pragma once

// The ways of computing a benchmark text's value, behind one interface so the Google Benchmark
// program and the instruction-counting driver time exactly the same code.

#include "bench/cases.h"

#include <memory>
#include <string_view>
#include <vector>

namespace bench {

class Runner
{
public:
    virtual ~Runner() = default;
    // Computes the case's value once.
    virtual double run() = 0;
};

// The runners built into this binary, in table order:
//   "ours"              TExprCalc::SetExpr on the text, then Answer
//   "muparser_text"     muparser SetExpr + Eval on the text
//   "muparser_compiled" muparser Eval of the text parsed beforehand
//   "floor"             the hand-written arithmetic
std::vector<std::string_view> runnerNames();

// Sets up the runner (x assigned, muparser parsed); nullptr when name is not built in.
std::unique_ptr<Runner> makeRunner(std::string_view name, const BenchCase &c);

} // namespace bench
