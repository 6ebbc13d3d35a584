// A data file held in memory, handed out in chunks of a chosen size, that may fail part way.
#pragma once

#include "engine/run/run_services.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

namespace varimond::testing
{

// Bytes from memory, handed out in chunks of at most chunkSize; throws the read error of a
// failing disk once failAfter bytes have gone out. bytesRead, when given, counts what went out.
class MemoryByteSource final : public ByteSource
{
public:
    explicit MemoryByteSource(std::string bytes, std::size_t chunkSize = 4096,
                              std::optional<std::size_t> failAfter = std::nullopt,
                              std::size_t *bytesRead = nullptr)
        : bytes_(std::move(bytes)), chunkSize_(chunkSize), failAfter_(failAfter),
          bytesRead_(bytesRead)
    {
    }

    std::size_t read(char *buffer, std::size_t size) override
    {
        if (failAfter_ && position_ >= *failAfter_)
            throw DataFileError("Input/output error");
        std::size_t count = std::min({size, chunkSize_, bytes_.size() - position_});
        if (failAfter_)
            count = std::min(count, *failAfter_ - position_);
        std::memcpy(buffer, bytes_.data() + position_, count);
        position_ += count;
        if (bytesRead_)
            *bytesRead_ += count;
        return count;
    }

private:
    std::string bytes_;
    std::size_t chunkSize_;
    std::optional<std::size_t> failAfter_;
    std::size_t *bytesRead_;
    std::size_t position_ = 0;
};

} // namespace varimond::testing
