// Start-up of the program and its end: the application object, the menu bar, the first window.
#include "app/startup.h"
#include "varimond_version.h"

#include "app/varimond_app.h"
#include "engine/run/file_types.h"
#include "engine/text/maker_notice.h"
#include "ui/base/open_windows.h"
#include "ui/base/unhandled_error.h"
#include "ui/menu/menu_bar1.h"
#include "ui/windows/about_wnd.h"
#include "ui/windows/window_openers_registry.h"

#include <QWidget>

#if defined(Q_OS_MACOS)
#include <QMenuBar>
#endif

#include <exception>

namespace varimond
{

int Main(int &argc, char **argv)
{
    std::unique_ptr<Varimond> app;
    try {
        app = EarlyStartup(argc, argv);
        LateStartup();
    } catch (...) {
        // A failing start-up step ends the sequence; the error is reported as any other and
        // the program ends without pretending to have started.
        if (!app)
            throw;
        reportCurrentException();
        deleteOpenWindows();
        return 1;
    }
    const int status = QApplication::exec();
    deleteOpenWindows();
    return status;
}

std::unique_ptr<Varimond> EarlyStartup(int &argc, char **argv)
{
    // Qt 6 always supports high resolutions; scale factors are used as the screen gives them.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    InitFileTypes();
    auto app = NewAppInstance(argc, argv);
    ApplicationAddMenuHandlers(*app);
    return app;
}

void InitFileTypes()
{
    FileTypes1();
}

std::unique_ptr<Varimond> NewAppInstance(int &argc, char **argv)
{
    auto app = std::make_unique<Varimond>(argc, argv);
    app->majorVersion_ = VARIMOND_VERSION_MAJOR;
    app->minorVersion_ = VARIMOND_VERSION_MINOR;
    app->bugVersion_ = VARIMOND_VERSION_BUG;
    app->nonReleaseVersion_ = VARIMOND_VERSION_NONRELEASE;
    app->stageCode_ = Varimond::Final;
    app->longVersion_ = QString::fromUtf8(kMakerNotice);
    app->shortVersion_ = QStringLiteral(VARIMOND_SHORT_VERSION);
    app->packageInfo_ = QStringLiteral("Varimond");

    QCoreApplication::setApplicationName(QStringLiteral("Varimond"));
    QCoreApplication::setApplicationVersion(app->ShortVersion());
    QCoreApplication::setOrganizationName(QStringLiteral("The Varimond developers"));
    // Ties the windows to the installed desktop entry (and its icon) under Wayland.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.varimond.Varimond"));

    // Linux and Windows have no application-wide menu bar: the control and the information
    // window each show MenuBar1 in their own bar. On macOS a bar without parent is the global
    // one, shown while no window of ours with its own bar is in front.
    MenuBar1 &bar = MenuBar1::instance();
#if defined(Q_OS_MACOS)
    static QMenuBar *const global = new QMenuBar(nullptr);
    bar.installOn(global);
#else
    Q_UNUSED(bar)
#endif
    return app;
}

void ApplicationAddMenuHandlers(Varimond & /*app*/)
{
    // The application answers no menu item of its own: the windows do. The Window menu's items
    // open the windows, from whichever window is in front.
    registerWindowOpeners();
}

void LateStartup()
{
    MakeDefaultView();
}

void MakeDefaultView()
{
    AboutWnd::instance();
}

} // namespace varimond
