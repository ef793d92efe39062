// The cost of opening the graph window: brisel-bench-graphopen
//
// Shows the main window and lets it settle, then clicks its graph button (SpeedButton5) and runs
// the event loop until the new window's plot (Im) has been painted. Under callgrind
// (bench/graphopen.sh) only that stretch is counted: it toggles the collection on before the
// click and off after the paint. Prints the resident memory (VmRSS) the opening added and the
// milliseconds it took.

#include "bench/processstatus.h"
#include "calculator/widgets/calculatorwindow.h"
#include "graph/widgets/graphwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>

#include <valgrind/callgrind.h>

#include <cstdio>

namespace {

// Notes the first paint of the widget it watches.
class PaintWatch : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        painted = painted || event->type() == QEvent::Paint;
        return false;
    }
};

void settle(QApplication &app)
{
    for (int i = 0; i < 20; ++i)
        app.processEvents();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    CalculatorWindow calc;
    QWidget *graph = nullptr;
    PaintWatch watch;
    calc.setGraphWindowFactory([&]() -> std::unique_ptr<QWidget> {
        auto window = std::make_unique<GraphWindow>();
        graph = window.get();
        window->findChild<QWidget *>(QStringLiteral("Im"))->installEventFilter(&watch);
        return window;
    });
    calc.show();
    settle(app);
    auto *button = calc.findChild<QPushButton *>(QStringLiteral("SpeedButton5"));
    if (!button) {
        std::fprintf(stderr, "no graph button\n");
        return 2;
    }

    const long before = bench::statusKib("VmRSS");
    QElapsedTimer clock;
    clock.start();
    CALLGRIND_TOGGLE_COLLECT;
    button->click();
    while (!watch.painted && clock.elapsed() < 60000)
        app.processEvents(QEventLoop::WaitForMoreEvents);
    CALLGRIND_TOGGLE_COLLECT;
    const qint64 took = clock.elapsed();
    if (!watch.painted) {
        std::fprintf(stderr, "the graph window was not painted\n");
        return 1;
    }
    std::printf("opening: %lld ms, VmRSS +%ld KiB\n", static_cast<long long>(took),
        bench::statusKib("VmRSS") - before);
    return graph ? 0 : 1;
}
