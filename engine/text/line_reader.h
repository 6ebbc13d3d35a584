// Reads a data file line by line, decoding it to UTF-8, no further than the lines asked for.
#pragma once

#include "engine/text/byte_source.h"

#include <cstddef>
#include <string>
#include <vector>

namespace varimond
{

// The file holds something a text file never does: a NUL character or an overlong line.
class NotTextFileError : public DataFileError
{
public:
    using DataFileError::DataFileError;
};

// Lines end at CR LF, LF or a lone CR. UTF-8 (with or without a byte-order mark) and UTF-16 with
// a byte-order mark are decoded. With the UTF-8 byte-order mark an ill-formed sequence becomes
// U+FFFD; without one, a line that is not valid UTF-8 is read as Windows-1252.
class LineReader final
{
public:
    // Longest line, in bytes of the file without its line end.
    static constexpr std::size_t kMaxLineBytes = 64 * 1024;

    explicit LineReader(ByteSource &source);

    // The next line without its line end; "" once the file has no more lines. Throws
    // NotTextFileError for a NUL character or a line longer than kMaxLineBytes, and passes on
    // the source's DataFileError.
    std::string nextLine();

    // Whether the file has no line left to read (a last line end does not begin another line).
    bool atEnd();

private:
    enum class Encoding { Unknown, Bytes, Utf16LittleEndian, Utf16BigEndian };

    bool ensure(std::size_t count);
    void detectEncoding();
    // Detects the encoding on the first call, and skips the LF of a CR LF whose CR ended the
    // last line read.
    void moveToNextLine();
    // The next character unit (a byte, or a UTF-16 code unit), or -1 at the end of the file.
    long peekUnit();
    void skipUnit();
    std::string nextByteLine();
    std::string nextUtf16Line();
    [[noreturn]] void refuseNul() const;
    [[noreturn]] void refuseLongLine() const;

    ByteSource &source_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool sourceDone_ = false;
    Encoding encoding_ = Encoding::Unknown;
    bool utf8Declared_ = false; // the file opens with the UTF-8 byte-order mark
    bool skipLineFeed_ = false; // the last line ended at a CR, which may be half of a CR LF
    std::size_t lineNumber_ = 0;
};

} // namespace varimond
