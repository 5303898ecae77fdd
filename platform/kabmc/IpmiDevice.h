// The seam between the standard IPMI backend and the BMC: one request sent,
// its reply awaited until a deadline. Production speaks through the kernel's
// IPMI device (KernelIpmiDevice.h); tests through a simulated controller.
#ifndef QDT_IPMI_DEVICE_H
#define QDT_IPMI_DEVICE_H

#include <chrono>
#include <cstdint>
#include <vector>

namespace Ipmi {

// Network functions (requests; a reply carries the value + 1).
constexpr uint8_t NetFnChassis = 0x00;
constexpr uint8_t NetFnSensorEvent = 0x04;
constexpr uint8_t NetFnApp = 0x06;
constexpr uint8_t NetFnStorage = 0x0A;
constexpr uint8_t NetFnTransport = 0x0C;

// Commands of the standard this library sends itself.
constexpr uint8_t GetDeviceId = 0x01;              // App
constexpr uint8_t GetChannelInfo = 0x42;           // App
constexpr uint8_t GetSensorReading = 0x2D;         // Sensor/Event
constexpr uint8_t GetLanConfigurationParameters = 0x02;  // Transport
constexpr uint8_t GetFruInventoryAreaInfo = 0x10;  // Storage
constexpr uint8_t ReadFruData = 0x11;
constexpr uint8_t GetSdrRepositoryInfo = 0x20;
constexpr uint8_t ReserveSdrRepository = 0x22;
constexpr uint8_t GetSdr = 0x23;
constexpr uint8_t GetSelInfo = 0x40;
constexpr uint8_t GetSelEntry = 0x43;
constexpr uint8_t AddSelEntry = 0x44;

// Completion codes the library acts on.
constexpr uint8_t ParameterNotSupported = 0x80;  // LAN configuration parameters
constexpr uint8_t ReservationCancelled = 0xC5;
constexpr uint8_t CannotReturnRequestedBytes = 0xCA;
constexpr uint8_t NotPresent = 0xCB;

// The BMC's own address on the management bus.
constexpr uint8_t BmcSlaveAddress = 0x20;

// Record IDs that name the first and the last record of the SDR repository and the SEL.
constexpr uint16_t FirstRecord = 0x0000;
constexpr uint16_t LastRecord = 0xFFFF;

inline uint16_t le16(const uint8_t* bytes)
{
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

inline uint32_t le32(const uint8_t* bytes)
{
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

}  // namespace Ipmi

struct IpmiRequest {
    uint8_t netFn = 0;
    uint8_t lun = 0;
    uint8_t command = 0;
    std::vector<uint8_t> data;
};

struct IpmiResponse {
    uint8_t completionCode = 0;
    std::vector<uint8_t> data;  // after the completion code
};

class IpmiDevice {
public:
    virtual ~IpmiDevice();
    // Sends the request and waits at most `timeout` for its reply: 0 with the
    // response (whatever its completion code), else BMC_E_TIMEOUT,
    // BMC_E_BAD_REPLY or BMC_E_DEVICE_ERROR.
    virtual int execute(const IpmiRequest& request, IpmiResponse& response, std::chrono::milliseconds timeout) = 0;
};

#endif
