// Where the keyboard is in the graph window shows without colour alone and without style sheets:
// the focused plot, the list's current row, a frameless range field and the toolbar's buttons
// paint a mark in the highlight colour, which goes when the focus leaves them.

#include "graph/plot/plot.h"
#include "graph/widgets/actedit.h"
#include "graph/widgets/graphwindow.h"
#include "testing/controls.h"

#include <QApplication>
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

    // Whether the control's own painting shows the mark: the frame's two bands at the top-left
    // corner of the control or of the list's current row, or the underline of a field.
    static bool showsMark(QWidget *control)
    {
        const QPalette &palette = control->palette();
        const auto framedAt = [&palette](const QImage &painted, int top) {
            return painted.pixelColor(0, top) == palette.color(QPalette::Highlight)
                && painted.pixelColor(2, top + 2) == palette.color(QPalette::HighlightedText);
        };
        if (auto *list = qobject_cast<QTreeView *>(control))
            return framedAt(
                list->viewport()->grab().toImage(), list->visualRect(list->currentIndex()).top());
        const QImage painted = control->grab().toImage();
        if (qobject_cast<ActEdit *>(control))
            return painted.pixelColor(0, painted.height() - 1)
                == palette.color(QPalette::Highlight);
        return framedAt(painted, 0);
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
        QVERIFY(!showsMark(control));
        control->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), control);
        QVERIFY(showsMark(control));
        child<ActEdit>("Fed")->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(!showsMark(control));
    }

    // The plot shows its mark as soon as Tab reaches it, before any key is pressed there.
    void plotShowsItsMarkOnTab()
    {
        auto *plot = child<QWidget>("Im");
        QTest::keyClick(child<ActEdit>("Fed"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), plot);
        QVERIFY(showsMark(plot));
    }

    // Reached by the keyboard, the list marks and selects the row it stands on, which Enter
    // then draws; a click leaves the selection to the mouse.
    void listReachedByTabSelectsItsCurrentRow()
    {
        auto *list = child<QTreeView>("Box");
        QVERIFY(!list->selectionModel()->hasSelection());
        child<ActEdit>("re4")->setFocus();
        QTest::keyClick(child<ActEdit>("re4"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), list);
        QVERIFY(showsMark(list));
        QCOMPARE(gp->functionList().selected(), 0);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(gp->plot().record().size(), std::size_t(2));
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
