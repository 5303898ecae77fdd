// A standard BMC for tests of the IPMI backend, answering the system
// interface's requests as the standard has them: Get Device ID, the SDR
// repository with reservations, the SEL, sensor readings, FRU data and the
// chassis commands. The test sets its records and can make it answer as real
// BMCs do when pressed: fewer bytes per read (0xCA), cancelled reservations,
// a record chain that loops, timeouts. Every request is counted.
//
// Each openDevice() is one session's device; IpmiBmcSimulation installs a
// backend over it. All members are thread-safe.
#ifndef QDT_SIMULATED_IPMI_BMC_H
#define QDT_SIMULATED_IPMI_BMC_H

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "IpmiBmcBackend.h"
#include "SimulatedBmc.h"

class SimulatedIpmiBmc : public std::enable_shared_from_this<SimulatedIpmiBmc> {
public:
    using Record = std::array<uint8_t, 14>;  // a SEL record after its ID

    static std::shared_ptr<SimulatedIpmiBmc> create();

    // ---- Devices ----
    std::unique_ptr<IpmiDevice> openDevice();  // null while absent
    IpmiBmcBackend::DeviceOpener opener();
    void setPresent(bool present);
    int devicesOpen() const;

    // ---- Identity, sensors, FRUs ----
    void setDeviceId(uint32_t manufacturerId, uint16_t productId);
    // Firmware revision 1 (major, bit 7 "update in progress") and 2 (minor,
    // BCD); the auxiliary revision is in the reply only when given.
    void setFirmwareRevision(uint8_t major, uint8_t minor, const std::vector<uint8_t>& auxiliary = {});
    void setSensorReading(uint8_t sensorNumber, const std::vector<uint8_t>& reply, uint8_t completionCode = 0);
    void setFru(uint8_t deviceId, const std::vector<uint8_t>& bytes);

    // ---- SDR repository ----
    // Adds a record (header included): an ID of 0 gets the next one, the
    // length byte is set. The repository's addition time moves. Gives the ID.
    uint16_t addSdr(std::vector<uint8_t> record);
    // The record chain as the BMC reports it: `next` after `recordId`.
    void setSdrNext(uint16_t recordId, uint16_t next);
    static std::vector<uint8_t> fullSensorRecord(uint8_t sensorNumber, uint8_t sensorType, uint8_t eventType,
                                                 uint8_t entityId, const std::string& name,
                                                 uint8_t ownerId = Ipmi::BmcSlaveAddress);
    static std::vector<uint8_t> compactSensorRecord(uint8_t sensorNumber, uint8_t sensorType, uint8_t eventType,
                                                    uint8_t entityId, const std::string& name);
    static std::vector<uint8_t> fruLocatorRecord(uint8_t deviceId, uint8_t deviceType, uint8_t modifier,
                                                 uint8_t entityId, const std::string& name, bool logical = true);

    // ---- SEL ----
    // Adds an entry with the next record ID (as Add SEL Entry does); gives the ID.
    uint16_t addSelEntry(const Record& record);
    void clearSel();

    // ---- Channels ----
    struct Ipv6Address {
        std::array<uint8_t, 16> address{};
        uint8_t prefixLength = 64;
        uint8_t status = 0;         // 0 active
        uint8_t source = 0x80;      // static: bit 7 enabled; dynamic: 1 SLAAC, 2 DHCPv6
    };
    struct Channel {
        uint8_t medium = 0x04;  // 802.3 LAN
        uint8_t ipSource = BMC_IP_SOURCE_STATIC;
        std::array<uint8_t, 4> ipv4{}, subnetMask{}, gateway{};
        std::array<uint8_t, 6> mac{};
        bool ipv6 = false;  // without it the IPv6 parameters are refused
        std::vector<Ipv6Address> staticIpv6, dynamicIpv6;
        std::set<uint8_t> refused;  // LAN parameters answered "not supported" (0x80)
    };
    // Channels not set answer Get Channel Info with 0xCC, as absent ones do.
    void setChannel(uint8_t number, const Channel& channel);
    // A LAN channel at 192.0.2.`host`/24 behind 192.0.2.1, its MAC 02:51:4B:00:00:`host`.
    static Channel lanChannel(uint8_t host);
    // The address 2001:db8::`last`/64, active.
    static Ipv6Address ipv6Address(uint8_t last, uint8_t source = 0x80, uint8_t status = 0);

    // ---- Other requests ----
    void setReply(uint8_t netFn, uint8_t command, uint8_t completionCode, const std::vector<uint8_t>& data = {});

    // ---- Pressure and failures ----
    // Get SDR and Read FRU Data asking for more than `bytes` answer 0xCA.
    void setMaxReadLength(uint8_t bytes);
    // The next `times` Get SDR requests find their reservation cancelled (0xC5).
    void cancelReservations(int times);
    // After `after` more requests are answered, the next `times` (every one
    // when negative) fail with the device error `code` (BMC_E_TIMEOUT, ...).
    void failRequests(int code, int times = -1, int after = 0);

    // ---- Counters ----
    int requests() const;
    int requests(uint8_t netFn, uint8_t command) const;
    void resetCounts();

    // The BMC's answer to one request (what a device hands back).
    int execute(const IpmiRequest& request, IpmiResponse& response);
    void deviceClosed();

private:
    SimulatedIpmiBmc() = default;
    struct SelEntry {
        uint16_t id;
        Record record;
    };
    struct Reply {
        uint8_t completionCode;
        std::vector<uint8_t> data;
    };

    uint8_t _answer(const IpmiRequest& request, std::vector<uint8_t>& data);
    uint8_t _getSdr(const std::vector<uint8_t>& request, std::vector<uint8_t>& data);
    uint8_t _getSelEntry(const std::vector<uint8_t>& request, std::vector<uint8_t>& data);
    uint8_t _addSelEntry(const std::vector<uint8_t>& request, std::vector<uint8_t>& data);
    uint8_t _readFru(const std::vector<uint8_t>& request, std::vector<uint8_t>& data);
    uint8_t _getChannelInfo(const std::vector<uint8_t>& request, std::vector<uint8_t>& data);
    uint8_t _getLanParameter(const std::vector<uint8_t>& request, std::vector<uint8_t>& data);
    uint32_t _tick() { return ++_clock; }

    mutable std::mutex _mutex;
    bool _present = true;
    int _devicesOpen = 0;
    uint32_t _clock = 0x5F000000;  // the BMC's seconds
    uint32_t _manufacturerId = 0;
    uint16_t _productId = 0;
    uint8_t _firmwareMajor = 0x02, _firmwareMinor = 0x10;
    std::vector<uint8_t> _auxiliaryFirmware;
    std::map<uint8_t, Channel> _channels;
    std::vector<std::vector<uint8_t>> _sdrs;
    std::map<uint16_t, uint16_t> _sdrNext;
    uint16_t _nextSdrId = 1;
    uint32_t _sdrAdded = 0xFFFFFFFF, _sdrErased = 0xFFFFFFFF;
    uint16_t _reservation = 0;
    int _cancellations = 0;
    std::vector<SelEntry> _sel;
    uint16_t _nextSelId = 1;
    uint32_t _selAdded = 0xFFFFFFFF, _selErased = 0xFFFFFFFF;
    std::map<uint8_t, Reply> _readings;
    std::map<uint8_t, std::vector<uint8_t>> _frus;
    std::map<std::pair<uint8_t, uint8_t>, Reply> _replies;
    uint8_t _maxRead = 0xFF;
    int _failureCode = 0;
    int _failures = 0;
    int _answeredBeforeFailures = 0;
    int _requests = 0;
    std::map<std::pair<uint8_t, uint8_t>, int> _requestCounts;
};

// A standard BMC installed behind the BMC library for the life of the object.
class IpmiBmcSimulation {
public:
    IpmiBmcSimulation()
        : _bmc(SimulatedIpmiBmc::create()), _backend(std::make_shared<IpmiBmcBackend>(_bmc->opener())),
          _installed(_backend)
    {
    }
    SimulatedIpmiBmc* operator->() { return _bmc.get(); }
    SimulatedIpmiBmc& bmc() { return *_bmc; }

private:
    std::shared_ptr<SimulatedIpmiBmc> _bmc;
    std::shared_ptr<IpmiBmcBackend> _backend;
    ScopedBmcBackend _installed;
};

#endif
