// Standard output and error as varimond-cli writes them: the bytes given, unchanged.
#include "cli/standard_streams.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include "cli/windows_text.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace varimond::cli
{

namespace
{

#ifdef _WIN32
constexpr int kStandardOutput = 1;
constexpr int kStandardError = 2;

// A console shows UTF-16 text; bytes written to it would be read in its code page.
bool writeConsole(DWORD which, std::string_view bytes)
{
    const HANDLE handle = GetStdHandle(which);
    DWORD mode = 0;
    if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_CHAR ||
        !GetConsoleMode(handle, &mode))
        return false;
    const std::wstring text = wideFromUtf8(bytes);
    DWORD written = 0;
    return WriteConsoleW(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

std::optional<std::string> writeAll(int fd, std::string_view bytes)
{
    if (writeConsole(fd == kStandardOutput ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE, bytes))
        return std::nullopt;
    while (!bytes.empty()) {
        const int written = _write(fd, bytes.data(), static_cast<unsigned>(bytes.size()));
        if (written < 0)
            return std::string(std::strerror(errno));
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return std::nullopt;
}
#else
constexpr int kStandardOutput = STDOUT_FILENO;
constexpr int kStandardError = STDERR_FILENO;

std::optional<std::string> writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return std::string(std::strerror(errno));
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return std::nullopt;
}
#endif

} // namespace

void prepareStandardStreams()
{
#ifdef _WIN32
    _setmode(0, _O_BINARY);
    _setmode(kStandardOutput, _O_BINARY);
    _setmode(kStandardError, _O_BINARY);
#endif
}

std::optional<std::string> writeStandardOutput(std::string_view bytes)
{
    return writeAll(kStandardOutput, bytes);
}

void writeStandardError(std::string_view bytes)
{
    // Nothing sensible remains to be done when even standard error fails.
    (void)writeAll(kStandardError, bytes);
}

bool standardErrorIsTerminal()
{
#ifdef _WIN32
    return _isatty(kStandardError) != 0;
#else
    return isatty(kStandardError) != 0;
#endif
}

} // namespace varimond::cli
