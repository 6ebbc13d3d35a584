// How reading a large data file reports how far it has come and learns that it is to stop.
#pragma once

#include <algorithm>
#include <atomic>
#include <functional>
#include <stdexcept>

namespace varimond
{

// Thrown out of a reading whose cancel flag was set; it leaves no table behind.
class DataReadCancelled : public std::runtime_error
{
public:
    DataReadCancelled() : std::runtime_error("Reading the data file was cancelled.") {}
};

// Both parts may be left empty. report is called now and then, on the reading thread, with the
// share of the file read (0 to 1), never less than before; cancel may be set from any thread.
struct DataReadProgress {
    std::function<void(double)> report;
    const std::atomic<bool> *cancel = nullptr;

    bool cancelled() const { return cancel && cancel->load(std::memory_order_relaxed); }
};

// Reports shares that never go back, and throws DataReadCancelled once cancel is set.
class ProgressSteps
{
public:
    explicit ProgressSteps(const DataReadProgress &progress) : progress_(progress) {}

    void step(double share)
    {
        if (progress_.cancelled())
            throw DataReadCancelled();
        share = std::clamp(share, 0.0, 1.0);
        if (progress_.report && share > last_) {
            last_ = share;
            progress_.report(share);
        }
    }

private:
    const DataReadProgress &progress_;
    double last_ = -1;
};

} // namespace varimond
