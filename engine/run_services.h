// What a Load Data run needs from the toolkit: messages, the open dialog, the file, the clock.
#pragma once

#include "engine/file_types.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace varimond
{

// A file that cannot be opened or read, or that is not a text file. The text is a reason in
// plain words ("No such file or directory"); the run names the file around it.
class DataFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A FIFO, socket, device or anything else that is not a regular file: it holds no data file, and
// reading it could wait for ever.
class NotRegularFileError : public DataFileError
{
public:
    using DataFileError::DataFileError;
};

// The bytes of an opened file, read front to back.
class ByteSource
{
public:
    virtual ~ByteSource() = default;
    // Fills up to size bytes and returns how many; 0 at the end. Throws DataFileError on failure.
    virtual std::size_t read(char *buffer, std::size_t size) = 0;
};

struct ChosenFile {
    std::string path; // as the toolkit can open it again, UTF-8
    std::string name; // without folder, UTF-8
};

struct DateTimeText {
    std::string shortDate;
    std::string shortTime;
};

class RunServices
{
public:
    virtual ~RunServices() = default;

    // Modal; returns when dismissed. The text is shown as plain text, never as markup.
    virtual void showMessage(const std::string &text) = 0;
    virtual std::string platformLineEnd() const = 0;
    // The open dialog offering files of the given type; nothing when cancelled.
    virtual std::optional<ChosenFile> chooseFile(const FileType &type) = 0;
    // Throws NotRegularFileError for anything but a regular file (without waiting on it), and
    // DataFileError when the file cannot be opened.
    virtual std::unique_ptr<ByteSource> openFile(const ChosenFile &file) = 0;
    virtual DateTimeText now() const = 0;
};

} // namespace varimond
