// Unpacking a PDF's Flate streams with zlib only to count their bytes, a piece at a time.
#include "pdf/unpacked_size.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace varimond
{

namespace
{

constexpr std::string_view kStreamKeyword = "stream";

// Where the stream's data starts when "stream" at `at` is the keyword, not part of "endstream"
// or of a name: after its end of line.
std::size_t dataStart(std::string_view bytes, std::size_t at)
{
    if (at > 0) {
        const char before = bytes[at - 1];
        if (before != '>' && before != ' ' && before != '\n' && before != '\r')
            return std::string_view::npos;
    }
    std::size_t start = at + kStreamKeyword.size();
    if (start < bytes.size() && bytes[start] == '\r')
        ++start;
    if (start < bytes.size() && bytes[start] == '\n')
        return start + 1;
    return std::string_view::npos;
}

void stopIfCancelled(const Progress &progress)
{
    if (progress.cancel && progress.cancel->load(std::memory_order_relaxed))
        throw ComputationCancelled();
}

// The bytes the zlib stream at data unpacks to, counted until it ends, breaks or the running
// total passes limit.
std::size_t unpackOne(std::string_view data, std::size_t counted, std::size_t limit,
                      std::vector<Bytef> &scratch, const Progress &progress)
{
    // A zlib stream opens with two bytes whose number is a multiple of 31, the first naming
    // deflate: most other streams are told apart here, before zlib is set up.
    if (data.size() < 2 || (static_cast<unsigned char>(data[0]) & 0x0f) != 8 ||
        ((static_cast<unsigned char>(data[0]) << 8) | static_cast<unsigned char>(data[1])) % 31 !=
            0)
        return 0;
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        return 0;
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
    zs.avail_in = static_cast<uInt>(std::min<std::size_t>(data.size(), UINT_MAX));
    std::size_t out = 0;
    for (;;) {
        zs.next_out = scratch.data();
        zs.avail_out = static_cast<uInt>(scratch.size());
        const int status = inflate(&zs, Z_NO_FLUSH);
        out += scratch.size() - zs.avail_out;
        if (status != Z_OK || counted + out > limit)
            break;
        stopIfCancelled(progress);
    }
    inflateEnd(&zs);
    return out;
}

} // namespace

std::size_t unpackedSize(std::string_view bytes, std::size_t limit, const Progress &progress)
{
    std::size_t counted = 0;
    std::vector<Bytef> scratch(std::size_t(1) << 18);
    for (std::size_t at = bytes.find(kStreamKeyword); at != std::string_view::npos;
         at = bytes.find(kStreamKeyword, at + kStreamKeyword.size())) {
        const std::size_t start = dataStart(bytes, at);
        if (start == std::string_view::npos)
            continue;
        // Whatever compression a stream has, zlib refuses it within its first bytes unless it
        // is Flate: no need to read the stream's dictionary.
        stopIfCancelled(progress);
        counted += unpackOne(bytes.substr(start), counted, limit, scratch, progress);
        if (counted > limit)
            break;
    }
    return counted;
}

} // namespace varimond
