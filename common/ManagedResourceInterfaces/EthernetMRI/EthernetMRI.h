// Reads the word that tells how a NetXen adapter's physical port is
// partitioned into virtual ports, through the driver's private ioctl.
#ifndef QDT_ETHERNET_MRI_H
#define QDT_ETHERNET_MRI_H

#include "Logger.h"
#include "NicIoctl.h"

#include <cstdint>
#include <string>

// The driver's private request (96 bytes, host byte order).
struct NetXenPrivateRequest {
    uint32_t command;     // 1: read a register
    uint32_t padding;
    uint64_t address;     // register address
    uint32_t length;      // bytes to read
    uint32_t returnValue; // set by the driver, 0 on success
    uint8_t data[72];     // set by the driver
};
static_assert(sizeof(NetXenPrivateRequest) == 96, "the driver expects 96 bytes");

class EthernetMRI {
public:
    static constexpr uint32_t ReadRegisterCommand = 1;
    static constexpr uint64_t PartitionRegister = 0x82020E0;
    // SIOCDEVPRIVATE + 1.
    static constexpr unsigned long NetXenPrivateIoctl = 0x89F1;

    explicit EthernetMRI(Logger& logger, NicIoctl& nic = NicIoctl::system());
    ~EthernetMRI();
    EthernetMRI(const EthernetMRI&) = delete;
    EthernetMRI& operator=(const EthernetMRI&) = delete;

    // 1 when the socket or the ioctl fails (also for a name no interface can
    // carry), else 0; partitionInfo is 0 unless the driver answered success.
    int _getNtXnPartitionInfo(std::string interfaceName, unsigned int& partitionInfo);

private:
    Logger _logger;
    NicIoctl& _nic;
};

#endif
