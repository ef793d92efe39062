/*
 * A dialog that shows a function-value table, along with its range and an editable x step.
 * setTable replaces the whole table and hides the progress row. showRows appends batches of rows
 * and keeps a progress bar and Stop button visible until the expected row count is reached.
 * Whether a table is still being made is read from the Stop button's visibility; stopping or
 * closing mid-build emits stopRequested. Copy, save and step changes are only emitted as signals
 * for the owner to act on.
 */
#include "graph/widgets/valuetabledialog.h"

#include "graph/widgets/elidedlabel.h"
#include "graph/widgets/valuetablemodel.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Buttons are made without a parent, since the button box adopts them. With autoDefault off, Enter
// in the step field does not also press a dialog button.
QPushButton *makeButton(const char *name, const char *text, const char *description)
{
    auto *button = new QPushButton(QString::fromUtf8(text));
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    button->setAccessibleDescription(QString::fromUtf8(description));
    return button;
}

} // namespace

ValueTableDialog::ValueTableDialog(char decimalSeparator, QWidget *parent)
    : QDialog(parent)
    , m_model(new ValueTableModel(decimalSeparator, this))
{
    setObjectName(QStringLiteral("ValueTableDialog"));
    setWindowTitle(QStringLiteral("함숫값 표"));
    setAccessibleName(QStringLiteral("함숫값 표"));

    m_range = new ElidedLabel({}, this);
    m_range->setObjectName(QStringLiteral("TableRange"));
    m_step = new QLineEdit(this);
    m_step->setObjectName(QStringLiteral("TableStep"));
    m_step->setAccessibleName(QStringLiteral("x 간격"));
    m_step->setAccessibleDescription(
        QStringLiteral("x 간격을 바꾸고 Enter를 누르면 표를 다시 만듭니다"));
    auto *stepLabel = new QLabel(QStringLiteral("x 간격(&S):"), this);
    stepLabel->setBuddy(m_step);
    auto *stepRow = new QHBoxLayout;
    stepRow->addWidget(m_range, 1);
    stepRow->addWidget(stepLabel);
    stepRow->addWidget(m_step);

    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("ValueTable"));
    m_view->setAccessibleName(QStringLiteral("함숫값 표"));
    m_view->setModel(m_model);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Contiguous selection lets a rectangular block be selected, and turning off Tab navigation
    // makes Tab leave the table instead of walking its cells.
    m_view->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_view->setTabKeyNavigation(false);
    m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_view->verticalHeader()->hide();

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("TableProgress"));
    m_progress->setAccessibleName(QStringLiteral("표를 만드는 중"));
    m_stop = makeButton("StopTable", "멈춤(&T)", "표 만들기를 멈춥니다. 만든 행은 남습니다");
    auto *progressRow = new QHBoxLayout;
    progressRow->addWidget(m_progress, 1);
    progressRow->addWidget(m_stop);
    // The progress row stays hidden until showRows finds the table incomplete.
    m_progress->hide();
    m_stop->hide();

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *copy
        = makeButton("CopyTable", "TSV로 복사(&C)", "표를 탭으로 나눈 글로 클립보드에 복사합니다");
    buttons->addButton(copy, QDialogButtonBox::ActionRole);
    QPushButton *save = makeButton("SaveTable", "CSV로 저장(&S)...", "표를 CSV 파일로 저장합니다");
    buttons->addButton(save, QDialogButtonBox::ActionRole);
    QPushButton *close = makeButton("CloseTable", "닫기", "표 창을 닫습니다");
    buttons->addButton(close, QDialogButtonBox::RejectRole);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(stepRow);
    layout->addWidget(m_view, 1);
    layout->addLayout(progressRow);
    layout->addWidget(buttons);
    resize(460, 520);

    // The step text is emitted as typed; parsing it is left to whatever receives stepEntered.
    connect(m_step, &QLineEdit::returnPressed, this, [this] { emit stepEntered(m_step->text()); });
    connect(copy, &QPushButton::clicked, this, &ValueTableDialog::copyRequested);
    connect(save, &QPushButton::clicked, this, &ValueTableDialog::saveRequested);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_stop, &QPushButton::clicked, this, &ValueTableDialog::stopMaking);
    // finished fires however the dialog is closed, so closing during a build stops it and emits
    // stopRequested.
    connect(this, &QDialog::finished, this, [this] {
        if (making())
            stopMaking();
    });
}

void ValueTableDialog::setTable(ValueTable table, const QString &range, const QString &step)
{
    m_model->setTable(std::move(table));
    m_view->setCurrentIndex(m_model->index(0, 0)); // the keyboard starts at the first cell
    m_range->setText(range);
    m_step->setText(step);
    m_view->setAccessibleDescription(range);
    m_progress->hide();
    m_stop->hide();
}

void ValueTableDialog::showRows(const ValueTable &made, int rowCount)
{
    m_model->appendRows(made);
    const int rows = m_model->rowCount();
    // The model's total after appending is compared with the expected count. For example, 40 of
    // 100 rows shows "40 / 100" and the Stop button; once 100 or more are present both are hidden
    // and making() turns false.
    if (rows >= rowCount) {
        m_progress->hide();
        m_stop->hide();
        return;
    }
    m_progress->setFormat(QStringLiteral("%v / %m행"));
    m_progress->setRange(0, rowCount);
    m_progress->setValue(rows);
    m_progress->show();
    m_stop->show();
}

bool ValueTableDialog::making() const
{
    // Stop is shown only by showRows while rows are missing, and hidden by setTable, completion
    // and stopMaking, so its visibility is the build state.
    return !m_stop->isHidden();
}

// The bar stays, telling how far the table goes.
void ValueTableDialog::stopMaking()
{
    // Stop is hidden before stopRequested is emitted, so making() is already false for any
    // receiver, and the finished handler cannot stop a second time.
    m_stop->hide();
    m_progress->setFormat(QStringLiteral("%v / %m행에서 멈춤"));
    emit stopRequested();
}
