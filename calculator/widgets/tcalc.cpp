#include "calculator/widgets/tcalc.h"

#include "calculator/widgets/sheetedit.h"
#include "ports/widgets/application.h"
#include "ports/widgets/fonts.h"

#include <QAccessibleWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <iterator>

namespace {

constexpr int ClientWidth = 269;
constexpr int ClientHeight = 275;
constexpr int SheetHeight = 105;

void setColours(QWidget *w, const QColor &background, const QColor &text)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::Base, background);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Text, text);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QString tabStyle()
{
    // Flat button tabs of a fixed width that light up under the mouse.
    return QStringLiteral("QTabBar::tab { width: 76px; height: 18px; margin: 1px;"
                          " border: 1px solid palette(mid); border-radius: 2px;"
                          " background: palette(button); }"
                          "QTabBar::tab:selected { background: palette(light);"
                          " border-color: palette(dark); }"
                          "QTabBar::tab:hover { background: #d8e6ff; }");
}

// A plain QWidget reads as a client area to a screen reader; the main window is a frame.
QAccessibleInterface *mainWindowAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("TCalc") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

TCalc::TCalc(char decimalSeparator, QWidget *parent)
    : QWidget(parent,
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    QAccessible::installFactory(mainWindowAccessible); // a second installation is ignored
    setObjectName(QStringLiteral("Calc"));
    setWindowTitle(QStringLiteral("Brisel Calculator"));
    setFont(fonts::msSansSerif(11));
    setFixedSize(ClientWidth, ClientHeight);
    createPages();
    m_memoBuffer = std::make_unique<MemoBuffer>(Memo1);
    m_labelDisplay = std::make_unique<LabelDisplay>(Label1);
    m_sheet = std::make_unique<CalcSheet>(
        *m_memoBuffer, m_clipboard, *m_labelDisplay, xCalc, decimalSeparator);
    // The sheet's operations let the engine's errors through; they are reported here, where Qt
    // calls in, as for the keys.
    Memo1->onKeyUp = [this](int key) { guarded([&] { sheetKeyReleased(key); }); };
    Memo1->onDoubleClick = [this] { guarded([this] { m_sheet->pasteAtCaret(); }); };

    auto *graphShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_G), this);
    connect(graphShortcut, &QShortcut::activated, this,
        [this] { guarded([this] { showGraphWindow(); }); });
    orderTabChain();
    Memo1->setFocus(); // what is typed right after start-up goes into the sheet
    centreOnScreen();
}

TCalc::~TCalc() = default;

void TCalc::centreOnScreen()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TCalc::createPages()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->tabBar()->setFont(fonts::gulim(12));
    PageControl1->tabBar()->setStyleSheet(tabStyle());
    PageControl1->tabBar()->setAccessibleName(QStringLiteral("페이지"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PageControl1);

    TabSheet7 = new QWidget;
    TabSheet7->setObjectName(QStringLiteral("TabSheet7"));
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet1->installEventFilter(this); // builds the converter's page when first shown
    auto *converterLayout = new QVBoxLayout(TabSheet1);
    converterLayout->setContentsMargins(0, 0, 0, 0);
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    TabSheet2->installEventFilter(this); // builds the help page when first shown
    PageControl1->addTab(TabSheet7, QStringLiteral("계산기"));
    PageControl1->addTab(TabSheet1, QStringLiteral("단위변환"));
    PageControl1->addTab(TabSheet2, QStringLiteral("도움말"));
    createCalculatorPage();
    createKeys();
    PageControl1->setCurrentWidget(TabSheet7);
}

void TCalc::createCalculatorPage()
{
    createSheet();
    createAnswerDisplay();
    createSwitches();
}

void TCalc::createSheet()
{
    Memo1 = new SheetEdit(TabSheet7);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setAccessibleName(QStringLiteral("계산 시트"));
    Memo1->setFont(fonts::gulim(12, true));
    setColours(Memo1, Qt::black, Qt::yellow);
    Memo1->setGeometry(0, 0, 261, SheetHeight);
    TabSheet7->installEventFilter(this); // keeps the sheet as wide as the page
}

void TCalc::createAnswerDisplay()
{
    Label6 = new QLabel(QStringLiteral("Answer : "), TabSheet7);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setFont(fonts::msSansSerif(13));
    Label6->setGeometry(8, 108, 53, 16);

    Panel1 = new QFrame(TabSheet7);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setGeometry(70, 108, 190, 17);
    Label1 = new QLabel(Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1->setFont(fonts::msSansSerif(13, true));
    setColours(Label1, Qt::black, QColor(0, 255, 0));
    // Placed by hand: a layout would measure the empty label's font before any answer shows.
    Label1->setGeometry(Panel1->contentsRect().adjusted(1, 1, -1, -1));
}

// The graph button, the hint switch and the alignment buttons.
void TCalc::createSwitches()
{
    SpeedButton5 = new QPushButton(QStringLiteral("그래프"), TabSheet7);
    SpeedButton5->setObjectName(QStringLiteral("SpeedButton5"));
    SpeedButton5->setAccessibleName(QStringLiteral("그래프 창 열기"));
    SpeedButton5->setAccessibleDescription(QStringLiteral("Ctrl+G"));
    SpeedButton5->setFont(fonts::gulim(12));
    SpeedButton5->setFocusPolicy(Qt::NoFocus);
    SpeedButton5->setGeometry(6, 207, 64, 18);
    connect(SpeedButton5, &QPushButton::clicked, this,
        [this] { guarded([this] { showGraphWindow(); }); });

    CheckBox1 = new QCheckBox(QStringLiteral("Hint"), TabSheet7);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setAccessibleName(QStringLiteral("힌트 보기"));
    CheckBox1->setGeometry(5, 228, 44, 14);
    connect(CheckBox1, &QCheckBox::clicked, this, &TCalc::applyHintSwitch);

    rd1 = new QRadioButton(QStringLiteral("Left"), TabSheet7);
    rd1->setObjectName(QStringLiteral("rd1"));
    rd1->setAccessibleName(QStringLiteral("왼쪽 정렬"));
    rd1->setLayoutDirection(Qt::RightToLeft); // caption to the left of the button
    rd1->setGeometry(48, 228, 40, 14);
    connect(rd1, &QRadioButton::clicked, this, [this] { alignSheet(rd1, Qt::AlignLeft); });
    rd2 = new QRadioButton(QStringLiteral("Right"), TabSheet7);
    rd2->setObjectName(QStringLiteral("rd2"));
    rd2->setAccessibleName(QStringLiteral("오른쪽 정렬"));
    rd2->setGeometry(90, 228, 50, 14);
    rd2->setChecked(true);
    connect(rd2, &QRadioButton::clicked, this, [this] { alignSheet(rd2, Qt::AlignRight); });
    // Tab stops once in the pair, at the checked button; the arrow keys move between the two
    // (Qt then keeps the stop on the button they reached).
    rd1->setFocusPolicy(Qt::ClickFocus);
}

// Tab: the sheet, the hint switch, the alignment buttons, the page tabs, then the page shown
// (the converter's tabs and fields, or the help text and its link), whose controls join the
// chain after the page tabs when the page is built. Hidden pages drop out of the chain by
// themselves. The keys and the graph button take no focus.
void TCalc::orderTabChain()
{
    QWidget *chain[] = {Memo1, CheckBox1, rd1, rd2, PageControl1->tabBar()};
    for (std::size_t i = 1; i < std::size(chain); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

bool TCalc::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == TabSheet7 && event->type() == QEvent::Resize)
        Memo1->setGeometry(0, 0, TabSheet7->width(), SheetHeight);
    else if (watched == TabSheet1 && event->type() == QEvent::Show)
        guarded([this] { converterPage(); });
    else if (watched == TabSheet2 && event->type() == QEvent::Show && !Label7)
        guarded([this] { createHelpPage(); });
    return QWidget::eventFilter(watched, event);
}

void TCalc::setConverterPageFactory(ConverterPageFactory factory)
{
    m_converterFactory = std::move(factory);
    if (TabSheet1->isVisible())
        converterPage();
}

QWidget *TCalc::converterPage()
{
    if (m_converterPage || !m_converterFactory)
        return m_converterPage;
    m_converterPage = m_converterFactory().release();
    TabSheet1->layout()->addWidget(m_converterPage);
    m_converterPage->show();
    // The page's own chain (its tabs, then its fields) follows the page tabs.
    QWidget::setTabOrder(PageControl1->tabBar(), m_converterPage);
    return m_converterPage;
}

void TCalc::setGraphWindowFactory(GraphWindowFactory factory)
{
    m_graphFactory = std::move(factory);
}

QString TCalc::sheetHint()
{
    return QStringLiteral("[ Enter ]\n계산후 줄바꿈\n.\n[Space]\n계산후 줄 바꾸지 않음\n.\n"
                          "[더블 클릭은]\n현 위치에 클립보드 값을 붙혀넣기");
}

// rd1 and rd2: a click on a checked button still moves the focus into the sheet.
void TCalc::alignSheet(QRadioButton *button, Qt::Alignment alignment)
{
    if (button->isChecked())
        Memo1->setLineAlignment(alignment);
    Memo1->setFocus();
}

// CheckBox1: the sheet is the one control of the page with a hint of its own.
void TCalc::applyHintSwitch()
{
    Memo1->setToolTip(CheckBox1->isChecked() ? sheetHint() : QString());
}

// SpeedButton5 and Ctrl+G: the first demand makes the graph window; every one shows it and
// brings it to the front.
void TCalc::showGraphWindow()
{
    if (!m_graphWindow && m_graphFactory)
        m_graphWindow = m_graphFactory();
    if (!m_graphWindow)
        return;
    m_graphWindow->show();
    m_graphWindow->raise();
    m_graphWindow->activateWindow();
}

// Memo1: Enter and Space evaluate when they are let go; every other key reads the split state.
void TCalc::sheetKeyReleased(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        m_sheet->enter();
    else if (key == Qt::Key_Space)
        m_sheet->evaluateLastLine();
    else
        m_sheet->readSplit();
}

void TCalc::closeEvent(QCloseEvent *event)
{
    // Closing the main window ends the program, also while the graph window is shown.
    if (m_graphWindow)
        m_graphWindow->hide();
    QWidget::closeEvent(event);
}
