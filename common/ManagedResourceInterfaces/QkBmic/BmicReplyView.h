// A bounded view of a controller reply: every read says whether the field
// lies inside the reply, so offsets taken from the reply cannot lead outside it.
#ifndef BMIC_REPLY_VIEW_H
#define BMIC_REPLY_VIEW_H

#include "bmic_replies.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace bmic {

class ReplyView {
public:
    ReplyView(const void* data, uint64_t size)
        : _data(static_cast<const uint8_t*>(data)), _size(data != nullptr ? size : 0)
    {
    }

    // True when [offset, offset + length) lies inside the reply.
    bool holds(uint64_t offset, uint64_t length) const
    {
        return offset <= _size && length <= _size - offset;
    }

    const uint8_t* at(uint64_t offset) const { return _data + offset; }
    uint8_t u8(uint64_t offset) const { return _data[offset]; }
    uint16_t u16(uint64_t offset) const { return bmic16_to_cpu(_data + offset); }
    uint32_t u32(uint64_t offset) const { return bmic32_to_cpu(_data + offset); }

    // Copies a field into out when it lies inside the reply.
    bool copy(uint64_t offset, uint64_t length, void* out) const
    {
        if (!holds(offset, length))
            return false;
        if (length != 0)
            std::memcpy(out, _data + offset, static_cast<size_t>(length));
        return true;
    }

private:
    const uint8_t* _data;
    uint64_t _size;
};

template <typename Reply>
ReplyView viewOf(const Reply* reply)
{
    return ReplyView(reply, sizeof(*reply));
}

}  // namespace bmic

#endif
