// The analysis window: the latest valid run's heading with the consistency verdict, its table,
// its notes and its chart, and the exports of table and chart. It follows each new run. It also
// analyses a correlation matrix opened from a file or pasted; whichever came last, a run or a
// matrix, is shown.
#pragma once

#include "engine/document/apa_table.h"
#include "ui/base/shared_window.h"
#include "ui/matrix/matrix_result.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

struct AnalysisView;
class AnalysisChartView;
class MatrixComputation;
class AnalysisTableModel;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSortFilterProxyModel;
class QSplitter;
class QStackedWidget;
class QTableView;

// The accessor instance() and Show and Hide come from SharedWindow. Closing the window deletes
// it.
class AnalysisWnd final : public QWidget, public SharedWindow<AnalysisWnd>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AnalysisWnd)
    friend class SharedWindow<AnalysisWnd>;

public:
    ~AnalysisWnd() override;

    // What a save dialog answered: the path (empty when cancelled) and the filter chosen.
    struct SaveChoice {
        QString path;
        int filter = 0;
    };
    // The save dialog: caption, suggested name and filters in; tests put in a double.
    using SaveChooser = std::function<SaveChoice(const QString &caption, const QString &suggested,
                                                 const QStringList &filters)>;
    void setSaveChooser(SaveChooser chooser);
    // The open dialog for a correlation matrix: the path, empty when cancelled.
    using OpenChooser = std::function<QString()>;
    void setOpenChooser(OpenChooser chooser);
    // The PDF that Open Paper (PDF)… reads; an empty path cancels.
    void setPaperChooser(OpenChooser chooser);
    // The journal table's number, title and decimals before it is saved as a document: the
    // choice, or nothing when cancelled. The default asks TableDocumentDlg; tests put in a double.
    using TableDocumentChooser = std::function<std::optional<varimond::ApaTableOptions>(
        const varimond::ApaTableOptions &last, const QString &defaultTitle)>;
    void setTableDocumentChooser(TableDocumentChooser chooser);
    // As last chosen; Copy Table's HTML uses them too.
    const varimond::ApaTableOptions &tableOptions() const { return tableOptions_; }

    // The matrix shown, if the window shows one rather than a run.
    const std::optional<MatrixResult> &matrixResult() const { return matrix_; }
    // The matrix analysis under way, or null.
    MatrixComputation *computation() const { return computation_.get(); }

    QLabel *noneYet() const { return noneYet_; }
    QLabel *heading() const { return heading_; }
    QTableView *table() const { return table_; }
    QPlainTextEdit *notes() const { return notes_; }
    AnalysisChartView *chart() const { return chart_; }
    QScrollArea *chartArea() const { return chartArea_; }
    QPushButton *openMatrixBtn() const { return openMatrixBtn_; }
    QPushButton *pasteMatrixBtn() const { return pasteMatrixBtn_; }
    QPushButton *openPaperBtn() const { return openPaperBtn_; }
    QPushButton *copyTableBtn() const { return copyTableBtn_; }
    QPushButton *saveTableBtn() const { return saveTableBtn_; }
    QPushButton *copyChartBtn() const { return copyChartBtn_; }
    QPushButton *saveChartBtn() const { return saveChartBtn_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    AnalysisWnd();

    void Layout();
    void CreateControls();
    QWidget *createRunPage();
    QWidget *createExportButtons();
    QWidget *createMatrixButtons();

    // Shows the latest valid run, or the line that there is none yet.
    void showLatestRun();
    void showView(const AnalysisView &view, const QString &noNotes);
    bool showsSomething() const;

    void openMatrix();
    void pasteMatrix();
    void openPaper();
    // The dialog, then the analysis off the GUI thread; source is the file's name or "clipboard".
    void analyseMatrixText(const std::function<varimond::CorrelationMatrix()> &read,
                           const QString &source);
    void showMessage(const QString &text);
    void fitTableWidth();

    void copyTable();
    void saveTable();
    void copyChart();
    void saveChart();
    void save(const QString &path, const QByteArray &bytes);
    QString suggestedName() const;

    QStackedWidget *pages_ = nullptr;
    QLabel *noneYet_ = nullptr;
    QLabel *heading_ = nullptr;
    QTableView *table_ = nullptr;
    AnalysisTableModel *model_ = nullptr;
    QSortFilterProxyModel *sorted_ = nullptr;
    QPlainTextEdit *notes_ = nullptr;
    AnalysisChartView *chart_ = nullptr;
    QScrollArea *chartArea_ = nullptr;
    QSplitter *sideBySide_ = nullptr;
    QPushButton *openMatrixBtn_ = nullptr;
    QPushButton *pasteMatrixBtn_ = nullptr;
    QPushButton *openPaperBtn_ = nullptr;
    QPushButton *copyTableBtn_ = nullptr;
    QPushButton *saveTableBtn_ = nullptr;
    QPushButton *copyChartBtn_ = nullptr;
    QPushButton *saveChartBtn_ = nullptr;

    SaveChooser chooseSave_;
    OpenChooser chooseOpen_;
    OpenChooser choosePaper_;
    TableDocumentChooser chooseTableDocument_;
    varimond::ApaTableOptions tableOptions_;
    std::optional<MatrixResult> matrix_;
    std::unique_ptr<MatrixComputation> computation_;
};
