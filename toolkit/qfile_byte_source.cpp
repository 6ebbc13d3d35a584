// The bytes of a data file, read through QFile.
#include "toolkit/qfile_byte_source.h"

#include "toolkit/qt_text.h"

#include <QFileInfo>

namespace varimond
{

QFileByteSource::QFileByteSource(const QString &path) : file_(path)
{
    // QFile opens a folder without complaint on some systems; no read would then succeed.
    if (QFileInfo(path).isDir())
        throw DataFileError("It is a folder, not a file");
    // Unbuffered: the reader asks for large chunks itself, and reads no further than it needs.
    if (!file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw DataFileError(toStdString(file_.errorString()));
}

std::size_t QFileByteSource::read(char *buffer, std::size_t size)
{
    const qint64 got = file_.read(buffer, static_cast<qint64>(size));
    if (got < 0)
        throw DataFileError(toStdString(file_.errorString()));
    return static_cast<std::size_t>(got);
}

} // namespace varimond
