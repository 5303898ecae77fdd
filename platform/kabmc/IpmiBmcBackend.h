// The backend of a standard BMC: every call that plain IPMI can answer,
// through an IPMI device each session opens for itself. The SDR repository
// and the SEL entries read are shared by the sessions while the BMC reports
// them unchanged. A management-processor session carries the controller's
// firmware and its LAN channels' settings. Calls that only the maker's
// management processor offers (FPL, RXL, environment variables, properties,
// cells, enclosure commands) answer BMC_E_NOT_SUPPORTED.
#ifndef QDT_IPMI_BMC_BACKEND_H
#define QDT_IPMI_BMC_BACKEND_H

#include <functional>
#include <mutex>

#include "BmcBackend.h"
#include "IpmiDevice.h"
#include "IpmiSdrRepository.h"
#include "IpmiSelCache.h"

class IpmiBmcBackend : public BmcBackend {
public:
    // Opens a device of its own for a new session; null when there is none.
    using DeviceOpener = std::function<std::unique_ptr<IpmiDevice>()>;
    static constexpr std::chrono::milliseconds DefaultTimeout{5000};
    // FRU data are read in chunks of at most this many bytes (fewer when the BMC says so).
    static constexpr uint8_t FruChunk = 32;
    // Memory SPD data read through a FRU locator, at most.
    static constexpr size_t MaxSpdBytes = 512;

    explicit IpmiBmcBackend(DeviceOpener openDevice, std::chrono::milliseconds timeout = DefaultTimeout);
    ~IpmiBmcBackend() override;

    int open(unsigned int option, BmcSessionContent& content) override;
    int command(BmcSession& session, const std::vector<uint8_t>& request, std::vector<uint8_t>& reply) override;
    int sensorRead(BmcSession& session, const BMC_SDR_t& sdr, BMC_sensor_reading_t& reading) override;
    int logEntriesFollow(BmcSession& session, BmcLog log, SEL_entry_t& entry) override;
    int logGetEntry(BmcSession& session, BmcLog log, SEL_entry_t& entry) override;
    int fruRead(BmcSession& session, const BMC_SDR_t& sdr, int areas, BmcFruData& fru) override;
    int cellInfoGet(BmcSession& session, int cell, const BMC_cell_info_t** info) override;

private:
    struct Session;

    static Session& _state(BmcSession& session);
    int _repository(IpmiCommands& commands, std::shared_ptr<const IpmiSdrRepository>& repository);
    int _selInfo(IpmiCommands& commands, IpmiSelCache::Info& info, uint32_t& freeEntries);
    // A SEL entry by ID (0x0000 first, 0xFFFF last), from the cache when the
    // BMC's times allow; `refresh` compares the times first whatever their age.
    int _selEntry(IpmiCommands& commands, uint16_t requested, bool refresh, IpmiSelCache::Entry& entry);
    const IpmiSdrAccess* _findRecord(Session& session, const BMC_SDR_t& sdr, uint8_t recordType,
                                     std::shared_ptr<const IpmiSdrRepository>& holder);
    int _readFru(IpmiCommands& commands, uint8_t deviceId, uint8_t lun, size_t offset, size_t length,
                 std::vector<uint8_t>& bytes);

    DeviceOpener _openDevice;
    std::chrono::milliseconds _timeout;
    std::mutex _cacheMutex;  // guards _sdrCache; never held while a device is awaited
    std::shared_ptr<const IpmiSdrRepository> _sdrCache;
    IpmiSelCache _selCache;
};

#endif
