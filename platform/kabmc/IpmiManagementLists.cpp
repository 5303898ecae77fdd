/*
 * Turns a management processor's standard IPMI answers into the library's firmware and NIC
 * entries. ipmiFirmwareEntries formats the revision bytes of a Get Device ID reply;
 * IpmiLanChannels walks the channel numbers, keeps those whose medium is 802.3 LAN, and fills one
 * entry per channel from its IPv4 and IPv6 LAN configuration parameters. Every request goes
 * through _run, which after the first failure of the device answers BMC_E_TIMEOUT without asking,
 * so read() stops early but keeps the channels already read. Unanswered IPv4 parameters set bits
 * in `unanswered` instead of dropping the channel.
 */
#include "IpmiManagementLists.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Compared with the medium byte's low seven bits.
constexpr uint8_t MediumLan8023 = 0x04;  // Get Channel Info, channel medium type

// LAN configuration parameters.
constexpr uint8_t IpAddress = 3;
constexpr uint8_t IpAddressSource = 4;
constexpr uint8_t MacAddress = 5;
constexpr uint8_t SubnetMask = 6;
constexpr uint8_t DefaultGateway = 12;
constexpr uint8_t Ipv6Support = 50;
constexpr uint8_t Ipv6AddressingEnables = 51;
constexpr uint8_t Ipv6Status = 55;
constexpr uint8_t Ipv6StaticAddresses = 56;
constexpr uint8_t Ipv6DynamicAddress = 59;

// An IPv6 address entry: set selector, source/type, address, prefix length, status.
constexpr size_t Ipv6EntryLength = 20;
// Bit in a static entry's source byte that says the address is enabled; dynamic entries are not
// checked for it.
constexpr uint8_t Ipv6StaticEnabled = 0x80;
// Status byte value of an address in use.
constexpr uint8_t Ipv6StatusActive = 0;

// Copies with truncation to the field's size, always terminated.
template <size_t N> void copyText(char (&field)[N], const char* text)
{
    std::snprintf(field, N, "%s", text);
}

// A controller reports an unset address as zeros.
bool allZero(const uint8_t* bytes, size_t length)
{
    return std::all_of(bytes, bytes + length, [](uint8_t b) { return b == 0; });
}

// Where the interface is reached: its IPv4 address, or its first IPv6 one
// while the IPv4 one is unset; empty when the controller gave neither.
void setAddressText(BMC_nic_entry_t& nic)
{
    const bool ipv4Given = !(nic.unanswered & BMC_NIC_NO_IPV4);
    char text[INET6_ADDRSTRLEN] = "";
    if (nic.ipv6_count > 0 && (!ipv4Given || allZero(nic.ipv4, sizeof nic.ipv4)) &&
        inet_ntop(AF_INET6, nic.ipv6[0].address, text, sizeof text))
        std::snprintf(nic.address, sizeof nic.address, "[%s]", text);
    else if (ipv4Given && inet_ntop(AF_INET, nic.ipv4, text, sizeof text))
        copyText(nic.address, text);
}

}  // namespace

std::vector<BMC_firmware_entry_t> ipmiFirmwareEntries(const std::vector<uint8_t>& deviceId)
{
    std::vector<BMC_firmware_entry_t> entries;
    // Firmware revision 1: major in bits 6:0 (bit 7 says an update is in
    // progress); revision 2: minor, two BCD digits.
    BMC_firmware_entry_t running{};
    copyText(running.name, "MP Firmware");
    // The caller must pass at least four bytes; only the auxiliary bytes are length-checked.
    // Revision bytes 0x81 and 0x42 give "1.42", the second printed as two hex digits.
    std::snprintf(running.version, sizeof running.version, "%u.%02X", deviceId[2] & 0x7Fu, deviceId[3]);
    running.flag1 = 1;  // the image that runs
    entries.push_back(running);
    // The auxiliary revision is the controller maker's own four bytes.
    if (deviceId.size() >= 15) {
        BMC_firmware_entry_t auxiliary{};
        copyText(auxiliary.name, "Auxiliary Firmware");
        std::snprintf(auxiliary.version, sizeof auxiliary.version, "%02X.%02X.%02X.%02X", deviceId[11],
                      deviceId[12], deviceId[13], deviceId[14]);
        entries.push_back(auxiliary);
    }
    return entries;
}

int IpmiLanChannels::_run(uint8_t netFn, uint8_t command, std::vector<uint8_t> data, std::vector<uint8_t>& reply,
                          size_t minimumReply)
{
    // After a failure no request is sent, so each later parameter of the walk fails at once.
    if (_deviceFailed)
        return BMC_E_TIMEOUT;
    const int result = _commands.run(netFn, command, std::move(data), reply, minimumReply);
    // Completion codes and malformed replies are answers; anything else is the device failing.
    if (result > 0xFF && result != BMC_E_BAD_REPLY)
        _deviceFailed = true;
    return result;
}

bool IpmiLanChannels::_isLan(uint8_t channel)
{
    std::vector<uint8_t> reply;
    // At least two bytes so reply[1], the medium byte, exists; any error means not a LAN channel.
    return _run(Ipmi::NetFnApp, Ipmi::GetChannelInfo, {channel}, reply, 2) == 0 &&
           (reply[1] & 0x7F) == MediumLan8023;
}

int IpmiLanChannels::_parameter(uint8_t channel, uint8_t selector, uint8_t set, size_t length,
                                std::vector<uint8_t>& data)
{
    std::vector<uint8_t> reply;
    // Request data: channel, parameter, set selector, block 0; the first reply byte is the
    // parameter revision, so 1 + length bytes are required and the revision is dropped.
    if (const int result = _run(Ipmi::NetFnTransport, Ipmi::GetLanConfigurationParameters,
                                {channel, selector, set, 0}, reply, 1 + length))
        return result;
    data.assign(reply.begin() + 1, reply.end());
    return 0;
}

std::vector<BMC_nic_entry_t> IpmiLanChannels::read()
{
    std::vector<BMC_nic_entry_t> nics;
    // Ends at LastChannel or at the first device failure, keeping the entries already built.
    for (uint8_t channel = FirstChannel; channel <= LastChannel && !_deviceFailed; ++channel) {
        if (!_isLan(channel))
            continue;
        BMC_nic_entry_t nic{};
        nic.channel = channel;
        nic.enabled = BMC_NIC_ENABLED;
        _readIpv4(nic);
        _readIpv6(nic);
        setAddressText(nic);
        nics.push_back(nic);
    }
    return nics;
}

void IpmiLanChannels::_readIpv4(BMC_nic_entry_t& nic)
{
    const struct {
        uint8_t selector;
        uint8_t* field;
        size_t length;
        uint8_t missing;
    } parameters[] = {
        {IpAddressSource, &nic.ip_source, 1, BMC_NIC_NO_IP_SOURCE},
        {IpAddress, nic.ipv4, sizeof nic.ipv4, BMC_NIC_NO_IPV4},
        {SubnetMask, nic.subnet_mask, sizeof nic.subnet_mask, BMC_NIC_NO_SUBNET_MASK},
        {DefaultGateway, nic.gateway, sizeof nic.gateway, BMC_NIC_NO_GATEWAY},
        {MacAddress, nic.mac, sizeof nic.mac, BMC_NIC_NO_MAC},
    };
    // Exactly `length` bytes are copied; extra reply bytes are ignored, and an unanswered field
    // stays zero.
    for (const auto& parameter : parameters) {
        std::vector<uint8_t> data;
        if (_parameter(nic.channel, parameter.selector, 0, parameter.length, data) == 0)
            std::copy_n(data.begin(), parameter.length, parameter.field);
        else
            nic.unanswered |= parameter.missing;
    }
    // Masked after the loop, so an unanswered source stays 0.
    nic.ip_source &= 0x0F;  // the bits above are reserved
}

void IpmiLanChannels::_readIpv6(BMC_nic_entry_t& nic)
{
    std::vector<uint8_t> data;
    // Bit 0: IPv6 only; bit 1: IPv4 and IPv6 together.
    if (_parameter(nic.channel, Ipv6Support, 0, 1, data) != 0 || (data[0] & 0x03) == 0)
        return;
    // 0: IPv6 switched off (a controller without the parameter has it on).
    if (_parameter(nic.channel, Ipv6AddressingEnables, 0, 1, data) == 0 && data[0] == 0)
        return;
    // Any failure of support, enabling or status leaves the entry with no IPv6 addresses; status
    // byte 0 counts static addresses and byte 1 dynamic ones.
    if (_parameter(nic.channel, Ipv6Status, 0, 2, data) != 0)
        return;
    const uint8_t staticCount = data[0], dynamicCount = data[1];
    // Static addresses come first, so an in-use static address becomes ipv6[0], the one the
    // address text uses.
    _readIpv6Addresses(nic, Ipv6StaticAddresses, staticCount);
    _readIpv6Addresses(nic, Ipv6DynamicAddress, dynamicCount);
}

void IpmiLanChannels::_readIpv6Addresses(BMC_nic_entry_t& nic, uint8_t selector, uint8_t count)
{
    // MaxIpv6PerKind caps the sets asked of each kind; BMC_NIC_IPV6_ENTRIES caps the total stored
    // over both kinds.
    const uint8_t asked = std::min(count, MaxIpv6PerKind);
    for (uint8_t set = 0; set < asked && nic.ipv6_count < BMC_NIC_IPV6_ENTRIES; ++set) {
        std::vector<uint8_t> data;
        // A failed set is skipped and the next one still tried.
        if (_parameter(nic.channel, selector, set, Ipv6EntryLength, data) != 0)
            continue;
        // Entry layout: set selector, source/type, 16 address bytes, prefix length at 18, status
        // at 19.
        const uint8_t source = data[1];
        const uint8_t* address = &data[2];
        const bool inUse = (selector == Ipv6DynamicAddress || (source & Ipv6StaticEnabled)) &&
                           data[19] == Ipv6StatusActive && !allZero(address, 16);
        if (!inUse)
            continue;
        BMC_nic_ipv6_t& entry = nic.ipv6[nic.ipv6_count++];
        std::copy_n(address, 16, entry.address);
        // Clamped so a larger prefix length reads as 128.
        entry.prefix_length = std::min<uint8_t>(data[18], 128);
        // Static sets are always static; a dynamic one is DHCPv6 when the source's low nibble says
        // so, else SLAAC.
        if (selector == Ipv6StaticAddresses)
            entry.source = BMC_IPV6_SOURCE_STATIC;
        else
            entry.source = (source & 0x0F) == BMC_IPV6_SOURCE_DHCPV6 ? BMC_IPV6_SOURCE_DHCPV6 : BMC_IPV6_SOURCE_SLAAC;
    }
}
