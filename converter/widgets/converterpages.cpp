#include "converter/widgets/converterpages.h"

#include "converter/convertersheet.h"
#include "converter/unittables.h"
#include "converter/widgets/lineeditrow.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabBar>
#include <QToolButton>

#include <algorithm>
#include <numeric>

namespace {

using ObjectHandler = void (ConverterPages::*)(QObject *);
using KeyHandler = void (ConverterPages::*)(QObject *, char &);

// Flat tabs of a fixed width.
class FixedWidthTabBar : public QTabBar
{
public:
    explicit FixedWidthTabBar(int width, QWidget *parent = nullptr)
        : QTabBar(parent)
        , m_width(width)
    {
        setDrawBase(false);
    }

protected:
    QSize tabSizeHint(int index) const override
    {
        return QSize(m_width, QTabBar::tabSizeHint(index).height());
    }
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

private:
    int m_width;
};

constexpr int tabWidth = 55;
constexpr int rowHeight = 18;
constexpr int buttonLeft = 8;
constexpr int buttonWidth = 67;
constexpr int editLeft = 90;
constexpr int editWidth = 150;

QFont pixelFont(const char *family, int pixels)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    return font;
}

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

int tagOf(const QObject *control)
{
    return control->property("Tag").toInt();
}

void setTag(QObject *control, int tag)
{
    control->setProperty("Tag", tag);
}

QLineEdit *makeEdit(QWidget *page, const QString &name, int tag)
{
    auto *edit = new QLineEdit(page);
    edit->setObjectName(name);
    setTag(edit, tag);
    edit->setFont(pixelFont("MS Sans Serif", 11));
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, Qt::black);
    palette.setColor(QPalette::Text, QColor(255, 255, 0));
    edit->setPalette(palette);
    return edit;
}

} // namespace

struct ConverterPages::PageDef
{
    Page page;
    const char *objectName;
    const char *caption;
    const char *title;
    const UnitTable &table;
    const char *prefix; // control names: btn<prefix>i, edt<prefix>i
    const char *clearName;
    bool flatClear;
    int firstRowY;
    std::vector<int> rowOrder; // unit indexes from the top; empty for index order
    ObjectHandler buttonClick;
    KeyHandler keyPress;
    ObjectHandler editClick;
    ObjectHandler editDblClick;
    ObjectHandler clearClick;
};

struct ConverterPages::PageState
{
    const UnitTable *table = nullptr;
    const char *prefix = nullptr;
    KeyHandler keyPress = nullptr;
    ObjectHandler editClick = nullptr;
    ObjectHandler editDblClick = nullptr;
    std::vector<QLineEdit *> *edits = nullptr;
    std::vector<std::unique_ptr<LineEditRow>> rows;
    std::unique_ptr<ConverterSheet> sheet;
    // The release that ends a double-click is no click of its own.
    bool releaseEndsDoubleClick = false;
};

ConverterPages::ConverterPages(QWidget *parent, const ConverterServices &services)
    : QTabWidget(parent)
    , m_clipboard(services.clipboard)
    , m_confirm(services.confirm)
    , m_decimalSeparator(services.decimalSeparator)
{
    setObjectName(QStringLiteral("PageControl2"));
    setTabBar(new FixedWidthTabBar(tabWidth, this));
    if (!m_clipboard) {
        m_ownClipboard = std::make_unique<SystemClipboardPort>();
        m_clipboard = m_ownClipboard.get();
    }
    if (!m_confirm) {
        m_ownConfirm = std::make_unique<MessageBoxConfirm>(this);
        m_confirm = m_ownConfirm.get();
    }
    const PageDef defs[] = {
        {LengthPage, "TabSheet10", "길이", "Length Unit Convert", lengthTable(), "Len",
            "SpeedButton3", true, 23, {}, &ConverterPages::btnLenClick, &ConverterPages::edtLenKP,
            &ConverterPages::edtLenClick, &ConverterPages::edtLenDblClick,
            &ConverterPages::IE3DButton1Click},
        {VolumePage, "TabSheet11", "부피", "Volume Unit Convert", volumeTable(), "Vol",
            "SpeedButton2", true, 23, {3, 4, 5, 6, 7, 8, 9, 0, 1, 2}, &ConverterPages::btnVolClick,
            &ConverterPages::edtVolKP, &ConverterPages::edtVolClick,
            &ConverterPages::edtVolDblClick, &ConverterPages::IE3DButton2Click},
        {AreaPage, "TabSheet12", "면적", "Area Unit Convert", areaTable(), "Wid", "SpeedButton1",
            false, 25, {}, &ConverterPages::btnWidClick, &ConverterPages::edtWidKP,
            &ConverterPages::edtWidClick, &ConverterPages::edtWidDblClick,
            &ConverterPages::IE3DButton3Click},
        {WeightPage, "TabSheet9", "무게", "Weight Unit Convert", weightTable(), "Wei",
            "SpeedButton4", false, 25, {}, &ConverterPages::btnWeiClick, &ConverterPages::edtWeiKP,
            &ConverterPages::edtWeiClick, &ConverterPages::edtWeiDblClick,
            &ConverterPages::IE3DButton4Click},
    };
    for (const PageDef &def : defs)
        buildPage(def);
    fillEditTables();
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
    buildHeader(page, def);

    std::vector<int> order = def.rowOrder;
    if (order.empty()) {
        order.resize(def.table.units.size());
        std::iota(order.begin(), order.end(), 0);
    }
    for (std::size_t row = 0; row < order.size(); ++row)
        buildRow(page, def, static_cast<int>(row), order[row]);

    auto state = std::make_unique<PageState>();
    state->table = &def.table;
    state->prefix = def.prefix;
    state->keyPress = def.keyPress;
    state->editClick = def.editClick;
    state->editDblClick = def.editDblClick;
    m_pages[def.page] = std::move(state);
}

// The title at the top left and the Clear button, with its own hint, at the top right.
void ConverterPages::buildHeader(QWidget *page, const PageDef &def)
{
    auto *title = new QLabel(QString::fromLatin1(def.title), page);
    title->setFont(pixelFont("Courier New", 13));
    title->setGeometry(8, 4, 170, 16);

    auto *clear = new QToolButton(page);
    clear->setObjectName(QString::fromLatin1(def.clearName));
    clear->setText(QStringLiteral("Clear"));
    clear->setToolTip(QStringLiteral("Clear"));
    clear->setFont(pixelFont("Courier New", 11));
    clear->setAutoRaise(def.flatClear);
    clear->setFocusPolicy(Qt::NoFocus);
    clear->setGeometry(192, 2, 56, 19);
    connect(clear, &QToolButton::clicked, this,
        [this, clear, handler = def.clearClick] { (this->*handler)(clear); });
}

// Unit button and edit of unit index, in the given row from the top.
void ConverterPages::buildRow(QWidget *page, const PageDef &def, int row, int index)
{
    const int top = def.firstRowY + row * rowHeight;
    const QString number = QString::number(index);

    auto *button = new QToolButton(page);
    button->setObjectName(QStringLiteral("btn") + QString::fromLatin1(def.prefix) + number);
    setTag(button, index);
    button->setText(fromUtf8(def.table.units[static_cast<std::size_t>(index)].caption));
    button->setFont(pixelFont("MS Sans Serif", 11));
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(buttonLeft, top, buttonWidth, rowHeight);
    connect(button, &QToolButton::clicked, this,
        [this, button, handler = def.buttonClick] { (this->*handler)(button); });

    QLineEdit *edit
        = makeEdit(page, QStringLiteral("edt") + QString::fromLatin1(def.prefix) + number, index);
    edit->setGeometry(editLeft, top, editWidth, rowHeight);
    edit->installEventFilter(this);
}

// Looks the edits up by name, in index order, once the pages stand, and puts the page logic
// on top of them.
void ConverterPages::fillEditTables()
{
    std::vector<QLineEdit *> *tables[] = {&LenEdits, &VolEdits, &WidEdits, &WeiEdits};
    for (std::size_t p = 0; p < m_pages.size(); ++p) {
        PageState &state = *m_pages[p];
        std::vector<QLineEdit *> &edits = *tables[p];
        std::vector<ConverterEdit *> rows;
        for (std::size_t i = 0; i < state.table->units.size(); ++i) {
            const QString name
                = QStringLiteral("edt") + QString::fromLatin1(state.prefix) + QString::number(i);
            QLineEdit *edit = findChild<QLineEdit *>(name);
            edits.push_back(edit);
            state.rows.push_back(std::make_unique<LineEditRow>(edit));
            rows.push_back(state.rows.back().get());
        }
        state.edits = &edits;
        state.sheet = std::make_unique<ConverterSheet>(
            *state.table, std::move(rows), *m_clipboard, *m_confirm, m_decimalSeparator);
    }
}

const std::vector<QLineEdit *> &ConverterPages::editTable(Page page) const
{
    return *m_pages[page]->edits;
}

ConverterSheet &ConverterPages::sheet(Page page) const
{
    return *m_pages[page]->sheet;
}

bool ConverterPages::eventFilter(QObject *watched, QEvent *event)
{
    for (const std::unique_ptr<PageState> &page : m_pages) {
        if (page && page->edits
            && std::find(page->edits->begin(), page->edits->end(), watched) != page->edits->end())
            return editEvent(*page, watched, event);
    }
    return QTabWidget::eventFilter(watched, event);
}

// Turns the edit's events into the page's handlers. Keys go on to the edit unchanged; the
// double-click is taken here so the edit does not select a word after the paste.
bool ConverterPages::editEvent(PageState &page, QObject *edit, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        char key = 0;
        if (keyEvent->key() == Qt::Key_Return || keyEvent->key() == Qt::Key_Enter)
            key = '\r';
        else if (keyEvent->text().size() == 1 && keyEvent->text().at(0).unicode() < 128)
            key = static_cast<char>(keyEvent->text().at(0).unicode());
        if (key != 0)
            (this->*page.keyPress)(edit, key);
        return false;
    }
    case QEvent::MouseButtonPress:
        page.releaseEndsDoubleClick = false;
        return false;
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        if (page.releaseEndsDoubleClick) {
            page.releaseEndsDoubleClick = false;
            return false;
        }
        if (static_cast<QWidget *>(edit)->rect().contains(mouse->position().toPoint()))
            (this->*page.editClick)(edit);
        return false;
    }
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            return false;
        page.releaseEndsDoubleClick = true;
        (this->*page.editDblClick)(edit);
        return true;
    default:
        return false;
    }
}

void ConverterPages::btnLenClick(QObject *sender)
{
    sheet(LengthPage).unitButtonClick(tagOf(sender));
}

void ConverterPages::edtLenKP(QObject *sender, char &key)
{
    sheet(LengthPage).editKeyPress(tagOf(sender), key);
}

void ConverterPages::edtLenClick(QObject *sender)
{
    sheet(LengthPage).editClick(tagOf(sender));
}

void ConverterPages::edtLenDblClick(QObject *sender)
{
    sheet(LengthPage).editDoubleClick(tagOf(sender));
}

void ConverterPages::IE3DButton1Click(QObject *)
{
    sheet(LengthPage).clear();
}

void ConverterPages::btnVolClick(QObject *sender)
{
    sheet(VolumePage).unitButtonClick(tagOf(sender));
}

void ConverterPages::edtVolKP(QObject *sender, char &key)
{
    sheet(VolumePage).editKeyPress(tagOf(sender), key);
}

void ConverterPages::edtVolClick(QObject *sender)
{
    sheet(VolumePage).editClick(tagOf(sender));
}

void ConverterPages::edtVolDblClick(QObject *sender)
{
    sheet(VolumePage).editDoubleClick(tagOf(sender));
}

void ConverterPages::IE3DButton2Click(QObject *)
{
    sheet(VolumePage).clear();
}

void ConverterPages::btnWidClick(QObject *sender)
{
    sheet(AreaPage).unitButtonClick(tagOf(sender));
}

void ConverterPages::edtWidKP(QObject *sender, char &key)
{
    sheet(AreaPage).editKeyPress(tagOf(sender), key);
}

void ConverterPages::edtWidClick(QObject *sender)
{
    sheet(AreaPage).editClick(tagOf(sender));
}

void ConverterPages::edtWidDblClick(QObject *sender)
{
    sheet(AreaPage).editDoubleClick(tagOf(sender));
}

void ConverterPages::IE3DButton3Click(QObject *)
{
    sheet(AreaPage).clear();
}

void ConverterPages::btnWeiClick(QObject *sender)
{
    sheet(WeightPage).unitButtonClick(tagOf(sender));
}

void ConverterPages::edtWeiKP(QObject *sender, char &key)
{
    sheet(WeightPage).editKeyPress(tagOf(sender), key);
}

void ConverterPages::edtWeiClick(QObject *sender)
{
    sheet(WeightPage).editClick(tagOf(sender));
}

void ConverterPages::edtWeiDblClick(QObject *sender)
{
    sheet(WeightPage).editDoubleClick(tagOf(sender));
}

void ConverterPages::IE3DButton4Click(QObject *)
{
    sheet(WeightPage).clear();
}
