// A byte source over text already in memory: pasted text, or bytes read once and read again.
#pragma once

#include "engine/text/byte_source.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace varimond
{

// Reads the text it was given, which must outlive it.
class TextByteSource final : public ByteSource
{
public:
    explicit TextByteSource(std::string_view text) : text_(text) {}

    std::size_t read(char *buffer, std::size_t size) override
    {
        const std::size_t count = std::min(size, text_.size());
        std::memcpy(buffer, text_.data(), count);
        text_.remove_prefix(count);
        return count;
    }

private:
    std::string_view text_;
};

} // namespace varimond
