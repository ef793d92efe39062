// The graph window's controls, their settings and their wiring to the slots.

#include "graph/widgets/graphwindow.h"

#include "graph/plot/plot.h"
#include "graph/widgets/actedit.h"
#include "graph/widgets/colorbutton.h"
#include "graph/widgets/elidedlabel.h"
#include "graph/widgets/functionlistmodel.h"
#include "graph/widgets/functionlistview.h"
#include "graph/widgets/graphwindowwiring.h"
#include "graph/widgets/plotimage.h"
#include "graph/widgets/readoutstrip.h"
#include "ports/widgets/announcements.h"
#include "ports/widgets/application.h"
#include "ports/widgets/fonts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace {

using graphwiring::connectGuarded;
using graphwiring::graphIcon;

// Turns the UTF-8 hint into a QString and hands it to the shared helper, which also records it for
// applyHints to read back.
void setHintAndDescription(QWidget *control, const char *hint)
{
    graphwiring::setHintAndDescription(control, QString::fromUtf8(hint));
}

// The label belongs to the given parent, so the parent's layout or deletion takes care of it; each
// caller passes its own font.
QLabel *makeLabel(const char *text, const QFont &font, QWidget *parent)
{
    auto *label = new QLabel(QString::fromUtf8(text), parent);
    label->setFont(font);
    return label;
}

} // namespace

// The order of steps matters: the plot area and the list must exist before buildActions, the
// toolbar before setUpKeyboard (which reads its actions), and applyHints comes last because it
// only sees the child widgets that exist when it runs.
void GraphWindow::buildWindow()
{
    setWindowTitle(QStringLiteral("Graph View"));
    setWindowIcon(graphIcon("graphwindow"));
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildInputRow());
    layout->addWidget(buildPlotArea(central), 1);
    setCentralWidget(central);
    buildActions(); // some keys belong to the plot and the list
    buildToolBar();

    setUpKeyboard();
    // The resize comes first because the centring uses rect(). With a 465 by 421 window,
    // rect().center() is about (232, 210), and that is taken from the screen's centre. With no
    // screen, the window keeps the position the platform gives it.
    resize(465, 421);
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    applyHints();
}

// The plot image on its lowered panel above the bottom panel, with Splitter3 between them.
QSplitter *GraphWindow::buildPlotArea(QWidget *parent)
{
    // The plot panel takes any added height (stretch 1) and the bottom panel keeps its own
    // (stretch 0). The sizes 1000 and 105 are scaled to the real height, so the plot starts with
    // most of it.
    m_plotSplitter = new QSplitter(Qt::Vertical, parent);
    m_plotSplitter->setObjectName(QStringLiteral("Splitter3"));
    m_plotSplitter->setHandleWidth(3);
    // Neither the plot nor the bottom panel can be dragged down to nothing.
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

    // Growing the image and moving the splitter handle both lead to the same redraw, so the
    // picture follows its new size either way.
    connectGuarded(m_plotImage, &PlotImage::resized, this, &GraphWindow::redrawAfterResize);
    connectGuarded(
        m_plotSplitter, &QSplitter::splitterMoved, this, &GraphWindow::redrawAfterResize);
    connectGuarded(m_plotImage, &PlotImage::doubleClicked, this, &GraphWindow::drawOverPicture);
    return m_plotSplitter;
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
    // Any text the list and the command line take: Qt's default of 32767 characters would cut
    // a longer one without a word.
    m_functionInput->setMaxLength(std::numeric_limits<int>::max());
    m_functionInput->setText(QString::fromUtf8(defaultFunctionText));
    m_functionInput->setAccessibleName(QStringLiteral("함수 입력란 F(x)"));
    setHintAndDescription(m_functionInput, "함수 입력란");
    layout->addWidget(m_functionInput, 1);
    // Releasing Enter in the function field and double-clicking it do the same thing as
    // double-clicking the plot: draw over the current picture.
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

    // The range box on the left keeps its width and the function list on the right takes what is
    // left.
    auto *lower = new QSplitter(Qt::Horizontal, bottom);
    lower->setObjectName(QStringLiteral("Splitter1"));
    lower->setHandleWidth(2);
    lower->setChildrenCollapsible(false);
    lower->addWidget(buildRangeBox());
    lower->addWidget(buildListBox());
    // The black divider is the handle's own ground (a style sheet would restyle all below it).
    QSplitterHandle *divider = lower->handle(1);
    QPalette black = divider->palette();
    black.setColor(QPalette::Window, Qt::black);
    divider->setPalette(black);
    divider->setAutoFillBackground(true);
    lower->setStretchFactor(0, 0);
    lower->setStretchFactor(1, 1);
    // Together with the stretch factors, the range box starts near 196 pixels and keeps that width
    // while the window grows.
    lower->setSizes({196, 1000});
    layout->addWidget(lower, 1);
    return bottom;
}

// Panel3: "X =" and Lx in the left half Panel4, "Y =" and Ly in the right half.
QWidget *GraphWindow::buildReadoutStrip(QWidget *parent)
{
    m_readoutStrip = new ReadoutStrip(parent);
    m_readoutStrip->setObjectName(QStringLiteral("Panel3"));
    // The fixed height keeps the strip at one line of text whatever the plot splitter does.
    m_readoutStrip->setFixedHeight(20);
    auto *strip = new QHBoxLayout(m_readoutStrip);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(0);
    m_readoutLeftHalf = new QFrame(m_readoutStrip);
    m_readoutLeftHalf->setObjectName(QStringLiteral("Panel4"));
    auto *right = new QFrame(m_readoutStrip);
    right->setObjectName(QStringLiteral("Panel5"));
    // However long a read-out, it stays in its half: the strip never widens the window.
    m_xReadout = new ElidedLabel(QStringLiteral("0"), m_readoutLeftHalf);
    m_xReadout->setObjectName(QStringLiteral("Lx"));
    m_yReadout = new ElidedLabel(QStringLiteral("0"), right);
    m_yReadout->setObjectName(QStringLiteral("Ly"));
    for (QLabel *value : {m_xReadout, m_yReadout})
        value->setFont(fonts::courierNew(13));
    // Each pass builds one half the same way: its caption, then the value label with stretch 1, so
    // the value fills whatever width the half has.
    for (auto [half, caption, value] :
        {std::tuple {m_readoutLeftHalf, "X =", m_xReadout}, {right, "Y =", m_yReadout}}) {
        auto *halfLayout = new QHBoxLayout(half);
        halfLayout->setContentsMargins(4, 0, 4, 0);
        halfLayout->addWidget(makeLabel(caption, fonts::courierNew(13), half));
        halfLayout->addWidget(value, 1);
    }
    // Only the right half has a stretch factor; the left half's width comes from its contents and
    // from splitReadoutStrip, which runs each time the strip is resized.
    strip->addWidget(m_readoutLeftHalf);
    strip->addWidget(right, 1);
    // The strip's starting readout matches the "0" both labels were created with.
    m_readoutStrip->setReadout(QString::fromStdString(readoutText("0", "0")));
    connectGuarded(m_readoutStrip, &ReadoutStrip::resized, this, &GraphWindow::splitReadoutStrip);
    return m_readoutStrip;
}

// Every range field clears and draws on Enter and when it loses the focus, not only re2.
ActEdit *GraphWindow::makeRangeField(QWidget *parent, const char *name, const char *text,
    const char *hint, const char *accessibleName)
{
    // Each field is frameless and has a fixed 52 by 18 size, so the four fit the small grid of the
    // range box.
    auto *field = new ActEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setFont(fonts::courierNew(13, true));
    field->setFrame(false);
    field->setText(QString::fromUtf8(text));
    field->setFixedSize(52, 18);
    field->setHoldsNumber(true);
    field->setAccessibleName(QString::fromUtf8(accessibleName));
    setHintAndDescription(field, hint);
    connectGuarded(field, &ActEdit::enterReleased, this, &GraphWindow::clearAndDraw);
    connectGuarded(field, &ActEdit::exited, this, &GraphWindow::clearAndDraw);
    return field;
}

QWidget *GraphWindow::buildRangeBox()
{
    // The group box fills its own background with white from its palette, so the colour stays on
    // this box and is not passed down through a style sheet.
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
    // The fields form a diamond on a 3 by 6 grid: the captions are right-aligned in columns 0, 2
    // and 4, and the fields sit in 1, 3 and 5. For example, y1 is at row 0, columns 2 and 3; x1
    // and x2 are on row 1 at the left and right; y2 is on row 2 below y1.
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
    m_listView = new FunctionListView(this);
    m_listView->setObjectName(QStringLiteral("Box"));
    m_listView->setAccessibleName(QStringLiteral("함수 목록"));
    // The model reads m_list and is owned by the view, so it is deleted together with the view.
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
    // The last column does not stretch, so all three columns keep the widths set here.
    m_listView->header()->setStretchLastSection(false);
    m_listView->header()->resizeSection(0, columnFunctionWidth);
    m_listView->header()->resizeSection(1, columnCaptionWidth);
    m_listView->header()->resizeSection(2, columnColorWidth);
    // The position of the request is in viewport coordinates, so it is mapped from the viewport
    // and not from the view.
    m_listView->setContextMenuPolicy(Qt::CustomContextMenu);
    setHintAndDescription(m_listView,
        "[클릭 하시면]\n선택된 함수의 색깔이 Function List 칼라표에 표시됩니다. \n.\n"
        "[더블 클릭 하시면]\n선택된 함수의 그래프가 그려집니다.\n.\n"
        "[우측 버튼은]\n함수 칼라를 변경 할때 씁니다.");

    // The selection model is only read after setModel, because the view replaces its selection
    // model when it is given a model.
    connectGuarded(m_listView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &GraphWindow::followViewSelection);
    // A check box checked or unchecked is told (Orca 43 hears no state change of a cell).
    connect(m_model, &QAbstractItemModel::dataChanged, this,
        [this](const QModelIndex &first, const QModelIndex &, const QList<int> &roles) {
            // A change that names no roles, or only other roles, is passed over.
            if (!roles.contains(Qt::CheckStateRole))
                return;
            // Only the first index of the changed range is announced.
            announceCheckChange(m_listView, first);
            // Only a full Qt::Checked counts as checked; a partly checked state is read out as not
            // checked.
            const bool checked = first.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            announceNews(
                m_listView, checked ? QStringLiteral("체크됨") : QStringLiteral("체크 안 됨"));
        });
    connectGuarded(m_listView, &QTreeView::clicked, this, &GraphWindow::showEntryColour);
    connectGuarded(m_listView, &QTreeView::doubleClicked, this, &GraphWindow::drawSelectedEntry);
    // m_listMenu is looked up when the request arrives, so it may be created after this connection
    // is made.
    connect(m_listView, &QWidget::customContextMenuRequested, this,
        [this](const QPoint &pos) { m_listMenu->popup(m_listView->viewport()->mapToGlobal(pos)); });
    return m_listView;
}

void GraphWindow::applyHints()
{
    // Every widget that carries a hint gets it as its tooltip when the action is checked and an
    // empty tooltip when it is not; widgets without the property are left as they are.
    const bool on = m_hintsAction->isChecked();
    for (QWidget *control : findChildren<QWidget *>()) {
        const QVariant hint = control->property(graphwiring::HintProperty);
        if (hint.isValid())
            control->setToolTip(on ? hint.toString() : QString());
    }
}

// Tab goes from the function input to the plot (for its keyboard read-out), the range fields in
// reading order (y maximum above, x minimum and maximum beside, y minimum below), the list, and
// the toolbar's controls left to right. The keys of the list and of the plot (the action table's)
// act only while that control has the focus: in the text fields they keep their own meaning.
void GraphWindow::setUpKeyboard()
{
    QList<QWidget *> order {m_functionInput, m_plotImage, m_yMaxField, m_xMinField, m_xMaxField,
        m_yMinField, m_listView};
    for (QAction *action : m_toolBar->actions()) {
        QWidget *control = m_toolBar->widgetForAction(action);
        // Actions with no widget on the toolbar, and widgets that do not accept Tab, are left out
        // of the chain.
        if (control && (control->focusPolicy() & Qt::TabFocus))
            order << control;
    }
    // Each widget is linked to the one before it, so seven fixed widgets plus n toolbar controls
    // give 6 + n links.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // F10 opens the first menu on its first item, as on the desktops around (Alt alone marks the
    // menu bar), so that a screen reader says where the keyboard is.
    auto *menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this, [this] {
        // When F10 is pressed, the menu bar needs at least one action, and the first action must
        // have a menu.
        QAction *first = menuBar()->actions().constFirst();
        menuBar()->setActiveAction(first);
        const QList<QAction *> items = first->menu()->actions();
        // The first item that can be chosen gets the highlight, with separators, hidden items and
        // disabled items skipped. If there is none, the menu opens with nothing highlighted.
        const auto item = std::find_if(items.begin(), items.end(),
            [](const QAction *a) { return !a->isSeparator() && a->isVisible() && a->isEnabled(); });
        if (item != items.end())
            first->menu()->setActiveAction(*item);
    });
}
