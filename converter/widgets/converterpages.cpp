/*
 * Builds the converter's tab control with one sub-page per unit table, each described by one row
 * of a fixed definition array. For each definition, buildPage adds the tab, then the title and
 * Clear button, then one unit button and edit per unit from the top, placing units by unitAtRow so
 * that row order and unit index can differ. It then wraps the edits, in unit index order, as
 * LineEditRow and hands them with the ports to a ConverterSheet. Each page's PageState sits behind
 * a unique_ptr, so the state the handlers capture by reference keeps its address. The handlers use
 * state.sheet only when a signal fires, after construction.
 */
#include "converter/widgets/converterpages.h"

#include "converter/convertersheet.h"
#include "converter/unittables.h"
#include "converter/widgets/lineeditrow.h"
#include "converter/widgets/unitedit.h"
#include "ports/widgets/accessibilityfixes.h"
#include "ports/widgets/application.h"
#include "ports/widgets/fonts.h"
#include "ports/widgets/qttext.h"

#include <QLabel>
#include <QTabBar>
#include <QToolButton>

#include <iterator>
#include <tuple>

namespace {

// Flat tabs of a fixed width.
class FixedWidthTabBar : public QTabBar
{
public:
    // Every tab gets this one width (55 here) rather than one sized to its caption.
    explicit FixedWidthTabBar(int width, QWidget *parent = nullptr)
        : QTabBar(parent)
        , m_width(width)
    {
        // No base line is drawn under the tabs, which gives the flat look.
        setDrawBase(false);
    }

protected:
    QSize tabSizeHint(int index) const override
    {
        return QSize(m_width, QTabBar::tabSizeHint(index).height());
    }
    // Making the minimum equal to the hint stops QTabBar from shrinking a tab below the fixed
    // width.
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

private:
    int m_width;
};

constexpr int tabWidth = 55;
// Rows are 18 px tall and packed edge to edge. Row r's top is firstRowY + r * 18; for example, row
// 9 of the length page is at 23 + 162 = 185.
constexpr int rowHeight = 18;
constexpr int buttonLeft = 8;
constexpr int buttonWidth = 67;
constexpr int editLeft = 90;
constexpr int editWidth = 150;

// What a screen reader calls a unit: its caption without the blanks that align it.
QString unitName(const Unit &unit)
{
    // The trim drops the aligning blanks, so the caption " cm³" is read as "cm³".
    return qtText(unit.caption).trimmed();
}

void setTag(QObject *control, int tag)
{
    // This is a dynamic property named "Tag", which the tests read back with property("Tag").
    control->setProperty("Tag", tag);
}

UnitEdit *makeEdit(QWidget *page, const QString &name, int tag)
{
    auto *edit = new UnitEdit(page);
    edit->setObjectName(name);
    setTag(edit, tag);
    edit->setFont(fonts::msSansSerif(11));
    QPalette palette = edit->palette();
    // Black base with yellow text, the same yellow that LineEditRow::setColour sets for any colour
    // but Lime, so a new edit looks like one reset to yellow.
    palette.setColor(QPalette::Base, Qt::black);
    palette.setColor(QPalette::Text, QColor(255, 255, 0));
    edit->setPalette(palette);
    return edit;
}

} // namespace

// A sub-page: its names and look. Its rows, and their order from the top, come from its unit
// table (unitAtRow).
struct ConverterPages::PageDef
{
    Page page;
    const char *objectName;
    const char *caption;
    const char *title;
    // The table is fetched through this function each time it is needed, in buildPage and in every
    // buildRow.
    const UnitTable &(*table)();
    const char *prefix; // control names: btn<prefix>i, edt<prefix>i
    const char *clearName;
    bool flatClear;
    // The y of the top row: 23 on the length and volume pages, 25 on area and weight.
    int firstRowY;
};

// A sub-page once built: its edit table and its logic over the edits. The controls' handlers
// reach the logic through it, which is made once every row stands.
struct ConverterPages::PageState
{
    // Indexed by unit, not by row: element t is unit t's edit wherever its row stands.
    std::vector<QLineEdit *> edits; // in unit index order
    // These own the adapters whose raw pointers the sheet receives. Being declared before sheet,
    // they are destroyed after it.
    std::vector<std::unique_ptr<LineEditRow>> rows;
    std::unique_ptr<ConverterSheet> sheet;
};

ConverterPages::ConverterPages(const DesktopPorts &ports, QWidget *parent)
    : QTabWidget(parent)
    , m_ports(ports, this)
{
    installAccessibilityFixes(); // the edits are spoken whole, also on their first visit
    setObjectName(QStringLiteral("PageControl2"));
    setTabBar(new FixedWidthTabBar(tabWidth, this));
    tabBar()->setAccessibleName(QStringLiteral("단위 종류"));
    constexpr PageDef defs[] = {
        {LengthPage, "TabSheet10", "길이", "Length Unit Convert", lengthTable, "Len",
            "SpeedButton3", true, 23},
        {VolumePage, "TabSheet11", "부피", "Volume Unit Convert", volumeTable, "Vol",
            "SpeedButton2", true, 23},
        {AreaPage, "TabSheet12", "면적", "Area Unit Convert", areaTable, "Wid", "SpeedButton1",
            false, 25},
        {WeightPage, "TabSheet9", "무게", "Weight Unit Convert", weightTable, "Wei", "SpeedButton4",
            false, 25},
    };
    // Keeps the definition list and m_pages, both four long, from drifting apart.
    static_assert(std::size(defs) == std::tuple_size_v<decltype(m_pages)>,
        "one definition for every sub-page");
    for (const PageDef &def : defs)
        buildPage(def);
    // The length page is the one shown at start.
    setCurrentIndex(LengthPage);
}

ConverterPages::~ConverterPages() = default;

QString ConverterPages::pageHint()
{
    return QStringLiteral("[검은 입력 박스를 클릭 하시면]\n"
                          "클립보드로 값이 복사됩니다.\n"
                          ".\n"
                          "[더블 클릭 하시면]\n"
                          "앞페이지에서 복사된 값이 붙혀넣기  됩니다.");
}

void ConverterPages::buildPage(const PageDef &def)
{
    auto *page = new QWidget(this);
    page->setObjectName(QString::fromLatin1(def.objectName));
    page->setToolTip(pageHint());
    addTab(page, QString::fromUtf8(def.caption));
    m_pages[def.page] = std::make_unique<PageState>();
    PageState &state = *m_pages[def.page];
    buildHeader(page, def, state);

    const UnitTable &table = def.table();
    // The vector is sized first so the loop can fill it by unit index in row order, not in index
    // order.
    state.edits.resize(table.units.size());
    for (std::size_t row = 0; row < table.units.size(); ++row) {
        // This maps the visual row to the unit index; for example, on the volume page row 0 holds
        // unit 3 and row 7 holds unit 0.
        const std::size_t t = unitAtRow(table, row);
        state.edits[t] = buildRow(page, def, state, static_cast<int>(row), static_cast<int>(t));
    }

    // The edits are wrapped in unit index order, so the sheet's row i is unit i, the same index
    // every handler passes.
    std::vector<ConverterEdit *> rows;
    for (QLineEdit *edit : state.edits) {
        state.rows.push_back(std::make_unique<LineEditRow>(edit));
        rows.push_back(state.rows.back().get());
    }
    // The sheet is made last, once every edit of the page exists.
    state.sheet = std::make_unique<ConverterSheet>(table, std::move(rows), m_ports.clipboard(),
        m_ports.messages(), m_ports.decimalSeparator());
}

// The title at the top left and the Clear button, with its own hint, at the top right.
void ConverterPages::buildHeader(QWidget *page, const PageDef &def, PageState &state)
{
    auto *title = new QLabel(QString::fromLatin1(def.title), page);
    title->setFont(fonts::courierNew(13));
    title->setGeometry(8, 4, 170, 16);

    auto *clear = new QToolButton(page);
    clear->setObjectName(QString::fromLatin1(def.clearName));
    clear->setText(QStringLiteral("Clear"));
    clear->setToolTip(QStringLiteral("Clear"));
    clear->setAccessibleName(QString::fromUtf8(def.caption) + QStringLiteral(" 모두 지우기"));
    clear->setFont(fonts::courierNew(11));
    clear->setAutoRaise(def.flatClear);
    clear->setFocusPolicy(Qt::NoFocus);
    clear->setGeometry(192, 2, 56, 19);
    // State is captured by reference; it stays valid because m_pages holds each PageState on the
    // heap for the widget's life. guarded is the route by which the sheet's errors reach the
    // application's error handler.
    connect(clear, &QToolButton::clicked, this,
        [&state] { guarded([&] { state.sheet->clearPage(); }); });
}

// The unit button and the edit of unit t, in the given row from the top; returns the edit.
QLineEdit *ConverterPages::buildRow(
    QWidget *page, const PageDef &def, PageState &state, int row, int t)
{
    // For example, row 7 on the volume page gives top = 23 + 7 * 18 = 149.
    const int top = def.firstRowY + row * rowHeight;
    const QString number = QString::number(t);

    const Unit &unit = def.table().units[static_cast<std::size_t>(t)];

    auto *button = new QToolButton(page);
    // Names and tags follow the unit index, not the row, so btnVol3 is the top button of the
    // volume page.
    button->setObjectName(QStringLiteral("btn") + QString::fromLatin1(def.prefix) + number);
    setTag(button, t);
    button->setText(qtText(unit.caption));
    button->setAccessibleName(unitName(unit) + QStringLiteral(" 단위"));
    button->setFont(fonts::msSansSerif(11));
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(buttonLeft, top, buttonWidth, rowHeight);
    connect(button, &QToolButton::clicked, this,
        [&state, t] { guarded([&] { state.sheet->showOneUnit(t); }); });

    UnitEdit *edit
        = makeEdit(page, QStringLiteral("edt") + QString::fromLatin1(def.prefix) + number, t);
    edit->setGeometry(editLeft, top, editWidth, rowHeight);
    edit->setAccessibleName(unitName(unit) + QStringLiteral(" 값"));
    // Every key the edit turns into a character, Enter as '\r', goes to the sheet with the row's
    // unit. The tests show Enter converts from the typed text.
    connect(edit, &UnitEdit::characterTyped, this,
        [&state, t](char key) { guarded([&] { state.sheet->convertOnEnter(t, key); }); });
    connect(
        edit, &UnitEdit::clicked, this, [&state, t] { guarded([&] { state.sheet->copyRow(t); }); });
    connect(edit, &UnitEdit::doubleClicked, this,
        [&state, t] { guarded([&] { state.sheet->pasteIntoRow(t); }); });
    return edit;
}

const std::vector<QLineEdit *> &ConverterPages::editTable(Page page) const
{
    // page must be one of the four Page values; the index is not range-checked.
    return m_pages[page]->edits;
}
