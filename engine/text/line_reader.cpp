// Reads a data file line by line, decoding it to UTF-8, no further than the lines asked for.
#include "engine/text/line_reader.h"

#include "engine/text/text_encoding.h"

#include <cstring>

namespace varimond
{

namespace
{

constexpr std::size_t kChunkBytes = 16 * 1024;
constexpr long kCarriageReturn = 13;
constexpr long kLineFeed = 10;

} // namespace

LineReader::LineReader(ByteSource &source) : source_(source), buffer_(kChunkBytes) {}

// Makes at least count unread bytes available unless the file ends first.
bool LineReader::ensure(std::size_t count)
{
    if (end_ - begin_ >= count)
        return true;
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    while (end_ < count && !sourceDone_) {
        const std::size_t got = source_.read(buffer_.data() + end_, buffer_.size() - end_);
        if (got == 0)
            sourceDone_ = true;
        end_ += got;
    }
    return end_ - begin_ >= count;
}

void LineReader::detectEncoding()
{
    ensure(3);
    const auto byteAt = [this](std::size_t i) {
        return static_cast<unsigned char>(buffer_[begin_ + i]);
    };
    const std::size_t available = end_ - begin_;
    encoding_ = Encoding::Bytes;
    if (available >= 3 && byteAt(0) == 0xEF && byteAt(1) == 0xBB && byteAt(2) == 0xBF) {
        utf8Declared_ = true;
        begin_ += 3;
    } else if (available >= 2 && byteAt(0) == 0xFF && byteAt(1) == 0xFE) {
        encoding_ = Encoding::Utf16LittleEndian;
        begin_ += 2;
    } else if (available >= 2 && byteAt(0) == 0xFE && byteAt(1) == 0xFF) {
        encoding_ = Encoding::Utf16BigEndian;
        begin_ += 2;
    }
}

long LineReader::peekUnit()
{
    if (encoding_ == Encoding::Bytes) {
        if (!ensure(1))
            return -1;
        return static_cast<unsigned char>(buffer_[begin_]);
    }
    if (!ensure(2))
        return ensure(1) ? 0xFFFD : -1; // a lone last byte cannot be a whole UTF-16 unit
    const auto first = static_cast<unsigned char>(buffer_[begin_]);
    const auto second = static_cast<unsigned char>(buffer_[begin_ + 1]);
    return encoding_ == Encoding::Utf16LittleEndian ? first | (second << 8) : (first << 8) | second;
}

void LineReader::skipUnit()
{
    const std::size_t unitBytes = encoding_ == Encoding::Bytes ? 1 : 2;
    begin_ += end_ - begin_ < unitBytes ? end_ - begin_ : unitBytes;
}

void LineReader::refuseNul() const
{
    throw NotTextFileError("line " + std::to_string(lineNumber_) + " holds a NUL character");
}

void LineReader::refuseLongLine() const
{
    throw NotTextFileError("line " + std::to_string(lineNumber_) + " is longer than " +
                           std::to_string(kMaxLineBytes) + " bytes");
}

void LineReader::moveToNextLine()
{
    if (encoding_ == Encoding::Unknown)
        detectEncoding();
    if (skipLineFeed_) {
        skipLineFeed_ = false;
        if (peekUnit() == kLineFeed)
            skipUnit();
    }
}

std::string LineReader::nextLine()
{
    moveToNextLine();
    ++lineNumber_;
    if (encoding_ == Encoding::Bytes)
        return nextByteLine();
    return nextUtf16Line();
}

bool LineReader::atEnd()
{
    moveToNextLine();
    return peekUnit() == -1;
}

std::string LineReader::nextByteLine()
{
    std::string bytes;
    // Whole runs of ordinary bytes at a time, up to the next line end or NUL.
    while (ensure(1)) {
        const char *const start = buffer_.data() + begin_;
        const char *const stop = buffer_.data() + end_;
        const char *at = start;
        while (at != stop && *at != '\n' && *at != '\r' && *at != '\0')
            ++at;
        const auto span = static_cast<std::size_t>(at - start);
        if (bytes.size() + span > kMaxLineBytes)
            refuseLongLine();
        bytes.append(start, span);
        begin_ += span;
        if (at == stop)
            continue;
        ++begin_;
        if (*at == '\0')
            refuseNul();
        skipLineFeed_ = *at == '\r';
        break;
    }
    // A file that declares UTF-8 is held to it; otherwise a line that is not UTF-8 was most
    // likely written in the Windows code page.
    if (utf8Declared_)
        return utf8WithReplacement(bytes);
    if (isValidUtf8(bytes))
        return bytes;
    return windows1252ToUtf8(bytes);
}

std::string LineReader::nextUtf16Line()
{
    std::u16string units;
    for (long unit = peekUnit(); unit != -1; unit = peekUnit()) {
        skipUnit();
        if (unit == kLineFeed)
            break;
        if (unit == kCarriageReturn) {
            skipLineFeed_ = true;
            break;
        }
        if (unit == 0)
            refuseNul();
        if ((units.size() + 1) * 2 > kMaxLineBytes)
            refuseLongLine();
        units += static_cast<char16_t>(unit);
    }
    return utf16ToUtf8(units);
}

} // namespace varimond
