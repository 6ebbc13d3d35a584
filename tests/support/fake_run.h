// Fakes of the control window and the toolkit services that record what a run does to them.
#pragma once

#include "engine/run/run_services.h"
#include "engine/run/run_window.h"
#include "tests/support/memory_byte_source.h"

#include <optional>
#include <string>
#include <vector>

namespace varimond::testing
{

// Everything the run did, in order: "message:<text>", "focus:pFld", "focus:RyFld", "dialog",
// "open", "show", "append".
using EventLog = std::vector<std::string>;

class FakeRunWindow final : public RunWindow
{
public:
    explicit FakeRunWindow(EventLog &log) : log_(log) {}

    std::string pFld;
    std::string ryFld;
    std::string results;
    bool resultsVisible = false;
    int appendCount = 0;

    std::string pFldText() const override { return pFld; }
    std::string ryFldText() const override { return ryFld; }
    void focusPFld() override { log_.push_back("focus:pFld"); }
    void focusRyFld() override { log_.push_back("focus:RyFld"); }
    void appendResults(const std::string &report) override
    {
        log_.push_back("append");
        results += report;
        ++appendCount;
    }
    void showResults() override
    {
        log_.push_back("show");
        resultsVisible = true;
    }

    // Handed-over analyses, kept apart from the log; with each, how far the results had grown.
    std::vector<AnalysedRun> analysedRuns;
    std::vector<std::size_t> resultsSizeWhenAnalysed;
    void runAnalysed(const AnalysedRun &run) override
    {
        analysedRuns.push_back(run);
        resultsSizeWhenAnalysed.push_back(results.size());
    }

private:
    EventLog &log_;
};

// The open dialog answers with `choice` (nothing: the user cancels) and the file holds
// `contents`, read from memory; every message is kept. With a log, what the run asked for is
// also written there in order.
class FakeRunServices final : public RunServices
{
public:
    explicit FakeRunServices(EventLog *log = nullptr) : log_(log) {}

    std::optional<ChosenFile> choice;
    std::string contents;
    std::optional<std::string> openError;
    std::optional<std::size_t> failAfter;
    std::size_t chunkSize = 4096;
    DateTimeText clock{"3/14/2021", "9:05 AM"};

    std::vector<std::string> messages;
    std::vector<std::string> dialogFileTypes; // the type name each open dialog was given

    void choose(const std::string &name, std::string bytes)
    {
        choice = ChosenFile{"/data/" + name, name};
        contents = std::move(bytes);
    }

    void showMessage(const std::string &text) override
    {
        record("message:" + text);
        messages.push_back(text);
    }
    // Not the host's line end, so a message that hard-codes one is caught.
    std::string platformLineEnd() const override { return "\r\n"; }
    std::optional<ChosenFile> chooseFile(const FileType &type) override
    {
        record("dialog");
        dialogFileTypes.push_back(type.Name);
        return choice;
    }
    std::unique_ptr<ByteSource> openFile(const ChosenFile &) override
    {
        record("open");
        if (openError)
            throw DataFileError(*openError);
        return std::make_unique<MemoryByteSource>(contents, chunkSize, failAfter);
    }
    DateTimeText now() const override { return clock; }

private:
    void record(std::string event)
    {
        if (log_)
            log_->push_back(std::move(event));
    }

    EventLog *log_;
};

} // namespace varimond::testing
