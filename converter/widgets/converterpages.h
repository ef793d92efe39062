#pragma once

// The unit-converter page control, PageControl2: four sub-pages (length, volume, area,
// weight), each a column of unit buttons and edits with a Clear button. Every control has its
// designer name as objectName and its unit index as the dynamic property "Tag".
//
// A screen reader names the controls by their unit ("cm 값" for an edit, "cm 단위" for a unit
// button) and the Clear buttons by their sub-page ("길이 모두 지우기"). Tab visits the tabs and
// then the edits of the sub-page shown, from the top.
//
// Each control is connected to its sub-page's logic (ConverterSheet) with its row. An error
// of the logic (EOverflow for a result beyond the extended range, when no edit has changed)
// is handed to the application-wide error handler where the control's signal arrives.

#include "ports/widgets/windowports.h"

#include <QTabWidget>

#include <array>
#include <memory>
#include <vector>

class QLineEdit;

class ConverterPages : public QTabWidget
{
    Q_OBJECT

public:
    enum Page { LengthPage, VolumePage, AreaPage, WeightPage };

    // ports: the decimal separator of the results, the clipboard its fields copy to and paste
    // from, and the message box of "Invalid Number.".
    explicit ConverterPages(const DesktopPorts &ports = {}, QWidget *parent = nullptr);
    ~ConverterPages() override;

    // The edit table of a sub-page: its edits in unit index order.
    const std::vector<QLineEdit *> &editTable(Page page) const;

    // The hint of every sub-page.
    static QString pageHint();

private:
    struct PageDef;
    struct PageState;

    void buildPage(const PageDef &def);
    void buildHeader(QWidget *page, const PageDef &def, PageState &state);
    QLineEdit *buildRow(QWidget *page, const PageDef &def, PageState &state, int row, int t);

    WindowPorts m_ports;
    std::array<std::unique_ptr<PageState>, 4> m_pages;
};
