// The information window: the help text in one scrolling text area, under the shared menu bar.
#pragma once

#include "ui/menu_window.h"

#include <QString>

class QTextEdit;

class helpWnd final : public MenuWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(helpWnd)

public:
    // The one information window: the open one, or a new one, shown, when there is none.
    // Closing the window deletes it, so the next request shows the designed text again.
    static helpWnd *instance();

    // Visible, in front and active.
    void Show();
    // Invisible but still open.
    void Hide();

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
