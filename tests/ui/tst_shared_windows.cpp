// Every window of the program the same way: one open instance per class, brought to the front
// from minimised by Show, hidden but kept by Hide, and replaced by a new one once closed.
#include "tests/support/windows.h"
#include "ui/analysis/analysis_wnd.h"
#include "ui/base/open_windows.h"
#include "ui/windows/about_wnd.h"
#include "ui/windows/control_wnd.h"
#include "ui/windows/help_wnd.h"

#include <QPointer>
#include <QtTest>

#include <functional>

using namespace varimond::testing;

namespace
{

// What a test does with a window class, without naming it.
struct WindowClass {
    std::function<QWidget *()> instance;
    std::function<void()> show;
    std::function<void()> hide;
    std::function<int()> openCount;
};

template <class Window> WindowClass windowClass()
{
    return {[] { return Window::instance(); }, [] { Window::instance()->Show(); },
            [] { Window::instance()->Hide(); }, [] { return int(openWindowsOf<Window>().size()); }};
}

} // namespace

Q_DECLARE_METATYPE(WindowClass)

class TestSharedWindows final : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void windows_data();
    void oneInstanceComesToFrontFromMinimised_data() { windows_data(); }
    void oneInstanceComesToFrontFromMinimised();
    void hiddenWindowStaysTheInstance_data() { windows_data(); }
    void hiddenWindowStaysTheInstance();
    void closedWindowIsReplacedByANewOne_data();
    void closedWindowIsReplacedByANewOne();
    void deleteOpenWindowsTakesEveryWindow();
};

void TestSharedWindows::cleanup()
{
    deleteOpenWindows();
}

void TestSharedWindows::windows_data()
{
    QTest::addColumn<WindowClass>("windowClass");
    QTest::newRow("control window") << windowClass<ControlWnd>();
    QTest::newRow("information window") << windowClass<helpWnd>();
    QTest::newRow("About window") << windowClass<AboutWnd>();
    QTest::newRow("analysis window") << windowClass<AnalysisWnd>();
}

void TestSharedWindows::oneInstanceComesToFrontFromMinimised()
{
    QFETCH(WindowClass, windowClass);
    QWidget *window = windowClass.instance();
    QVERIFY(window->isVisible()); // shown when created
    QCOMPARE(windowClass.instance(), window);
    QCOMPARE(windowClass.openCount(), 1);

    window->setWindowState(window->windowState() | Qt::WindowMinimized);
    QVERIFY(window->isMinimized());
    QWidget elsewhere;
    QVERIFY(showInFront(&elsewhere));

    windowClass.show();
    QVERIFY(!window->isMinimized());
    QVERIFY(window->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCOMPARE(windowClass.openCount(), 1);
}

void TestSharedWindows::hiddenWindowStaysTheInstance()
{
    QFETCH(WindowClass, windowClass);
    QPointer<QWidget> window = windowClass.instance();
    windowClass.hide();
    QVERIFY(!window.isNull());
    QVERIFY(!window->isVisible());

    // Asking again neither shows the hidden window nor makes another.
    QCOMPARE(windowClass.instance(), window.data());
    QVERIFY(!window->isVisible());
    windowClass.show();
    QVERIFY(window->isVisible());
    QCOMPARE(windowClass.openCount(), 1);
}

void TestSharedWindows::closedWindowIsReplacedByANewOne_data()
{
    // Not the About window: it is never closed, only hidden.
    QTest::addColumn<WindowClass>("windowClass");
    QTest::newRow("control window") << windowClass<ControlWnd>();
    QTest::newRow("information window") << windowClass<helpWnd>();
    QTest::newRow("analysis window") << windowClass<AnalysisWnd>();
}

void TestSharedWindows::closedWindowIsReplacedByANewOne()
{
    QFETCH(WindowClass, windowClass);
    QPointer<QWidget> first = windowClass.instance();
    QVERIFY(first->close());
    QTRY_VERIFY(first.isNull()); // deleted, not only hidden
    QCOMPARE(windowClass.openCount(), 0);

    QWidget *second = windowClass.instance();
    QVERIFY(second != nullptr);
    QVERIFY(second->isVisible());
    QCOMPARE(windowClass.openCount(), 1);
}

void TestSharedWindows::deleteOpenWindowsTakesEveryWindow()
{
    const QList<QPointer<QWidget>> windows = {ControlWnd::instance(), helpWnd::instance(),
                                              AboutWnd::instance(), AnalysisWnd::instance()};
    QWidget bystander; // a top-level widget that is not one of the program's windows
    deleteOpenWindows();
    for (const QPointer<QWidget> &window : windows)
        QVERIFY(window.isNull());
}

QTEST_MAIN(TestSharedWindows)
#include "tst_shared_windows.moc"
