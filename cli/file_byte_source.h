// The bytes of a data file or of standard input, read as they come and no further than asked.
#pragma once

#include "engine/text/byte_source.h"

#include <string>

namespace varimond::cli
{

class FileByteSource final : public ByteSource
{
public:
    // How long a named pipe that no program has opened for writing is waited for.
    static constexpr int kWriterWaitMilliseconds = 2000;

    // Opens path (UTF-8), or standard input for "-". Throws DataFileError with the reason in
    // plain words: a folder, a missing or unreadable file, a named pipe that nobody writes to.
    explicit FileByteSource(const std::string &path);
    ~FileByteSource() override;
    FileByteSource(const FileByteSource &) = delete;
    FileByteSource &operator=(const FileByteSource &) = delete;

    // Returns what one read gives (a pipe's bytes as they arrive), 0 at the end.
    std::size_t read(char *buffer, std::size_t size) override;

private:
#ifndef _WIN32
    void waitForWriter();
#endif

    int fd_ = -1;
    bool owned_ = false;
    std::string pending_; // bytes taken while looking for a writer, handed out first
};

} // namespace varimond::cli
