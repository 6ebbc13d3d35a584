// The analysis window: its layout, the latest valid run shown in heading, table, notes and chart,
// and the exports.
#include "ui/analysis_wnd.h"

#include "toolkit/qt_text.h"
#include "ui/analysis_chart_view.h"
#include "ui/analysis_export.h"
#include "ui/analysis_table_model.h"
#include "ui/analysis_table_text.h"
#include "ui/analysis_view.h"
#include "ui/latest_run.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

// Shows the latest valid run and exports its table and chart. LatestRun holds the run: its changed
// signal leads to showLatestRun, which turns the run into an AnalysisView and hands the parts to
// heading, table model, notes and chart, or shows a placeholder page when there is none. The table
// commands take the run from the store again, while the chart commands draw from the data the
// chart view holds. Both save commands ask for a path through chooseSave_ and write through
// save().
constexpr QSize kDesignedSize(1200, 760);
constexpr QSize kMinimumSize(560, 400);

const QString kTitle = QStringLiteral("Analysis");
const QString kNoRunYet = QStringLiteral("No valid run yet: the analysis of the next Load Data "
                                         "run whose values are in bounds will show here.");
const QString kNoNotes = QStringLiteral("No notes: every value was read as written, and every "
                                        "Pratt value lies between 0 and 1.");

QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText); // nothing from a data file is read as markup
    label->setWordWrap(true);
    return label;
}

// Returns the chosen path, empty when the dialog is cancelled, with the position of the chosen
// filter in the list.
AnalysisWnd::SaveChoice askForFile(QWidget *parent, const QString &caption,
                                   const QString &suggested, const QStringList &filters)
{
    QString chosenFilter = filters.value(0);
    const QString path = QFileDialog::getSaveFileName(
        parent, caption, suggested, filters.join(QStringLiteral(";;")), &chosenFilter);
    // indexOf gives -1 for a filter text that is not in the list; that counts as the first filter.
    return {path, int(std::max<qsizetype>(0, filters.indexOf(chosenFilter)))};
}

} // namespace

AnalysisWnd *AnalysisWnd::instance()
{
    // A closed window deletes itself, so the next request makes a new one.
    static QPointer<AnalysisWnd> open;
    if (open.isNull()) {
        open = new AnalysisWnd;
        // Shown only when newly made; Show() is what brings an open window to the front.
        open->show();
    }
    return open;
}

AnalysisWnd::AnalysisWnd()
{
    // The file dialog is the default way to ask for a path; setSaveChooser can put another in its
    // place.
    chooseSave_ = [this](const QString &caption, const QString &suggested,
                         const QStringList &filters) {
        return askForFile(this, caption, suggested, filters);
    };
    Layout();
    CreateControls();
    // Connected once the controls exist, since showLatestRun writes to them. The direct call after
    // it picks up a run stored before the window was opened.
    connect(&LatestRun::instance(), &LatestRun::changed, this, &AnalysisWnd::showLatestRun);
    showLatestRun();
}

AnalysisWnd::~AnalysisWnd() = default;

void AnalysisWnd::Show()
{
    // Clears only the minimized flag, so a maximized window comes back maximized.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void AnalysisWnd::Hide()
{
    hide();
}

void AnalysisWnd::showEvent(QShowEvent *event)
{
    // showLatestRun may already have fitted the table in the constructor, before the layout had
    // given the splitter its size, so the fit is repeated here.
    QWidget::showEvent(event);
    // Only now has the splitter its width to share out.
    if (pages_->currentIndex() == 1)
        fitTableWidth();
}

void AnalysisWnd::setSaveChooser(SaveChooser chooser)
{
    chooseSave_ = std::move(chooser);
}

void AnalysisWnd::Layout()
{
    // Closing destroys the window, which also empties the pointer that instance() tests.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::Window);
    setWindowTitle(kTitle);
    setMinimumSize(kMinimumSize);
    resize(kDesignedSize);
}

void AnalysisWnd::CreateControls()
{
    pages_ = new QStackedWidget(this);
    noneYet_ = plainLabel(kNoRunYet, pages_);
    noneYet_->setObjectName(QStringLiteral("noneYet"));
    noneYet_->setAlignment(Qt::AlignCenter);
    // The order of adding matters: the placeholder becomes page 0 and the run page 1, and
    // showEvent and showLatestRun use the number 1.
    pages_->addWidget(noneYet_);
    pages_->addWidget(createRunPage());

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
}

QWidget *AnalysisWnd::createRunPage()
{
    auto *page = new QWidget(pages_);
    heading_ = plainLabel(QString(), page);
    heading_->setObjectName(QStringLiteral("heading"));
    heading_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // The model keeps file order and the proxy sorts on top of it by SortRole, so a click on a
    // column head never reorders the rows themselves.
    model_ = new AnalysisTableModel(this);
    sorted_ = new QSortFilterProxyModel(this);
    sorted_->setSourceModel(model_);
    sorted_->setSortRole(AnalysisTableModel::SortRole);
    table_ = new QTableView(page);
    table_->setObjectName(QStringLiteral("table"));
    table_->setModel(sorted_);
    // File order until a column head is clicked.
    table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Enabling sorting sorts at once by the current indicator, so the -1 has to be set before this
    // call.
    table_->setSortingEnabled(true);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 8);

    notes_ = new QPlainTextEdit(page);
    notes_->setObjectName(QStringLiteral("notes"));
    notes_->setReadOnly(true);

    // Made without a parent because the scroll area takes ownership in setWidget.
    chart_ = new AnalysisChartView;
    chart_->setObjectName(QStringLiteral("chart"));
    chartArea_ = new QScrollArea(page);
    chartArea_->setObjectName(QStringLiteral("chartArea"));
    chartArea_->setWidgetResizable(true); // fills the area, grows past it and scrolls
    chartArea_->setWidget(chart_);

    auto *tableAndNotes = new QSplitter(Qt::Vertical, page);
    tableAndNotes->addWidget(table_);
    tableAndNotes->addWidget(notes_);
    tableAndNotes->setStretchFactor(0, 3);
    tableAndNotes->setStretchFactor(1, 1);
    sideBySide_ = new QSplitter(Qt::Horizontal, page);
    sideBySide_->addWidget(tableAndNotes);
    sideBySide_->addWidget(chartArea_);
    sideBySide_->setStretchFactor(0, 0);
    sideBySide_->setStretchFactor(1, 1); // the chart takes what the window gains

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(QMargins());
    layout->addWidget(heading_);
    layout->addWidget(createExportButtons());
    layout->addWidget(sideBySide_, 1);
    return page;
}

QWidget *AnalysisWnd::createExportButtons()
{
    auto *row = new QWidget(pages_);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(QMargins());
    // Makes one button, stores it in the given member and connects it to its command; the buttons
    // stand in the order of the calls below.
    const auto button = [&](QPushButton *&field, const QString &caption, const char *name,
                            void (AnalysisWnd::*command)()) {
        field = new QPushButton(caption, row);
        field->setObjectName(QLatin1String(name));
        field->setAutoDefault(false);
        connect(field, &QPushButton::clicked, this, command);
        layout->addWidget(field);
    };
    button(copyTableBtn_, QStringLiteral("Copy Table"), "copyTableBtn", &AnalysisWnd::copyTable);
    button(saveTableBtn_, QStringLiteral("Save Table As…"), "saveTableBtn",
           &AnalysisWnd::saveTable);
    button(copyChartBtn_, QStringLiteral("Copy Chart"), "copyChartBtn", &AnalysisWnd::copyChart);
    button(saveChartBtn_, QStringLiteral("Save Chart As…"), "saveChartBtn",
           &AnalysisWnd::saveChart);
    layout->addStretch(1);
    return row;
}

void AnalysisWnd::showLatestRun()
{
    const auto &run = LatestRun::instance().run();
    if (!run) {
        // Empties the table and chart as well as switching the page, so no figures of a cleared
        // run stay behind in them.
        model_->setRows({});
        chart_->setData({});
        pages_->setCurrentWidget(noneYet_);
        return;
    }
    const AnalysisView view = analysisViewOf(*run);
    heading_->setText(view.heading);
    model_->setRows(view.rows);
    notes_->setPlainText(view.notes.isEmpty() ? kNoNotes : view.notes.join(QStringLiteral("\n\n")));
    chart_->setData(view.chart);
    pages_->setCurrentIndex(1);
    // New rows may need other column widths, so the split is worked out again for each run; this
    // also replaces a split the user dragged.
    fitTableWidth();
}

void AnalysisWnd::fitTableWidth()
{
    // The table as wide as its columns, so no column hides behind a scroll bar; the chart gets
    // the rest.
    table_->resizeColumnsToContents();
    const QHeaderView *columns = table_->horizontalHeader();
    // Row header, all columns, both frame edges and the vertical scroll bar, whose room is
    // reserved even while it is hidden.
    int width = table_->verticalHeader()->sizeHint().width() + columns->length() +
                2 * table_->frameWidth() + table_->verticalScrollBar()->sizeHint().width();
    const int whole = sideBySide_->width() - sideBySide_->handleWidth();
    // The table gets at most three fifths. With 1000 to share, a table needing 700 gets 600 and
    // the chart 400, while one needing 450 gets 450 and the chart 550.
    width = std::min(width, whole * 3 / 5);
    sideBySide_->setSizes({width, whole - width});
}

QString AnalysisWnd::suggestedName() const
{
    // No extension: the format chosen in the dialog adds its own, so switching the filter is
    // enough to switch the format.
    const auto &run = LatestRun::instance().run();
    // Only the last extension is dropped: "study.v2.txt" suggests "study.v2-analysis". With no
    // run, or a name with nothing before its only dot, the suggestion is plain "analysis".
    const QString base =
        run ? QFileInfo(varimond::toQString(run->fileName)).completeBaseName() : QString();
    return base.isEmpty() ? QStringLiteral("analysis") : base + QStringLiteral("-analysis");
}

void AnalysisWnd::copyTable()
{
    const auto &run = LatestRun::instance().run();
    if (!run)
        return;
    // Offers HTML and tab-separated text together, so the program pasted into can take the form it
    // handles. The clipboard takes ownership of the data.
    QGuiApplication::clipboard()->setMimeData(
        tableMimeData(tableHtml(*run), tableTabSeparated(*run)));
}

void AnalysisWnd::saveTable()
{
    const auto &run = LatestRun::instance().run();
    if (!run)
        return;
    const SaveChoice choice =
        chooseSave_(QStringLiteral("Save Table As"), suggestedName(), tableFilters());
    // An empty path means the dialog was cancelled; nothing is written and nothing is said.
    if (choice.path.isEmpty())
        return;
    // Path and filter together settle the format, and the same format then decides both the bytes
    // and the extension passed to save().
    const TableFormat format = tableFormatFor(choice.path, choice.filter);
    QByteArray bytes;
    switch (format) {
    case TableFormat::Csv:
        bytes = tableCsv(*run);
        break;
    case TableFormat::Html:
        bytes = tableHtml(*run).toUtf8();
        break;
    case TableFormat::Odt:
        // Built from the same page as the HTML export, so a change to tableHtml reaches the ODT
        // file too.
        bytes = odtFromHtml(tableHtml(*run));
        break;
    }
    save(withExtension(choice.path, format), bytes);
}

void AnalysisWnd::copyChart()
{
    if (!LatestRun::instance().run())
        return;
    // The size is that of the whole chart widget, which can be larger than the part visible in its
    // scroll area; the window's pixel ratio goes along for high-density screens.
    QGuiApplication::clipboard()->setImage(
        chartImage(chart_->data(), chart_->font(), chart_->size(), devicePixelRatioF()));
}

void AnalysisWnd::saveChart()
{
    if (!LatestRun::instance().run())
        return;
    const SaveChoice choice =
        chooseSave_(QStringLiteral("Save Chart As"), suggestedName(), chartFilters());
    if (choice.path.isEmpty())
        return;
    const ChartFormat format = chartFormatFor(choice.path, choice.filter);
    // Drawn anew from the chart's data with the font and size it has on screen, so resizing the
    // window changes the saved chart as well.
    save(withExtension(choice.path, format),
         chartFile(format, chart_->data(), chart_->font(), chart_->size(), devicePixelRatioF()));
}

void AnalysisWnd::save(const QString &path, const QByteArray &bytes)
{
    QString reason;
    // Success is silent; only a failure opens a message, with the path and the reason saveWhole
    // reports.
    if (saveWhole(path, bytes, &reason))
        return;
    // Plain text: the path may hold anything.
    QMessageBox box(QMessageBox::Warning, kTitle, saveFailedMessage(path, reason), QMessageBox::Ok,
                    this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
