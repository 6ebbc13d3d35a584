// The bytes of an opened file and the errors of opening or reading one, shared by every reader.
#pragma once

#include <cstddef>
#include <stdexcept>

namespace varimond
{

// A file that cannot be opened or read, or that is not a text file. The text is a reason in
// plain words ("No such file or directory"); the caller names the file around it.
class DataFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A FIFO, socket, device or anything else that is not a regular file: it holds no data file, and
// reading it could wait for ever.
class NotRegularFileError : public DataFileError
{
public:
    using DataFileError::DataFileError;
};

// The bytes of an opened file, read front to back.
class ByteSource
{
public:
    virtual ~ByteSource() = default;
    // Fills up to size bytes and returns how many; 0 at the end. Throws DataFileError on failure.
    virtual std::size_t read(char *buffer, std::size_t size) = 0;
};

} // namespace varimond
