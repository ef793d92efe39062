/*
 * Tests ColorButton: that palette swatches set the colour and emit colorChanged once, and that
 * "other" opens a colour dialog (here a fake) whose choices fill the custom slots in turn. It also
 * checks that the palette popup works by keyboard, that colours are told in words, the button's
 * fixed size and swatch count, and the Windows colour mapping with red in the low byte.
 */
#include "graph/list/dialogs.h"
#include "graph/widgets/colorbutton.h"
#include "graph/widgets/qtcolor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// Records the colour it was opened on each time and returns the answer set beforehand; nullopt
// acts as a cancel.
class FakeColorDialog : public ColorDialog
{
public:
    std::optional<WinColor> answer;
    QList<WinColor> openedOn;
    std::optional<WinColor> chooseColor(WinColor initial) override
    {
        openedOn.append(initial);
        return answer;
    }
};

// Swatches are found by object name inside the palette panel.
QAbstractButton *swatch(const ColorButton &button, const QString &name)
{
    return button.palettePanel()->findChild<QAbstractButton *>(name);
}

} // namespace

class ColorButtonTest : public QObject
{
    Q_OBJECT

private slots:
    void paletteSwatchesSetTheColour_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("color");
        QTest::newRow("white, first") << 0 << 16777215;
        QTest::newRow("lime") << 2 << 65280;
        QTest::newRow("black") << 5 << 0;
        QTest::newRow("last") << 19 << 10461087;
    }

    void paletteSwatchesSetTheColour()
    {
        QFETCH(int, index);
        QFETCH(int, color);
        ColorButton button;
        // Starts on a colour unlike any row's, so each click is a change and the spy sees it.
        button.SetColor(12345);
        QSignalSpy changed(&button, &ColorButton::colorChanged);
        swatch(button, QStringLiteral("palette%1").arg(index))->click();
        QCOMPARE(button.Color(), color);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toInt(), color);
    }

    void otherOpensTheDialogAndFillsCustomSlots()
    {
        ColorButton button;
        FakeColorDialog dialog;
        button.setColorDialog(&dialog);
        button.SetColor(255);
        // Before any choice is made, every custom slot is white.
        for (int c : button.customColors())
            QCOMPARE(c, 16777215);

        dialog.answer = std::nullopt;
        // A cancelled dialog leaves both the colour and the custom slots as they were.
        swatch(button, QStringLiteral("other"))->click();
        QCOMPARE(button.Color(), 255);
        QCOMPARE(button.customColors()[0], 16777215);

        dialog.answer = 0x123456;
        swatch(button, QStringLiteral("other"))->click();
        dialog.answer = 0x654321;
        button.chooseOther();
        // The dialog opens on the current colour each time: 255 twice, because the cancel kept it,
        // then 0x123456.
        QCOMPARE(dialog.openedOn, (QList<WinColor> {255, 255, 0x123456}));
        QCOMPARE(button.Color(), 0x654321);
        QCOMPARE(button.customColors()[0], 0x123456);
        QCOMPARE(button.customColors()[1], 0x654321);

        // Clicking a custom slot picks the colour stored there.
        swatch(button, QStringLiteral("custom0"))->click();
        QCOMPARE(button.Color(), 0x123456);
    }

    // By keyboard: Space opens the palette on its first swatch, the arrows move by place, Space
    // picks and closes it.
    void paletteWorksByKeyboard()
    {
        QWidget window;
        auto *button = new ColorButton(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        button->setFocus();
        QStringList visited;
        // Queued before the Space that opens the popup, so it runs once the popup is up and drives
        // it from inside.
        QTimer::singleShot(0, button, [&visited] {
            QWidget *popup = QApplication::activePopupWidget();
            if (!popup || !popup->focusWidget())
                return; // the menu did not open, or its swatches cannot be reached
            visited << popup->focusWidget()->objectName();
            // Right, Right, Down, Left moves 0→1→2→6→5, so Down steps four places, one row of
            // swatches.
            for (Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left}) {
                QTest::keyClick(popup->focusWidget(), key);
                visited << popup->focusWidget()->objectName();
            }
            QTest::keyClick(popup->focusWidget(), Qt::Key_Space);
        });
        QTest::keyClick(button, Qt::Key_Space);
        QCOMPARE(visited,
            QStringList(
                {QStringLiteral("palette0"), QStringLiteral("palette1"), QStringLiteral("palette2"),
                    QStringLiteral("palette6"), QStringLiteral("palette5")}));
        QCOMPARE(button->Color(), 0); // palette5, black
        QVERIFY(!QApplication::activePopupWidget());
    }

    // A screen reader hears the button's colour as its description and each swatch's as its name.
    void colourIsToldInWords()
    {
        ColorButton button;
        FakeColorDialog dialog;
        button.setColorDialog(&dialog);
        button.SetColor(65280);
        // 65280 is 0x00FF00; with red in the low byte, that reads as pure green.
        QCOMPARE(button.accessibleDescription(), QStringLiteral("빨강 0, 초록 255, 파랑 0"));
        QCOMPARE(swatch(button, QStringLiteral("palette1"))->accessibleName(),
            QStringLiteral("빨강 255, 초록 0, 파랑 0"));
        QCOMPARE(swatch(button, QStringLiteral("custom0"))->accessibleName(),
            QStringLiteral("사용자 색깔 1: 빨강 255, 초록 255, 파랑 255"));
        dialog.answer = 0x123456;
        button.chooseOther();
        QCOMPARE(swatch(button, QStringLiteral("custom0"))->accessibleName(),
            QStringLiteral("사용자 색깔 1: 빨강 86, 초록 52, 파랑 18"));
        QCOMPARE(button.accessibleDescription(), QStringLiteral("빨강 86, 초록 52, 파랑 18"));
    }

    void layoutAndSize()
    {
        ColorButton button;
        QCOMPARE(button.size(), QSize(75, 26));
        QCOMPARE(ColorButton::paletteColors().size(), std::size_t(20));
        for (int i = 0; i < 16; ++i)
            QVERIFY(swatch(button, QStringLiteral("custom%1").arg(i)));
        QCOMPARE(swatch(button, QStringLiteral("other"))->text(), QStringLiteral("&Other"));
    }

    void windowsColourValuesMapRedToTheLowByte()
    {
        QCOMPARE(winColorToQColor(65280), QColor(0, 255, 0));
        QCOMPARE(winColorToQColor(255), QColor(255, 0, 0));
        // 0x00FF8040 splits into red 0x40, green 0x80 and blue 0xFF; the next line converts the
        // colour back to the same value.
        QCOMPARE(winColorToQColor(0x00FF8040), QColor(0x40, 0x80, 0xFF));
        QCOMPARE(qColorToWinColor(QColor(0x40, 0x80, 0xFF)), 0x00FF8040);
    }
};

QTEST_MAIN(ColorButtonTest)
#include "colorbutton_test.moc"
