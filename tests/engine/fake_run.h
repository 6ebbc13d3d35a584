// Fakes of the control window and the toolkit services that record what a run does to them.
#pragma once

#include "engine/run_services.h"
#include "engine/run_window.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace varimond::testing
{

// Bytes from memory, handed out in chunks of at most chunkSize; may fail after failAfter bytes.
class MemoryByteSource final : public ByteSource
{
public:
    explicit MemoryByteSource(std::string bytes, std::size_t chunkSize = 4096,
                              std::optional<std::size_t> failAfter = std::nullopt,
                              std::size_t *bytesRead = nullptr)
        : bytes_(std::move(bytes)), chunkSize_(chunkSize), failAfter_(failAfter),
          bytesRead_(bytesRead)
    {
    }

    std::size_t read(char *buffer, std::size_t size) override
    {
        if (failAfter_ && position_ >= *failAfter_)
            throw DataFileError("Input/output error");
        std::size_t count = std::min({size, chunkSize_, bytes_.size() - position_});
        if (failAfter_)
            count = std::min(count, *failAfter_ - position_);
        std::memcpy(buffer, bytes_.data() + position_, count);
        position_ += count;
        if (bytesRead_)
            *bytesRead_ += count;
        return count;
    }

private:
    std::string bytes_;
    std::size_t chunkSize_;
    std::optional<std::size_t> failAfter_;
    std::size_t *bytesRead_;
    std::size_t position_ = 0;
};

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

private:
    EventLog &log_;
};

class FakeRunServices final : public RunServices
{
public:
    explicit FakeRunServices(EventLog &log) : log_(log) {}

    // What the dialog returns (nothing: the user cancels) and what the file holds.
    std::optional<ChosenFile> choice;
    std::string contents;
    std::optional<std::string> openError;
    std::optional<std::size_t> failAfter;
    std::size_t chunkSize = 4096;
    DateTimeText clock{"3/14/2021", "9:05 AM"};

    std::vector<std::string> messages;
    std::vector<std::string> dialogFileTypes;

    void choose(const std::string &name, std::string bytes)
    {
        choice = ChosenFile{"/data/" + name, name};
        contents = std::move(bytes);
    }

    void showMessage(const std::string &text) override
    {
        log_.push_back("message:" + text);
        messages.push_back(text);
    }
    // Not the host's line end, so a message that hard-codes one is caught.
    std::string platformLineEnd() const override { return "\r\n"; }
    std::optional<ChosenFile> chooseFile(const FileType &type) override
    {
        log_.push_back("dialog");
        dialogFileTypes.push_back(type.Name);
        return choice;
    }
    std::unique_ptr<ByteSource> openFile(const ChosenFile &) override
    {
        log_.push_back("open");
        if (openError)
            throw DataFileError(*openError);
        return std::make_unique<MemoryByteSource>(contents, chunkSize, failAfter);
    }
    DateTimeText now() const override { return clock; }

private:
    EventLog &log_;
};

// The bytes of a file under tests/fixtures.
inline std::string readFixture(const std::string &name)
{
    std::ifstream file(std::string(VARIMOND_FIXTURES) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

} // namespace varimond::testing
