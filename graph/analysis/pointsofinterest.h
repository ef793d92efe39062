#pragma once

// Points of interest of a plot's drawings: x-intercepts, the y-intercept, local maxima and
// minima, and the intersections of two drawings. They are found numerically with the engine,
// evaluating each function at x literals through TExprCalc as the drawing does: a scan of the
// x range, then every bracket the scan finds refined. The search only reads: the engine's
// variables and random seed are put back after every slice of its work.

#include "graph/plot/plotstate.h"
#include "runtime/extended.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class SearchRun;
class TExprCalc;

enum class PointKind { XIntercept, YIntercept, Maximum, Minimum, Intersection };

struct PointOfInterest
{
    PointKind kind = PointKind::XIntercept;
    Extended x = 0; // the value of the x literal where the point lies
    double y = 0; // f there; for an intersection, the first function's value; 0 for an x-intercept
    int function = 0; // the index of its function among those searched
    int otherFunction = -1; // the second function of an intersection, else -1

    bool operator==(const PointOfInterest &) const = default;
};

// A drawing gives at most this many points (a function with endless roots, as sin(1/x), gives
// what the scan brackets, up to this many).
inline constexpr std::size_t maxPointsPerFunction = 100;

// The kind as the command line writes it: "x-intercept", "y-intercept", "maximum", "minimum",
// "intersection".
const char *pointKindName(PointKind kind);
// The kind as the window shows and speaks it: "x절편", "y절편", "극대", "극소", "교점".
const char *pointKindLabel(PointKind kind);

// The search over the functions of a picture, in slices, so that a window can run it between
// events: each advance does about the evaluations it is given, or works until a time, and
// returns. The points found so far can be read at any time; those of the function searched
// first are all found before the others' are (graph/analysis/searchrun.h).
class PointSearch
{
public:
    using Clock = std::chrono::steady_clock;

    // functions as the drawings hold them (not trimmed; a blank one has no points), ranges as
    // the picture shows them; first: the index of the function to search first (the traced
    // drawing), or -1.
    PointSearch(std::vector<std::string> functions, const PlotRanges &ranges, int first = -1);
    ~PointSearch();
    PointSearch(PointSearch &&) noexcept;
    PointSearch &operator=(PointSearch &&) noexcept;

    // Goes on with the search for about `evaluations` evaluations through calc (at least one
    // step of it), restoring the engine's state before it returns; true once finished. An
    // evaluation is one text given to calc: a sample of a function takes two ("x=" and the
    // literal, then the function). A step is a sample of the scan, or the refinement of one
    // bracket (typically a dozen samples, at most some hundreds for a pole or a kink), so a
    // slice may run past `evaluations` by one refinement. Errors of the evaluations are gaps,
    // never thrown.
    bool advance(TExprCalc &calc, int evaluations);
    // Goes on with the search step by step while goOn holds, asked after each step with the
    // evaluations made in this call (at least one step), as advance does; true once finished.
    // A window ends its slices by time: a slice then runs past its end by one step at most
    // (some hundreds of evaluations, the refinement of a pole).
    bool advanceWhile(TExprCalc &calc, const std::function<bool(long made)> &goOn);
    bool advanceUntil(TExprCalc &calc, Clock::time_point deadline)
    {
        return advanceWhile(calc, [deadline](long) { return Clock::now() < deadline; });
    }
    bool finished() const;
    // Whether every point that concerns function index `function` is found: its own and the
    // intersections it takes part in.
    bool finishedFor(int function) const;
    // Once finished: every point inside both ranges, sorted by x (then by function).
    const std::vector<PointOfInterest> &points() const;
    // The points found so far, sorted alike; all of them once finished.
    std::vector<PointOfInterest> pointsSoFar() const;

private:
    std::unique_ptr<SearchRun> m_run;
};

// The whole search at once, for the command line and tests.
std::vector<PointOfInterest> findPointsOfInterest(
    const std::vector<std::string> &functions, const PlotRanges &ranges, TExprCalc &calc);
