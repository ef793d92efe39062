#include "graph/widgets/graphwindow.h"

#include "graph/plot/plot.h"
#include "graph/widgets/actedit.h"
#include "graph/widgets/colorbutton.h"
#include "graph/widgets/functionlistmodel.h"
#include "graph/widgets/graphaccessibility.h"
#include "graph/widgets/plotimage.h"
#include "graph/widgets/plotimageraster.h"
#include "graph/widgets/readoutstrip.h"
#include "ports/widgets/accessibilityfixes.h"
#include "ports/widgets/announcements.h"
#include "ports/widgets/application.h"
#include "runtime/errors.h"
#include "runtime/numread.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QScreen>
#include <QTreeView>
#include <QtMath>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace {

// A function text longer than the function input holds.
class EFunctionTooLong : public BriselError
{
public:
    using BriselError::BriselError;
    const char *className() const noexcept override { return "EFunctionTooLong"; }
};

} // namespace

// What the plot and the list logic see of the window.
class GraphWindow::View : public PlotView, public ListHost
{
public:
    explicit View(GraphWindow &window)
        : m_window(window)
    { }

    std::string functionText() const override
    {
        return m_window.m_functionInput->text().toStdString();
    }
    // A text is never cut to fit: one longer than the field holds is refused whole.
    void setFunctionText(const std::string &text) override
    {
        const QString function = QString::fromStdString(text);
        if (function.size() > m_window.m_functionInput->maxLength())
            throw EFunctionTooLong(
                "The function is too long for the input field: " + std::to_string(function.size())
                + " characters, at most " + std::to_string(m_window.m_functionInput->maxLength()));
        m_window.m_functionInput->setText(function);
    }
    WinColor graphColor() const override { return m_window.m_graphColorButton->Color(); }
    void setGraphColor(WinColor color) override { m_window.m_graphColorButton->SetColor(color); }
    WinColor listColor() const override { return m_window.m_listColorButton->Color(); }
    void setListColor(WinColor color) override { m_window.m_listColorButton->SetColor(color); }
    bool showProgress() const override { return m_window.m_progressAction->isChecked(); }
    bool joinSamples() const override { return m_window.m_joinAction->isChecked(); }
    int imageClientWidth() const override { return m_window.m_plotImage->rasterSize().width(); }
    int imageClientHeight() const override { return m_window.m_plotImage->rasterSize().height(); }
    // The tallest screen's height: no plot image in a window on it is taller.
    int tallestImageHeight() const override
    {
        int tallest = imageClientHeight();
        for (const QScreen *screen : QGuiApplication::screens())
            tallest = std::max(
                tallest, qCeil(screen->geometry().height() * screen->devicePixelRatio()));
        return tallest;
    }
    // A text held back is the field's text as far as the plot is concerned.
    std::string rangeText(RangeField field) const override
    {
        if (const std::optional<std::string> &held = m_heldTexts[indexOf(field)])
            return *held;
        return fieldOf(field)->text().toStdString();
    }
    void setRangeText(RangeField field, const std::string &text) override
    {
        std::optional<std::string> &held = m_heldTexts[indexOf(field)];
        if (m_holding) {
            held = text;
            return;
        }
        held.reset();
        showRangeText(field, text);
    }
    // While held, the texts the plot gives the range fields wait for showHeldRangeTexts.
    void holdRangeTexts(bool hold) { m_holding = hold; }
    void showHeldRangeTexts()
    {
        for (RangeField field :
            {RangeField::XMin, RangeField::XMax, RangeField::YMin, RangeField::YMax}) {
            if (std::optional<std::string> held = std::exchange(m_heldTexts[indexOf(field)], {}))
                showRangeText(field, *held);
        }
    }
    PlotRaster &raster() override { return *m_window.m_raster; }
    TExprCalc &calc() override { return m_window.m_calc; }
    char decimalSeparator() const override { return m_window.m_ports.decimalSeparator(); }
    void drawFunction() override { m_window.m_plot->DrawFunction(); }

private:
    // A long number shows from its start, where a narrow field would show only its last digits.
    void showRangeText(RangeField field, const std::string &text)
    {
        ActEdit *edit = fieldOf(field);
        edit->setText(QString::fromStdString(text));
        edit->setCursorPosition(0);
    }
    static std::size_t indexOf(RangeField field) { return static_cast<std::size_t>(field); }
    ActEdit *fieldOf(RangeField field) const
    {
        switch (field) {
        case RangeField::XMin:
            return m_window.m_xMinField;
        case RangeField::XMax:
            return m_window.m_xMaxField;
        case RangeField::YMax:
            return m_window.m_yMaxField;
        case RangeField::YMin:
            break;
        }
        return m_window.m_yMinField; // the y minimum
    }

    GraphWindow &m_window;
    bool m_holding = false;
    std::array<std::optional<std::string>, 4> m_heldTexts; // by RangeField
};

static void initGraphResources()
{
    Q_INIT_RESOURCE(graphicons);
}

GraphWindow::GraphWindow(const DesktopPorts &ports, QWidget *parent)
    : QMainWindow(parent, Qt::Window)
    , m_ports(ports, this)
    , m_traceSound([this]() -> SoundOutput & { return soundOutput(); })
    , m_qtCaption(this)
    , m_qtColor(this)
    , m_qtFiles(this)
    , m_qtProgress(this)
    , m_qtSaveProgress(this)
    , m_qtTableFile(this)
    , m_qtTableSaveProgress(this)
{
    initGraphResources();
    installGraphAccessibility();
    installAccessibilityFixes();
    buildWindow();
    m_raster = std::make_unique<PlotImageRaster>(*m_plotImage);
    m_view = std::make_unique<View>(*this);
    m_plot = std::make_unique<Plot>(*m_view);
    m_traceModel = std::make_unique<TraceModel>(*m_plot, *m_view);
    connectGestures();
    connectTrace();
    setDialogs({});
    updatePictureDescription();
}

// The list model reads m_list, which dies before the child widgets do: take the model out of
// the view first. The sound's port may still tell a failure from its thread: it is told to
// keep it.
GraphWindow::~GraphWindow()
{
    if (m_soundConnected) {
        m_ports.sound().setFailureHandler(nullptr);
        m_ports.sound().stop();
    }
    m_listView->setModel(nullptr);
    delete m_model;
}

void GraphWindow::setDialogs(const GraphDialogs &dialogs)
{
    m_dialogs.caption = dialogs.caption ? dialogs.caption : &m_qtCaption;
    m_dialogs.color = dialogs.color ? dialogs.color : &m_qtColor;
    m_dialogs.files = dialogs.files ? dialogs.files : &m_qtFiles;
    m_dialogs.progress = dialogs.progress ? dialogs.progress : &m_qtProgress;
    m_dialogs.saveProgress = dialogs.saveProgress ? dialogs.saveProgress : &m_qtSaveProgress;
    m_dialogs.tableFile = dialogs.tableFile ? dialogs.tableFile : &m_qtTableFile;
    m_graphColorButton->setColorDialog(m_dialogs.color);
    m_listColorButton->setColorDialog(m_dialogs.color);
}

void GraphWindow::drawOverPicture()
{
    {
        const PictureChange change(*this);
        m_plot->DrawFunction();
    }
    confirmWithInput("그림: ");
}

void GraphWindow::clearPlot()
{
    const PictureChange change(*this);
    m_plot->ResetPlot(true);
}

void GraphWindow::clearAndDraw()
{
    const PictureChange change(*this);
    m_plot->ResetPlot(false);
}

void GraphWindow::drawCheckedEntries()
{
    const PictureChange change(*this);
    m_list.drawChecked(*m_view);
}

void GraphWindow::addInputToList()
{
    changeList(&FunctionListModel::changeAppend, [this] { m_list.add(*m_view); });
    confirmWithInput("목록에 추가: ");
}

void GraphWindow::deleteSelectedEntry()
{
    changeList(&FunctionListModel::changeRemoveSelected, [this] { m_list.deleteSelected(); });
}

void GraphWindow::sendSelectedToInput()
{
    m_list.send(*m_view);
}

void GraphWindow::drawSelectedEntry()
{
    if (m_list.selected() < 0)
        return;
    {
        const PictureChange change(*this);
        m_list.drawSelected(*m_view);
    }
    confirmWithInput("그림: "); // the entry was sent to the input
}

// A command whose effect a screen reader user would not otherwise hear is confirmed with the
// function it acted on.
void GraphWindow::confirmWithInput(const char *what)
{
    announceNews(m_plotImage, QString::fromUtf8(what) + m_functionInput->text().trimmed());
}

void GraphWindow::showEntryColour()
{
    m_list.showColour(*m_view);
}

void GraphWindow::chooseEntryColour()
{
    changeList(
        &FunctionListModel::changeSelected, [this] { m_list.changeColour(*m_dialogs.color); });
}

void GraphWindow::editEntryCaption()
{
    changeList(
        &FunctionListModel::changeSelected, [this] { m_list.changeCaption(*m_dialogs.caption); });
}

// The file is read before the view hears of any change: a long load handles events while its
// progress is shown, and the view keeps showing the list as it was until the new one is in.
// A notice about unreadable lines comes once the view shows the new list.
void GraphWindow::loadList()
{
    std::optional<FunctionList::LoadedFile> loaded
        = FunctionList::readChosenFile(*m_dialogs.files, *m_dialogs.progress);
    if (!loaded)
        return;
    changeList(&FunctionListModel::changeAll,
        [this, &loaded] { m_list.setEntries(std::move(loaded->list.entries)); });
    FunctionList::tellUnreadableLines(*loaded, m_ports.messages());
}

void GraphWindow::saveList()
{
    m_list.save(*m_dialogs.files, *m_dialogs.saveProgress);
}

void GraphWindow::deleteAllEntries()
{
    changeList(&FunctionListModel::changeAll, [this] { m_list.deleteAll(); });
}

void GraphWindow::deleteAllAfterAsking()
{
    changeList(
        &FunctionListModel::changeAll, [this] { m_list.deleteAllConfirmed(m_ports.messages()); });
}

void GraphWindow::closeWindow()
{
    close();
}

void GraphWindow::usePreciseDrawing()
{
    m_plot->setSampleCount(preciseSampleCount);
    m_preciseAction->setChecked(true);
}

void GraphWindow::useStandardDrawing()
{
    m_plot->setSampleCount(standardSampleCount);
    m_standardAction->setChecked(true);
}

std::optional<Readout> GraphWindow::showReadout(int column)
{
    std::optional<Readout> readout = m_plot->readoutAt(column);
    if (!readout)
        return readout;
    m_xReadout->setText(QString::fromStdString(readout->x));
    m_yReadout->setText(QString::fromStdString(readout->y));
    m_readoutStrip->setReadout(QString::fromStdString(readoutText(readout->x, readout->y)));
    return readout;
}

// The row the keyboard stands on, which Space also selects, as in Qt's own lists.
void GraphWindow::toggleCurrentCheck()
{
    const QModelIndex current = m_listView->currentIndex();
    if (!current.isValid())
        return;
    m_listView->selectionModel()->select(
        current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    const QModelIndex box = current.siblingAtColumn(0);
    const bool checked = box.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    m_model->setData(box, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

// The trace takes the new picture and a search for its points starts behind the events.
void GraphWindow::pictureChanged()
{
    m_plotImage->update();
    m_traceModel->pictureChanged();
    showTraceMarks();
    if (m_traceModel->searching())
        searchPoints();
    updatePictureDescription();
}

void GraphWindow::holdRangeTexts(bool hold)
{
    m_view->holdRangeTexts(hold);
}

void GraphWindow::showHeldRangeTexts()
{
    m_view->showHeldRangeTexts();
}

void GraphWindow::updatePictureDescription()
{
    setAnnouncedDescription(m_plotImage,
        QString::fromStdString(
            describePicture(m_plot->state(), m_plot->record(), m_ports.decimalSeparator()))
            + u' ' + m_plotKeys);
}

// Before the window is shown there is nothing to draw on (the showing clears and draws anyway).
void GraphWindow::redrawAfterResize()
{
    if (m_shown)
        clearAndDraw();
}

void GraphWindow::splitReadoutStrip()
{
    m_readoutLeftHalf->setFixedWidth(rt::roundToInt32(Extended(m_readoutStrip->width()) * 0.5L));
}

void GraphWindow::closeEvent(QCloseEvent *event)
{
    event->ignore();
    hide();
}

// Every showing clears and draws; the sample count stays as the options menu shows it.
void GraphWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (event->spontaneous())
        return;
    m_shown = true;
    m_functionInput->setFocus();
    guarded([this] { clearAndDraw(); });
}

void GraphWindow::hideEvent(QHideEvent *event)
{
    QMainWindow::hideEvent(event);
    if (!event->spontaneous())
        m_shown = false;
}

// While the model announces a change, the view moves its own selection about (a removed row
// loses it); the list keeps its selection until the operation has run, and the view follows
// the list afterwards.
void GraphWindow::changeList(ListChange change, const std::function<void()> &operation)
{
    m_listChanging = true;
    try {
        (m_model->*change)(operation);
    } catch (...) {
        m_listChanging = false;
        syncViewSelection();
        throw;
    }
    m_listChanging = false;
    syncViewSelection();
}

// The user selected a row: the list takes it over.
void GraphWindow::followViewSelection()
{
    if (m_listChanging)
        return;
    const QModelIndexList rows = m_listView->selectionModel()->selectedRows();
    m_list.setSelected(rows.isEmpty() ? -1 : rows.constFirst().row());
}

void GraphWindow::syncViewSelection()
{
    QItemSelectionModel *selection = m_listView->selectionModel();
    const int row = m_list.selected();
    if (row < 0) {
        selection->clearSelection();
        return;
    }
    selection->select(
        m_model->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}
