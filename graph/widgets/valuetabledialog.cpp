#include "graph/widgets/valuetabledialog.h"

#include "graph/widgets/valuetablemodel.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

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

    m_range = new QLabel(this);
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
    m_view->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_view->setTabKeyNavigation(false);
    m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_view->verticalHeader()->hide();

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
    layout->addWidget(buttons);
    resize(460, 520);

    connect(m_step, &QLineEdit::returnPressed, this, [this] { emit stepEntered(m_step->text()); });
    connect(copy, &QPushButton::clicked, this, &ValueTableDialog::copyRequested);
    connect(save, &QPushButton::clicked, this, &ValueTableDialog::saveRequested);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void ValueTableDialog::setTable(ValueTable table, const QString &range, const QString &step)
{
    m_model->setTable(std::move(table));
    m_view->setCurrentIndex(m_model->index(0, 0)); // the keyboard starts at the first cell
    m_range->setText(range);
    m_step->setText(step);
    m_view->setAccessibleDescription(range);
}
