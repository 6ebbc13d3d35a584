// The few parts of the control window that a Load Data run reads and writes.
#pragma once

#include "engine/analysis/run_analysis.h"
#include "engine/run/run_services.h"

#include <string>

namespace varimond
{

// A completed run, as the analysis window shows it when its data are in bounds.
struct AnalysedRun {
    RunAnalysis analysis;
    std::string fileName;  // without folder, as the report's header names it
    DateTimeText dateTime; // the same date and time as the report's header
};

// Texts are UTF-8. The run touches the window through these operations only, so it can be
// driven by a fake in tests.
class RunWindow
{
public:
    virtual ~RunWindow() = default;

    virtual std::string pFldText() const = 0;
    virtual std::string ryFldText() const = 0;
    virtual void focusPFld() = 0;
    virtual void focusRyFld() = 0;

    // Appends a whole report (lines ending in CR LF) below what the results area holds, in one
    // operation, so the cost of a run does not grow with the area's contents.
    virtual void appendResults(const std::string &report) = 0;
    virtual void showResults() = 0;

    // Hands over the analysis of every run that reported, right after its report is appended
    // (and before a message on its R-square, if any). A run with out-of-bounds data comes marked
    // (analysis.outOfBounds) and unchecked, so whoever keeps the latest valid run passes it by;
    // a run that ends early hands nothing over. Does nothing unless a window wants it.
    virtual void runAnalysed(const AnalysedRun &run) { (void)run; }
};

} // namespace varimond
