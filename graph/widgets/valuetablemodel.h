#pragma once

// ValueTableModel: a table of values (graph/analysis/valuetable.h) for a QTableView: a row per
// x, a column per function. The rows' headers are the x values and the columns' headers the
// functions, so a screen reader speaks a cell with both; a failing cell shows the error's
// message. Numbers are written in the general number format with the separator given.

#include "graph/analysis/valuetable.h"

#include <QAbstractTableModel>

class ValueTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ValueTableModel(char decimalSeparator, QObject *parent = nullptr);

    const ValueTable &table() const { return m_table; }
    void setTable(ValueTable table);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString cellText(int row, int column) const;

    char m_separator;
    ValueTable m_table;
};
