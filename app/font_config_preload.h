// Reads the system's font configuration on a thread of its own while start-up goes on.
#pragma once

#include <thread>

namespace varimond
{

// Where Qt draws text through fontconfig, the first text painted waits for fontconfig to parse
// every configuration file of the system: the longest single step before the About window can
// show its notice. Started first thing, that reading overlaps the application object, the
// pictures and the window; wait() must come before the first paint, or the paint reads the
// configuration a second time. Elsewhere, and when no thread can be had, this does nothing.
class FontConfigPreload final
{
public:
    FontConfigPreload();
    ~FontConfigPreload();
    FontConfigPreload(const FontConfigPreload &) = delete;
    FontConfigPreload &operator=(const FontConfigPreload &) = delete;

    // Returns once the configuration has been read.
    void wait();

private:
    std::thread reader_;
};

} // namespace varimond
