// The archive through libzip, written to a buffer source rather than a file, so the caller saves
// the bytes whole or not at all.
#include "engine/document/zip_package.h"

#include <zip.h>

#include <ctime>
#include <memory>
#include <stdexcept>

namespace varimond
{

namespace
{

// Every entry carries the same time, so the same table gives the same bytes.
constexpr std::time_t kEntryTime = 1767225600; // 2026-01-01 00:00 UTC

[[noreturn]] void fail(const char *what, zip_error_t *error)
{
    const std::string reason = std::string(what) + ": " + zip_error_strerror(error);
    zip_error_fini(error);
    throw std::runtime_error(reason);
}

struct SourceFree {
    void operator()(zip_source_t *source) const { zip_source_free(source); }
};

} // namespace

std::string zipArchive(const std::vector<ZipEntry> &entries)
{
    zip_error_t error;
    zip_error_init(&error);
    std::unique_ptr<zip_source_t, SourceFree> buffer(
        zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!buffer)
        fail("zip buffer", &error);
    zip_t *archive = zip_open_from_source(buffer.get(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        fail("zip archive", &error);
    // The archive takes the buffer over; kept, it outlives zip_close for reading back.
    zip_source_keep(buffer.get());
    for (const ZipEntry &entry : entries) {
        zip_source_t *data = zip_source_buffer(archive, entry.data.data(), entry.data.size(), 0);
        const zip_int64_t index =
            data ? zip_file_add(archive, entry.name.c_str(), data, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (data)
                zip_source_free(data);
            zip_error_set(&error, zip_error_code_zip(zip_get_error(archive)), 0);
            zip_discard(archive);
            fail("zip entry", &error);
        }
        const auto at = zip_uint64_t(index);
        zip_set_file_compression(archive, at, entry.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
        zip_file_set_mtime(archive, at, kEntryTime, 0);
    }
    if (zip_close(archive) < 0) {
        zip_error_set(&error, zip_error_code_zip(zip_get_error(archive)), 0);
        zip_discard(archive);
        fail("zip close", &error);
    }

    std::string bytes;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(buffer.get(), &stat) < 0 || zip_source_open(buffer.get()) < 0)
        throw std::runtime_error("zip archive: cannot read back");
    bytes.resize(std::size_t(stat.size));
    const zip_int64_t read = zip_source_read(buffer.get(), bytes.data(), stat.size);
    zip_source_close(buffer.get());
    if (read < 0 || zip_uint64_t(read) != stat.size)
        throw std::runtime_error("zip archive: short read");
    zip_error_fini(&error);
    return bytes;
}

} // namespace varimond
