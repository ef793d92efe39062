// Where the keyboard is in the graph window shows without colour alone and without style sheets:
// the focused plot, the list's current row, a frameless range field and the toolbar's buttons
// paint a mark in the highlight colour, which goes when the focus leaves them.

#include "graph/widgets/actedit.h"
#include "graph/widgets/graphwindow.h"
#include "testing/controls.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <memory>

class FocusMarksTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<GraphWindow> gp;

    template<typename T>
    T *child(const char *name) const
    {
        return testsupport::control<T>(gp.get(), name);
    }

    // The pixel of the control's own painting where its mark goes: the top-left corner of a
    // framed control, of the list's first row, or the bottom-left of a field (its underline).
    static QColor markPixel(QWidget *control)
    {
        if (auto *list = qobject_cast<QTreeView *>(control)) {
            const QRect row = list->visualRect(list->model()->index(0, 0));
            return list->viewport()->grab().toImage().pixelColor(0, row.top());
        }
        const QImage painted = control->grab().toImage();
        const int y = qobject_cast<ActEdit *>(control) ? painted.height() - 1 : 0;
        return painted.pixelColor(0, y);
    }

private slots:
    void init()
    {
        gp = std::make_unique<GraphWindow>();
        gp->show();
        QVERIFY(QTest::qWaitForWindowActive(gp.get()));
        QTest::keyClick(child<ActEdit>("Fed"), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    }

    void cleanup() { gp.reset(); }

    void focusedControlShowsItsMark_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"Im", "Box", "re1", "re4", "ToolButton12", "ToolButton14", "cl"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void focusedControlShowsItsMark()
    {
        QFETCH(QString, name);
        auto *control = child<QWidget>(name.toLatin1().constData());
        const QColor highlight = control->palette().color(QPalette::Highlight);
        QVERIFY(markPixel(control) != highlight);
        control->setFocus(Qt::TabFocusReason);
        // The list's current row is marked whether or not it is selected.
        if (auto *list = qobject_cast<QTreeView *>(control))
            list->selectionModel()->setCurrentIndex(
                list->model()->index(0, 0), QItemSelectionModel::NoUpdate);
        QTRY_COMPARE(QApplication::focusWidget(), control);
        QCOMPARE(markPixel(control), highlight);
        child<ActEdit>("Fed")->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(markPixel(control) != highlight);
    }

    // The plot shows its mark as soon as Tab reaches it, before any key is pressed there.
    void plotShowsItsMarkOnTab()
    {
        auto *plot = child<QWidget>("Im");
        QTest::keyClick(child<ActEdit>("Fed"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), plot);
        QCOMPARE(markPixel(plot), plot->palette().color(QPalette::Highlight));
    }

    void windowUsesNoStyleSheet()
    {
        for (const QWidget *widget : gp->findChildren<QWidget *>())
            QVERIFY2(widget->styleSheet().isEmpty(), qPrintable(widget->objectName()));
        QVERIFY(gp->styleSheet().isEmpty());
    }
};

QTEST_MAIN(FocusMarksTest)
#include "focusmarks_test.moc"
