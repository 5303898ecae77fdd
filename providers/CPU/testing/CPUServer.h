// Test support: a server whose SMBIOS tables, management controller (with its
// management log) and processor identification a test sets, read by the real
// CPU adapter, over the small CIMOM's broker.
#ifndef QDT_CPU_TESTING_CPUSERVER_H
#define QDT_CPU_TESTING_CPUSERVER_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "SimulatedBmc.h"
#include "SimulatedCpuId.h"
#include "SmBios.h"
#include "SmBiosImage.h"

namespace CPUTesting {

using SmBiosTesting::Structure;

// A processor socket as SMBIOS describes it; the status is the SMBIOS CPU
// status (1 enabled, 0 unknown, 2 disabled in set-up, 3 disabled after a POST error).
struct Socket {
    uint8_t cpuStatus = 1;
    uint16_t maxSpeed = 3600;
    bool capable64 = true;
    uint8_t coresEnabled = 4;
    // The maker's CPU record places the processor at socket `number` (from 1),
    // slot 0, where a management-log entry can predict its failure.
    bool predictedFailure = false;
    // The socket the maker's record names; 0: the socket's own number.
    uint8_t socketNumber = 0;
    // Counts as the record gives them; 0 is "not known".
    uint8_t cores = 4;
    uint8_t threads = 8;
    // Up to three caches, placed as the processor's level 1, 2 and 3 cache handles.
    struct Cache {
        uint8_t level;
        uint16_t kilobytes;
        uint8_t systemType = 5;  // 3 instruction, 4 data, 5 unified
    };
    std::vector<Cache> caches;
};

// A cache record: write-back, 8-way set-associative, size in kilobytes.
inline Structure cacheRecord(uint16_t handle, const Socket::Cache& cache)
{
    const uint16_t configuration = static_cast<uint16_t>((cache.level - 1) | 0x80 | 1 << 8);
    return Structure(7, handle)
        .str("L" + std::to_string(cache.level) + " Cache")
        .u16(configuration)
        .u16(cache.kilobytes)
        .u16(cache.kilobytes)
        .u16(0x0002)
        .u16(0x0002)
        .u8(0)
        .u8(5)
        .u8(cache.systemType)
        .u8(7);
}

// The handle of a socket's cache: 0x700 + 3 * socket index + place.
inline uint16_t cacheHandle(size_t socket, size_t place)
{
    return static_cast<uint16_t>(0x700 + 3 * socket + place);
}

inline Structure systemRecord()
{
    return Structure(1, 0x0001)
        .str("Maker")
        .str("Server")
        .str("1")
        .str("SN1")
        .raw(SmBiosTesting::Bytes(16, 0x11))
        .u8(6)
        .str("SKU")
        .str("Other");
}

inline Structure processorRecord(uint16_t handle, const Socket& socket, int number)
{
    const size_t index = static_cast<size_t>(number - 1);
    const auto cache = [&](size_t place) {
        return place < socket.caches.size() ? cacheHandle(index, place) : uint16_t(0xFFFF);
    };
    return Structure(4, handle)
        .str("Proc " + std::to_string(number))
        .u8(3)    // central processor
        .u8(179)  // Xeon
        .str("Intel")
        .u64(0)
        .str("Xeon X")
        .u8(0x8C)
        .u16(133)  // external clock
        .u16(socket.maxSpeed)
        .u16(2933)  // current speed
        .u8(static_cast<uint8_t>(0x40 | socket.cpuStatus))  // populated
        .u8(21)
        .u16(cache(0))
        .u16(cache(1))
        .u16(cache(2))
        .str("PSN")
        .str("PAT")
        .str("PPN")
        .u8(socket.cores)
        .u8(socket.coresEnabled)
        .u8(socket.threads)
        .u16(socket.capable64 ? 0x0004 : 0x0000);
}

// The maker's CPU record of a processor: its socket and slot.
inline Structure cpuInfoRecord(uint16_t handle, uint16_t processorHandle, uint8_t socket)
{
    return Structure(197, handle).u16(processorHandle).u8(0).u8(0).u8(0).u8(socket);
}

// A management-log entry predicting the failure of the processor at that socket, slot 0.
inline RXL_entry_t predictedFailureEntry(uint32_t index, uint8_t socket)
{
    RXL_entry_t entry{};
    entry.index = index;
    entry.event_class = 5;
    entry.severity = 9;
    entry.event_code = 1;
    entry.data[0] = socket;
    entry.data[1] = 0;
    return entry;
}

// The firmware root, the simulated controller and cpuid of a test; the
// processors are placed with place(), each time on a new controller whose
// management log holds the predicted failures of that placement.
class Server {
public:
    Server() { SmBios::setDefaultRootForTests(_root.path()); }
    ~Server() { SmBios::setDefaultRootForTests(std::string()); }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    void place(const std::vector<Socket>& sockets)
    {
        _bmc.reset();
        _bmc = std::make_unique<BmcSimulation>();
        std::vector<Structure> structures{systemRecord()};
        uint32_t entries = 0;
        for (size_t i = 0; i < sockets.size(); ++i) {
            const uint16_t handle = static_cast<uint16_t>(0x400 + i);
            const int number = static_cast<int>(i + 1);
            for (size_t place = 0; place < sockets[i].caches.size() && place < 3; ++place)
                structures.push_back(cacheRecord(cacheHandle(i, place), sockets[i].caches[place]));
            structures.push_back(processorRecord(handle, sockets[i], number));
            const uint8_t socket = sockets[i].socketNumber ? sockets[i].socketNumber : static_cast<uint8_t>(number);
            structures.push_back(cpuInfoRecord(static_cast<uint16_t>(0xC500 + i), handle, socket));
            if (sockets[i].predictedFailure)
                controller().addRxlEntry(predictedFailureEntry(entries++, static_cast<uint8_t>(number)));
        }
        _root.placeLegacy(SmBiosTesting::table(structures), static_cast<uint16_t>(structures.size() + 1));
    }

    SimulatedBmc& controller() { return _bmc->bmc(); }

private:
    std::unique_ptr<BmcSimulation> _bmc = std::make_unique<BmcSimulation>();
    SmBiosTesting::FirmwareRoot _root;
    ScopedCpuId _cpu{"GenuineIntel", 0x0001067A};
};

}  // namespace CPUTesting

#endif
