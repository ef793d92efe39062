#include "graph/widgets/tgp.h"

#include "graph/plot.h"
#include "graph/widgets/actedit.h"
#include "graph/widgets/colorbutton.h"
#include "graph/widgets/functionlistmodel.h"
#include "graph/widgets/graphaccessibility.h"
#include "graph/widgets/plotimage.h"
#include "graph/widgets/readoutstrip.h"
#include "ports/widgets/announcements.h"
#include "ports/widgets/application.h"
#include "runtime/numread.h"

#include <QAction>
#include <QCloseEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTreeView>

// The plot's raster is the QImage that Im keeps and paints.
class TGp::Raster : public PlotRaster
{
public:
    explicit Raster(PlotImage &image)
        : m_image(image)
    { }

    // How many times the raster was cleared so far.
    int clearings() const { return m_clearings; }

    void reset(int width, int height) override
    {
        ++m_clearings;
        QImage fresh;
        if (width > 0 && height > 0) {
            fresh = QImage(width, height, QImage::Format_RGB32);
            fresh.fill(Qt::black);
        }
        m_image.image() = fresh;
        m_image.update();
    }

    void setPixel(int x, int y, std::uint32_t rgb) override
    {
        QImage &image = m_image.image();
        if (!image.valid(x, y))
            return;
        reinterpret_cast<QRgb *>(image.scanLine(y))[x] = QRgb(0xFF000000u | rgb);
    }

    // Paints the image at once, without handling any other event.
    void repaintNow() override { m_image.repaint(); }

private:
    PlotImage &m_image;
    int m_clearings = 0;
};

// What the plot and the list logic see of the window.
class TGp::View : public PlotView, public ListHost
{
public:
    explicit View(TGp &gp)
        : m_gp(gp)
    { }

    std::string functionText() const override { return m_gp.Fed->text().toStdString(); }
    void setFunctionText(const std::string &text) override
    {
        m_gp.Fed->setText(QString::fromStdString(text));
    }
    WinColor graphColor() const override { return m_gp.cl->Color(); }
    void setGraphColor(WinColor color) override { m_gp.cl->SetColor(color); }
    WinColor listColor() const override { return m_gp.cb->Color(); }
    void setListColor(WinColor color) override { m_gp.cb->SetColor(color); }
    bool showProgress() const override { return m_gp.N16->isChecked(); }
    int imageClientWidth() const override { return m_gp.Im->width(); }
    int imageClientHeight() const override { return m_gp.Im->height(); }
    std::string rangeText(RangeField field) const override
    {
        return fieldOf(field)->text().toStdString();
    }
    void setRangeText(RangeField field, const std::string &text) override
    {
        fieldOf(field)->setText(QString::fromStdString(text));
    }
    PlotRaster &raster() override { return *m_gp.m_raster; }
    TExprCalc &calc() override { return m_gp.xC; }
    char decimalSeparator() const override { return m_gp.m_decimalSeparator; }
    void drawFunction() override { m_gp.drawNotedFunction(); }

private:
    ActEdit *fieldOf(RangeField field) const
    {
        switch (field) {
        case RangeField::XMin:
            return m_gp.re1;
        case RangeField::XMax:
            return m_gp.re3;
        case RangeField::YMax:
            return m_gp.re2;
        case RangeField::YMin:
            break;
        }
        return m_gp.re4; // the y minimum
    }

    TGp &m_gp;
};

// Shows what a drawing operation set in the raster and brings the plot's description up to
// date, also when the operation ends with an error. drawsAfterClearing: the operation draws the
// function input once it has cleared the picture (ResetPlot without clearOnly).
class TGp::PictureChange
{
public:
    PictureChange(TGp &gp, bool drawsAfterClearing)
        : m_gp(gp)
        , m_clearings(gp.m_raster->clearings())
        , m_function(drawsAfterClearing ? gp.Fed->text().toStdString() : std::string())
    { }
    ~PictureChange()
    {
        if (m_gp.m_raster->clearings() != m_clearings) {
            m_gp.m_contents.cleared();
            m_gp.m_contents.drawn(m_function);
        }
        m_gp.Im->update();
        m_gp.describePicture();
    }
    PictureChange(const PictureChange &) = delete;
    PictureChange &operator=(const PictureChange &) = delete;

private:
    TGp &m_gp;
    int m_clearings;
    std::string m_function;
};

static void initGraphResources()
{
    Q_INIT_RESOURCE(graphicons);
}

TGp::TGp(QWidget *parent, char decimalSeparator)
    : QMainWindow(parent, Qt::Window)
    , m_decimalSeparator(decimalSeparator)
    , m_qtMessages(this)
    , m_qtCaption(this)
    , m_qtColor(this)
    , m_qtFiles(this)
    , m_qtProgress(this)
    , m_qtSaveProgress(this)
{
    initGraphResources();
    installGraphAccessibility();
    buildWindow();
    m_raster = std::make_unique<Raster>(*Im);
    m_view = std::make_unique<View>(*this);
    setDialogs({});
    describePicture();
}

// The list model reads m_list, which dies before the child widgets do: take the model out of
// the view first.
TGp::~TGp()
{
    Box->setModel(nullptr);
    delete m_model;
}

void TGp::setDialogs(const GraphDialogs &dialogs)
{
    m_dialogs.messages = dialogs.messages ? dialogs.messages : &m_qtMessages;
    m_dialogs.caption = dialogs.caption ? dialogs.caption : &m_qtCaption;
    m_dialogs.color = dialogs.color ? dialogs.color : &m_qtColor;
    m_dialogs.files = dialogs.files ? dialogs.files : &m_qtFiles;
    m_dialogs.progress = dialogs.progress ? dialogs.progress : &m_qtProgress;
    m_dialogs.saveProgress = dialogs.saveProgress ? dialogs.saveProgress : &m_qtSaveProgress;
    cl->setColorDialog(m_dialogs.color);
    cb->setColorDialog(m_dialogs.color);
}

void TGp::drawOverPicture()
{
    const PictureChange change(*this, false);
    drawNotedFunction();
}

void TGp::clearPlot()
{
    const PictureChange change(*this, false);
    ResetPlot(*m_view, true);
}

void TGp::clearAndDraw()
{
    const PictureChange change(*this, true);
    ResetPlot(*m_view, false);
}

void TGp::drawCheckedEntries()
{
    const PictureChange change(*this, false);
    m_list.drawChecked(*m_view);
}

void TGp::addInputToList()
{
    changeList(&FunctionListModel::changeAppend, [this] { m_list.add(*m_view); });
}

void TGp::deleteSelectedEntry()
{
    changeList(&FunctionListModel::changeRemoveSelected, [this] { m_list.deleteSelected(); });
}

void TGp::sendSelectedToInput()
{
    m_list.send(*m_view);
}

void TGp::drawSelectedEntry()
{
    const PictureChange change(*this, false);
    m_list.drawSelected(*m_view);
}

void TGp::showEntryColour()
{
    m_list.showColour(*m_view);
}

void TGp::chooseEntryColour()
{
    changeList(
        &FunctionListModel::changeSelected, [this] { m_list.changeColour(*m_dialogs.color); });
}

void TGp::editEntryCaption()
{
    changeList(
        &FunctionListModel::changeSelected, [this] { m_list.changeCaption(*m_dialogs.caption); });
}

// The file is read before the view hears of any change: a long load handles events while its
// progress is shown, and the view keeps showing the list as it was until the new one is in.
// A notice about unreadable lines comes once the view shows the new list.
void TGp::loadList()
{
    std::optional<FunctionList::LoadedFile> loaded
        = FunctionList::readChosenFile(*m_dialogs.files, *m_dialogs.progress);
    if (!loaded)
        return;
    changeList(&FunctionListModel::changeAll,
        [this, &loaded] { m_list.setEntries(std::move(loaded->list.entries)); });
    FunctionList::tellUnreadableLines(*loaded, *m_dialogs.messages);
}

void TGp::saveList()
{
    m_list.save(*m_dialogs.files, *m_dialogs.saveProgress);
}

void TGp::deleteAllEntries()
{
    changeList(&FunctionListModel::changeAll, [this] { m_list.deleteAll(); });
}

void TGp::deleteAllAfterAsking()
{
    changeList(
        &FunctionListModel::changeAll, [this] { m_list.deleteAllConfirmed(*m_dialogs.messages); });
}

void TGp::closeWindow()
{
    close();
}

void TGp::usePreciseDrawing()
{
    SetSampleCount(preciseSampleCount);
    N13->setChecked(true);
}

void TGp::useStandardDrawing()
{
    SetSampleCount(standardSampleCount);
    N14->setChecked(true);
}

void TGp::showReadout(int column)
{
    const std::optional<Readout> readout = MouseReadout(*m_view, column);
    if (!readout)
        return;
    Lx->setText(QString::fromStdString(readout->x));
    Ly->setText(QString::fromStdString(readout->y));
    Panel3->setReadout(QString::fromStdString(readoutText(readout->x, readout->y)));
}

void TGp::drawNotedFunction()
{
    m_contents.drawn(Fed->text().toStdString());
    DrawFunction(*m_view);
}

void TGp::describePicture()
{
    setAnnouncedDescription(
        Im, QString::fromStdString(m_contents.description(plotState(), m_decimalSeparator)));
}

// Before the window is shown there is nothing to draw on (the showing clears and draws anyway).
void TGp::redrawAfterResize()
{
    if (m_shown)
        clearAndDraw();
}

void TGp::splitReadoutStrip()
{
    Panel4->setFixedWidth(rt::roundToInt32(Extended(Panel3->width()) * 0.5L));
}

void TGp::closeEvent(QCloseEvent *event)
{
    event->ignore();
    hide();
}

// Every showing clears and draws; the sample count stays as the options menu shows it.
void TGp::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (event->spontaneous())
        return;
    m_shown = true;
    Fed->setFocus();
    guarded([this] { clearAndDraw(); });
}

void TGp::hideEvent(QHideEvent *event)
{
    QMainWindow::hideEvent(event);
    if (!event->spontaneous())
        m_shown = false;
}

// While the model announces a change, the view moves its own selection about (a removed row
// loses it); the list keeps its selection until the operation has run, and the view follows
// the list afterwards.
void TGp::changeList(ListChange change, const std::function<void()> &operation)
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
void TGp::followViewSelection()
{
    if (m_listChanging)
        return;
    const QModelIndexList rows = Box->selectionModel()->selectedRows();
    m_list.setSelected(rows.isEmpty() ? -1 : rows.constFirst().row());
}

void TGp::syncViewSelection()
{
    QItemSelectionModel *selection = Box->selectionModel();
    const int row = m_list.selected();
    if (row < 0) {
        selection->clearSelection();
        return;
    }
    selection->select(
        m_model->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}
