/*
 * Adds keyboard focus handling to the tree view: focusInEvent selects the current row when the
 * focus arrives by keyboard, and drawRow paints the focus frame over that row after the base
 * painting.
 */
#include "graph/widgets/functionlistview.h"

#include "graph/widgets/focusframe.h"

#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QPainter>

void FunctionListView::focusInEvent(QFocusEvent *event)
{
    QTreeView::focusInEvent(event); // a current row is set here if there was none
    const bool byKeyboard = event->reason() == Qt::TabFocusReason
        || event->reason() == Qt::BacktabFocusReason || event->reason() == Qt::ShortcutFocusReason;
    // Runs after the base handler so that a row it has just made current counts; other focus
    // reasons, such as a mouse click, change nothing here.
    if (byKeyboard && currentIndex().isValid() && !selectionModel()->hasSelection())
        selectionModel()->select(
            currentIndex(), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void FunctionListView::drawRow(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The frame is painted after the row, so it lies over the row's background and text.
    QTreeView::drawRow(painter, option, index);
    if (hasFocus() && index.row() == currentIndex().row() && currentIndex().isValid()) {
        QRect row = option.rect;
        // Stretches the frame across the whole viewport, from x 0 to its width minus one, so it
        // encloses the full row even where the columns are narrower or scrolled.
        row.setLeft(0);
        row.setRight(viewport()->width() - 1);
        paintFocusFrame(*painter, row, palette());
    }
}
