/*
 * Holds one ValueTable and serves it to a view. setTable replaces the table with a full model
 * reset, while appendRows inserts only the rows that a growing table gained since the last call,
 * so the view sees plain row insertions while the table is being made. In both data and
 * headerData, column 0 is x and column c is function c - 1.
 */
#include "graph/widgets/valuetablemodel.h"

#include "graph/analysis/valuetabletext.h"
#include "runtime/numformat.h"

ValueTableModel::ValueTableModel(char decimalSeparator, QObject *parent)
    : QAbstractTableModel(parent)
    , m_separator(decimalSeparator)
{ }

void ValueTableModel::setTable(ValueTable table)
{
    beginResetModel();
    m_table = std::move(table);
    endResetModel();
}

void ValueTableModel::appendRows(const ValueTable &made)
{
    // The rows already shown are taken to be made's first rows. A made table no longer than the
    // shown one adds nothing; for example, 30 shown and a made table of 50 inserts rows 30 to 49.
    const std::size_t shown = m_table.xs.size();
    if (made.xs.size() <= shown)
        return;
    beginInsertRows({}, static_cast<int>(shown), static_cast<int>(made.xs.size()) - 1);
    m_table.xs.insert(m_table.xs.end(), made.xs.begin() + shown, made.xs.end());
    m_table.cells.insert(m_table.cells.end(), made.cells.begin() + shown, made.cells.end());
    endInsertRows();
}

int ValueTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_table.xs.size());
}

int ValueTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1 + static_cast<int>(m_table.functions.size());
}

QString ValueTableModel::cellText(int row, int column) const
{
    // Both x and function cells are written with the same separator, so a column reads alike
    // throughout.
    if (column == 0)
        return QString::fromStdString(rt::formatGeneral(m_table.xs[std::size_t(row)], m_separator));
    return QString::fromStdString(
        ::cellText(m_table.cells[std::size_t(row)][std::size_t(column - 1)], m_separator));
}

QVariant ValueTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return cellText(index.row(), index.column());
    case Qt::TextAlignmentRole: {
        // x and cells holding a value align right, like numbers; a failing cell, whose text is the
        // error message, aligns left.
        const bool number = index.column() == 0
            || m_table.cells[std::size_t(index.row())][std::size_t(index.column() - 1)]
                   .value.has_value();
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    default:
        return {};
    }
}

QVariant ValueTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    // There are no vertical headers, since x is a column of its own; any section past the last
    // function is refused too.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (section == 0)
        return QStringLiteral("x");
    return QString::fromStdString(m_table.functions[std::size_t(section - 1)]);
}
