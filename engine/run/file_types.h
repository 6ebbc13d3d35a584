// The file type set offered by the open dialog: one type, plain text.
#pragma once

#include <string>
#include <vector>

namespace varimond
{

struct FileType {
    std::string Name;
    std::string Extensions; // as designed: ".txt, dat"
    std::string MacType;
    std::string MacCreator;
    std::string MimeType;
    bool Imported = false;
    std::string ConformsTo;
    std::string UTI;

    // The extensions as dialog patterns: {"*.txt", "*.dat"}.
    std::vector<std::string> patterns() const;
};

struct FileTypeSet {
    FileType Text;
};

// Built on first use; start-up calls it once so the type is known before any window opens.
const FileTypeSet &FileTypes1();

} // namespace varimond
