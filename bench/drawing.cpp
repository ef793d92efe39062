// Counts the instructions of the graph window's precise drawing against the evaluations it
// needs, for bench/drawing.sh:
//   brisel-bench-drawing drawing N       N precise drawings of the default function over the
//                                        default ranges on an in-memory raster
//   brisel-bench-drawing evaluations N   N times the same evaluations alone: the drawing's
//                                        "x=<literal>" texts, prepared beforehand, each followed
//                                        by the function, through TExprCalc
// Both modes start alike (a clearing and one drawing that records the texts), so running each
// under callgrind with N and 2N and subtracting leaves the cost of N drawings or of N rounds
// of evaluations. Prints the number of samples and a checksum of the answers.

#include "engine/expr.h"
#include "graph/plot.h"
#include "graph/plotmemory.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A window without a screen that records the texts the drawing sends while `recording`.
class RecordingView : public MemoryPlotView
{
public:
    bool recording = true;
    std::vector<std::string> assignments;

    void samplePlotted(std::string_view literal, std::int64_t, std::int64_t) override
    {
        if (recording)
            assignments.push_back("x=" + std::string(literal));
    }
};

// The drawing as the window runs it.
double drawings(Plot &plot, const MemoryPlotView &view, long n)
{
    for (long i = 0; i < n; ++i)
        plot.DrawFunction();
    return view.image.pixelsSet();
}

double evaluations(const std::vector<std::string> &assignments, TExprCalc &calc,
    const std::string &function, long n)
{
    double sum = 0;
    for (long i = 0; i < n; ++i) {
        for (const std::string &text : assignments) {
            calc.SetExpr(text);
            calc.SetExpr(function);
            sum += calc.Answer();
        }
    }
    return sum;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string_view mode = argc == 3 ? argv[1] : "";
    if (mode != "drawing" && mode != "evaluations") {
        std::fprintf(stderr, "usage: %s drawing|evaluations N\n", argv[0]);
        return 2;
    }
    const long n = std::strtol(argv[2], nullptr, 10);
    try {
        RecordingView view;
        Plot plot(view);
        plot.setSampleCount(preciseSampleCount);
        plot.ResetPlot(true);
        plot.DrawFunction(); // records the texts
        view.recording = false;
        const double result = mode == "drawing"
            ? drawings(plot, view, n)
            : evaluations(view.assignments, view.calc(), view.functionText(), n);
        std::printf("%zu samples, %.17g\n", view.assignments.size(), result);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
