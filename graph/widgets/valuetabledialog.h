#pragma once

// ValueTableDialog: the table of values of the graph window's picture ("함숫값 표"), a window
// of its own that stays open beside the graph (not modal). It shows the x range, a field for
// the x step, the table (ValueTable, a QTableView read cell by cell with its column headers;
// x is its first column) and buttons to copy it as TSV and save it as CSV. While the table is
// being made it shows the rows made so far, a bar of their count and a button that stops the
// making (the rows made stay). It only shows; the graph window makes the table and does what
// the buttons ask, through the signals.

#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class ValueTableModel;
struct ValueTable;

class ValueTableDialog : public QDialog
{
    Q_OBJECT
public:
    ValueTableDialog(char decimalSeparator, QWidget *parent);

    // Shows the table, made over `range` (its text, e.g. "x -10 ~ 10") at the step whose text
    // the step field then holds.
    void setTable(ValueTable table, const QString &range, const QString &step);
    // The table being made: made is the table set, grown by the rows made so far, of rowCount
    // rows in all. The progress shows until all are made.
    void showRows(const ValueTable &made, int rowCount);
    const ValueTableModel &model() const { return *m_model; }

signals:
    void stepEntered(const QString &text); // Enter in the step field
    void copyRequested();
    void saveRequested();
    // The stop button, or the window closed, while the table is being made.
    void stopRequested();

private:
    void stopMaking();
    bool making() const;

    ValueTableModel *m_model = nullptr;
    QLabel *m_range = nullptr;
    QLineEdit *m_step = nullptr;
    QTableView *m_view = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_stop = nullptr;
};
