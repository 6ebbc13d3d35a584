// Start-up as the program runs it: the application object and its version data, the first
// window, and the report of an exception that escapes a handler.
#include "app/startup.h"
#include "app/varimond_app.h"
#include "engine/text/maker_notice.h"
#include "tests/app/startup_test_main.h"
#include "tests/support/modal_answer.h"
#include "tests/support/windows.h"
#include "ui/base/open_windows.h"
#include "ui/menu/menu_bar1.h"
#include "ui/menu/menu_window.h"
#include "ui/windows/about_wnd.h"
#include "ui/windows/control_wnd.h"
#include "varimond_version.h"

#include <QAction>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <stdexcept>

using namespace varimond::testing;

namespace
{

// A window whose "Control" item fails, as a handler that meets an unreadable file would.
class FailingWindow final : public MenuWindow
{
public:
    // The virtual call is made from the constructor and still reaches the override below, because
    // the object already has this final class's type by then.
    FailingWindow()
    {
        installMenuBar1();
        AddMenuHandlers();
    }

protected:
    void AddMenuHandlers() override
    {
        // The return type is spelled out because the body only throws: without a return statement
        // it would be deduced as void.
        AddMenuHandler(QStringLiteral("ControlItem"),
                       []() -> bool { throw std::runtime_error("the menu handler failed"); });
    }
};

} // namespace

// QTest runs the slots in the order of their declaration, and the first one depends on it: it
// needs the state that main leaves, with no window yet. It then calls LateStartup, so the later
// tests run with the About window already there.
class TestStartup final : public QObject
{
    Q_OBJECT

private slots:
    void startShowsTheAboutWindowAlone();
    void versionData();
    void applicationHandlesNoEvent_data();
    void applicationHandlesNoEvent();
    void escapedExceptionIsReportedAndProgramGoesOn_data();
    void escapedExceptionIsReportedAndProgramGoesOn();
};

void TestStartup::startShowsTheAboutWindowAlone()
{
    // EarlyStartup ran in main: the application exists, no window does yet.
    QVERIFY(qobject_cast<Varimond *>(QCoreApplication::instance()));
    QVERIFY(visibleWindows().isEmpty());
    QVERIFY(openWindowsOf<AboutWnd>().isEmpty());

    varimond::LateStartup();
    AboutWnd *about = AboutWnd::instance();
    // Activation is reported by the window system some time after the call, so it is awaited
    // before the active window is compared.
    QVERIFY(QTest::qWaitForWindowActive(about));
    QCOMPARE(visibleWindows(), QList<QWidget *>{about});
    QVERIFY(openWindowsOf<ControlWnd>().isEmpty());
    QCOMPARE(QApplication::activeWindow(), about);
}

void TestStartup::versionData()
{
    // The cast gives null if the application is of another class, and the check below stops the
    // test before the pointer is used.
    auto *app = qobject_cast<Varimond *>(QCoreApplication::instance());
    QVERIFY(app);
    // project(VERSION), as four numbers, is the one place the version is written.
    const QStringList numbers = QStringLiteral(VARIMOND_FILE_VERSION).split(u'.');
    QCOMPARE(numbers.size(), 4);
    QCOMPARE(app->MajorVersion(), numbers[0].toInt());
    QCOMPARE(app->MinorVersion(), numbers[1].toInt());
    QCOMPARE(app->BugVersion(), numbers[2].toInt());
    QCOMPARE(app->NonReleaseVersion(), numbers[3].toInt());
    const QString shortVersion = numbers[0] + u'.' + numbers[1];
    QCOMPARE(app->StageCode(), 3);
    QCOMPARE(app->LongVersion(), QString::fromUtf8(varimond::kMakerNotice));
    QCOMPARE(app->ShortVersion(), shortVersion);
    QCOMPARE(app->PackageInfo(), QStringLiteral("Varimond"));
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Varimond"));
    QCOMPARE(QCoreApplication::applicationVersion(), shortVersion);
}

void TestStartup::applicationHandlesNoEvent_data()
{
    QTest::addColumn<QString>("event");
    for (const char *event :
         {"Activate", "AppearanceChanged", "CancelClose", "Close", "Deactivate", "EnableMenuItems",
          "HandleAppleEvent", "NewDocument", "Open", "OpenDocument", "UnhandledException"})
        QTest::newRow(event) << QString::fromLatin1(event);
}

void TestStartup::applicationHandlesNoEvent()
{
    QFETCH(QString, event);
    QVERIFY(!Varimond::IsEventImplemented(event));
}

void TestStartup::escapedExceptionIsReportedAndProgramGoesOn_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("named"); // what the report must name

    // A runtime_error has to be reported with its type and its message. For bad_alloc only the
    // type is asked for, since its message is up to the standard library, and an int has no
    // message.
    QTest::newRow("std::runtime_error from a timer")
        << "timer"
        << QStringList{QStringLiteral("std::runtime_error"),
                       QStringLiteral("the data file cannot be read")};
    QTest::newRow("std::bad_alloc from a queued call")
        << "queued" << QStringList{QStringLiteral("std::bad_alloc")};
    QTest::newRow("an int from a timer") << "int" << QStringList{QStringLiteral("int")};
    QTest::newRow("std::runtime_error from a menu handler")
        << "menu" << QStringList{QStringLiteral("the menu handler failed")};
}

void TestStartup::escapedExceptionIsReportedAndProgramGoesOn()
{
    QFETCH(QString, source);
    QFETCH(QStringList, named);

    // Has to exist before anything is thrown, so that it is there when the report opens its
    // message box. What it saw is read at the end.
    MessageBoxAnswerer answerer;
    // Receiver of the queued calls below. When a failed check leaves the function early, its
    // destruction drops those still waiting, so none runs with references to dead locals.
    QObject context;
    // Declared outside the branch because the window must still exist when the queued menu choice
    // is delivered.
    std::unique_ptr<FailingWindow> failing;
    // Nothing is thrown in this function's own call: each source waits for the event loop, so the
    // exception leaves a handler that the application is delivering to.
    if (source == QLatin1String("timer")) {
        QTimer::singleShot(0, &context,
                           [] { throw std::runtime_error("the data file cannot be read"); });
    } else if (source == QLatin1String("queued")) {
        QMetaObject::invokeMethod(
            &context, [] { throw std::bad_alloc(); }, Qt::QueuedConnection);
    } else if (source == QLatin1String("int")) {
        QTimer::singleShot(0, &context, [] { throw 42; });
    } else {
        failing = std::make_unique<FailingWindow>();
        failing->show();
        failing->activateWindow();
        // The menu items belong to the one MenuBar1 instance and not to a window, so the failing
        // window must be in front before its item is triggered.
        QVERIFY(QTest::qWaitForWindowActive(failing.get()));
        // As the menu delivers a choice: through the event loop.
        QAction *item = MenuBar1::instance().item(QStringLiteral("ControlItem"));
        QMetaObject::invokeMethod(item, &QAction::trigger, Qt::QueuedConnection);
    }
    // Queued behind the failing handler: it runs only if the program goes on.
    bool wentOn = false;
    QTimer::singleShot(0, &context, [&wentOn] { wentOn = true; });

    // The event loop first runs here after the calls were queued, so this is where the exception
    // is thrown and reported. If the program did not go on, the check would time out.
    QTRY_VERIFY(wentOn);
    // Exactly one box: the exception is neither swallowed nor reported twice.
    QCOMPARE(answerer.seen.size(), 1);
    const MessageBoxAnswerer::Seen &box = answerer.seen.first();
    // Plain text shows angle brackets in a type name or message as they are, where rich text could
    // take them for markup.
    QCOMPARE(box.format, Qt::PlainText);
    for (const QString &name : named)
        QVERIFY2(box.text.contains(name), qPrintable(box.text));
}

int main(int argc, char *argv[])
{
    // QTEST_MAIN would create a plain Qt application; this test needs the one that EarlyStartup
    // makes.
    return runStartupTest<TestStartup>(argc, argv);
}

#include "tst_startup.moc"
