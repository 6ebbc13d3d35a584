// The Window menu's openers for the program's windows.
#include "ui/windows/window_openers_registry.h"

#include "ui/analysis/analysis_wnd.h"
#include "ui/menu/window_openers.h"
#include "ui/windows/control_wnd.h"
#include "ui/windows/help_wnd.h"

void registerWindowOpeners()
{
    setWindowOpener(QStringLiteral("ControlItem"), [] { ControlWnd::instance()->Show(); });
    setWindowOpener(QStringLiteral("InfoItem"), [] { helpWnd::instance()->Show(); });
    setWindowOpener(QStringLiteral("AnalysisItem"), [] { AnalysisWnd::instance()->Show(); });
}
