#pragma once

// The unit-converter page control, PageControl2: four sub-pages (length, volume, area,
// weight), each a column of unit buttons and edits with a Clear button. Every control has its
// designer name as objectName and its row index as the dynamic property "Tag".
//
// The handlers are public so the window and tests can run them directly; each tells its row
// by the Tag of the control it is given. A conversion whose result leaves the extended range
// throws EOverflow out of the handler (no edit has changed then); the application-wide error
// handler reports it.

#include "converter/converterports.h"

#include <QTabWidget>

#include <array>
#include <memory>
#include <vector>

class ConverterSheet;
class QLineEdit;

struct ConverterServices
{
    char decimalSeparator = '.';
    ClipboardPort *clipboard = nullptr; // null: the system clipboard; not owned
    ConfirmPort *confirm = nullptr; // null: a QMessageBox over the pages; not owned
};

class ConverterPages : public QTabWidget
{
    Q_OBJECT

public:
    enum Page { LengthPage, VolumePage, AreaPage, WeightPage };

    explicit ConverterPages(QWidget *parent = nullptr, const ConverterServices &services = {});
    ~ConverterPages() override;

    // The edits of a sub-page in unit index order.
    const std::vector<QLineEdit *> &editTable(Page page) const;
    ConverterSheet &sheet(Page page) const;

    // The hint of every sub-page.
    static QString pageHint();

    void btnLenClick(QObject *sender);
    void edtLenKP(QObject *sender, char &key);
    void edtLenClick(QObject *sender);
    void edtLenDblClick(QObject *sender);
    void IE3DButton1Click(QObject *sender);

    void btnVolClick(QObject *sender);
    void edtVolKP(QObject *sender, char &key);
    void edtVolClick(QObject *sender);
    void edtVolDblClick(QObject *sender);
    void IE3DButton2Click(QObject *sender);

    void btnWidClick(QObject *sender);
    void edtWidKP(QObject *sender, char &key);
    void edtWidClick(QObject *sender);
    void edtWidDblClick(QObject *sender);
    void IE3DButton3Click(QObject *sender);

    void btnWeiClick(QObject *sender);
    void edtWeiKP(QObject *sender, char &key);
    void edtWeiClick(QObject *sender);
    void edtWeiDblClick(QObject *sender);
    void IE3DButton4Click(QObject *sender);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct PageDef;
    struct PageState;

    void buildPage(const PageDef &def);
    void buildHeader(QWidget *page, const PageDef &def);
    void buildRow(QWidget *page, const PageDef &def, int row, int index);
    void fillEditTables();
    bool editEvent(PageState &page, QObject *edit, QEvent *event);

    std::unique_ptr<ClipboardPort> m_ownClipboard;
    std::unique_ptr<ConfirmPort> m_ownConfirm;
    ClipboardPort *m_clipboard;
    ConfirmPort *m_confirm;
    char m_decimalSeparator;
    std::array<std::unique_ptr<PageState>, 4> m_pages;

    // The edit tables, filled once when the pages are built.
    std::vector<QLineEdit *> LenEdits;
    std::vector<QLineEdit *> VolEdits;
    std::vector<QLineEdit *> WidEdits;
    std::vector<QLineEdit *> WeiEdits;
};
