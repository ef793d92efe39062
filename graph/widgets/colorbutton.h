#pragma once

// ColorButton: a drop-down colour button. It shows its colour and drops down a palette of
// the 20 standard colours (4 columns, 5 rows), 16 custom colours (8 columns, 2 rows, white
// at first) and an "&Other" button that opens the colour dialog. A colour chosen there is
// also kept in the next custom slot, round robin. Colours are Windows colour values. The
// swatches are painted at the screen's scale and keep their proportions at every scale. A screen
// reader hears the button's colour as its description and each swatch's colour as its name
// ("빨강 0, 초록 255, 파랑 0").

#include "graph/plot/wincolor.h"

#include <QToolButton>

#include <array>
#include <memory>

class ColorDialog;
class QMenu;

class ColorButton : public QToolButton
{
    Q_OBJECT
public:
    static constexpr int PaletteSize = 20;
    static constexpr int CustomSize = 16;
    static const std::array<WinColor, PaletteSize> &paletteColors();

    explicit ColorButton(QWidget *parent = nullptr);
    ~ColorButton() override;

    WinColor Color() const { return m_color; }
    void SetColor(WinColor winColor);

    std::array<WinColor, CustomSize> customColors() const { return m_custom; }
    // The dialog behind "&Other", opened on the button's colour; not owned. Without one, the
    // platform's dialog is used.
    void setColorDialog(ColorDialog *dialog) { m_dialog = dialog; }
    // The drop-down panel with its swatches (objectNames palette0..19, custom0..15, other).
    QWidget *palettePanel() const { return m_panel; }

public slots:
    void chooseOther();

signals:
    void colorChanged(WinColor winColor);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *buildPanel();
    void pick(WinColor winColor);
    void updateSwatch();

    WinColor m_color = colorBlack;
    std::array<WinColor, CustomSize> m_custom;
    int m_nextCustom = 0;
    ColorDialog *m_dialog = nullptr;
    std::unique_ptr<ColorDialog> m_defaultDialog;
    QMenu *m_menu = nullptr;
    QWidget *m_panel = nullptr;
    std::array<QToolButton *, CustomSize> m_customButtons {};
};
