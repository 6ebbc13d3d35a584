// The bytes of a data file, read through QFile.
#include "toolkit/qfile_byte_source.h"

#include "engine/run/run_messages.h"
#include "toolkit/qt_text.h"

#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace varimond
{

namespace
{

constexpr char kNotRegularReason[] = "It is not a regular file";

#ifdef Q_OS_UNIX
// Opens without waiting and checks what was opened, not only what the path named before: a FIFO
// with no writer would block in open() and a terminal in read(), and the GUI thread with them.
int openRegularFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        // A socket cannot be opened at all; what it is says more than why open() failed.
        struct stat info {
        };
        if (::stat(name.constData(), &info) == 0 && !S_ISREG(info.st_mode) &&
            !S_ISDIR(info.st_mode))
            throw NotRegularFileError(kNotRegularReason);
        throw DataFileError(std::strerror(error));
    }
    struct stat info {
    };
    const bool statted = ::fstat(fd, &info) == 0;
    const int error = errno;
    if (!statted || !S_ISREG(info.st_mode)) {
        ::close(fd);
        if (!statted)
            throw DataFileError(std::strerror(error));
        if (S_ISDIR(info.st_mode))
            throw DataFileError(kFolderReason);
        throw NotRegularFileError(kNotRegularReason);
    }
    // A regular file never blocks; reads go on as ordinary ones.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}
#endif

} // namespace

QFileByteSource::QFileByteSource(const QString &path) : file_(path)
{
#ifdef Q_OS_UNIX
    const int fd = openRegularFile(path);
    // Unbuffered: the reader asks for large chunks itself, and reads no further than it needs.
    if (!file_.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered,
                    QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw DataFileError(toStdString(file_.errorString()));
    }
#else
    // QFile opens a folder without complaint on some systems; no read would then succeed.
    if (QFileInfo(path).isDir())
        throw DataFileError(kFolderReason);
    if (!file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw DataFileError(toStdString(file_.errorString()));
#endif
}

std::size_t QFileByteSource::read(char *buffer, std::size_t size)
{
    const qint64 got = file_.read(buffer, static_cast<qint64>(size));
    if (got < 0)
        throw DataFileError(toStdString(file_.errorString()));
    return static_cast<std::size_t>(got);
}

} // namespace varimond
