// How soon the graph window answers a key right after a drawing: brisel-bench-keylatency KEY
//
// KEY is ], [ or H. Twenty times: the picture is cleared and five curves are drawn on it, the
// last a function of 32,767 characters (the longest a field of Qt takes by default), whose
// points take seconds to search; then KEY is pressed on the plot. What is measured is the time
// from the key's press to the end of the plot's next paint, which the bench asks for as the key
// arrives: the frame in which the window shows its answer (a paint can begin only once the key's
// handler has returned). Prints the median and the worst of the twenty, in milliseconds of the
// clock and of the process's processor time (which a machine busy with other work does not
// stretch). Runs offscreen (QT_QPA_PLATFORM=offscreen; bench/keylatency.sh).

#include "graph/widgets/graphwindow.h"
#include "ports/soundoutput.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int presses = 20;
constexpr int longFunctionLength = 32767;

// x * sin(x) written out to the length of a long pasted text, with a built-in in every term: it
// evaluates to x * sin(x), so its points are those of a short function, found as slowly as the
// text is long.
std::string longFunction()
{
    const std::string term = " + 0 * sin(x)";
    std::string function = "x * sin(x)";
    while (function.size() + term.size() <= longFunctionLength)
        function += term;
    return function;
}

double cpuMilliseconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Asks for a paint of the plot when the key arrives, and notes when the next paint begins.
class KeyWatch : public QObject
{
public:
    bool waiting = false;
    qint64 paintedAt = -1;
    double paintedAtCpu = 0;
    QElapsedTimer clock;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!waiting)
            return false;
        if (event->type() == QEvent::KeyPress) {
            static_cast<QWidget *>(watched)->update();
        } else if (event->type() == QEvent::Paint) {
            paintedAt = clock.nsecsElapsed();
            paintedAtCpu = cpuMilliseconds();
            waiting = false;
        }
        return false;
    }
};

// No sound device: what the H key makes is dropped.
class SilentOutput : public SoundOutput
{
public:
    void play(std::vector<std::int16_t>, int) override { }
    void stop() override { }
    bool playing() const override { return false; }
    void setVolume(double volume) override { m_volume = volume; }
    double volume() const override { return m_volume; }
    void setFailureHandler(std::function<void(const std::string &)>) override { }

private:
    double m_volume = 1;
};

void drawPicture(GraphWindow &window, QLineEdit *input, const std::vector<std::string> &functions)
{
    for (std::size_t i = 0; i < functions.size(); ++i) {
        input->setText(QString::fromStdString(functions[i]));
        if (i == 0)
            window.clearAndDraw();
        else
            window.drawOverPicture();
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const char *keyName = argc > 1 ? argv[1] : "]";
    const int key = std::strcmp(keyName, "[") == 0 ? Qt::Key_BracketLeft
        : std::strcmp(keyName, "H") == 0           ? Qt::Key_H
                                                   : Qt::Key_BracketRight;
    SilentOutput sound;
    GraphWindow window(DesktopPorts {'.', nullptr, nullptr, &sound});
    window.show();
    for (int i = 0; i < 20; ++i)
        app.processEvents();
    auto *input = window.findChild<QLineEdit *>(QStringLiteral("Fed"));
    auto *plot = window.findChild<QWidget *>(QStringLiteral("Im"));
    if (!input || !plot) {
        std::fprintf(stderr, "no function input or plot\n");
        return 2;
    }
    plot->setFocus();
    KeyWatch watch;
    plot->installEventFilter(&watch);
    const std::vector<std::string> functions {
        "cos(x) * 5", "x^2 / 10 - 5", "sqrt(abs(x)) * 2", "sin(x) + cos(2*x)", longFunction()};

    std::vector<double> latencies;
    std::vector<double> cpu;
    for (int i = 0; i < presses; ++i) {
        drawPicture(window, input, functions);
        watch.paintedAt = -1;
        watch.waiting = true;
        watch.clock.start();
        const double cpuAtPress = cpuMilliseconds();
        QCoreApplication::postEvent(plot,
            new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(keyName)));
        QCoreApplication::postEvent(plot,
            new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, QString::fromLatin1(keyName)));
        while (watch.waiting && watch.clock.elapsed() < 120000)
            app.processEvents(QEventLoop::WaitForMoreEvents);
        latencies.push_back(watch.paintedAt / 1e6);
        cpu.push_back(watch.paintedAtCpu - cpuAtPress);
    }
    std::printf("key %s after a drawing of five curves, one of %d characters (%d presses): "
                "median %.1f ms, worst %.1f ms; processor time median %.1f ms, worst %.1f ms\n",
        keyName, longFunctionLength, presses, median(latencies),
        *std::max_element(latencies.begin(), latencies.end()), median(cpu),
        *std::max_element(cpu.begin(), cpu.end()));
    return 0;
}
