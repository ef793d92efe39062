#include "graph/widgets/functionlistview.h"

#include "graph/widgets/focusframe.h"

#include <QPainter>

void FunctionListView::drawRow(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QTreeView::drawRow(painter, option, index);
    if (hasFocus() && index.row() == currentIndex().row() && currentIndex().isValid()) {
        QRect row = option.rect;
        row.setLeft(0);
        row.setRight(viewport()->width() - 1);
        paintFocusFrame(*painter, row, palette());
    }
}
