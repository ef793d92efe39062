#include "graph/widgets/colorbutton.h"

#include "graph/list/dialogs.h"
#include "graph/widgets/focusframe.h"
#include "graph/widgets/qtcolor.h"
#include "graph/widgets/qtdialogs.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace {

// The button's swatch, in logical pixels: left of the drop-down arrow, in the same proportion
// to the button at every screen scale.
constexpr QRect buttonSwatch(8, 6, 44, 14);
constexpr QSize paletteSwatch(14, 14);

// A filled square with a grey frame, drawn at the screen's scale so that it stays sharp.
void paintSwatch(QPainter &painter, const QRect &rect, WinColor winColor)
{
    painter.fillRect(rect, winColorToQColor(winColor));
    painter.setPen(QPen(Qt::darkGray, 1)); // one logical pixel: the frame scales too
    painter.drawRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5));
}

QIcon swatchIcon(WinColor winColor, qreal scale)
{
    QPixmap pixmap(paletteSwatch * scale);
    pixmap.setDevicePixelRatio(scale);
    QPainter painter(&pixmap);
    paintSwatch(painter, QRect(QPoint(), paletteSwatch), winColor);
    return QIcon(pixmap);
}

QString customSwatchName(int index, WinColor winColor)
{
    return QStringLiteral("사용자 색깔 %1: ").arg(index + 1) + colorWords(winColor);
}

QToolButton *makeSwatch(QWidget *parent, const QString &name, WinColor winColor)
{
    auto *swatch = new QToolButton(parent);
    swatch->setObjectName(name);
    swatch->setAccessibleName(colorWords(winColor));
    swatch->setAutoRaise(true);
    swatch->setFixedSize(20, 20);
    swatch->setIconSize(paletteSwatch);
    swatch->setIcon(swatchIcon(winColor, swatch->devicePixelRatioF()));
    return swatch;
}

} // namespace

const std::array<WinColor, ColorButton::PaletteSize> &ColorButton::paletteColors()
{
    static const std::array<WinColor, PaletteSize> colors
        = {16777215, 255, 65280, 16711680, 12572607, 0, 127, 32512, 8323072, 15712159, 12566463,
            65535, 16776960, 16711935, 15726591, 8355711, 32639, 8355584, 8323199, 10461087};
    return colors;
}

ColorButton::ColorButton(QWidget *parent)
    : QToolButton(parent)
{
    m_custom.fill(colorWhite);
    setFixedSize(75, 26);
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_menu = new QMenu(this);
    auto *action = new QWidgetAction(m_menu);
    m_panel = buildPanel();
    action->setDefaultWidget(m_panel);
    m_menu->addAction(action);
    setMenu(m_menu);
    // The panel is the menu's active item and takes the focus as the menu opens, so the
    // keyboard reaches the swatches at once.
    connect(m_menu, &QMenu::aboutToShow, this, [this, action] {
        m_menu->setActiveAction(action);
        m_panel->setFocus(Qt::PopupFocusReason);
    });
    updateSwatch();
}

ColorButton::~ColorButton() = default;

// By keyboard: the arrow keys move between the swatches and the "&Other" button (one button
// group, which moves the focus by the buttons' places), Space picks, Escape closes the menu.
QWidget *ColorButton::buildPanel()
{
    auto *panel = new QWidget;
    auto *keys = new QButtonGroup(panel);
    keys->setExclusive(false);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 4, 4, 4);
    auto *standard = new QGridLayout;
    standard->setSpacing(1);
    for (int i = 0; i < PaletteSize; ++i) {
        const WinColor color = paletteColors()[i];
        auto *swatch = makeSwatch(panel, QStringLiteral("palette%1").arg(i), color);
        connect(swatch, &QToolButton::clicked, this, [this, color] { pick(color); });
        standard->addWidget(swatch, i / 4, i % 4);
        keys->addButton(swatch);
        if (i == 0)
            panel->setFocusProxy(swatch);
    }
    layout->addLayout(standard);
    auto *custom = new QGridLayout;
    custom->setSpacing(1);
    for (int i = 0; i < CustomSize; ++i) {
        auto *swatch = makeSwatch(panel, QStringLiteral("custom%1").arg(i), m_custom[i]);
        swatch->setAccessibleName(customSwatchName(i, m_custom[i]));
        connect(swatch, &QToolButton::clicked, this, [this, i] { pick(m_custom[i]); });
        custom->addWidget(swatch, i / 8, i % 8);
        keys->addButton(swatch);
        m_customButtons[i] = swatch;
    }
    layout->addLayout(custom);
    auto *other = new QPushButton(tr("&Other"), panel);
    other->setObjectName(QStringLiteral("other"));
    connect(other, &QPushButton::clicked, this, &ColorButton::chooseOther);
    layout->addWidget(other);
    keys->addButton(other);
    panel->setFocusPolicy(Qt::StrongFocus);
    return panel;
}

void ColorButton::SetColor(WinColor winColor)
{
    if (winColor == m_color)
        return;
    m_color = winColor;
    updateSwatch();
    emit colorChanged(m_color);
}

void ColorButton::pick(WinColor winColor)
{
    m_menu->hide();
    SetColor(winColor);
}

void ColorButton::chooseOther()
{
    m_menu->hide();
    if (!m_dialog) {
        if (!m_defaultDialog)
            m_defaultDialog = std::make_unique<QtColorDialog>(window());
        m_dialog = m_defaultDialog.get();
    }
    const std::optional<WinColor> chosen = m_dialog->chooseColor(m_color);
    if (!chosen)
        return;
    m_custom[m_nextCustom] = *chosen;
    m_customButtons[m_nextCustom]->setIcon(
        swatchIcon(*chosen, m_customButtons[m_nextCustom]->devicePixelRatioF()));
    m_customButtons[m_nextCustom]->setAccessibleName(customSwatchName(m_nextCustom, *chosen));
    m_nextCustom = (m_nextCustom + 1) % CustomSize;
    SetColor(*chosen);
}

void ColorButton::updateSwatch()
{
    update();
    setAccessibleDescription(colorWords(m_color));
}

// The button as Qt draws it without an icon, and the swatch over it.
void ColorButton::paintEvent(QPaintEvent *event)
{
    QToolButton::paintEvent(event);
    QPainter painter(this);
    paintSwatch(painter, buttonSwatch, m_color);
    if (hasFocus())
        paintFocusFrame(painter, rect(), palette());
}
