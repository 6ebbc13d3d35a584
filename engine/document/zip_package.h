// A zip archive made in memory, as DOCX and ODT files are: each entry stored uncompressed, in the
// order given. A table's document is a few kilobytes, so compressing it would save little and
// would cost a library loaded by every start of the programs.
#pragma once

#include <string>
#include <vector>

namespace varimond
{

struct ZipEntry {
    std::string name; // UTF-8, "/" between folders; ODT's "mimetype" comes first
    std::string data;
};

// Throws std::runtime_error naming the cause when the archive cannot be made: an entry or the
// whole larger than a zip without its 64-bit extension holds, or more than 65,535 entries.
std::string zipArchive(const std::vector<ZipEntry> &entries);

} // namespace varimond
