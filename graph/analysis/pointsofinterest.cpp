/*
 * Implements PointSearch as a thin layer over a SearchRun held through a unique_ptr: every query
 * goes to the run. advanceWhile builds a Sampler for the slice and steps the run until it is done
 * or goOn says stop. findPointsOfInterest drives one search to the end in large slices.
 */
#include "graph/analysis/pointsofinterest.h"

#include "engine/enginesnapshot.h"
#include "graph/analysis/sampler.h"
#include "graph/analysis/searchrun.h"

const char *pointKindName(PointKind kind)
{
    switch (kind) {
    case PointKind::XIntercept:
        return "x-intercept";
    case PointKind::YIntercept:
        return "y-intercept";
    case PointKind::Maximum:
        return "maximum";
    case PointKind::Minimum:
        return "minimum";
    case PointKind::Intersection:
        return "intersection";
    }
    // Reached only for a value outside the five listed kinds.
    return "";
}

const char *pointKindLabel(PointKind kind)
{
    switch (kind) {
    case PointKind::XIntercept:
        return "x절편";
    case PointKind::YIntercept:
        return "y절편";
    case PointKind::Maximum:
        return "극대";
    case PointKind::Minimum:
        return "극소";
    case PointKind::Intersection:
        return "교점";
    }
    return "";
}

PointSearch::PointSearch(std::vector<std::string> functions, const PlotRanges &ranges, int first)
    : m_run(std::make_unique<SearchRun>(std::move(functions), ranges, first))
{ }

// Defaulted here, where SearchRun is a complete type, since destroying the unique_ptr needs its
// full definition.
PointSearch::~PointSearch() = default;
PointSearch::PointSearch(PointSearch &&) noexcept = default;
PointSearch &PointSearch::operator=(PointSearch &&) noexcept = default;

bool PointSearch::advance(TExprCalc &calc, int evaluations)
{
    return advanceWhile(calc, [evaluations](long made) { return made < evaluations; });
}

// One step at a time: a step of the scan is one sample.
bool PointSearch::advanceWhile(TExprCalc &calc, const std::function<bool(long made)> &goOn)
{
    SearchRun &run = *m_run;
    if (run.done())
        return true;
    // Declared before the Sampler, so it is destroyed after it, once the slice's last evaluation
    // is made.
    const parser::EngineStateKeeper keeper;
    Sampler sampler(calc, run.functions());
    // do-while: a slice always takes one step, even when goOn is false from the start.
    do {
        run.step(sampler, sampler.evaluations() + 1);
    } while (!run.done() && goOn(sampler.evaluations()));
    return run.done();
}

bool PointSearch::finished() const
{
    return m_run->done();
}

bool PointSearch::finishedFor(int function) const
{
    return m_run->doneFor(function);
}

const std::vector<PointOfInterest> &PointSearch::points() const
{
    return m_run->points();
}

std::vector<PointOfInterest> PointSearch::pointsSoFar() const
{
    return m_run->pointsSoFar();
}

std::vector<PointOfInterest> findPointsOfInterest(
    const std::vector<std::string> &functions, const PlotRanges &ranges, TExprCalc &calc)
{
    PointSearch search(functions, ranges);
    // Slices of 1 << 20 (1048576) evaluations, repeated until advance reports the run done.
    while (!search.advance(calc, 1 << 20)) { }
    return search.points();
}
