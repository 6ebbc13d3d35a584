// The latest Load Data run whose data were valid, kept for the analysis window: set by each such
// run, emptied by "Clear".
#pragma once

#include "engine/run/run_window.h"

#include <QObject>

#include <optional>

class LatestRun final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LatestRun)

public:
    // The one store, made on the first call (a QCoreApplication must exist) and gone with it.
    static LatestRun &instance();
    ~LatestRun() override = default;

    // Nothing before any valid run and after "Clear".
    const std::optional<varimond::AnalysedRun> &run() const { return run_; }

    void set(const varimond::AnalysedRun &run);
    void clear();

signals:
    // After each set and each clear, whether or not a run was held.
    void changed();

private:
    LatestRun() = default;

    std::optional<varimond::AnalysedRun> run_;
};
