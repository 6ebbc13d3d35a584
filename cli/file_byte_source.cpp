// The bytes of a data file or of standard input, read as they come and no further than asked.
#include "cli/file_byte_source.h"

#include "cli/command_line.h"
#include "engine/run/run_messages.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include "cli/windows_text.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace varimond::cli
{

namespace
{

constexpr char kNoWriterReason[] = "No program is writing to it";

[[noreturn]] void fail(int error)
{
    throw DataFileError(std::strerror(error));
}

} // namespace

#ifdef _WIN32

FileByteSource::FileByteSource(const std::string &path)
{
    if (path == kStandardInputPath) {
        fd_ = 0;
        return;
    }
    // The path reaches the file system as UTF-16, so every name Windows can hold is found.
    const std::wstring wide = wideFromUtf8(path);
    struct _stat64 status {
    };
    if (_wstat64(wide.c_str(), &status) == 0 && (status.st_mode & _S_IFDIR))
        throw DataFileError(kFolderReason);
    fd_ = _wopen(wide.c_str(), _O_RDONLY | _O_BINARY);
    if (fd_ < 0)
        fail(errno);
    owned_ = true;
}

FileByteSource::~FileByteSource()
{
    if (owned_)
        _close(fd_);
}

std::size_t FileByteSource::read(char *buffer, std::size_t size)
{
    const auto chunk = static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30));
    const int got = _read(fd_, buffer, chunk);
    if (got < 0)
        fail(errno);
    return static_cast<std::size_t>(got);
}

#else

FileByteSource::FileByteSource(const std::string &path)
{
    if (path == kStandardInputPath) {
        fd_ = STDIN_FILENO;
        return;
    }
    // Not blocking, so that opening a named pipe does not wait for a writer forever.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0)
        fail(errno);
    owned_ = true;
    struct stat status {
    };
    if (::fstat(fd_, &status) != 0) {
        const int error = errno;
        ::close(fd_);
        fail(error);
    }
    if (S_ISDIR(status.st_mode)) {
        ::close(fd_);
        throw DataFileError(kFolderReason);
    }
    try {
        if (S_ISFIFO(status.st_mode))
            waitForWriter();
    } catch (...) {
        ::close(fd_);
        throw;
    }
    // From here on a read waits for its bytes, as from any file or pipe.
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
}

FileByteSource::~FileByteSource()
{
    if (owned_)
        ::close(fd_);
}

// A named pipe with a writer gives bytes or its end; one that no program opens for writing
// would leave a blocking read waiting for ever, so it is refused after a while.
void FileByteSource::waitForWriter()
{
    pollfd watch{fd_, POLLIN, 0};
    int ready = 0;
    do {
        ready = ::poll(&watch, 1, kWriterWaitMilliseconds);
    } while (ready < 0 && errno == EINTR);
    if (ready != 0)
        return; // bytes, or a writer that has come and gone: reads take it from here
    char byte = 0;
    const ssize_t got = ::read(fd_, &byte, 1);
    if (got == 0)
        throw DataFileError(kNoWriterReason);
    if (got == 1)
        pending_.assign(1, byte);
    // Otherwise a writer holds the pipe open without writing yet: reads wait for it.
}

std::size_t FileByteSource::read(char *buffer, std::size_t size)
{
    if (!pending_.empty()) {
        const std::size_t count = std::min(size, pending_.size());
        std::memcpy(buffer, pending_.data(), count);
        pending_.erase(0, count);
        return count;
    }
    for (;;) {
        const ssize_t got = ::read(fd_, buffer, size);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR)
            fail(errno);
    }
}

#endif

} // namespace varimond::cli
