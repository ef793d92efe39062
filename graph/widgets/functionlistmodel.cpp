#include "graph/widgets/functionlistmodel.h"

#include "graph/list/functionlist.h"
#include "graph/widgets/qtcolor.h"

#include <QStringList>

namespace {

// The most bytes of a text a row shows: a column is at most a few hundred pixels wide, and a
// line of a list file may hold megabytes, which would be decoded and laid out at every paint.
constexpr std::size_t shownTextBytes = 1000;

// Runs `operation`, then `finish`, whether or not the operation throws.
void runThenFinish(const std::function<void()> &operation, const std::function<void()> &finish)
{
    try {
        operation();
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

QString rowWords(const ListEntry &entry)
{
    QStringList words {QString::fromStdString(entry.text(ListField::Function, shownTextBytes)),
        entry.checked() ? QStringLiteral("체크됨") : QStringLiteral("체크 안 됨")};
    const QString caption
        = QString::fromStdString(entry.text(ListField::Caption, shownTextBytes)).trimmed();
    if (!caption.isEmpty())
        words << caption;
    words << colorTextWords(entry.color());
    return words.join(QStringLiteral(", "));
}

} // namespace

FunctionListModel::FunctionListModel(FunctionList &list, QObject *parent)
    : QAbstractTableModel(parent)
    , m_list(list)
{ }

int FunctionListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_list.size());
}

int FunctionListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant FunctionListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const ListEntry &entry = m_list.at(std::size_t(index.row()));
    if (role == Qt::DisplayRole)
        return QString::fromStdString(entry.text(ListField(index.column()), shownTextBytes));
    // A screen reader hears the colour column's number as its colour in words.
    if (index.column() == int(ListField::Color) && role == Qt::AccessibleTextRole)
        return colorTextWords(entry.color());
    // and the function column, where the keyboard stands on a row, the whole row: the function,
    // its check box's state (Orca 43 looks for a cell's action named "toggle", which Qt 6.4 names
    // "Toggle"), the caption when it is not blank, and the colour.
    if (index.column() == 0 && role == Qt::AccessibleTextRole)
        return rowWords(entry);
    if (index.column() == 0 && role == Qt::CheckStateRole)
        return entry.checked() ? Qt::Checked : Qt::Unchecked;
    if (index.column() == 0 && role == Qt::DecorationRole)
        return m_icon;
    return {};
}

bool FunctionListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole)
        return false;
    m_list.setChecked(std::size_t(index.row()), value.toInt() == Qt::Checked);
    emit dataChanged(index, index, {Qt::CheckStateRole, Qt::AccessibleTextRole});
    return true;
}

Qt::ItemFlags FunctionListModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == 0)
        result |= Qt::ItemIsUserCheckable;
    return result;
}

QVariant FunctionListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case 0:
        return QString::fromUtf8(columnFunction);
    case 1:
        return QString::fromUtf8(columnCaption);
    case 2:
        return QString::fromUtf8(columnColor);
    }
    return {};
}

void FunctionListModel::changeAppend(const std::function<void()> &operation)
{
    const int before = rowCount();
    beginInsertRows({}, before, before);
    runThenFinish(operation, [this, before] {
        endInsertRows();
        if (rowCount() != before + 1) {
            beginResetModel();
            endResetModel();
        }
    });
}

void FunctionListModel::changeRemoveSelected(const std::function<void()> &operation)
{
    const int row = m_list.selected();
    if (row < 0) {
        operation();
        return;
    }
    const int before = rowCount();
    beginRemoveRows({}, row, row);
    runThenFinish(operation, [this, before] {
        endRemoveRows();
        if (rowCount() != before - 1) {
            beginResetModel();
            endResetModel();
        }
    });
}

void FunctionListModel::changeSelected(const std::function<void()> &operation)
{
    const int row = m_list.selected();
    runThenFinish(operation, [this, row] {
        if (row >= 0 && row < rowCount())
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
}

void FunctionListModel::changeAll(const std::function<void()> &operation)
{
    beginResetModel();
    runThenFinish(operation, [this] { endResetModel(); });
}
