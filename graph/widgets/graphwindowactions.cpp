// The graph window's actions in one table: every menu item, toolbar button and key, with its
// text, shortcut, hint and the name a screen reader gives it, so that a key is written once and
// every place that names it (the menu, the toolbar's hints and descriptions, the plot's
// description) agrees.

#include "graph/widgets/graphwindow.h"

#include "graph/widgets/colorbutton.h"
#include "graph/widgets/focusframe.h"
#include "graph/widgets/graphwindowwiring.h"
#include "graph/widgets/plotimage.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

// One action. A row with a menu and a text is a menu item ("-": a separator line); a row with
// a tool is a toolbar button (or, with colorButton, a colour button) that runs the same slot and
// names the item's keys in its hint; a row with neither only gives a key to its scope. It runs
// the slot run, or act where the call takes arguments. keys: QKeySequence's portable text,
// several separated by "; ".
struct GraphActionRow
{
    // The menus, in the menu bar's order, then the list's pop-up menu.
    enum class Menu { None, File, Function, View, Options, ListPopup };
    // Where a row's keys work: anywhere in the window, or only while the function list or the
    // plot has the focus (where they do not take a text field's own keys).
    enum class KeyScope { Window, List, Plot };

    const char *name = nullptr;
    Menu menu = Menu::None;
    const char *text = nullptr;
    void (GraphWindow::*run)() = nullptr;
    void (*act)(GraphWindow &) = nullptr;
    const char *keys = nullptr;
    KeyScope scope = KeyScope::Window;
    bool checkable = false;
    QAction *GraphWindow::*keep = nullptr;
    const char *tool = nullptr;
    const char *icon = nullptr;
    const char *hint = nullptr;
    const char *spoken = nullptr;
    int tag = 0;
    ColorButton *GraphWindow::*colorButton = nullptr;
};

namespace {

using Menu = GraphActionRow::Menu;
using KeyScope = GraphActionRow::KeyScope;

const struct
{
    Menu menu;
    const char *title;
} menuTitles[] = {
    {Menu::File, "파일"}, {Menu::Function, "함수"}, {Menu::View, "보기"}, {Menu::Options, "옵션"}};

} // namespace

// Delete and Enter act on the list's selected entry; the plot's keys on its trace and sound.
// Drawing process and joining only carry their check marks, which the drawing reads.
std::span<const GraphActionRow> GraphWindow::actionTable()
{
    using M = Menu;
    using W = GraphWindow;
    static const GraphActionRow rows[] = {
        {.name = "N1",
            .menu = M::File,
            .text = "열기",
            .run = &W::loadList,
            .keys = "Ctrl+O",
            .tool = "ToolButton1",
            .icon = "open",
            .hint = "Function List\n파일을 열어 줍니다.",
            .spoken = "함수 목록 파일 열기"},
        {.name = "N2",
            .menu = M::File,
            .text = "저장",
            .run = &W::saveList,
            .keys = "Ctrl+S",
            .tool = "ToolButton2",
            .icon = "save",
            .hint = "Function List 함수들을\n파일로 저장 합니다.",
            .spoken = "함수 목록 파일로 저장"},
        {.name = "N4", .menu = M::File, .text = "-"},
        {.name = "N5", .menu = M::File, .text = "닫기", .run = &W::closeWindow, .keys = "Ctrl+W"},

        {.name = "N10",
            .menu = M::Function,
            .text = "함수 보내기",
            .run = &W::sendSelectedToInput,
            .tool = "ToolButton6",
            .icon = "send",
            .hint = "Function List 에서 선택한 함수를\n함수 입력란에 복사해 줍니다.",
            .spoken = "선택한 함수를 입력란으로"},
        {.name = "N9", .menu = M::Function, .text = "-"},
        {.name = "N6",
            .menu = M::Function,
            .text = "함수 추가",
            .run = &W::addInputToList,
            .keys = "Ctrl+Shift+A",
            .tool = "ToolButton3",
            .icon = "add",
            .hint = "함수 입력란에 입력된\n함수를 Function List 에\n복사해 줍니다.",
            .spoken = "함수 목록에 추가"},
        {.name = "N7",
            .menu = M::Function,
            .text = "함수 삭제",
            .run = &W::deleteSelectedEntry,
            .keys = "Del",
            .scope = KeyScope::List,
            .tool = "ToolButton4",
            .icon = "delete",
            .hint = "Function List에서\n선택한 함수를 지워 줍니다.",
            .spoken = "선택한 함수 삭제"},
        {.name = "N8", .menu = M::Function, .text = "전체 삭제", .run = &W::deleteAllAfterAsking},
        {.name = "N11", .menu = M::Function, .text = "-"},
        {.name = "N12",
            .menu = M::Function,
            .text = "선택된 함수 그리기",
            .run = &W::drawSelectedEntry,
            .keys = "Return; Enter",
            .scope = KeyScope::List},
        {.name = "TableSeparator", .menu = M::Function, .text = "-"},
        {.name = "ValueTableItem",
            .menu = M::Function,
            .text = "함숫값 표...",
            .run = &W::showValueTable,
            .keys = "Ctrl+T"},

        {.name = "ZoomIn",
            .menu = M::View,
            .text = "확대",
            .act = [](W &w) { w.zoomAtTrace(1); },
            .keys = "+; =",
            .scope = KeyScope::Plot},
        {.name = "ZoomOut",
            .menu = M::View,
            .text = "축소",
            .act = [](W &w) { w.zoomAtTrace(-1); },
            .keys = "-",
            .scope = KeyScope::Plot},
        {.name = "PanLeft",
            .menu = M::View,
            .text = "왼쪽으로 옮기기",
            .act = [](W &w) { w.moveByTenths(-1, 0); },
            .keys = "Ctrl+Left",
            .scope = KeyScope::Plot},
        {.name = "PanRight",
            .menu = M::View,
            .text = "오른쪽으로 옮기기",
            .act = [](W &w) { w.moveByTenths(1, 0); },
            .keys = "Ctrl+Right",
            .scope = KeyScope::Plot},
        {.name = "PanUp",
            .menu = M::View,
            .text = "위로 옮기기",
            .act = [](W &w) { w.moveByTenths(0, 1); },
            .keys = "Ctrl+Up",
            .scope = KeyScope::Plot},
        {.name = "PanDown",
            .menu = M::View,
            .text = "아래로 옮기기",
            .act = [](W &w) { w.moveByTenths(0, -1); },
            .keys = "Ctrl+Down",
            .scope = KeyScope::Plot},
        {.name = "DefaultRanges",
            .menu = M::View,
            .text = "기본 범위",
            .run = &W::showDefaultRanges,
            .keys = "Ctrl+0"},
        {.name = "TraceSeparator", .menu = M::View, .text = "-"},
        {.name = "TraceStart",
            .menu = M::View,
            .text = "추적 처음으로",
            .act = [](W &w) { w.moveTraceToEdge(false); },
            .keys = "Home",
            .scope = KeyScope::Plot},
        {.name = "TraceEnd",
            .menu = M::View,
            .text = "추적 끝으로",
            .act = [](W &w) { w.moveTraceToEdge(true); },
            .keys = "End",
            .scope = KeyScope::Plot},
        {.name = "TraceNextPoint",
            .menu = M::View,
            .text = "다음 관심점",
            .run = &W::traceNextPoint,
            .keys = "]",
            .scope = KeyScope::Plot},
        {.name = "TracePreviousPoint",
            .menu = M::View,
            .text = "이전 관심점",
            .run = &W::tracePreviousPoint,
            .keys = "[",
            .scope = KeyScope::Plot},
        {.name = "TracePreviousDrawing",
            .menu = M::View,
            .text = "앞 그래프 추적",
            .run = &W::tracePreviousDrawing,
            .keys = "Up",
            .scope = KeyScope::Plot},
        {.name = "TraceNextDrawing",
            .menu = M::View,
            .text = "다음 그래프 추적",
            .run = &W::traceNextDrawing,
            .keys = "Down",
            .scope = KeyScope::Plot},
        {.name = "CopyTracePlace",
            .menu = M::View,
            .text = "추적 점 복사",
            .run = &W::copyTracePlace,
            .keys = "Ctrl+C",
            .scope = KeyScope::Plot},
        {.name = "SoundSeparator", .menu = M::View, .text = "-"},
        {.name = "PlaySound",
            .menu = M::View,
            .text = "소리로 듣기",
            .run = &W::playOrStopSound,
            .keys = "H",
            .scope = KeyScope::Plot},
        {.name = "StopSound",
            .menu = M::View,
            .text = "소리 멈추기",
            .run = &W::stopSound,
            .keys = "Esc",
            .scope = KeyScope::Plot},
        {.name = "SoundLouder",
            .menu = M::View,
            .text = "소리 크게",
            .run = &W::soundLouder,
            .keys = "V",
            .scope = KeyScope::Plot},
        {.name = "SoundSofter",
            .menu = M::View,
            .text = "소리 작게",
            .run = &W::soundSofter,
            .keys = "Shift+V",
            .scope = KeyScope::Plot},

        {.name = "N13",
            .menu = M::Options,
            .text = "정밀하게 그리기",
            .run = &W::usePreciseDrawing,
            .checkable = true,
            .keep = &W::m_preciseAction},
        {.name = "N14",
            .menu = M::Options,
            .text = "표준으로 그리기",
            .run = &W::useStandardDrawing,
            .checkable = true,
            .keep = &W::m_standardAction},
        {.name = "N15", .menu = M::Options, .text = "-"},
        {.name = "N16",
            .menu = M::Options,
            .text = "그리는 과정 보기",
            .checkable = true,
            .keep = &W::m_progressAction},
        {.name = "JoinSamples",
            .menu = M::Options,
            .text = "점 잇기",
            .checkable = true,
            .keep = &W::m_joinAction},
        {.name = "TraceSound",
            .menu = M::Options,
            .text = "추적 소리",
            .checkable = true,
            .keep = &W::m_traceSoundAction},
        {.name = "N17", .menu = M::Options, .text = "-"},
        {.name = "N18",
            .menu = M::Options,
            .text = "도움 힌트 보기",
            .run = &W::applyHints,
            .checkable = true,
            .keep = &W::m_hintsAction},

        {.name = "N19", .menu = M::ListPopup, .text = "칼라 조정", .run = &W::chooseEntryColour},
        {.name = "N20", .menu = M::ListPopup, .text = "주석 입력", .run = &W::editEntryCaption},

        {.name = "GraphHelp", .run = &W::helpRequested, .keys = "F1"},
        {.name = "CheckEntry",
            .run = &W::toggleCurrentCheck,
            .keys = "Space",
            .scope = KeyScope::List},
        {.name = "ToolButton12",
            .run = &W::drawOverPicture,
            .tool = "ToolButton12",
            .icon = "draw",
            .hint = "그래프를 그려 줍니다.",
            .spoken = "그래프 그리기"},
        {.name = "cl",
            .tool = "cl",
            .hint = "그래프 색깔",
            .spoken = "그래프 색깔",
            .colorButton = &W::m_graphColorButton},
        {.name = "ToolButton7",
            .run = &W::clearPlot,
            .tool = "ToolButton7",
            .icon = "clear",
            .hint = "화면에서 그래프를 지웁니다.",
            .spoken = "그래프 지우기",
            .tag = 1},
        {.name = "ToolButton5",
            .run = &W::drawCheckedEntries,
            .tool = "ToolButton5",
            .icon = "drawlist",
            .hint = "Function List 에서 나열된\n함수들을 그려 줍니다.",
            .spoken = "체크한 함수들 그리기"},
        {.name = "cb",
            .tool = "cb",
            .hint = "Function List 칼라표",
            .spoken = "함수 목록 색깔",
            .colorButton = &W::m_listColorButton},
        {.name = "ToolButton14",
            .run = &W::deleteAllEntries,
            .tool = "ToolButton14",
            .icon = "deleteall",
            .hint = "Function List 의 함수들을 지웁니다.",
            .spoken = "함수 목록 모두 지우기"},
    };
    return rows;
}

namespace {

// The toolbar, left to right, by the rows' tools; "|" a separator.
const char *const toolBarLayout[]
    = {"ToolButton12", "cl", "ToolButton7", "|", "ToolButton5", "|", "ToolButton3", "ToolButton4",
        "|", "ToolButton6", "|", "cb", "|", "ToolButton1", "ToolButton2", "|", "ToolButton14"};

// What the plot does with its own keys (PlotImage's), told before the table's keys.
const char plotOwnKeys[] = "키: 왼쪽 오른쪽 화살표 추적(Shift와 함께 10칸)";

QList<QKeySequence> keySequences(const char *keys)
{
    return QKeySequence::listFromString(QString::fromLatin1(keys), QKeySequence::PortableText);
}

// A row's keys as they are shown and spoken: the first of its sequences.
QString keyText(const GraphActionRow &row)
{
    return keySequences(row.keys).constFirst().toString(QKeySequence::NativeText);
}

const GraphActionRow *rowOfTool(std::span<const GraphActionRow> rows, const char *tool)
{
    for (const GraphActionRow &row : rows) {
        if (row.tool && qstrcmp(row.tool, tool) == 0)
            return &row;
    }
    return nullptr;
}

} // namespace

QAction *GraphWindow::makeAction(const GraphActionRow &row)
{
    auto *action = new QAction(QString::fromUtf8(row.text ? row.text : row.name), this);
    action->setObjectName(QLatin1String(row.name));
    action->setCheckable(row.checkable);
    if (row.keys) {
        action->setShortcuts(keySequences(row.keys));
        if (row.scope != KeyScope::Window) {
            action->setShortcutContext(Qt::WidgetShortcut);
            (row.scope == KeyScope::List ? static_cast<QWidget *>(m_listView) : m_plotImage)
                ->addAction(action);
        }
    }
    // From the menu the plot's commands act on the plot, which takes the focus to show them.
    const auto run = row.run;
    const auto act = row.act;
    const bool onPlot = row.scope == KeyScope::Plot;
    if (run || act) {
        connect(action, &QAction::triggered, this, [this, run, act, onPlot] {
            if (onPlot)
                m_plotImage->setFocus();
            guarded([this, run, act] { run ? (this->*run)() : act(*this); });
        });
    }
    if (row.keep)
        this->*row.keep = action;
    return action;
}

void GraphWindow::buildActions()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    bar->setAccessibleName(QStringLiteral("메뉴 모음"));
    m_listMenu = new QMenu(this);
    m_listMenu->setObjectName(QStringLiteral("PopupMenu1"));
    m_listMenu->setAccessibleName(QStringLiteral("함수 목록 메뉴"));
    QMenu *menus[6] = {};
    for (const auto &[menu, title] : menuTitles) {
        menus[int(menu)] = bar->addMenu(QString::fromUtf8(title));
        // A screen reader names the menu that opens, not only the bar's item.
        menus[int(menu)]->setAccessibleName(QString::fromUtf8(title));
    }
    menus[int(Menu::ListPopup)] = m_listMenu;

    QStringList plotKeys {QString::fromUtf8(plotOwnKeys)};
    for (const GraphActionRow &row : actionTable()) {
        if (row.menu != Menu::None && qstrcmp(row.text, "-") == 0) {
            menus[int(row.menu)]->addSeparator()->setObjectName(QLatin1String(row.name));
            continue;
        }
        if (row.menu == Menu::None && !row.keys)
            continue; // a toolbar button only
        QAction *action = makeAction(row);
        if (row.menu != Menu::None)
            menus[int(row.menu)]->addAction(action);
        else if (row.scope == KeyScope::Window)
            addAction(action); // a key of the whole window, in no menu
        if (row.scope == KeyScope::Plot)
            plotKeys << keyText(row) + u' ' + QString::fromUtf8(row.text);
    }
    m_plotKeys = plotKeys.join(QStringLiteral(", ")) + u'.';
    // The plot's hint lists its keys, one a line.
    graphwiring::setHint(m_plotImage, plotKeys.join(u'\n'));

    auto *drawingGroup = new QActionGroup(this); // precise and standard are radio items
    drawingGroup->addAction(m_preciseAction);
    drawingGroup->addAction(m_standardAction);
    m_standardAction->setChecked(true);
}

// Its hint names the keys of its menu item: "Function List\n파일을 열어 줍니다. (Ctrl+O)".
QToolButton *GraphWindow::makeToolButton(const GraphActionRow &row)
{
    auto *button = new FocusToolButton(this); // flat buttons show no focus of their own
    button->setObjectName(QLatin1String(row.tool));
    button->setFixedSize(27, 26);
    button->setIconSize(QSize(20, 20));
    button->setIcon(graphwiring::graphIcon(row.icon));
    button->setAutoRaise(true);
    if (row.tag != 0)
        button->setProperty("Tag", row.tag);
    button->setAccessibleName(QString::fromUtf8(row.spoken));
    QString hint = QString::fromUtf8(row.hint);
    if (row.keys)
        hint += QStringLiteral(" (%1)").arg(keyText(row));
    graphwiring::setHintAndDescription(button, hint);
    graphwiring::connectGuarded(button, &QToolButton::clicked, this, row.run);
    return button;
}

ColorButton *GraphWindow::makeColorButton(const GraphActionRow &row)
{
    auto *button = new ColorButton(this); // it describes its colour itself
    button->setObjectName(QLatin1String(row.tool));
    button->setAccessibleName(QString::fromUtf8(row.spoken));
    graphwiring::setHint(button, QString::fromUtf8(row.hint));
    this->*row.colorButton = button;
    return button;
}

void GraphWindow::buildToolBar()
{
    auto *bar = new QToolBar(this);
    m_toolBar = bar;
    bar->setObjectName(QStringLiteral("ToolBar2"));
    bar->setAccessibleName(QStringLiteral("도구 모음"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->toggleViewAction()->setVisible(false);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, bar);
    for (const char *tool : toolBarLayout) {
        const GraphActionRow *row = rowOfTool(actionTable(), tool);
        if (!row)
            bar->addSeparator();
        else if (row->colorButton)
            bar->addWidget(makeColorButton(*row));
        else
            bar->addWidget(makeToolButton(*row));
    }
    m_graphColorButton->SetColor(colorLime);
    m_listColorButton->SetColor(colorWhite);
    // Qt's button for the buttons that do not fit.
    if (auto *more = bar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(QStringLiteral("도구 더 보기"));
}
