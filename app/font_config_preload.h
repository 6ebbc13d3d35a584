// Reads the system's font configuration on a thread of its own while start-up goes on.
#pragma once

#include <QObject>

#include <thread>

class QCoreApplication;

namespace varimond
{

// Where Qt draws text through fontconfig, the first text painted waits for fontconfig to parse
// every configuration file of the system: the longest single step before the About window can
// show its notice. Started first thing, that reading overlaps the application object, the
// pictures, the window and its mapping; it must be over before the first paint, or the paint
// reads the configuration a second time. Elsewhere, and when no thread can be had, this does
// nothing.
class FontConfigPreload final : public QObject
{
public:
    FontConfigPreload();
    ~FontConfigPreload() override;
    FontConfigPreload(const FontConfigPreload &) = delete;
    FontConfigPreload &operator=(const FontConfigPreload &) = delete;

    // Returns once the configuration has been read.
    void wait();
    // Makes the application's first paint, to whichever widget, wait().
    void waitBeforeFirstPaint(QCoreApplication &app);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::thread reader_;
};

} // namespace varimond
