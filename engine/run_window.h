// The few parts of the control window that a Load Data run reads and writes.
#pragma once

#include <string>

namespace varimond
{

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
};

} // namespace varimond
