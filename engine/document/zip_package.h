// A zip archive made in memory, as DOCX and ODT files are: each entry deflated or stored, in the
// order given.
#pragma once

#include <string>
#include <vector>

namespace varimond
{

struct ZipEntry {
    std::string name;
    std::string data;
    bool stored = false; // ODT's "mimetype" must be stored uncompressed, and first
};

// Throws std::runtime_error naming the cause when the archive cannot be made.
std::string zipArchive(const std::vector<ZipEntry> &entries);

} // namespace varimond
