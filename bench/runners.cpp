/*
 * Wraps each way of computing a case in a Runner whose constructor does all the set-up, so run()
 * holds only the work being timed. makeRunner picks the kind by name, and runnerNames lists the
 * names compiled into this binary.
 */
#include "bench/runners.h"

#include "engine/expr.h"
#ifdef BRISEL_HAVE_MUPARSER
#include "bench/muparserside.h"
#endif

#include <string>

namespace bench {
namespace {

class FloorRunner : public Runner
{
public:
    explicit FloorRunner(const BenchCase &c)
        : m_floor(c.floor)
    { }
    // Calls the case's hand-written function and narrows its long double result to the double
    // every runner returns.
    double run() override { return static_cast<double>(m_floor()); }

private:
    long double (*m_floor)();
};

class OursRunner : public Runner
{
public:
    explicit OursRunner(const BenchCase &c)
        : m_text(c.text)
    {
        // Done once here, so each run only sets and evaluates the case's text.
        m_calc.SetExpr(kAssignX);
    }
    double run() override
    {
        m_calc.SetExpr(m_text);
        return m_calc.Answer();
    }

private:
    TExprCalc m_calc;
    // A view, not a copy: the case's text must outlive the runner.
    std::string_view m_text;
};

#ifdef BRISEL_HAVE_MUPARSER
class MuTextRunner : public Runner
{
public:
    explicit MuTextRunner(const BenchCase &c)
        : m_text(c.text)
    { }
    double run() override { return m_side.evalFromText(m_text); }

private:
    MuParserSide m_side;
    // Kept as std::string so evalFromText gets its argument without a conversion on every run.
    std::string m_text;
};

class MuCompiledRunner : public Runner
{
public:
    // Parsing happens here, so run times only muparser's evaluation.
    explicit MuCompiledRunner(const BenchCase &c) { m_side.prepare(c.text); }
    double run() override { return m_side.evalPrepared(); }

private:
    MuParserSide m_side;
};
#endif

} // namespace

std::vector<std::string_view> runnerNames()
{
    std::vector<std::string_view> names;
    names.push_back("ours");
#ifdef BRISEL_HAVE_MUPARSER
    names.push_back("muparser_text");
    names.push_back("muparser_compiled");
#endif
    names.push_back("floor");
    return names;
}

std::unique_ptr<Runner> makeRunner(std::string_view name, const BenchCase &c)
{
    if (name == "ours")
        return std::make_unique<OursRunner>(c);
#ifdef BRISEL_HAVE_MUPARSER
    if (name == "muparser_text")
        return std::make_unique<MuTextRunner>(c);
    if (name == "muparser_compiled")
        return std::make_unique<MuCompiledRunner>(c);
#endif
    if (name == "floor")
        return std::make_unique<FloorRunner>(c);
    // Also reached for the muparser names when muparser is not built in.
    return nullptr;
}

} // namespace bench
