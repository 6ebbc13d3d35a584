// The information window: the help text in one scrolling text area, under the shared menu bar.
#pragma once

#include "ui/base/shared_window.h"
#include "ui/menu/menu_window.h"

#include <QString>

class QTextEdit;

// The accessor instance() and Show and Hide come from SharedWindow. Closing the window deletes
// it, so the next request shows the designed text again.
class helpWnd final : public MenuWindow, public SharedWindow<helpWnd>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(helpWnd)
    friend class SharedWindow<helpWnd>;

public:
    QTextEdit *EditField1() const { return editField1_; }

    // The window events this class handles: none.
    static bool IsEventImplemented(const QString &eventName);

protected:
    void AddMenuHandlers() override;

private:
    helpWnd();

    void Layout();
    void CreateControls();
    void EditField1_Open();

    bool ControlItem_Action();
    bool AnalysisItem_Action();

    QTextEdit *editField1_ = nullptr;
};
