// The latest valid run, kept for the analysis window.
#include "ui/analysis/latest_run.h"

#include <QCoreApplication>

namespace
{

LatestRun *store = nullptr;

void destroyStore()
{
    delete store;
    store = nullptr;
}

} // namespace

LatestRun &LatestRun::instance()
{
    if (store == nullptr) {
        store = new LatestRun;
        qAddPostRoutine(&destroyStore);
    }
    return *store;
}

void LatestRun::set(const varimond::AnalysedRun &run)
{
    run_ = run;
    emit changed();
}

void LatestRun::clear()
{
    // Told even with no run: "Clear" also ends a matrix shown or still computed.
    run_.reset();
    emit changed();
}
