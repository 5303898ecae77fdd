// What a standard BMC tells of itself for a management-processor session:
// its firmware (from the Get Device ID reply) and one NIC entry per 802.3 LAN
// channel, filled from the LAN configuration parameters the controller
// answers. A parameter the controller refuses leaves its field 0 with its
// BMC_NIC_NO_* bit set, so callers tell "not given" from 0.0.0.0.
#ifndef QDT_IPMI_MANAGEMENT_LISTS_H
#define QDT_IPMI_MANAGEMENT_LISTS_H

#include <vector>

#include "IpmiCommands.h"

// The controller's firmware entries from a Get Device ID reply of at least 11
// bytes: the running firmware ("major.minor", named so the management-processor
// adapter selects it) and, when the reply carries one, the auxiliary revision.
std::vector<BMC_firmware_entry_t> ipmiFirmwareEntries(const std::vector<uint8_t>& deviceId);

class IpmiLanChannels {
public:
    // Channel numbers a LAN interface may have; 0 is the primary IPMB, 14 and 15 are aliases.
    static constexpr uint8_t FirstChannel = 1;
    static constexpr uint8_t LastChannel = 11;
    // IPv6 addresses asked for per kind (static, dynamic), whatever the controller counts.
    static constexpr uint8_t MaxIpv6PerKind = 16;

    explicit IpmiLanChannels(IpmiCommands& commands) : _commands(commands) {}

    // One entry per LAN channel, in channel order. Once the device itself fails
    // a request (a timeout), nothing more is asked: a controller that stopped
    // answering would cost a deadline per remaining request.
    std::vector<BMC_nic_entry_t> read();

private:
    int _run(uint8_t netFn, uint8_t command, std::vector<uint8_t> data, std::vector<uint8_t>& reply,
             size_t minimumReply);
    bool _isLan(uint8_t channel);
    // 0 with the parameter's data (after its revision byte), at least `length` bytes.
    int _parameter(uint8_t channel, uint8_t selector, uint8_t set, size_t length, std::vector<uint8_t>& data);
    void _readIpv4(BMC_nic_entry_t& nic);
    void _readIpv6(BMC_nic_entry_t& nic);
    void _readIpv6Addresses(BMC_nic_entry_t& nic, uint8_t selector, uint8_t count);

    IpmiCommands& _commands;
    bool _deviceFailed = false;
};

#endif
