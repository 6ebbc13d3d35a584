// A whole-file write: a temporary file in the same folder, renamed over the path once complete.
#include "cli/output_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include "cli/windows_text.h"

#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace varimond::cli
{

namespace
{

std::string reasonOf(int error)
{
    return std::strerror(error);
}

// Why nothing may replace what the path names, or empty: the rename would put a regular file in
// the place of a device or a named pipe.
std::string notRegularFileReason(const std::string &path)
{
    std::error_code error;
    const auto status = std::filesystem::status(std::filesystem::u8path(path), error);
    if (error || !std::filesystem::exists(status) || std::filesystem::is_regular_file(status))
        return {};
    if (std::filesystem::is_directory(status))
        return "it is a folder";
    return "it is not a regular file but a device, a named pipe or a socket, and is left as it is";
}

} // namespace

std::optional<std::string> writeOutputFile(const std::string &path, std::string_view bytes)
{
    if (std::string refusal = notRegularFileReason(path); !refusal.empty())
        return refusal;
    const std::string partial = path + ".part";
#ifdef _WIN32
    const std::wstring wide = wideFromUtf8(partial);
    std::FILE *file = _wfopen(wide.c_str(), L"wb");
#else
    std::FILE *file = std::fopen(partial.c_str(), "wb");
#endif
    if (!file)
        return reasonOf(errno);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const int writeError = errno;
    // A full disk shows only when the last buffer goes out: the close is checked too.
    const bool closed = std::fclose(file) == 0;
    const int closeError = errno;
    if (!written || !closed) {
#ifdef _WIN32
        _wremove(wide.c_str());
#else
        std::remove(partial.c_str());
#endif
        return reasonOf(!written ? writeError : closeError);
    }
#ifdef _WIN32
    if (!MoveFileExW(wide.c_str(), wideFromUtf8(path).c_str(), MOVEFILE_REPLACE_EXISTING)) {
        _wremove(wide.c_str());
        return std::string("cannot replace the file");
    }
#else
    if (std::rename(partial.c_str(), path.c_str()) != 0) {
        const int error = errno;
        std::remove(partial.c_str());
        return reasonOf(error);
    }
#endif
    return std::nullopt;
}

} // namespace varimond::cli
