/*
 * Turns the processor's fixed-length replies into the record structs, and writes a host name into
 * the server-information bytes that are sent back. Each decode takes the whole reply array, whose
 * length its type fixes, and reads fields at constant offsets. The offsets are chosen so that no
 * read passes the end of the array. Texts go through copyText, which bounds them, ends them with a
 * terminator and zeroes the rest of their field.
 */
#include "MPReplies.h"

#include <algorithm>
#include <cstring>

using MPWire::le16;
using MPWire::le32;

namespace {

// Copies the text at `offset` up to its first NUL or `length` bytes, and terminates it.
template <size_t N> void copyText(char (&field)[N], const uint8_t* reply, size_t offset, size_t length)
{
    static_assert(N > 0, "room for the terminator");
    // N - 1 keeps one byte for the terminator; for uid, N is 35 and length 34, so all 34 bytes
    // fit.
    const size_t taken = std::min(length, N - 1);
    const char* text = reinterpret_cast<const char*>(reply + offset);
    // strnlen stops at the first NUL or after `taken` bytes, so an unterminated field is cut
    // rather than overread.
    const size_t size = strnlen(text, taken);
    memcpy(field, text, size);
    // Zeroes from `size` to N, so the field ends in a NUL and keeps nothing from earlier contents.
    memset(field + size, 0, N - size);
}

}  // namespace

void pkt_8002::decode(const uint8_t (&reply)[Length])
{
    firmwareVersion = le16(reply + 16);
    firmwareDate = le32(reply + 18);
    statusFlags = le32(reply + 22);
    hardwareVersion = le32(reply + 30);
    copyText(uid, reply, UidOffset, UidLength);
    level = reply[68];
    generation = reply[71];
}

void pkt_8032::decode(const uint8_t (&reply)[Length])
{
    nicFlags = le32(reply + 16);
    linkState = reply[23];
    memcpy(mac, reply + 26, sizeof mac);
    // The words are little-endian: their most significant octet is the last byte.
    for (size_t i = 0; i < 4; ++i) {
        // For example, bytes 32 to 35 hold the address word, and reply[35] is its top octet, which
        // becomes ipv4[0].
        ipv4[i] = reply[35 - i];
        subnetMask[i] = reply[39 - i];
        gateway[i] = reply[43 - i];
    }
    copyText(hostName, reply, HostNameOffset, Length - HostNameOffset);
}

void pkt_8067::decode(const uint8_t (&reply)[Length])
{
    enabled = le32(reply + 20);
}

void pkt_806E::decode(const uint8_t (&reply)[Length])
{
    valid = le32(reply + 8);
    flags = le32(reply + 24);
    copyText(key, reply, KeyOffset, Length - KeyOffset);
}

void MPServerInformation::setHostName(const std::string& name)
{
    uint8_t* field = bytes + HostNameOffset;
    memset(field, 0, HostNameLength);
    // At most 49 bytes are copied, so the field's last byte stays NUL from the memset.
    memcpy(field, name.data(), std::min(name.size(), HostNameLength - 1));
}
