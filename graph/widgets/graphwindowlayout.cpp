// The graph window's controls, their settings and their wiring to the slots.

#include "graph/widgets/graphwindow.h"

#include "graph/plot/plot.h"
#include "graph/widgets/actedit.h"
#include "graph/widgets/colorbutton.h"
#include "graph/widgets/functionlistmodel.h"
#include "graph/widgets/plotimage.h"
#include "graph/widgets/readoutstrip.h"
#include "ports/widgets/announcements.h"
#include "ports/widgets/application.h"
#include "ports/widgets/fonts.h"

#include <QActionGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

// One item of a menu: its objectName, its text ("-" for a separator line), the slot it runs,
// its shortcut (QKeySequence's portable text), whether it carries a check mark, and the member
// that keeps it when the window reads it later.
struct GraphWindow::MenuItem
{
    const char *name;
    const char *text;
    void (GraphWindow::*run)() = nullptr;
    const char *keys = nullptr;
    bool checkable = false;
    QAction *GraphWindow::*keep = nullptr;
};

// One control of the toolbar, left to right: a button with its icon and the slot it runs, or a
// colour button kept in `colorButton`; no name for a separator. What a screen reader calls it
// (`spoken`) says in short what its hint says; its description is the hint and its shortcut.
struct GraphWindow::ToolItem
{
    const char *name = nullptr;
    const char *icon = nullptr;
    const char *hint = nullptr;
    const char *spoken = nullptr;
    void (GraphWindow::*run)() = nullptr;
    int tag = 0;
    ColorButton *GraphWindow::*colorButton = nullptr;
    const char *keys = nullptr; // the shortcut of its menu item, told in its description
};

namespace {

const char HintProperty[] = "graphHint";

// Qt calls the window's slots from its event dispatch, which does not carry exceptions: every
// slot runs behind guarded(), and an error it throws goes to the application's error box here.
template<class Sender, class Signal>
void connectGuarded(Sender *sender, Signal signal, GraphWindow *window, void (GraphWindow::*slot)())
{
    QObject::connect(
        sender, signal, window, [window, slot] { guarded([window, slot] { (window->*slot)(); }); });
}

QIcon graphIcon(const char *name)
{
    return QIcon(QStringLiteral(":/graph/icons/%1.svg").arg(QLatin1String(name)));
}

// A hint is kept on its control and shown as its tool tip only while hints are on.
void setHint(QObject *control, const char *hint)
{
    control->setProperty(HintProperty, QString::fromUtf8(hint));
}

// A hint that also describes its control to a screen reader, whether hints are on or off.
void setHintAndDescription(QWidget *control, const char *hint)
{
    setHint(control, hint);
    control->setAccessibleDescription(QString::fromUtf8(hint).replace(u'\n', u' '));
}

QLabel *makeLabel(const char *text, const QFont &font, QWidget *parent)
{
    auto *label = new QLabel(QString::fromUtf8(text), parent);
    label->setFont(font);
    return label;
}

} // namespace

void GraphWindow::buildWindow()
{
    setWindowTitle(QStringLiteral("Graph View"));
    setWindowIcon(graphIcon("graphwindow"));
    buildMenus();
    buildToolBar();

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildInputRow());
    layout->addWidget(buildPlotArea(central), 1);
    setCentralWidget(central);

    setUpKeyboard();
    resize(465, 421);
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    applyHints();
}

// The plot image on its lowered panel above the bottom panel, with Splitter3 between them.
QSplitter *GraphWindow::buildPlotArea(QWidget *parent)
{
    m_plotSplitter = new QSplitter(Qt::Vertical, parent);
    m_plotSplitter->setObjectName(QStringLiteral("Splitter3"));
    m_plotSplitter->setHandleWidth(3);
    m_plotSplitter->setChildrenCollapsible(false);
    auto *plotPanel = new QFrame(m_plotSplitter);
    plotPanel->setObjectName(QStringLiteral("Panel2"));
    plotPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto *plotLayout = new QVBoxLayout(plotPanel);
    plotLayout->setContentsMargins(0, 0, 0, 0);
    m_plotImage = new PlotImage(plotPanel);
    m_plotImage->setObjectName(QStringLiteral("Im"));
    m_plotImage->setAccessibleName(QStringLiteral("그래프"));
    plotLayout->addWidget(m_plotImage);
    m_plotSplitter->addWidget(plotPanel);
    m_plotSplitter->addWidget(buildBottomPanel());
    m_plotSplitter->setStretchFactor(0, 1);
    m_plotSplitter->setStretchFactor(1, 0);
    m_plotSplitter->setSizes({1000, 105});

    connectGuarded(m_plotImage, &PlotImage::resized, this, &GraphWindow::redrawAfterResize);
    connectGuarded(
        m_plotSplitter, &QSplitter::splitterMoved, this, &GraphWindow::redrawAfterResize);
    connect(m_plotImage, &PlotImage::mouseMoved, this,
        [this](int column) { guarded([this, column] { showReadout(column); }); });
    connectGuarded(m_plotImage, &PlotImage::doubleClicked, this, &GraphWindow::drawOverPicture);
    return m_plotSplitter;
}

void GraphWindow::addMenuItems(QMenu *menu, std::span<const MenuItem> items)
{
    for (const MenuItem &item : items) {
        QAction *action = qstrcmp(item.text, "-") == 0
            ? menu->addSeparator()
            : menu->addAction(QString::fromUtf8(item.text));
        action->setObjectName(QLatin1String(item.name));
        action->setCheckable(item.checkable);
        if (item.keys)
            action->setShortcut(QKeySequence(QLatin1String(item.keys), QKeySequence::PortableText));
        if (item.run)
            connectGuarded(action, &QAction::triggered, this, item.run);
        if (item.keep)
            this->*item.keep = action;
    }
}

void GraphWindow::buildMenus()
{
    // Delete and Enter act on the list's selected entry (setUpKeyboard gives N12 both Enter keys).
    static const MenuItem fileItems[] = {
        {"N1", "열기", &GraphWindow::loadList, "Ctrl+O"},
        {"N2", "저장", &GraphWindow::saveList, "Ctrl+S"},
        {"N4", "-"},
        {"N5", "닫기", &GraphWindow::closeWindow, "Ctrl+W"},
    };
    static const MenuItem functionItems[] = {
        {"N10", "함수 보내기", &GraphWindow::sendSelectedToInput},
        {"N9", "-"},
        {"N6", "함수 추가", &GraphWindow::addInputToList, "Ctrl+Shift+A"},
        {"N7", "함수 삭제", &GraphWindow::deleteSelectedEntry, "Del", false,
            &GraphWindow::m_deleteEntryAction},
        {"N8", "전체 삭제", &GraphWindow::deleteAllAfterAsking},
        {"N11", "-"},
        {"N12", "선택된 함수 그리기", &GraphWindow::drawSelectedEntry, nullptr, false,
            &GraphWindow::m_drawEntryAction},
    };
    // The drawing process and joining options only carry their check marks; the drawing reads
    // them.
    static const MenuItem optionItems[] = {
        {"N13", "정밀하게 그리기", &GraphWindow::usePreciseDrawing, nullptr, true,
            &GraphWindow::m_preciseAction},
        {"N14", "표준으로 그리기", &GraphWindow::useStandardDrawing, nullptr, true,
            &GraphWindow::m_standardAction},
        {"N15", "-"},
        {"N16", "그리는 과정 보기", nullptr, nullptr, true, &GraphWindow::m_progressAction},
        {"JoinSamples", "점 잇기", nullptr, nullptr, true, &GraphWindow::m_joinAction},
        {"N17", "-"},
        {"N18", "도움 힌트 보기", &GraphWindow::applyHints, nullptr, true,
            &GraphWindow::m_hintsAction},
        {"RangesSeparator", "-"},
        {"DefaultRanges", "기본 범위", &GraphWindow::showDefaultRanges, "Ctrl+0"},
    };
    static const MenuItem popupItems[] = {
        {"N19", "칼라 조정", &GraphWindow::chooseEntryColour},
        {"N20", "주석 입력", &GraphWindow::editEntryCaption},
    };

    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    bar->setAccessibleName(QStringLiteral("메뉴 모음"));
    addMenuItems(bar->addMenu(QStringLiteral("파일")), fileItems);
    addMenuItems(bar->addMenu(QStringLiteral("함수")), functionItems);
    addMenuItems(bar->addMenu(QStringLiteral("옵션")), optionItems);
    auto *drawingGroup = new QActionGroup(this); // precise and standard are radio items
    drawingGroup->addAction(m_preciseAction);
    drawingGroup->addAction(m_standardAction);
    m_standardAction->setChecked(true);

    m_listMenu = new QMenu(this);
    m_listMenu->setObjectName(QStringLiteral("PopupMenu1"));
    m_listMenu->setAccessibleName(QStringLiteral("함수 목록 메뉴"));
    addMenuItems(m_listMenu, popupItems);
}

QToolButton *GraphWindow::makeToolButton(const ToolItem &item)
{
    auto *button = new QToolButton(this);
    button->setObjectName(QLatin1String(item.name));
    button->setFixedSize(27, 26);
    button->setIconSize(QSize(20, 20));
    button->setIcon(graphIcon(item.icon));
    button->setAutoRaise(true);
    if (item.tag != 0)
        button->setProperty("Tag", item.tag);
    button->setAccessibleName(QString::fromUtf8(item.spoken));
    setHintAndDescription(button, item.hint);
    if (item.keys)
        button->setAccessibleDescription(button->accessibleDescription()
            + QStringLiteral(" (%1)").arg(QLatin1String(item.keys)));
    connectGuarded(button, &QToolButton::clicked, this, item.run);
    return button;
}

ColorButton *GraphWindow::makeColorButton(const ToolItem &item)
{
    auto *button = new ColorButton(this); // it describes its colour itself
    button->setObjectName(QLatin1String(item.name));
    button->setAccessibleName(QString::fromUtf8(item.spoken));
    setHint(button, item.hint);
    this->*item.colorButton = button;
    return button;
}

void GraphWindow::buildToolBar()
{
    static const ToolItem items[] = {
        {"ToolButton12", "draw", "그래프를 그려 줍니다.", "그래프 그리기",
            &GraphWindow::drawOverPicture},
        {"cl", nullptr, "그래프 색깔", "그래프 색깔", nullptr, 0, &GraphWindow::m_graphColorButton},
        {"ToolButton7", "clear", "화면에서 그래프를 지웁니다.", "그래프 지우기",
            &GraphWindow::clearPlot, 1},
        {},
        {"ToolButton5", "drawlist", "Function List 에서 나열된\n함수들을 그려 줍니다.",
            "체크한 함수들 그리기", &GraphWindow::drawCheckedEntries},
        {},
        {"ToolButton3", "add", "함수 입력란에 입력된\n함수를 Function List 에\n복사해 줍니다.",
            "함수 목록에 추가", &GraphWindow::addInputToList, 0, nullptr, "Ctrl+Shift+A"},
        {"ToolButton4", "delete", "Function List에서\n선택한 함수를 지워 줍니다.",
            "선택한 함수 삭제", &GraphWindow::deleteSelectedEntry},
        {},
        {"ToolButton6", "send", "Function List 에서 선택한 함수를\n함수 입력란에 복사해 줍니다.",
            "선택한 함수를 입력란으로", &GraphWindow::sendSelectedToInput},
        {},
        {"cb", nullptr, "Function List 칼라표", "함수 목록 색깔", nullptr, 0,
            &GraphWindow::m_listColorButton},
        {},
        {"ToolButton1", "open", "Function List\n파일을 열어 줍니다.", "함수 목록 파일 열기",
            &GraphWindow::loadList},
        {"ToolButton2", "save", "Function List 함수들을\n파일로 저장 합니다.",
            "함수 목록 파일로 저장", &GraphWindow::saveList},
        {},
        {"ToolButton14", "deleteall", "Function List 의 함수들을 지웁니다.",
            "함수 목록 모두 지우기", &GraphWindow::deleteAllEntries},
    };

    auto *bar = new QToolBar(this);
    m_toolBar = bar;
    bar->setObjectName(QStringLiteral("ToolBar2"));
    bar->setAccessibleName(QStringLiteral("도구 모음"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->toggleViewAction()->setVisible(false);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    // Flat buttons show no focus of their own: a frame in the highlight colour marks it.
    bar->setStyleSheet(QStringLiteral(
        "QToolButton:focus { border: 1px solid palette(highlight); border-radius: 2px; }"));
    addToolBar(Qt::TopToolBarArea, bar);
    for (const ToolItem &item : items) {
        if (!item.name)
            bar->addSeparator();
        else if (item.colorButton)
            bar->addWidget(makeColorButton(item));
        else
            bar->addWidget(makeToolButton(item));
    }
    m_graphColorButton->SetColor(colorLime);
    m_listColorButton->SetColor(colorWhite);
    // Qt's button for the buttons that do not fit.
    if (auto *more = bar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(QStringLiteral("도구 더 보기"));
}

QWidget *GraphWindow::buildInputRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(4);
    layout->addWidget(makeLabel("F(x) =", fonts::courierNew(13), row));
    m_functionInput = new ActEdit(row);
    m_functionInput->setObjectName(QStringLiteral("Fed"));
    m_functionInput->setFont(fonts::courierNew(13));
    m_functionInput->setText(QString::fromUtf8(defaultFunctionText));
    m_functionInput->setAccessibleName(QStringLiteral("함수 입력란 F(x)"));
    setHintAndDescription(m_functionInput, "함수 입력란");
    layout->addWidget(m_functionInput, 1);
    connectGuarded(m_functionInput, &ActEdit::enterReleased, this, &GraphWindow::drawOverPicture);
    connectGuarded(m_functionInput, &ActEdit::doubleClicked, this, &GraphWindow::drawOverPicture);
    return row;
}

QWidget *GraphWindow::buildBottomPanel()
{
    auto *bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("Panel1"));
    auto *layout = new QVBoxLayout(bottom);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildReadoutStrip(bottom));

    auto *lower = new QSplitter(Qt::Horizontal, bottom);
    lower->setObjectName(QStringLiteral("Splitter1"));
    lower->setHandleWidth(2);
    lower->setChildrenCollapsible(false);
    lower->setStyleSheet(QStringLiteral("QSplitter::handle { background: black; }"));
    lower->addWidget(buildRangeBox());
    lower->addWidget(buildListBox());
    lower->setStretchFactor(0, 0);
    lower->setStretchFactor(1, 1);
    lower->setSizes({196, 1000});
    layout->addWidget(lower, 1);
    return bottom;
}

// Panel3: "X =" and Lx in the left half Panel4, "Y =" and Ly in the right half.
QWidget *GraphWindow::buildReadoutStrip(QWidget *parent)
{
    m_readoutStrip = new ReadoutStrip(parent);
    m_readoutStrip->setObjectName(QStringLiteral("Panel3"));
    m_readoutStrip->setFixedHeight(20);
    auto *strip = new QHBoxLayout(m_readoutStrip);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(0);
    m_readoutLeftHalf = new QFrame(m_readoutStrip);
    m_readoutLeftHalf->setObjectName(QStringLiteral("Panel4"));
    auto *right = new QFrame(m_readoutStrip);
    right->setObjectName(QStringLiteral("Panel5"));
    m_xReadout = makeLabel("0", fonts::courierNew(13), m_readoutLeftHalf);
    m_xReadout->setObjectName(QStringLiteral("Lx"));
    m_yReadout = makeLabel("0", fonts::courierNew(13), right);
    m_yReadout->setObjectName(QStringLiteral("Ly"));
    for (auto [half, caption, value] :
        {std::tuple {m_readoutLeftHalf, "X =", m_xReadout}, {right, "Y =", m_yReadout}}) {
        auto *halfLayout = new QHBoxLayout(half);
        halfLayout->setContentsMargins(4, 0, 4, 0);
        halfLayout->addWidget(makeLabel(caption, fonts::courierNew(13), half));
        halfLayout->addWidget(value, 1);
    }
    strip->addWidget(m_readoutLeftHalf);
    strip->addWidget(right, 1);
    m_readoutStrip->setReadout(QString::fromStdString(readoutText("0", "0")));
    connectGuarded(m_readoutStrip, &ReadoutStrip::resized, this, &GraphWindow::splitReadoutStrip);
    return m_readoutStrip;
}

// Every range field clears and draws on Enter and when it loses the focus, not only re2.
ActEdit *GraphWindow::makeRangeField(QWidget *parent, const char *name, const char *text,
    const char *hint, const char *accessibleName)
{
    auto *field = new ActEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setFont(fonts::courierNew(13, true));
    field->setFrame(false);
    field->setText(QString::fromUtf8(text));
    field->setFixedSize(52, 18);
    field->setAccessibleName(QString::fromUtf8(accessibleName));
    setHintAndDescription(field, hint);
    connectGuarded(field, &ActEdit::enterReleased, this, &GraphWindow::clearAndDraw);
    connectGuarded(field, &ActEdit::exited, this, &GraphWindow::clearAndDraw);
    return field;
}

QWidget *GraphWindow::buildRangeBox()
{
    auto *box = new QGroupBox(QStringLiteral("직각 좌표계"), this);
    box->setObjectName(QStringLiteral("GroupBox1"));
    box->setFont(fonts::gulim(12));
    box->setAutoFillBackground(true);
    QPalette white = box->palette();
    white.setColor(QPalette::Window, Qt::white);
    box->setPalette(white);
    box->setMinimumWidth(120);

    m_xMinField = makeRangeField(box, "re1", defaultXMinText, "좌표 X축 최소값", "x 최소");
    m_yMaxField = makeRangeField(box, "re2", defaultYMaxText, "좌표 Y축 최대값", "y 최대");
    m_xMaxField = makeRangeField(box, "re3", defaultXMaxText, "좌표 X축 최대값", "x 최대");
    m_yMinField = makeRangeField(box, "re4", defaultYMinText, "좌표 Y축 최소값", "y 최소");
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(2, 0, 2, 0);
    grid->setSpacing(0);
    const QFont labelFont = fonts::courierNew(12);
    grid->addWidget(makeLabel("y1=", labelFont, box), 0, 2, Qt::AlignRight);
    grid->addWidget(m_yMaxField, 0, 3);
    grid->addWidget(makeLabel("x1=", labelFont, box), 1, 0, Qt::AlignRight);
    grid->addWidget(m_xMinField, 1, 1);
    grid->addWidget(makeLabel("x2=", labelFont, box), 1, 4, Qt::AlignRight);
    grid->addWidget(m_xMaxField, 1, 5);
    grid->addWidget(makeLabel("y2=", labelFont, box), 2, 2, Qt::AlignRight);
    grid->addWidget(m_yMinField, 2, 3);
    return box;
}

QWidget *GraphWindow::buildListBox()
{
    m_listView = new QTreeView(this);
    m_listView->setObjectName(QStringLiteral("Box"));
    m_listView->setAccessibleName(QStringLiteral("함수 목록"));
    m_model = new FunctionListModel(m_list, m_listView);
    m_model->setRowIcon(graphIcon("function"));
    m_listView->setModel(m_model);
    m_listView->setRootIsDecorated(false);
    m_listView->setUniformRowHeights(true);
    m_listView->setAllColumnsShowFocus(true);
    m_listView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_listView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listView->setIconSize(QSize(16, 16));
    m_listView->setFont(fonts::gulim(13));
    m_listView->setCursor(Qt::PointingHandCursor);
    m_listView->header()->setStretchLastSection(false);
    m_listView->header()->resizeSection(0, columnFunctionWidth);
    m_listView->header()->resizeSection(1, columnCaptionWidth);
    m_listView->header()->resizeSection(2, columnColorWidth);
    m_listView->setContextMenuPolicy(Qt::CustomContextMenu);
    setHintAndDescription(m_listView,
        "[클릭 하시면]\n선택된 함수의 색깔이 Function List 칼라표에 표시됩니다. \n.\n"
        "[더블 클릭 하시면]\n선택된 함수의 그래프가 그려집니다.\n.\n"
        "[우측 버튼은]\n함수 칼라를 변경 할때 씁니다.");

    connectGuarded(m_listView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &GraphWindow::followViewSelection);
    // A check box checked or unchecked is told (Orca 43 hears no state change of a cell).
    connect(m_model, &QAbstractItemModel::dataChanged, this,
        [this](const QModelIndex &first, const QModelIndex &, const QList<int> &roles) {
            if (!roles.contains(Qt::CheckStateRole))
                return;
            announceCheckChange(m_listView, first);
            const bool checked = first.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            announceNews(
                m_listView, checked ? QStringLiteral("체크됨") : QStringLiteral("체크 안 됨"));
        });
    connectGuarded(m_listView, &QTreeView::clicked, this, &GraphWindow::showEntryColour);
    connectGuarded(m_listView, &QTreeView::doubleClicked, this, &GraphWindow::drawSelectedEntry);
    connect(m_listView, &QWidget::customContextMenuRequested, this,
        [this](const QPoint &pos) { m_listMenu->popup(m_listView->viewport()->mapToGlobal(pos)); });
    return m_listView;
}

void GraphWindow::applyHints()
{
    const bool on = m_hintsAction->isChecked();
    for (QWidget *control : findChildren<QWidget *>()) {
        const QVariant hint = control->property(HintProperty);
        if (hint.isValid())
            control->setToolTip(on ? hint.toString() : QString());
    }
}

// Tab goes from the function input to the plot (for its keyboard read-out), the range fields in
// reading order (y maximum above, x minimum and maximum beside, y minimum below), the list, and
// the toolbar's controls left to right. Delete, Enter and Space act on the list's selected entry
// only while the list has the focus: in the text fields they keep their own meaning.
void GraphWindow::setUpKeyboard()
{
    QList<QWidget *> order {m_functionInput, m_plotImage, m_yMaxField, m_xMinField, m_xMaxField,
        m_yMinField, m_listView};
    for (QAction *action : m_toolBar->actions()) {
        QWidget *control = m_toolBar->widgetForAction(action);
        if (control && (control->focusPolicy() & Qt::TabFocus))
            order << control;
    }
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    m_drawEntryAction->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    auto *checkAction = new QAction(this);
    checkAction->setShortcut(Qt::Key_Space);
    connectGuarded(checkAction, &QAction::triggered, this, &GraphWindow::toggleCurrentCheck);
    for (QAction *action : {m_deleteEntryAction, m_drawEntryAction, checkAction}) {
        action->setShortcutContext(Qt::WidgetShortcut);
        m_listView->addAction(action);
    }

    // F10 opens the first menu, as on the desktops around (Alt alone marks the menu bar).
    auto *menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this,
        [this] { menuBar()->setActiveAction(menuBar()->actions().constFirst()); });
}
