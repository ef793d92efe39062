#include "calculator/widgets/calculatorwindow.h"

#include "calculator/widgets/sheetedit.h"
#include "ports/widgets/accessibilityfixes.h"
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
    if (className == QLatin1String("CalculatorWindow") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

CalculatorWindow::CalculatorWindow(const DesktopPorts &ports, QWidget *parent)
    : QWidget(parent,
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_ports(ports, this)
{
    QAccessible::installFactory(mainWindowAccessible); // a second installation is ignored
    installAccessibilityFixes();
    setObjectName(QStringLiteral("Calc"));
    setWindowTitle(QStringLiteral("Brisel Calculator"));
    setFont(fonts::msSansSerif(11));
    setFixedSize(ClientWidth, ClientHeight);
    createPages();
    m_sheetBuffer = std::make_unique<SheetEditBuffer>(m_sheetEdit);
    m_answerDisplay = std::make_unique<AnswerLabel>(m_answerLabel, m_sheetEdit);
    m_sheet = std::make_unique<CalcSheet>(
        *m_sheetBuffer, m_ports.clipboard(), *m_answerDisplay, m_calc, m_ports.decimalSeparator());
    // The sheet's operations let the engine's errors through; they are reported here, where Qt
    // calls in, as for the keys.
    m_sheetEdit->onKeyUp = [this](int key) { guarded([&] { sheetKeyReleased(key); }); };
    m_sheetEdit->onDoubleClick = [this] { guarded([this] { m_sheet->pasteAtCaret(); }); };

    auto *graphShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_G), this);
    connect(graphShortcut, &QShortcut::activated, this,
        [this] { guarded([this] { showGraphWindow(); }); });
    orderTabChain();
    m_sheetEdit->setFocus(); // what is typed right after start-up goes into the sheet
    centreOnScreen();
}

CalculatorWindow::~CalculatorWindow() = default;

void CalculatorWindow::centreOnScreen()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void CalculatorWindow::createPages()
{
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_pages->tabBar()->setFont(fonts::gulim(12));
    m_pages->tabBar()->setStyleSheet(tabStyle());
    m_pages->tabBar()->setAccessibleName(QStringLiteral("페이지"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);

    m_calculatorPage = new QWidget;
    m_calculatorPage->setObjectName(QStringLiteral("TabSheet7"));
    m_converterTab = new QWidget;
    m_converterTab->setObjectName(QStringLiteral("TabSheet1"));
    m_converterTab->installEventFilter(this); // builds the converter's page when first shown
    auto *converterLayout = new QVBoxLayout(m_converterTab);
    converterLayout->setContentsMargins(0, 0, 0, 0);
    m_helpTab = new QWidget;
    m_helpTab->setObjectName(QStringLiteral("TabSheet2"));
    m_helpTab->installEventFilter(this); // builds the help page when first shown
    m_pages->addTab(m_calculatorPage, QStringLiteral("계산기"));
    m_pages->addTab(m_converterTab, QStringLiteral("단위변환"));
    m_pages->addTab(m_helpTab, QStringLiteral("도움말"));
    createCalculatorPage();
    createKeys();
    m_pages->setCurrentWidget(m_calculatorPage);
}

void CalculatorWindow::createCalculatorPage()
{
    createSheet();
    createAnswerDisplay();
    createSwitches();
}

void CalculatorWindow::createSheet()
{
    m_sheetEdit = new SheetEdit(m_calculatorPage);
    m_sheetEdit->setObjectName(QStringLiteral("Memo1"));
    m_sheetEdit->setAccessibleName(QStringLiteral("계산 시트"));
    m_sheetEdit->setFont(fonts::gulim(12, true));
    setColours(m_sheetEdit, Qt::black, Qt::yellow);
    m_sheetEdit->setGeometry(0, 0, 261, SheetHeight);
    m_calculatorPage->installEventFilter(this); // keeps the sheet as wide as the page
}

void CalculatorWindow::createAnswerDisplay()
{
    m_answerCaption = new QLabel(QStringLiteral("Answer : "), m_calculatorPage);
    m_answerCaption->setObjectName(QStringLiteral("Label6"));
    m_answerCaption->setFont(fonts::msSansSerif(13));
    m_answerCaption->setGeometry(8, 108, 53, 16);

    m_answerPanel = new QFrame(m_calculatorPage);
    m_answerPanel->setObjectName(QStringLiteral("Panel1"));
    m_answerPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_answerPanel->setGeometry(70, 108, 190, 17);
    m_answerLabel = new QLabel(m_answerPanel);
    m_answerLabel->setObjectName(QStringLiteral("Label1"));
    m_answerLabel->setTextFormat(Qt::PlainText);
    m_answerLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_answerLabel->setFont(fonts::msSansSerif(13, true));
    setColours(m_answerLabel, Qt::black, AnswerLabel::colour(false));
    // A read-only Tab stop after the sheet, so that the keyboard reaches the answer; the ring of
    // the panel around it takes the highlight colour while it has the focus.
    m_answerLabel->setFocusPolicy(Qt::StrongFocus);
    m_answerLabel->installEventFilter(this);
    m_answerPanel->setAutoFillBackground(true);
    // Placed by hand: a layout would measure the empty label's font before any answer shows.
    m_answerLabel->setGeometry(m_answerPanel->contentsRect().adjusted(1, 1, -1, -1));
}

// The graph button, the hint switch and the alignment buttons.
void CalculatorWindow::createSwitches()
{
    m_graphButton = new QPushButton(QStringLiteral("그래프"), m_calculatorPage);
    m_graphButton->setObjectName(QStringLiteral("SpeedButton5"));
    m_graphButton->setAccessibleName(QStringLiteral("그래프 창 열기"));
    m_graphButton->setAccessibleDescription(QStringLiteral("Ctrl+G"));
    m_graphButton->setFont(fonts::gulim(12));
    m_graphButton->setFocusPolicy(Qt::NoFocus);
    m_graphButton->setGeometry(6, 207, 64, 18);
    connect(m_graphButton, &QPushButton::clicked, this,
        [this] { guarded([this] { showGraphWindow(); }); });

    m_hintSwitch = new QCheckBox(QStringLiteral("Hint"), m_calculatorPage);
    m_hintSwitch->setObjectName(QStringLiteral("CheckBox1"));
    m_hintSwitch->setAccessibleName(QStringLiteral("힌트 보기"));
    m_hintSwitch->setGeometry(5, 228, 44, 14);
    connect(m_hintSwitch, &QCheckBox::clicked, this, &CalculatorWindow::applyHintSwitch);

    m_alignLeft = new QRadioButton(QStringLiteral("Left"), m_calculatorPage);
    m_alignLeft->setObjectName(QStringLiteral("rd1"));
    m_alignLeft->setAccessibleName(QStringLiteral("왼쪽 정렬"));
    m_alignLeft->setLayoutDirection(Qt::RightToLeft); // caption to the left of the button
    m_alignLeft->setGeometry(48, 228, 40, 14);
    connect(m_alignLeft, &QRadioButton::clicked, this,
        [this] { alignSheet(m_alignLeft, Qt::AlignLeft); });
    m_alignRight = new QRadioButton(QStringLiteral("Right"), m_calculatorPage);
    m_alignRight->setObjectName(QStringLiteral("rd2"));
    m_alignRight->setAccessibleName(QStringLiteral("오른쪽 정렬"));
    m_alignRight->setGeometry(90, 228, 50, 14);
    m_alignRight->setChecked(true);
    connect(m_alignRight, &QRadioButton::clicked, this,
        [this] { alignSheet(m_alignRight, Qt::AlignRight); });
    // Tab stops once in the pair, at the checked button; the arrow keys move between the two
    // (Qt then keeps the stop on the button they reached).
    m_alignLeft->setFocusPolicy(Qt::ClickFocus);
}

// Tab: the sheet, the answer display, the hint switch, the alignment buttons, the page tabs, then
// the page shown (the converter's tabs and fields, or the help text and its link), whose controls
// join the chain after the page tabs when the page is built. Hidden pages drop out of the chain by
// themselves. The keys and the graph button take no focus.
void CalculatorWindow::orderTabChain()
{
    QWidget *chain[]
        = {m_sheetEdit, m_answerLabel, m_hintSwitch, m_alignLeft, m_alignRight, m_pages->tabBar()};
    for (std::size_t i = 1; i < std::size(chain); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

bool CalculatorWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_answerLabel
        && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        QPalette ring = palette();
        if (event->type() == QEvent::FocusIn)
            ring.setColor(QPalette::Window, ring.color(QPalette::Highlight));
        m_answerPanel->setPalette(ring);
    } else if (watched == m_calculatorPage && event->type() == QEvent::Resize)
        m_sheetEdit->setGeometry(0, 0, m_calculatorPage->width(), SheetHeight);
    else if (watched == m_converterTab && event->type() == QEvent::Show)
        guarded([this] { converterPage(); });
    else if (watched == m_helpTab && event->type() == QEvent::Show && !m_helpText)
        guarded([this] { createHelpPage(); });
    return QWidget::eventFilter(watched, event);
}

void CalculatorWindow::setConverterPageFactory(ConverterPageFactory factory)
{
    m_converterFactory = std::move(factory);
    if (m_converterTab->isVisible())
        converterPage();
}

QWidget *CalculatorWindow::converterPage()
{
    if (m_converterPage || !m_converterFactory)
        return m_converterPage;
    m_converterPage = m_converterFactory().release();
    m_converterTab->layout()->addWidget(m_converterPage);
    m_converterPage->show();
    // The page's own chain (its tabs, then its fields) follows the page tabs.
    QWidget::setTabOrder(m_pages->tabBar(), m_converterPage);
    return m_converterPage;
}

void CalculatorWindow::setGraphWindowFactory(GraphWindowFactory factory)
{
    m_graphFactory = std::move(factory);
}

QString CalculatorWindow::sheetHint()
{
    return QStringLiteral("[ Enter ]\n계산후 줄바꿈\n.\n[Space]\n계산후 줄 바꾸지 않음\n.\n"
                          "[더블 클릭은]\n현 위치에 클립보드 값을 붙혀넣기");
}

// rd1 and rd2: a click on a checked button still moves the focus into the sheet.
void CalculatorWindow::alignSheet(QRadioButton *button, Qt::Alignment alignment)
{
    if (button->isChecked())
        m_sheetEdit->setLineAlignment(alignment);
    m_sheetEdit->setFocus();
}

// CheckBox1: the sheet is the one control of the page with a hint of its own.
void CalculatorWindow::applyHintSwitch()
{
    m_sheetEdit->setToolTip(m_hintSwitch->isChecked() ? sheetHint() : QString());
}

// SpeedButton5 and Ctrl+G: the first demand makes the graph window; every one shows it and
// brings it to the front.
void CalculatorWindow::showGraphWindow()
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
void CalculatorWindow::sheetKeyReleased(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        m_sheet->enter();
    else if (key == Qt::Key_Space)
        m_sheet->evaluateLastLine();
    else
        m_sheet->readSplit();
}

void CalculatorWindow::closeEvent(QCloseEvent *event)
{
    // Closing the main window ends the program, also while the graph window is shown.
    if (m_graphWindow)
        m_graphWindow->hide();
    QWidget::closeEvent(event);
}
