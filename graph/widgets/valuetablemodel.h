#pragma once

// ValueTableModel: a table of values (graph/analysis/valuetable.h) for a QTableView: a row per
// x, the column "x" and then a column per function headed by it. x is a column of its own, not
// a row header: Orca reads a whole row as the keyboard moves down (x with it) and a column's
// header as it moves across. A failing cell shows the error's message. Numbers are written in
// the general number format with the separator given.

#include "graph/analysis/valuetable.h"

#include <QAbstractTableModel>

class ValueTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ValueTableModel(char decimalSeparator, QObject *parent = nullptr);

    const ValueTable &table() const { return m_table; }
    void setTable(ValueTable table);
    // Adds the rows of made beyond those shown: made is the table shown, grown by rows.
    void appendRows(const ValueTable &made);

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
