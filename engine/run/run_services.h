// What a Load Data run needs from the toolkit: messages, the open dialog, the file, the clock.
#pragma once

#include "engine/run/file_types.h"
#include "engine/text/byte_source.h"
#include "engine/text/report_lines.h"

#include <memory>
#include <optional>
#include <string>

namespace varimond
{

struct ChosenFile {
    std::string path; // as the toolkit can open it again, UTF-8
    std::string name; // without folder, UTF-8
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
