#pragma once

// FunctionListView: the function list's view (Box), a QTreeView that marks the row the keyboard
// is on (its current row) with the focus frame while it has the focus, whether or not that row
// is selected. Reached by the keyboard with nothing selected, it selects the row the keyboard is
// on, so that Enter and Delete act on the row a screen reader has just told.

#include <QTreeView>

class FunctionListView : public QTreeView
{
public:
    using QTreeView::QTreeView;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
};
