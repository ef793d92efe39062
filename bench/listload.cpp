// The memory of a list load through the graph window: brisel-bench-listload FILE
//
// Builds the graph window, shows it, answers its open dialog with FILE, runs its load command,
// lets the list view lay out and paint the new list, and prints the rows the view holds, the
// seconds the load took and the process's peak resident memory (VmHWM) before and after it.
// Errors and notices of the load are printed. bench/listmemory.sh runs it on made files.

#include "bench/processstatus.h"
#include "graph/widgets/graphwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTreeView>

#include <cstdio>
#include <string>

namespace {

struct OneFile : FileDialogs
{
    std::string path;
    std::optional<std::string> openFileName() override { return path; }
    std::optional<std::string> saveFileName() override { return std::nullopt; }
};

struct PrintedMessages : MessageBox
{
    MessageAnswer ask(const Message &message) override
    {
        std::printf("message: %.300s\n", message.text.c_str());
        return MessageAnswer::Ok;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: brisel-bench-listload FILE\n");
        return 2;
    }
    OneFile files;
    files.path = argv[1];
    PrintedMessages messages;
    GraphWindow window(DesktopPorts {'.', nullptr, &messages});
    window.setDialogs({.files = &files});
    window.show();
    app.processEvents();
    const long before = bench::statusKib("VmHWM");

    QElapsedTimer clock;
    clock.start();
    int status = 0;
    try {
        window.loadList();
    } catch (const std::exception &e) {
        std::printf("error: %s\n", e.what());
        status = 1;
    }
    app.processEvents();
    window.findChild<QTreeView *>(QStringLiteral("Box"))->repaint();
    app.processEvents();
    const double seconds = double(clock.elapsed()) / 1000;

    const auto *box = window.findChild<QTreeView *>(QStringLiteral("Box"));
    std::printf("rows %d\nseconds %.2f\npeak_before_kib %ld\npeak_kib %ld\n",
        box->model()->rowCount(), seconds, before, bench::statusKib("VmHWM"));
    return status;
}
