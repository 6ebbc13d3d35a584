// The bytes of a fuzz input as a file, handed out in chunks of a chosen size.
#pragma once

#include "engine/run_services.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace varimond::fuzz
{

class MemoryByteSource final : public ByteSource
{
public:
    MemoryByteSource(const std::string &bytes, std::size_t chunkSize)
        : bytes_(bytes), chunkSize_(chunkSize)
    {
    }

    std::size_t read(char *buffer, std::size_t size) override
    {
        const std::size_t count = std::min({size, chunkSize_, bytes_.size() - position_});
        std::memcpy(buffer, bytes_.data() + position_, count);
        position_ += count;
        return count;
    }

private:
    const std::string &bytes_;
    std::size_t chunkSize_;
    std::size_t position_ = 0;
};

} // namespace varimond::fuzz
