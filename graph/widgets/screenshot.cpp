// graph-window-screenshot OUT.png: shows the graph window with a small function list and saves
// a picture of it (for the documentation). Run it with QT_QPA_PLATFORM=offscreen.

#include "graph/widgets/actedit.h"
#include "graph/widgets/colorbutton.h"
#include "graph/widgets/graphwindow.h"

#include <QApplication>
#include <QTreeView>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: graph-window-screenshot OUT.png\n", stderr);
        return 2;
    }
    GraphWindow gp;
    auto *fed = gp.findChild<ActEdit *>(QStringLiteral("Fed"));
    auto *cb = gp.findChild<ColorButton *>(QStringLiteral("cb"));
    const std::pair<const char *, int> entries[]
        = {{"x * sin(x)", 65280}, {"cos(x) * 3", 65535}, {"x^2 / 10 - 5", 16711935}};
    for (auto [function, color] : entries) {
        fed->setText(QString::fromUtf8(function));
        cb->SetColor(color);
        gp.addInputToList();
    }
    fed->setText(QStringLiteral("x * sin(x)"));
    gp.show();
    QApplication::processEvents();
    gp.drawOverPicture();
    gp.showReadout(300);
    QApplication::processEvents();
    return gp.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
