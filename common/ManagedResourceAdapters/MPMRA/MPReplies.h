// The records the management processor exchanges over its command channel.
// Every reply starts with the channel's 8-byte header; offsets below count
// from the start of the reply. Multi-byte fields are little-endian whatever
// the host, and texts end at their first NUL or at the end of their field.
#ifndef QDT_MP_REPLIES_H
#define QDT_MP_REPLIES_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace MPWire {

inline uint16_t le16(const uint8_t* bytes)
{
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

inline uint32_t le32(const uint8_t* bytes)
{
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

}  // namespace MPWire

// Reply to 0x02: the processor's identity and firmware.
struct pkt_8002 {
    static constexpr uint16_t Command = 0x02;
    static constexpr size_t Length = 100;
    static constexpr uint32_t NicFailedFlag = 0x800;
    static constexpr size_t UidOffset = 34;
    static constexpr size_t UidLength = 68 - UidOffset;

    uint16_t firmwareVersion = 0;  // high byte major, low byte minor
    uint32_t firmwareDate = 0;     // packed local time, see getMPFW
    uint32_t statusFlags = 0;
    uint32_t hardwareVersion = 0;
    char uid[UidLength + 1] = {};  // always terminated
    uint8_t level = 0;             // the reply describes a processor from 4 on
    uint8_t generation = 0;        // meaningful above hardware version 2

    void decode(const uint8_t (&reply)[Length]);
};

// Reply to 0x32: the processor's network interface.
struct pkt_8032 {
    static constexpr uint16_t Command = 0x32;
    static constexpr size_t Length = 276;
    static constexpr uint32_t NicEnabledFlag = 0x1;
    static constexpr uint32_t SharedWithHostFlag = 0x20;
    enum LinkState : uint8_t { LinkOK = 2, LinkFailed = 3, LinkDisconnected = 4 };
    static constexpr size_t HostNameOffset = 48;

    uint32_t nicFlags = 0;
    uint8_t linkState = 0;
    uint8_t mac[6] = {};
    // Most significant octet first: the dotted text reads ipv4[0].ipv4[1]...
    uint8_t ipv4[4] = {};
    uint8_t subnetMask[4] = {};
    uint8_t gateway[4] = {};
    char hostName[Length - HostNameOffset + 1] = {};  // always terminated

    void decode(const uint8_t (&reply)[Length]);
};

// Reply to 0x67: whether the processor is enabled.
struct pkt_8067 {
    static constexpr uint16_t Command = 0x67;
    static constexpr size_t Length = 104;
    static constexpr uint32_t EnabledFlag = 0x1;

    uint32_t enabled = 0;

    void decode(const uint8_t (&reply)[Length]);
};

// Reply to 0x6E: the active licence. The key is device data: it goes into
// the record and nowhere else.
struct pkt_806E {
    static constexpr uint16_t Command = 0x6E;
    static constexpr size_t Length = 136;
    static constexpr uint32_t Valid = 1;
    static constexpr size_t KeyOffset = 36;

    uint32_t valid = 0;
    uint32_t flags = 0;  // bits 0 to 3
    char key[Length - KeyOffset + 1] = {};  // always terminated

    void decode(const uint8_t (&reply)[Length]);
};

// The processor's server information, read with 0x04 and written back whole
// with 0x05 after the host name is replaced.
struct MPServerInformation {
    static constexpr uint16_t ReadCommand = 0x04;
    static constexpr uint16_t WriteCommand = 0x05;
    static constexpr size_t Length = 386;
    static constexpr size_t HostNameOffset = 12;
    static constexpr size_t HostNameLength = 50;

    uint8_t bytes[Length] = {};

    uint32_t status() const { return MPWire::le32(bytes + 8); }
    // At most HostNameLength - 1 characters, the field NUL-padded.
    void setHostName(const std::string& name);
};

// Reply to 0x05.
struct MPStatusReply {
    static constexpr size_t Length = 12;

    uint8_t bytes[Length] = {};

    uint32_t status() const { return MPWire::le32(bytes + 8); }
};

#endif
