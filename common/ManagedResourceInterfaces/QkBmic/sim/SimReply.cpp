/*
 * Implements the byte access behind SimReply's typed setters and getters. Writes store values
 * little-endian and grow the zero-filled buffer only when they reach past its end. Reads go
 * through at(), so bytes past the end count as zero.
 */
#include "SimReply.h"

#include <cstring>

namespace qkbmic_sim {

SimReply& SimReply::put(size_t offset, uint64_t value, size_t width)
{
    // A write that fits leaves the declared size alone: u32 at 1020 on a 1024-byte reply ends at
    // 1024 and does not grow it.
    if (_bytes.size() < offset + width)
        _bytes.resize(offset + width, 0);
    for (size_t i = 0; i < width; ++i)
        _bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
    return *this;
}

uint64_t SimReply::get(size_t offset, size_t width) const
{
    uint64_t value = 0;
    for (size_t i = 0; i < width; ++i)
        value |= static_cast<uint64_t>(at(offset + i)) << (8 * i);
    return value;
}

SimReply& SimReply::bytes(size_t offset, const void* data, size_t length)
{
    if (_bytes.size() < offset + length)
        _bytes.resize(offset + length, 0);
    if (length != 0)
        std::memcpy(_bytes.data() + offset, data, length);
    return *this;
}

SimReply& SimReply::text(size_t offset, const std::string& value, size_t width, char pad)
{
    // The value is cut first and then padded, so exactly width bytes are written: "AB" at width 4
    // becomes "AB" plus two pad characters.
    std::string field = value.substr(0, width);
    field.resize(width, pad);
    return bytes(offset, field.data(), width);
}

}  // namespace qkbmic_sim
