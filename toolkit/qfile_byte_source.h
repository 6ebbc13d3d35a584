// The bytes of a data file, read through QFile.
#pragma once

#include "engine/text/byte_source.h"

#include <QFile>

namespace varimond
{

class QFileByteSource final : public ByteSource
{
public:
    // Opens the file for reading, without waiting on it; throws NotRegularFileError for anything
    // but a regular file, and DataFileError with the system's reason when it cannot open it.
    explicit QFileByteSource(const QString &path);

    std::size_t read(char *buffer, std::size_t size) override;

private:
    QFile file_;
};

} // namespace varimond
