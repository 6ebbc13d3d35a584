// The About window: its look, and its hand-over to the control window by press, key and timer.
#include "engine/text/maker_notice.h"
#include "tests/support/windows.h"
#include "toolkit/named_pictures.h"
#include "ui/base/open_windows.h"
#include "ui/windows/about_wnd.h"
#include "ui/windows/control_wnd.h"
#include "ui/windows/help_wnd.h"

#include <QAccessible>
#include <QApplication>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QtTest>

using namespace varimond::testing;

namespace
{

// A widget's own position is relative to its parent. ImageWell1 sits at (2, 2) in Rectangle1,
// which is at (144, 99), so this gives (146, 101).
QPoint inWindow(const QWidget *control)
{
    return control->mapTo(control->window(), QPoint(0, 0));
}

} // namespace

// Drives the single About window through its life: shown by instance(), dismissed by press, key,
// close request or timer, and shown again by Show(). Dismissal hides the window and leaves a
// control window in its place. The open windows are state shared by the whole process, so
// cleanup() deletes them and every test begins with a new window and a newly started timer.
class TestAboutWnd final : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void opensAsUndecoratedFixedDialogWithoutMenuBar();
    void controlsSitWhereDesigned_data();
    void controlsSitWhereDesigned();
    void noticeIsBoldGreyCentredPlainText();
    void framedPictureAndTitleArePainted();
    void picturesAreDescribed_data();
    void picturesAreDescribed();

    void pressOrKeyHandsOverToOneControlWindow_data();
    void pressOrKeyHandsOverToOneControlWindow();
    void modifierAloneDoesNotDismiss();
    void closeRequestDismissesInsteadOfClosing();
    void showAgainReturnsTheSameWindow();

    void timerIsSingleShotOfFourSeconds();
    void timerFiresWhileHiddenAndBringsControlWindowToFront();
    void spentTimerLeavesWindowShownAgain();
};

// QtTest calls this after each test function and each data row, failed ones included, so a window
// left open by one cannot be counted by the next.
void TestAboutWnd::cleanup()
{
    deleteOpenWindows();
    QVERIFY(openWindowsOf<AboutWnd>().isEmpty());
}

void TestAboutWnd::opensAsUndecoratedFixedDialogWithoutMenuBar()
{
    AboutWnd *about = AboutWnd::instance();
    // No Show() comes before this: the first call of instance() already puts the window on the
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(about));
    QVERIFY(about->isVisible());
    QCOMPARE(openWindowsOf<AboutWnd>().size(), 1);
    QCOMPARE(openWindowsOf<ControlWnd>().size(), 0);

    QVERIFY(about->windowTitle().isEmpty());
    QCOMPARE(about->size(), QSize(545, 400));
    // Equal minimum and maximum sizes are what keep the window from being resized.
    QCOMPARE(about->minimumSize(), QSize(545, 400));
    QCOMPARE(about->maximumSize(), QSize(545, 400));

    const Qt::WindowFlags flags = about->windowFlags();
    // The window type is a value within the masked bits, and Qt::Dialog includes the bit of
    // Qt::Window, so the masked value is compared whole instead of testing one flag.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
    // This hint turns off the default decorations; without it the platform may add a title bar and
    // buttons that were never asked for.
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    for (Qt::WindowType button : {Qt::WindowTitleHint, Qt::WindowSystemMenuHint,
                                  Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                                  Qt::WindowMaximizeButtonHint, Qt::WindowFullscreenButtonHint})
        QVERIFY2(!flags.testFlag(button), QByteArray::number(int(button), 16).constData());

    QCOMPARE(about->findChildren<QMenuBar *>().size(), 0);
    QCOMPARE(about->palette().color(QPalette::Window), QColor(Qt::white));
    QVERIFY(AboutWnd::instance() == about);
}

void TestAboutWnd::controlsSitWhereDesigned_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry"); // in window coordinates
    QTest::addColumn<QString>("parent");

    QTest::newRow("Rectangle1") << "Rectangle1" << QRect(144, 99, 260, 260) << "AboutWnd";
    // The frame covers rows 99 to 358 and the picture well rows 101 to 357, so of the two bottom
    // border rows only 358 stays uncovered.
    QTest::newRow("ImageWell1 inside its frame")
        << "ImageWell1" << QRect(146, 101, 256, 257) << "Rectangle1";
    QTest::newRow("StaticText2") << "StaticText2" << QRect(144, 360, 260, 15) << "AboutWnd";
    QTest::newRow("Canvas3") << "Canvas3" << QRect(20, 10, 515, 75) << "AboutWnd";
}

void TestAboutWnd::controlsSitWhereDesigned()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, parent);

    AboutWnd *about = AboutWnd::instance();
    // findChild looks through all levels, so the well nested in the frame is found by name like
    // the direct children.
    auto *control = about->findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(QRect(inWindow(control), control->size()), geometry);
    QCOMPARE(control->parentWidget()->objectName(), parent);
    // No control takes the focus, so key presses go to the window itself, which has to see them in
    // order to dismiss.
    QVERIFY(control->focusPolicy() == Qt::NoFocus);
}

void TestAboutWnd::noticeIsBoldGreyCentredPlainText()
{
    QLabel *notice = AboutWnd::instance()->StaticText2();
    QCOMPARE(notice->text(), QString::fromUtf8(varimond::kMakerNotice));
    QCOMPARE(notice->textFormat(), Qt::PlainText);
    QCOMPARE(notice->alignment(), Qt::AlignCenter);
    QCOMPARE(notice->palette().color(QPalette::WindowText), QColor(102, 102, 102));
    // A label paints its palette's Window colour only when it fills its own background, so the
    // white checked next depends on this.
    QVERIFY(notice->autoFillBackground());
    QCOMPARE(notice->palette().color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(notice->textInteractionFlags(), Qt::NoTextInteraction);

    // After StaticText2_Open: "System" bold at 10 in place of the designed plain 9.
    const QFont font = notice->font();
    // The family is read from the system because it differs between desktops; only the weight and
    // the size are fixed.
    QCOMPARE(font.family(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    QVERIFY(font.bold());
    QCOMPARE(font.pointSize(), 10);
}

void TestAboutWnd::framedPictureAndTitleArePainted()
{
    AboutWnd *about = AboutWnd::instance();
    QVERIFY(QTest::qWaitForWindowExposed(about));
    const QPixmap puzzle = puzzle256();
    const QPixmap title = Varititle1();
    QVERIFY2(!puzzle.isNull() && !title.isNull(), "the pictures lie beside the executable");
    // Equal cache keys mean that the label shares the very pixmap the accessor returns, and not
    // merely one that looks the same.
    QCOMPARE(about->ImageWell1()->pixmap().cacheKey(), puzzle.cacheKey());
    QCOMPARE(about->Canvas3()->pixmap().cacheKey(), title.cacheKey());

    const QImage shot = about->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    // The grab is in device pixels while the design is in window coordinates. At a ratio of 2, the
    // point (146, 101) is read at (292, 202).
    auto at = [&](int x, int y) { return shot.pixelColor(QPoint(x, y) * ratio).rgb(); };

    // The 2-pixel black border on the left, top and right of the frame; the picture covers the
    // upper of the two bottom rows.
    for (const QPoint &border :
         {QPoint(144, 200), QPoint(145, 200), QPoint(250, 99), QPoint(250, 100), QPoint(402, 200),
          QPoint(403, 200), QPoint(250, 358)})
        QVERIFY2(at(border.x(), border.y()) == QColor(Qt::black).rgb(),
                 qPrintable(QStringLiteral("border at %1,%2").arg(border.x()).arg(border.y())));

    // The picture starts at the frame's inner edge, unscaled.
    const QImage puzzleImage = puzzle.toImage();
    // The opposite corners settle both position and scale: the picture's last pixel (255, 255) has
    // to appear at (401, 356), which a stretched or shifted picture would miss.
    for (const QPoint &p : {QPoint(0, 0), QPoint(128, 128), QPoint(255, 255), QPoint(40, 200)})
        QCOMPARE(at(146 + p.x(), 101 + p.y()), puzzleImage.pixelColor(p).rgb());
    // The window's white ground around everything.
    QCOMPARE(at(5, 395), QColor(Qt::white).rgb());
}

void TestAboutWnd::pressOrKeyHandsOverToOneControlWindow_data()
{
    // The key column decides which input is sent: 0 means a mouse press at the point, anything
    // else a key, and the point is then not used.
    QTest::addColumn<QPoint>("press"); // window coordinates; null for a key
    QTest::addColumn<int>("key");

    QTest::newRow("press on the white ground") << QPoint(20, 380) << 0;
    QTest::newRow("press on the puzzle picture") << QPoint(274, 230) << 0;
    // Column 145 is the second of the two black columns at the left of the frame, just outside the
    // picture, which starts at 146.
    QTest::newRow("press on the frame border") << QPoint(145, 230) << 0;
    QTest::newRow("press on the title picture") << QPoint(200, 40) << 0;
    QTest::newRow("press on the notice") << QPoint(274, 367) << 0;
    QTest::newRow("key a") << QPoint() << int(Qt::Key_A);
    // Escape, Return, Tab, Space and F1 often have a meaning of their own in a dialog; here each
    // must hand over just as a letter does.
    QTest::newRow("key Escape") << QPoint() << int(Qt::Key_Escape);
    QTest::newRow("key Return") << QPoint() << int(Qt::Key_Return);
    QTest::newRow("key Tab") << QPoint() << int(Qt::Key_Tab);
    QTest::newRow("key Space") << QPoint() << int(Qt::Key_Space);
    QTest::newRow("key F1") << QPoint() << int(Qt::Key_F1);
}

void TestAboutWnd::pressOrKeyHandsOverToOneControlWindow()
{
    QFETCH(QPoint, press);
    QFETCH(int, key);

    AboutWnd *about = AboutWnd::instance();
    // Keys sent to a window that is not yet active might not be handled, so activation is waited
    // for before the first round and again at the end of each.
    QVERIFY(QTest::qWaitForWindowActive(about));
    QCOMPARE(openWindowsOf<ControlWnd>().size(), 0);

    // Twice: the second hand-over (after "About Varimond") must not make a second window.
    for (int round = 0; round < 2; ++round) {
        // Through the window, so that Qt routes the event as it would a real one.
        if (key)
            QTest::keyClick(about->windowHandle(), Qt::Key(key));
        else
            QTest::mouseClick(about->windowHandle(), Qt::LeftButton, {}, press);

        // Checked without waiting: the window is hidden by the time the simulated event has been
        // delivered.
        QVERIFY(!about->isVisible());
        // The window is hidden, not deleted, so the list of open windows still holds this same
        // object.
        QCOMPARE(openWindowsOf<AboutWnd>(), QList<AboutWnd *>{about});
        ControlWnd *control = theOnly<ControlWnd>();
        // theOnly gives null for two windows as well as for none, so a second control window made
        // in round two would fail here.
        QVERIFY(control);
        QVERIFY(control->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(control));

        about->Show();
        QVERIFY(QTest::qWaitForWindowActive(about));
    }
    QCOMPARE(openWindowsOf<ControlWnd>().size(), 1);
}

void TestAboutWnd::modifierAloneDoesNotDismiss()
{
    AboutWnd *about = AboutWnd::instance();
    QVERIFY(QTest::qWaitForWindowActive(about));
    // Press and release are sent separately, so that Shift goes down and up with no other key
    // between.
    QTest::keyPress(about->windowHandle(), Qt::Key_Shift);
    QTest::keyRelease(about->windowHandle(), Qt::Key_Shift);
    QVERIFY(about->isVisible());
    QCOMPARE(openWindowsOf<ControlWnd>().size(), 0);
    // The key it modifies does.
    QTest::keyClick(about->windowHandle(), Qt::Key_A, Qt::ShiftModifier);
    QVERIFY(!about->isVisible());
    QCOMPARE(visibleCount<ControlWnd>(), 1);
}

void TestAboutWnd::closeRequestDismissesInsteadOfClosing()
{
    // A QPointer turns null when its object is deleted, so the check after close() can tell a
    // hidden window from a destroyed one.
    QPointer<AboutWnd> about = AboutWnd::instance();
    QVERIFY(QTest::qWaitForWindowExposed(about));
    // close() returns false when the window ignores the close event; the request is turned into a
    // dismissal.
    QVERIFY(!about->close());
    QVERIFY(about);
    QVERIFY(!about->isVisible());
    QCOMPARE(visibleCount<ControlWnd>(), 1);
    QCOMPARE(AboutWnd::instance(), about.data());
}

void TestAboutWnd::showAgainReturnsTheSameWindow()
{
    AboutWnd *about = AboutWnd::instance();
    QTimer *timer = about->Timer1();
    QVERIFY(QTest::qWaitForWindowActive(about));
    QTest::keyClick(about->windowHandle(), Qt::Key_A);
    QVERIFY(!about->isVisible());

    AboutWnd::instance()->Show();
    QCOMPARE(AboutWnd::instance(), about);
    // The timer belongs to the window for its whole life; Show() must not replace it with another,
    // which would start a fresh countdown.
    QCOMPARE(about->Timer1(), timer);
    QVERIFY(about->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(about));
    QCOMPARE(openWindowsOf<AboutWnd>().size(), 1);
}

void TestAboutWnd::timerIsSingleShotOfFourSeconds()
{
    QTimer *timer = AboutWnd::instance()->Timer1();
    QVERIFY(timer->isSingleShot());
    QCOMPARE(timer->interval(), 4000);
    // A coarse timer may fire up to 5 % early.
    QCOMPARE(timer->timerType(), Qt::PreciseTimer);
    QVERIFY(timer->isActive());
    // Up to a second may pass between the start of the timer and this line, which leaves room for
    // a slow machine.
    QVERIFY(timer->remainingTime() > 3000);
}

void TestAboutWnd::timerFiresWhileHiddenAndBringsControlWindowToFront()
{
    AboutWnd *about = AboutWnd::instance();
    QVERIFY(QTest::qWaitForWindowActive(about));

    // Dismissed at once; the information window then opens in front of the control window.
    QTest::keyClick(about->windowHandle(), Qt::Key_Escape);
    ControlWnd *control = theOnly<ControlWnd>();
    QVERIFY(control);
    helpWnd::instance()->Show();
    QVERIFY(QTest::qWaitForWindowActive(helpWnd::instance()));
    // Dismissing the window does not stop its timer, which is why it can still fire while the
    // window is hidden.
    QVERIFY(about->Timer1()->isActive());

    fireSoon(about->Timer1());
    // A single-shot timer turns inactive as it fires, so this waits, with the event loop running,
    // until the timeout has come. Activation may take longer and is waited for separately.
    QTRY_VERIFY(!about->Timer1()->isActive());
    QVERIFY(QTest::qWaitForWindowActive(control));
    QCOMPARE(QApplication::activeWindow(), control);
    // The timeout must bring the existing control window forward without showing the About window
    // again, making another control window or closing the information window.
    QVERIFY(!about->isVisible());
    QCOMPARE(theOnly<ControlWnd>(), control);
    QCOMPARE(visibleCount<helpWnd>(), 1);
}

void TestAboutWnd::spentTimerLeavesWindowShownAgain()
{
    AboutWnd *about = AboutWnd::instance();
    QVERIFY(QTest::qWaitForWindowActive(about));

    // Left alone, the splash hands over by itself when its timer fires.
    fireSoon(about->Timer1());
    // Here the window is still visible when the timer fires, so the timeout itself hides it and
    // opens the first control window.
    QTRY_VERIFY(!about->isVisible());
    ControlWnd *control = theOnly<ControlWnd>();
    QVERIFY(control);
    QVERIFY(QTest::qWaitForWindowActive(control));

    // Shown again once the timer is spent, it stays until a press.
    about->Show();
    QVERIFY(QTest::qWaitForWindowActive(about));
    // Nothing is left pending that could take it away.
    QVERIFY(!about->Timer1()->isActive());
    // Events already posted and timers already due are run first; a hide that was merely delayed
    // would show up in the next check.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QVERIFY(about->isVisible());
    // A press still dismisses the window after the timer is spent, and the control window from the
    // first hand-over is used again.
    QTest::mouseClick(about->windowHandle(), Qt::LeftButton, {}, QPoint(20, 380));
    QVERIFY(!about->isVisible());
    QCOMPARE(theOnly<ControlWnd>(), control);
}

void TestAboutWnd::picturesAreDescribed_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");

    // A label with only a picture has no text to offer as its name, so both name and description
    // have to be set on the control.
    QTest::newRow("ImageWell1")
        << "ImageWell1"
        << "Jigsaw puzzle"
        << "A square jigsaw puzzle of nine coloured pieces, one of them lifted out";
    QTest::newRow("Canvas3") << "Canvas3"
                             << "Varimond"
                             << "The program's name, Varimond, as its title";
}

// As a screen reader asks for them.
void TestAboutWnd::picturesAreDescribed()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QString, description);

    auto *picture = AboutWnd::instance()->findChild<QWidget *>(control);
    QVERIFY(picture);
    // The interface belongs to Qt's accessibility cache and must not be deleted here.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(picture);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(accessible->text(QAccessible::Description), description);
}

// The tests send real window events and wait for activation, so the application made here needs a
// platform on which windows can become active.
QTEST_MAIN(TestAboutWnd)
#include "tst_about_wnd.moc"
