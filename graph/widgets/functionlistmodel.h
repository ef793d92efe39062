#pragma once

// FunctionListModel: the item model that shows a FunctionList in the list view Box. Three
// columns ("Function List", "Caption", "Color"), a check box and the row icon in the first. The
// colour column shows the colour's number and tells a screen reader the colour in words; the
// function column tells the whole row, with whether it is checked (Qt::AccessibleTextRole).
// The list itself stays the only store: the model reads it on demand, writes check box changes
// back, and is told about changes through the change* wrappers, which run one list operation
// and announce its effect to the view (also when the operation throws). Nothing is done per
// row but on demand, so a list of millions of rows resets at once; a row shows no more than
// the first thousand bytes or so of each text.

#include <QAbstractTableModel>
#include <QIcon>

#include <functional>

class FunctionList;

class FunctionListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    FunctionListModel(FunctionList &list, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void setRowIcon(const QIcon &icon) { m_icon = icon; }

    // An operation that may append one entry at the end.
    void changeAppend(const std::function<void()> &operation);
    // An operation that may remove the selected entry.
    void changeRemoveSelected(const std::function<void()> &operation);
    // An operation that may change the texts of the selected entry.
    void changeSelected(const std::function<void()> &operation);
    // An operation that may replace the whole list.
    void changeAll(const std::function<void()> &operation);

private:
    FunctionList &m_list;
    QIcon m_icon;
};
