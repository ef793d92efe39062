// Counts the instructions of the graph window's precise drawing, and of the search for the points
// of interest, against the evaluations the drawing needs, for bench/drawing.sh and
// bench/analysis.sh:
//   brisel-bench-drawing drawing N [F]   N precise drawings of the function F (default
//                                        x * sin(x)) over the default ranges on an in-memory
//                                        raster
//   brisel-bench-drawing redraw N        N redraws of five precise curves, as a gesture draws
//                                        them: the ranges shown anew (written into the fields,
//                                        read back, the picture cleared) and the record drawn
//   brisel-bench-drawing analysis N [F]  N searches for all points of interest of F over the
//                                        default ranges
//   brisel-bench-drawing evaluations N [F]   N times the evaluations alone that one drawing
//   brisel-bench-drawing redraw-evaluations N   needs, or one redraw: its "x=<literal>" texts,
//                                        prepared beforehand, each followed by its function,
//                                        through TExprCalc
// Every mode starts alike (a clearing and the drawings once, which record the texts), so
// running each under callgrind with N and 2N and subtracting leaves the cost of N rounds.
// Prints the number of samples and a checksum (for analysis: the number of points).

#include "engine/expr.h"
#include "graph/analysis/pointsofinterest.h"
#include "graph/plot/plot.h"
#include "graph/plot/plotmemory.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The five curves of a redraw.
const char *const redrawnFunctions[]
    = {"x * sin(x)", "cos(x) * 5", "x^2 / 10 - 5", "sqrt(abs(x)) * 2", "sin(x) + cos(2*x)"};

// A sample's texts: the assignment of x, then the function.
struct SampleTexts
{
    std::string assignment;
    std::string function;
};

// A window without a screen that records the texts the drawings send while `recording`.
class RecordingView : public MemoryPlotView
{
public:
    bool recording = true;
    std::vector<SampleTexts> samples;

    void samplePlotted(std::string_view literal, std::int64_t, std::int64_t) override
    {
        if (recording)
            samples.push_back({"x=" + std::string(literal), function});
    }
};

double evaluations(const std::vector<SampleTexts> &samples, TExprCalc &calc, long n)
{
    double sum = 0;
    for (long i = 0; i < n; ++i) {
        for (const SampleTexts &sample : samples) {
            calc.SetExpr(sample.assignment);
            calc.SetExpr(sample.function);
            sum += calc.Answer();
        }
    }
    return sum;
}

// The drawings once, on a fresh precise clearing, recording their texts.
void drawOnce(Plot &plot, RecordingView &view, bool fiveCurves)
{
    plot.setSampleCount(preciseSampleCount);
    plot.ResetPlot(true);
    if (!fiveCurves) {
        plot.DrawFunction();
        return;
    }
    // A redraw over the same ranges sends the same texts.
    for (const char *function : redrawnFunctions) {
        view.function = function;
        plot.DrawFunction();
    }
}

double searches(const std::string &function, TExprCalc &calc, long n)
{
    std::size_t points = 0;
    for (long i = 0; i < n; ++i)
        points = findPointsOfInterest({function}, PlotRanges(), calc).size();
    return static_cast<double>(points);
}

double rounds(std::string_view mode, Plot &plot, RecordingView &view, long n)
{
    if (mode == "analysis")
        return searches(view.function, view.calc(), n);
    if (mode == "drawing") {
        for (long i = 0; i < n; ++i)
            plot.DrawFunction();
    } else if (mode == "redraw") {
        for (long i = 0; i < n; ++i)
            plot.showRanges(plot.state().ranges());
    } else {
        return evaluations(view.samples, view.calc(), n);
    }
    return view.image.pixelsSet();
}

} // namespace

int main(int argc, char **argv)
{
    const std::string_view mode = argc == 3 || argc == 4 ? argv[1] : "";
    const bool takesFunction = mode == "drawing" || mode == "evaluations" || mode == "analysis";
    if (!takesFunction && (argc != 3 || (mode != "redraw" && mode != "redraw-evaluations"))) {
        std::fprintf(stderr,
            "usage: %s drawing|evaluations|analysis N [FUNCTION]\n"
            "       %s redraw|redraw-evaluations N\n",
            argv[0], argv[0]);
        return 2;
    }
    const long n = std::strtol(argv[2], nullptr, 10);
    try {
        RecordingView view;
        if (argc == 4)
            view.function = argv[3];
        Plot plot(view);
        drawOnce(plot, view, mode.substr(0, 6) == "redraw");
        view.recording = false;
        const double result = rounds(mode, plot, view, n);
        std::printf("%zu samples, %.17g\n", view.samples.size(), result);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
