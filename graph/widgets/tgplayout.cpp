// The graph window's controls, their settings and their wiring to the handlers.

#include "graph/widgets/tgp.h"

#include "graph/plot.h"
#include "graph/widgets/actedit.h"
#include "graph/widgets/colorbutton.h"
#include "graph/widgets/functionlistmodel.h"
#include "graph/widgets/plotimage.h"
#include "graph/widgets/resizepanel.h"

#include <QActionGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Name of the dynamic property under which setHint stores each control's hint text; applyHints
// reads the same name back, so the two must stay in agreement.
const char HintProperty[] = "graphHint";

// The family list is tried in order, and the TypeWriter style hint lets Qt fall back to any
// fixed-pitch font when none of the named families is installed. The size is in pixels, so it does
// not follow the system's point-size scaling.
QFont fixedFont(int pixelSize, bool bold = false)
{
    QFont font;
    font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Courier"),
        QStringLiteral("Nimbus Mono PS"), QStringLiteral("monospace")});
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// Same fallback scheme for the Korean captions: the Korean family name first, then its Latin name,
// another Korean family, and the generic sans-serif last.
QFont gulimFont(int pixelSize)
{
    QFont font;
    font.setFamilies({QStringLiteral("굴림"), QStringLiteral("Gulim"),
        QStringLiteral("NanumGothic"), QStringLiteral("sans-serif")});
    font.setPixelSize(pixelSize);
    return font;
}

// Icons come from the Qt resource tree, e.g. graphIcon("draw") loads ":/graph/icons/draw.svg".
QIcon graphIcon(const char *name)
{
    return QIcon(QStringLiteral(":/graph/icons/%1.svg").arg(QLatin1String(name)));
}

// A hint is kept on its control and shown as its tool tip only while hints are on.
void setHint(QObject *control, const char *hint)
{
    // No tool tip is set here; the text only reaches the control's tool tip when applyHints runs
    // with N18 checked.
    control->setProperty(HintProperty, QString::fromUtf8(hint));
}

QLabel *makeLabel(const char *text, const QFont &font, QWidget *parent)
{
    auto *label = new QLabel(QString::fromUtf8(text), parent);
    label->setFont(font);
    return label;
}

// Separators get object names (N4, N9, N11, N15, N17) like the real items, so every menu entry can
// be found by name.
QAction *makeSeparator(QMenu *menu, const char *name)
{
    QAction *separator = menu->addSeparator();
    separator->setObjectName(QLatin1String(name));
    return separator;
}

} // namespace

// Menus and toolbar are built before anything else, since buildMenus creates N18 and applyHints at
// the end reads it. Below the toolbar the central widget stacks the input row over Splitter3,
// which holds the plot panel above the bottom panel.
void TGp::buildWindow()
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

    Splitter3 = new QSplitter(Qt::Vertical, central);
    Splitter3->setObjectName(QStringLiteral("Splitter3"));
    Splitter3->setHandleWidth(3);
    // With collapsing off, neither the plot nor the bottom panel can be dragged down to zero
    // height.
    Splitter3->setChildrenCollapsible(false);
    auto *plotPanel = new QFrame(Splitter3);
    plotPanel->setObjectName(QStringLiteral("Panel2"));
    plotPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto *plotLayout = new QVBoxLayout(plotPanel);
    plotLayout->setContentsMargins(0, 0, 0, 0);
    Im = new PlotImage(plotPanel);
    Im->setObjectName(QStringLiteral("Im"));
    plotLayout->addWidget(Im);
    Splitter3->addWidget(plotPanel);
    Splitter3->addWidget(buildBottomPanel());
    // Stretch 1 against 0 sends all extra height from a window resize to the plot, while the
    // bottom panel keeps its height.
    Splitter3->setStretchFactor(0, 1);
    Splitter3->setStretchFactor(1, 0);
    Splitter3->setSizes({1000, 105});
    layout->addWidget(Splitter3, 1);
    setCentralWidget(central);

    // A resize of the plot image and a move of the splitter go to the same handler, so the plot is
    // redrawn for its new size either way.
    connect(Im, &PlotImage::resized, this, &TGp::FormResize);
    connect(Splitter3, &QSplitter::splitterMoved, this, &TGp::FormResize);
    connect(Im, &PlotImage::mouseMoved, this, &TGp::ImMouseMove);
    connect(Im, &PlotImage::doubleClicked, this, &TGp::ToolButton12Click);

    // Centring subtracts the window's own centre from the screen's: in a 1920x1040 available area
    // the centre is (959, 519), the 465x421 window's centre is (232, 210), so the window goes to
    // (727, 309). The screen can be null, hence the check.
    resize(465, 421);
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    // Runs last, once every hinted control exists. N18 has just been made checkable and is not
    // checked, so the window starts with no hint tool tips.
    applyHints();
}

void TGp::buildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // An item whose handler is null is a separator; its text is then not used.
    struct Item
    {
        const char *name;
        const char *text;
        void (TGp::*handler)();
    };
    auto addItems = [this](QMenu *menu, std::initializer_list<Item> items) {
        for (const Item &item : items) {
            if (!item.handler) {
                makeSeparator(menu, item.name);
                continue;
            }
            // The object name set here is what findChild below and other name lookups rely on.
            QAction *action = menu->addAction(QString::fromUtf8(item.text));
            action->setObjectName(QLatin1String(item.name));
            connect(action, &QAction::triggered, this, item.handler);
        }
    };
    addItems(bar->addMenu(QStringLiteral("파일")),
        {{"N1", "열기", &TGp::ToolButton1Click}, {"N2", "저장", &TGp::ToolButton2Click},
            {"N4", "-", nullptr}, {"N5", "닫기", &TGp::N5Click}});
    addItems(bar->addMenu(QStringLiteral("함수")),
        {{"N10", "함수 보내기", &TGp::ToolButton6Click}, {"N9", "-", nullptr},
            {"N6", "함수 추가", &TGp::ToolButton3Click},
            {"N7", "함수 삭제", &TGp::ToolButton4Click}, {"N8", "전체 삭제", &TGp::N8Click},
            {"N11", "-", nullptr}, {"N12", "선택된 함수 그리기", &TGp::BoxDblClick}});

    QMenu *options = bar->addMenu(QStringLiteral("옵션"));
    addItems(options,
        {{"N13", "정밀하게 그리기", &TGp::N13Click}, {"N14", "표준으로 그리기", &TGp::N14Click},
            {"N15", "-", nullptr}, {"N16", "그리는 과정 보기", &TGp::N16Click},
            {"N17", "-", nullptr}, {"N18", "도움 힌트 보기", &TGp::N18Click}});
    // addItems does not hand back the actions it made, so they are found again by object name;
    // QMenu::addAction parents each new action to the menu, which findChild searches.
    N13 = options->findChild<QAction *>(QStringLiteral("N13"));
    N14 = options->findChild<QAction *>(QStringLiteral("N14"));
    N16 = options->findChild<QAction *>(QStringLiteral("N16"));
    N18 = options->findChild<QAction *>(QStringLiteral("N18"));
    // A QActionGroup is exclusive by default, so precise and standard drawing behave as radio
    // choices; N14 starts checked, making standard drawing the initial mode.
    auto *group = new QActionGroup(this);
    for (QAction *radio : {N13, N14}) {
        radio->setCheckable(true);
        group->addAction(radio);
    }
    N14->setChecked(true);
    N16->setCheckable(true);
    N18->setCheckable(true);

    // PopupMenu1 is the list's right-click menu; buildListBox opens it at the clicked point.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    addItems(
        PopupMenu1, {{"N19", "칼라 조정", &TGp::N19Click}, {"N20", "주석 입력", &TGp::N20Click}});
}

// Every tool button is a fixed 27x26 with a 20x20 icon, flat until hovered (autoRaise), and
// carries a hint for applyHints.
QToolButton *TGp::makeToolButton(const char *name, const char *icon, const char *hint)
{
    auto *button = new QToolButton(this);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(27, 26);
    button->setIconSize(QSize(20, 20));
    button->setIcon(graphIcon(icon));
    button->setAutoRaise(true);
    setHint(button, hint);
    return button;
}

void TGp::buildToolBar()
{
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar2"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->toggleViewAction()->setVisible(false);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, bar);

    // cl and cb are made here but inserted between the buttons below. cl starts lime as the graph
    // colour, cb white as the list colour display.
    cl = new ColorButton(this);
    cl->setObjectName(QStringLiteral("cl"));
    cl->SetColor(colorLime);
    setHint(cl, "그래프 색깔");
    cb = new ColorButton(this);
    cb->setObjectName(QStringLiteral("cb"));
    cb->SetColor(colorWhite);
    setHint(cb, "Function List 칼라표");

    // add makes the button, wires its click to the handler and appends it, so the order of the
    // calls below is the toolbar's left-to-right order.
    auto add = [this, bar](
                   const char *name, const char *icon, const char *hint, void (TGp::*handler)()) {
        QToolButton *button = makeToolButton(name, icon, hint);
        connect(button, &QToolButton::clicked, this, handler);
        bar->addWidget(button);
        return button;
    };
    add("ToolButton12", "draw", "그래프를 그려 줍니다.", &TGp::ToolButton12Click);
    bar->addWidget(cl);
    add("ToolButton7", "clear", "화면에서 그래프를 지웁니다.", &TGp::ToolButton7Click)
        ->setProperty("Tag", 1);
    bar->addSeparator();
    add("ToolButton5", "drawlist", "Function List 에서 나열된\n함수들을 그려 줍니다.",
        &TGp::ToolButton5Click);
    bar->addSeparator();
    add("ToolButton3", "add", "함수 입력란에 입력된\n함수를 Function List 에\n복사해 줍니다.",
        &TGp::ToolButton3Click);
    add("ToolButton4", "delete", "Function List에서\n선택한 함수를 지워 줍니다.",
        &TGp::ToolButton4Click);
    bar->addSeparator();
    add("ToolButton6", "send", "Function List 에서 선택한 함수를\n함수 입력란에 복사해 줍니다.",
        &TGp::ToolButton6Click);
    bar->addSeparator();
    bar->addWidget(cb);
    bar->addSeparator();
    add("ToolButton1", "open", "Function List\n파일을 열어 줍니다.", &TGp::ToolButton1Click);
    add("ToolButton2", "save", "Function List 함수들을\n파일로 저장 합니다.",
        &TGp::ToolButton2Click);
    bar->addSeparator();
    add("ToolButton14", "deleteall", "Function List 의 함수들을 지웁니다.",
        &TGp::ToolButton14Click);
}

// The input row is a label and Fed, with Fed stretching to fill the width. Fed starts with
// defaultFunctionText, and both an Enter release and a double-click in it lead to handlers.
QWidget *TGp::buildInputRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(4);
    layout->addWidget(makeLabel("F(x) =", fixedFont(13), row));
    Fed = new ActEdit(row);
    Fed->setObjectName(QStringLiteral("Fed"));
    Fed->setFont(fixedFont(13));
    Fed->setText(QString::fromUtf8(defaultFunctionText));
    setHint(Fed, "함수 입력란");
    layout->addWidget(Fed, 1);
    connect(Fed, &ActEdit::enterReleased, this, &TGp::FedKeyUp);
    connect(Fed, &ActEdit::doubleClicked, this, &TGp::ToolButton12Click);
    return row;
}

QWidget *TGp::buildBottomPanel()
{
    auto *bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("Panel1"));
    auto *layout = new QVBoxLayout(bottom);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Panel3 is a ResizePanel because its resized signal drives Panel3Resize. Panel4 gets no
    // stretch and Panel5 stretch 1, so Panel4 keeps whatever width that handler gives it and
    // Panel5 takes the rest.
    Panel3 = new ResizePanel(bottom);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFixedHeight(20);
    auto *strip = new QHBoxLayout(Panel3);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(0);
    Panel4 = new QFrame(Panel3);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    auto *right = new QFrame(Panel3);
    right->setObjectName(QStringLiteral("Panel5"));
    Lx = makeLabel("0", fixedFont(13), Panel4);
    Lx->setObjectName(QStringLiteral("Lx"));
    Ly = makeLabel("0", fixedFont(13), right);
    Ly->setObjectName(QStringLiteral("Ly"));
    // Both halves of the readout strip are built the same way: the caption label, then the value
    // label stretching, giving "X =" with Lx in Panel4 and "Y =" with Ly in Panel5.
    for (auto [half, caption, value] : {std::tuple {Panel4, "X =", Lx}, {right, "Y =", Ly}}) {
        auto *halfLayout = new QHBoxLayout(half);
        halfLayout->setContentsMargins(4, 0, 4, 0);
        halfLayout->addWidget(makeLabel(caption, fixedFont(13), half));
        halfLayout->addWidget(value, 1);
    }
    strip->addWidget(Panel4);
    strip->addWidget(right, 1);
    connect(Panel3, &ResizePanel::resized, this, &TGp::Panel3Resize);
    layout->addWidget(Panel3);

    // The range box keeps its width (stretch 0) and the list takes any extra. The stylesheet
    // paints the 2-pixel handle black so it reads as a dividing line.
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

// All four range fields share the same Enter-release and exit handlers, so committing any one of
// them runs the same code. Each field is bold, frameless and fixed at 52x18.
ActEdit *TGp::makeRangeField(QWidget *parent, const char *name, const char *text, const char *hint)
{
    auto *field = new ActEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setFont(fixedFont(13, true));
    field->setFrame(false);
    field->setText(QString::fromUtf8(text));
    field->setFixedSize(52, 18);
    setHint(field, hint);
    connect(field, &ActEdit::enterReleased, this, &TGp::re2KeyUp);
    connect(field, &ActEdit::exited, this, &TGp::re2Exit);
    return field;
}

QWidget *TGp::buildRangeBox()
{
    auto *box = new QGroupBox(QStringLiteral("직각 좌표계"), this);
    box->setObjectName(QStringLiteral("GroupBox1"));
    box->setFont(gulimFont(12));
    // Without autoFillBackground the white Window colour set in the palette would not be painted
    // behind the group box.
    box->setAutoFillBackground(true);
    QPalette white = box->palette();
    white.setColor(QPalette::Window, Qt::white);
    box->setPalette(white);
    box->setMinimumWidth(120);

    re1 = makeRangeField(box, "re1", defaultXMinText, "좌표 X축 최소값");
    re2 = makeRangeField(box, "re2", defaultYMaxText, "좌표 Y축 최대값");
    re3 = makeRangeField(box, "re3", defaultXMaxText, "좌표 X축 최대값");
    re4 = makeRangeField(box, "re4", defaultYMinText, "좌표 Y축 최소값");
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(2, 0, 2, 0);
    grid->setSpacing(0);
    const QFont labelFont = fixedFont(12);
    // The grid places the fields like a compass around an empty centre: y max at the top, x min to
    // the left, x max to the right and y min at the bottom.
    grid->addWidget(makeLabel("y1=", labelFont, box), 0, 2, Qt::AlignRight);
    grid->addWidget(re2, 0, 3);
    grid->addWidget(makeLabel("x1=", labelFont, box), 1, 0, Qt::AlignRight);
    grid->addWidget(re1, 1, 1);
    grid->addWidget(makeLabel("x2=", labelFont, box), 1, 4, Qt::AlignRight);
    grid->addWidget(re3, 1, 5);
    grid->addWidget(makeLabel("y2=", labelFont, box), 2, 2, Qt::AlignRight);
    grid->addWidget(re4, 2, 3);
    return box;
}

QWidget *TGp::buildListBox()
{
    Box = new QTreeView(this);
    Box->setObjectName(QStringLiteral("Box"));
    // The model is parented to Box, so it is destroyed together with the view.
    m_model = new FunctionListModel(m_list, Box);
    m_model->setRowIcon(graphIcon("function"));
    Box->setModel(m_model);
    Box->setRootIsDecorated(false);
    Box->setUniformRowHeights(true);
    Box->setAllColumnsShowFocus(true);
    Box->setSelectionBehavior(QAbstractItemView::SelectRows);
    Box->setSelectionMode(QAbstractItemView::SingleSelection);
    // In-place editing is off; the caption is changed through the N20 popup command instead.
    Box->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Box->setIconSize(QSize(16, 16));
    Box->setFont(gulimFont(13));
    Box->setCursor(Qt::PointingHandCursor);
    // Without a stretching last section, the three column widths stay at the constants set below.
    Box->header()->setStretchLastSection(false);
    Box->header()->resizeSection(0, columnFunctionWidth);
    Box->header()->resizeSection(1, columnCaptionWidth);
    Box->header()->resizeSection(2, columnColorWidth);
    Box->setContextMenuPolicy(Qt::CustomContextMenu);
    setHint(Box,
        "[클릭 하시면]\n선택된 함수의 색깔이 Function List 칼라표에 표시됩니다. \n.\n"
        "[더블 클릭 하시면]\n선택된 함수의 그래프가 그려집니다.\n.\n"
        "[우측 버튼은]\n함수 칼라를 변경 할때 씁니다.");

    // QTreeView creates its selection model in setModel, so this connection has to come after
    // setModel above.
    connect(Box->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &TGp::BoxSelectionChanged);
    connect(Box, &QTreeView::clicked, this, &TGp::BoxClick);
    connect(Box, &QTreeView::doubleClicked, this, &TGp::BoxDblClick);
    // The requested position is in viewport coordinates, so it is mapped through the viewport, not
    // Box itself, before the popup opens at that global point.
    connect(Box, &QWidget::customContextMenuRequested, this,
        [this](const QPoint &pos) { PopupMenu1->popup(Box->viewport()->mapToGlobal(pos)); });
    return Box;
}

// Every descendant widget carrying a hint gets it as its tool tip while N18 is checked, and an
// empty tool tip otherwise. Widgets without the property keep their tool tips untouched.
void TGp::applyHints()
{
    const bool on = N18->isChecked();
    for (QWidget *control : findChildren<QWidget *>()) {
        const QVariant hint = control->property(HintProperty);
        if (hint.isValid())
            control->setToolTip(on ? hint.toString() : QString());
    }
}
