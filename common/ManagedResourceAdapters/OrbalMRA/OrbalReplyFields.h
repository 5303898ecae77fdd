// Readers of the text and address fields of controller replies, shared by the
// drive, logical-drive and enclosure records. Every reader is bounded by its
// field: the controller pads texts with blanks or zeros and need not
// terminate them.
#ifndef ORBAL_REPLY_FIELDS_H
#define ORBAL_REPLY_FIELDS_H

#include "bmic_types.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

// The commands take the LUN address as the command interface's record.
inline bmic_lun_address_t orbalLunAddress(const uint8_t* bytes)
{
    bmic_lun_address_t lun = {};
    if (bytes != nullptr)
        std::memcpy(lun.bytes, bytes, sizeof(lun.bytes));
    return lun;
}

// A fresh copy of an owned fixed-size reply, or none when there is none.
template <typename Reply>
std::unique_ptr<Reply> orbalCopyReply(const std::unique_ptr<Reply>& reply)
{
    return reply ? std::make_unique<Reply>(*reply) : nullptr;
}

// The field's bytes up to, not including, the first zero byte.
inline std::string orbalTextUpToZero(const uint8_t* field, size_t width)
{
    const void* zero = std::memchr(field, 0, width);
    const size_t length = zero != nullptr ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - field) : width;
    return std::string(reinterpret_cast<const char*>(field), length);
}

// A two-character connector name ("1I", "2E"); a zero byte ends it early.
inline std::string orbalConnectorName(const uint8_t* field)
{
    return orbalTextUpToZero(field, 2);
}

// Printable ASCII, blank included.
inline bool orbalIsPrintable(uint8_t c)
{
    return c >= 0x20 && c < 0x7F;
}

inline bool orbalIsAlphanumeric(uint8_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

#endif
