// The archive written by hand: a local header and the bytes of each entry, then the central
// directory and its end record, all numbers little-endian, as the zip format lays them out.
#include "engine/document/zip_package.h"

#include <array>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace varimond
{

namespace
{

// Every entry carries the same time, so the same table gives the same bytes: 2026-01-01 00:00 in
// MS-DOS form, the date as (year - 1980) << 9 | month << 5 | day.
constexpr std::uint16_t kEntryDate = (2026 - 1980) << 9 | 1 << 5 | 1;
constexpr std::uint16_t kEntryTime = 0;
constexpr std::uint16_t kVersion = 20;         // 2.0, what a reader needs for folders
constexpr std::uint16_t kUtf8Names = 1u << 11; // general purpose flag: names are UTF-8
constexpr std::uint16_t kStored = 0;           // compression method: none

// CRC-32 as zip uses it: polynomial 0xEDB88320 (reflected), start and end inverted.
std::array<std::uint32_t, 256> crcTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

std::uint32_t crc32(const std::string &data)
{
    static const std::array<std::uint32_t, 256> table = crcTable();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char byte : data)
        c = table[(c ^ static_cast<unsigned char>(byte)) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void put16(std::string &out, std::uint16_t value)
{
    out += static_cast<char>(value & 0xFFu);
    out += static_cast<char>(value >> 8);
}

void put32(std::string &out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>((value >> shift) & 0xFFu);
}

std::uint32_t checked32(std::size_t value, const char *what)
{
    if (value > std::numeric_limits<std::uint32_t>::max())
        throw std::runtime_error(std::string("zip archive: ") + what + " is larger than 4 GB");
    return static_cast<std::uint32_t>(value);
}

// What the local header and the central directory's record share, from the version needed on.
void putCommon(std::string &out, const ZipEntry &entry, std::uint32_t crc)
{
    put16(out, kVersion);
    put16(out, kUtf8Names);
    put16(out, kStored);
    put16(out, kEntryTime);
    put16(out, kEntryDate);
    put32(out, crc);
    put32(out, checked32(entry.data.size(), "an entry")); // compressed size
    put32(out, checked32(entry.data.size(), "an entry")); // size
    put16(out, static_cast<std::uint16_t>(entry.name.size()));
    put16(out, 0); // extra field length
}

} // namespace

std::string zipArchive(const std::vector<ZipEntry> &entries)
{
    if (entries.size() > 0xFFFFu)
        throw std::runtime_error("zip archive: more than 65,535 entries");
    std::string archive;
    std::string directory;
    for (const ZipEntry &entry : entries) {
        if (entry.name.empty() || entry.name.size() > 0xFFFFu)
            throw std::runtime_error("zip archive: an entry's name is empty or too long");
        const std::uint32_t crc = crc32(entry.data);
        const std::uint32_t offset = checked32(archive.size(), "the archive");

        put32(archive, 0x04034B50u); // local file header
        putCommon(archive, entry, crc);
        archive += entry.name;
        archive += entry.data;

        put32(directory, 0x02014B50u); // central directory file header
        put16(directory, kVersion);    // made by: MS-DOS attributes, version 2.0
        putCommon(directory, entry, crc);
        put16(directory, 0); // comment length
        put16(directory, 0); // disk number
        put16(directory, 0); // internal attributes
        put32(directory, 0); // external attributes
        put32(directory, offset);
        directory += entry.name;
    }
    const std::uint32_t directoryOffset = checked32(archive.size(), "the archive");
    archive += directory;
    checked32(archive.size(), "the archive");

    put32(archive, 0x06054B50u); // end of central directory
    put16(archive, 0);           // this disk
    put16(archive, 0);           // the disk where the directory starts
    put16(archive, static_cast<std::uint16_t>(entries.size()));
    put16(archive, static_cast<std::uint16_t>(entries.size()));
    put32(archive, checked32(directory.size(), "the directory"));
    put32(archive, directoryOffset);
    put16(archive, 0); // comment length
    return archive;
}

} // namespace varimond
