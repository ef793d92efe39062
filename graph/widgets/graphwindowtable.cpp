// The graph window's table of values: made from the picture's drawings over its x range, in
// slices behind the events (a long function's table takes seconds), shown in its own window as
// its rows are made, copied as TSV and saved as CSV.

#include "graph/analysis/tablefile.h"
#include "graph/analysis/valuetabletext.h"
#include "graph/plot/plotrecord.h"
#include "graph/widgets/actedit.h"
#include "graph/widgets/graphwindow.h"
#include "graph/widgets/slicedworkrunner.h"
#include "graph/widgets/valuetabledialog.h"
#include "graph/widgets/valuetablemodel.h"
#include "ports/widgets/application.h"
#include "runtime/numformat.h"
#include "runtime/numread.h"

namespace {

// The columns: every drawing of the picture, or the function input's when it has none.
std::vector<std::string> tableFunctions(const PlotRecord &record, const std::string &input)
{
    std::vector<std::string> functions = drawnFunctions(record);
    if (functions.empty() && !rt::trim(input).empty())
        functions.push_back(rt::trim(input));
    return functions;
}

} // namespace

// Shown anew over the picture as it is now, at the default step.
void GraphWindow::showValueTable()
{
    if (!m_plot->state().Cleared)
        return;
    if (!m_tableDialog) {
        m_tableDialog = new ValueTableDialog(m_ports.decimalSeparator(), this);
        connect(m_tableDialog, &ValueTableDialog::stepEntered, this, [this](const QString &text) {
            guarded([&] {
                fillValueTable(rt::strToFloat(text.toStdString(), m_ports.decimalSeparator()));
            });
        });
        connect(m_tableDialog, &ValueTableDialog::copyRequested, this,
            [this] { guarded([this] { copyValueTable(); }); });
        connect(m_tableDialog, &ValueTableDialog::saveRequested, this,
            [this] { guarded([this] { saveValueTable(); }); });
        connect(m_tableDialog, &ValueTableDialog::stopRequested, this,
            [this] { m_slicedWork->cancel(SlicedWork::Job::Table); });
    }
    fillValueTable(std::nullopt);
    m_tableDialog->show();
    m_tableDialog->raise();
    m_tableDialog->activateWindow();
}

// The rows show as they are made; the rows made stay when the dialog's stop button ends it.
void GraphWindow::fillValueTable(const std::optional<Extended> &step)
{
    const PlotState &state = m_plot->state();
    const Extended chosen = step.value_or(defaultTableStep(state.XMin, state.XMax));
    const char separator = m_ports.decimalSeparator();
    auto tabulation = std::make_shared<Tabulation>(
        tableFunctions(m_plot->record(), m_functionInput->text().toStdString()), state.XMin,
        state.XMax, chosen);
    const QString range = QStringLiteral("x 범위 %1 ~ %2")
                              .arg(QString::fromStdString(rt::formatGeneral(state.XMin, separator)),
                                  QString::fromStdString(rt::formatGeneral(state.XMax, separator)));
    m_tableDialog->setTable(
        tabulation->table(), range, QString::fromStdString(rt::formatGeneral(chosen, separator)));
    m_slicedWork->startNow(SlicedWork::Job::Table,
        [this, tabulation = std::move(tabulation)](SlicedWork::Clock::time_point deadline) {
            const bool finished = tabulation->advanceUntil(m_calc, deadline);
            m_tableDialog->showRows(tabulation->table(), tabulation->rowCount());
            return finished;
        });
}

void GraphWindow::copyValueTable()
{
    m_ports.clipboard().setText(
        tableAsTsv(m_tableDialog->model().table(), m_ports.decimalSeparator()));
}

void GraphWindow::saveValueTable()
{
    saveTable(m_tableDialog->model().table(), *m_dialogs.tableFile, m_qtTableSaveProgress);
}
