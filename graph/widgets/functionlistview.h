#pragma once

// FunctionListView: the function list's view (Box), a QTreeView that marks the row the keyboard
// is on (its current row) with the focus frame while it has the focus, whether or not that row
// is selected.

#include <QTreeView>

class FunctionListView : public QTreeView
{
public:
    using QTreeView::QTreeView;

protected:
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
};
