// The control window: the two model parameters, the three commands and the results area in
// which each Load Data run appends its report.
#pragma once

#include "engine/run/run_window.h"
#include "ui/base/shared_window.h"
#include "ui/menu/menu_window.h"

#include <QString>

#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace varimond
{
class RunServices;
}

// The accessor instance() and Show and Hide come from SharedWindow.
class ControlWnd final : public MenuWindow,
                         public SharedWindow<ControlWnd>,
                         public varimond::RunWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ControlWnd)
    friend class SharedWindow<ControlWnd>;

public:
    ~ControlWnd() override;

    // The window events this class handles: only Close.
    static bool IsEventImplemented(const QString &eventName);

    // Load Data runs against these services; nullptr goes back to the window's own, which
    // show real dialogs. Tests put in doubles.
    void setRunServices(varimond::RunServices *services);
    // The system beep of a refused key; tests count it.
    void setBeep(std::function<void()> beep);

    QFrame *Rectangle1() const { return rectangle1_; }
    QLabel *ImageWell1() const { return imageWell1_; }
    QLineEdit *pFld() const { return pFld_; }
    QPushButton *clearBtn() const { return clearBtn_; }
    QPushButton *helpBtn() const { return helpBtn_; }
    QPushButton *calcBtn() const { return calcBtn_; }
    QLabel *RyText() const { return ryText_; }
    QLineEdit *RyFld() const { return ryFld_; }
    QPlainTextEdit *ResultsFld() const { return resultsFld_; }
    QLabel *Canvas1() const { return canvas1_; }
    QLabel *Label1() const { return label1_; }
    QLabel *TextField1() const { return textField1_; }

    // What a Load Data run reads and writes.
    std::string pFldText() const override;
    std::string ryFldText() const override;
    void focusPFld() override;
    void focusRyFld() override;
    void appendResults(const std::string &report) override;
    void showResults() override;
    void runAnalysed(const varimond::AnalysedRun &run) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void AddMenuHandlers() override;

private:
    struct ControlRow;
    static const ControlRow kControls[];

    ControlWnd();

    void Layout();
    void CreateControls();

    // One per row of kControls: creates the control and applies its designed settings.
    QWidget *createRectangle1(QWidget *parent);
    QWidget *createImageWell1(QWidget *parent);
    QWidget *createPFld(QWidget *parent);
    QWidget *createClearBtn(QWidget *parent);
    QWidget *createHelpBtn(QWidget *parent);
    QWidget *createCalcBtn(QWidget *parent);
    QWidget *createRyText(QWidget *parent);
    QWidget *createRyFld(QWidget *parent);
    QWidget *createResultsFld(QWidget *parent);
    QWidget *createCanvas1(QWidget *parent);
    QWidget *createLabel1(QWidget *parent);
    QWidget *createTextField1(QWidget *parent);

    void pFld_Open();
    void RyText_Open();
    void RyFld_Open();
    void ResultsFld_Open();
    void Label1_Open();
    void TextField1_Open();

    bool pFld_KeyDown(const QString &key);
    bool RyFld_KeyDown(const QString &key);
    bool ResultsFld_KeyDown(const QString &key);
    bool clearBtn_MouseDown(int x, int y);
    bool helpBtn_MouseDown(int x, int y);
    bool calcBtn_MouseDown(int x, int y);
    void Event_Close();

    bool FileQuit_Action();
    bool InfoItem_Action();
    bool AboutItem_Action();
    bool AnalysisItem_Action();
    // Puts back the reports that a key in a parameter field emptied; false when there are
    // none, and Undo then acts on the focused control as usual.
    bool EditUndo_Action();

    // A key in a parameter field empties the results area; what it held is kept for Undo as
    // long as the area stays empty.
    void emptyResults();

    // The common answer of the key filters: false lets the key through, a refused key beeps.
    bool refuseUnless(bool passes);

    QWidget *content_ = nullptr;
    QFrame *rectangle1_ = nullptr;
    QLabel *imageWell1_ = nullptr;
    QLineEdit *pFld_ = nullptr;
    QPushButton *clearBtn_ = nullptr;
    QPushButton *helpBtn_ = nullptr;
    QPushButton *calcBtn_ = nullptr;
    QLabel *ryText_ = nullptr;
    QLineEdit *ryFld_ = nullptr;
    QPlainTextEdit *resultsFld_ = nullptr;
    QLabel *canvas1_ = nullptr;
    QLabel *label1_ = nullptr;
    QLabel *textField1_ = nullptr;

    std::unique_ptr<varimond::RunServices> ownServices_;
    varimond::RunServices *services_ = nullptr;
    std::function<void()> beep_;
    QString emptiedReports_;
};
