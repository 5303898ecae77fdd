/*
 * Builds the single operating-system memory extent at construction and serves it through a list
 * walk. RebuildList takes the firmware-service path when gZOZDriverIsLoaded, else the SMBIOS path,
 * which off x86 then calls RebuildListBMC. Each path clears the list first and sets _hasData from
 * whether an extent was added. _extent fills the fixed fields and the status texts, and
 * memoryStatusRollUp folds module statuses into the value that picks that status.
 */
#include "MemoryOsMemoryMRA.h"

#include <string>
#include <vector>

#include "MemoryBoardSlotMRA.h"
#include "MemoryMRA.h"
#include "MemoryMRAPlatform.h"
#include "MemoryOsMemoryTotals.h"
#include "MemoryValueMaps.h"

using namespace MemoryOsMemoryTotals;

namespace {

constexpr int SystemMemory = 3;  // type-16 use
// SMBIOS type-17 size field: bit 15 set means the rest counts kilobytes, and 0x7FFF means the real
// size is in the extended field.
constexpr uint16_t KilobyteSize = 0x8000, ExtendedSize = 0x7FFF;  // SMBIOS type-17 size

constexpr unsigned short StatusOk = 2, StatusDegraded = 3, StatusUnknown = 0;

struct SystemStatus {
    unsigned short operationalStatus;
    const char* description;
    unsigned short health;
};

// Roll-up 2 maps to OK with health 5 and 3 to Degraded with health 10; every other value,
// including a raw module code passed through by the roll-up, is reported as Unknown with health 0.
SystemStatus systemStatus(unsigned short rollUp)
{
    switch (rollUp) {
    case StatusOk: return {StatusOk, "System memory status: OK", 5};
    case StatusDegraded: return {StatusDegraded, "System memory status: Degraded", 10};
    default: return {StatusUnknown, "System memory status: Unknown", 0};
    }
}

}  // namespace

// Order matters: from 2, modules 6 then 3 give 6 then 0, but 0 then 3 give 0 then 3, because only
// an Unknown (0) roll-up turns into Degraded; while the roll-up is 2 the module's code passes
// through unchanged.
unsigned short memoryStatusRollUp(unsigned short rollUp, unsigned short module)
{
    if (rollUp == StatusOk)
        return module;
    if (rollUp == StatusDegraded || (rollUp == StatusUnknown && module == StatusDegraded))
        return StatusDegraded;
    return StatusUnknown;
}

MemoryOsMemoryMRA::MemoryOsMemoryMRA(Logger& logger) : _logger(logger)
{
    _logger.appendLogSource(":MemoryOsMemoryMRA");
    _logger.info("cxtor()");
    // The list is built here, so it reflects gZOZDriverIsLoaded and the service as they were at
    // construction; later changes need another RebuildList.
    RebuildList();
}

// The BMC reference, when taken, is given back by its own destructor.
MemoryOsMemoryMRA::~MemoryOsMemoryMRA() = default;

bool MemoryOsMemoryMRA::RebuildList()
{
    return gZOZDriverIsLoaded ? RebuildListZOZ() : RebuildListNonZOZ();
}

void MemoryOsMemoryMRA::_clear()
{
    _memory.clear();
    _hasData = false;
}

MemoryMRAOsMemoryObject MemoryOsMemoryMRA::_extent(uint64_t bytes, uint64_t endingKilobytes, unsigned short rollUp)
{
    const SystemStatus status = systemStatus(rollUp);
    MemoryMRAOsMemoryObject memory;
    memory.setPurpose("System Memory");
    memory.setAccess(3);
    memory.setBlockSize(1);
    memory.setNumberOfBlocks(bytes);
    memory.setConsumableBlocks(bytes);
    memory.setPrimordial(true);
    memory.setSequentialAccess(false);
    memory.setStartingAddress(0);
    memory.setEndingAddress(endingKilobytes);
    memory.setVolatile(true);
    memory.setOperationalStatus({status.operationalStatus});
    memory.setStatusDescriptions({status.description});
    memory.setHealthState(status.health);
    return memory;
}

bool MemoryOsMemoryMRA::RebuildListZOZ()
{
    _logger.info("Entering RebuildList (QMG)");
    _clear();
    _RESMEM_STATUS status;
    // Without a service, or when its status call fails, the list stays empty and getFirstData
    // answers 2.
    if (!gResMemMRI || !gResMemMRI->MemoryGeneric(status)) {
        _logger.info("Error in IOCTL call DT_GET_RESILIENT_MEMORY_STATUS");
    } else {
        // With totalCapacity 16384 this gives 17179869184 bytes and an ending kilobyte of
        // 16777215.
        const uint64_t bytes = bytesOf(status.totalCapacity);
        // The last kilobyte; none below an empty memory.
        _memory.add(_extent(bytes, bytes == 0 ? 0 : (bytes - 1) >> 10, _moduleStatus()));
    }
    _hasData = !_memory.empty();
    return _hasData;
}

unsigned short MemoryOsMemoryMRA::_moduleStatus()
{
    // A fresh board adapter is built on every call, so statuses are read when the list is rebuilt;
    // a module whose status read fails is skipped, only its first status counts, and no modules at
    // all leave OK.
    MemoryBoardSlotMRA boards(_logger);
    unsigned short rollUp = StatusOk;
    for (unsigned int b = 0; b < boards.GetCount(); ++b) {
        for (const MemoryMRAMemModuleSlotObject& module : boards[b].sockets) {
            std::vector<unsigned short> statuses;
            if (module.getOperationalStatus(statuses) == 0)
                rollUp = memoryStatusRollUp(rollUp, statuses.front());
        }
    }
    return rollUp;
}

bool MemoryOsMemoryMRA::RebuildListNonZOZ()
{
    _logger.info("Entering RebuildList (Non-ZOZ)");
    _clear();
    uint64_t megabytes = 0;
    uint64_t bytes = 0;
    {
        // The SmBios object lives only in this block, so it is gone before the BMC path runs.
        SmBios smbios(_logger, memoryMRA_smBiosRoot());
        if (smbios.scan() != SmBios::ScanOk) {
            _logger.warn("Error in reading SMBIOS info");
        } else {
            // With 16384 MB counted the ending is 16383 * 1024 = 16776192, the start of the last
            // megabyte, unlike the firmware path's last kilobyte.
            _countSmBios(smbios, megabytes, bytes);
            // The start of the last megabyte; none below an empty memory.
            _memory.add(_extent(bytes, megabytes == 0 ? 0 : (megabytes - 1) * 1024, StatusOk));
        }
    }

    const std::string machine = memoryMRA_machineName();
    _logger.info("machine is %s", machine.c_str());
    // Off x86 the BMC path replaces the SMBIOS extent when a session opens; when it cannot, the
    // SMBIOS extent stays.
    if (!memoryMRA_isX86Machine(machine))
        RebuildListBMC();

    _hasData = !_memory.empty();
    // The BMC found nothing where SMBIOS counted bytes: SMBIOS's count stands.
    if (_hasData) {
        MemoryMRAOsMemoryObject& memory = _memory.items().front();
        unsigned long blocks = 1;
        // Only a BMC extent of 0 blocks is replaced, and only when SMBIOS counted bytes; the
        // ending then becomes bytes / 1024, 16777216 for 16 GB, and the BMC extent's OK status is
        // kept.
        if (memory.getNumberOfBlocks(blocks) == 0 && blocks == 0 && bytes != 0) {
            memory.setBlockSize(1);
            memory.setConsumableBlocks(bytes);
            memory.setNumberOfBlocks(bytes);
            memory.setEndingAddress(bytes / 1024);
        }
    }
    return _hasData;
}

void MemoryOsMemoryMRA::_countSmBios(SmBios& smbios, uint64_t& megabytes, uint64_t& bytes)
{
    std::vector<DmiPhysMemoryArray*> arrays;
    std::vector<DmiMemoryDevice*> devices;
    smbios.getPhysMemoryArrays(arrays);
    smbios.getMemoryDevices(devices);
    for (const DmiPhysMemoryArray* array : arrays) {
        // Only arrays whose use is system memory count; devices of other arrays, and sizes
        // smbiosSizeMb refuses, add nothing.
        if (array->use != SystemMemory)
            continue;
        for (const DmiMemoryDevice* device : devices) {
            unsigned long size = 0;
            if (device->physMemoryArrayHandle != array->handle ||
                !MemoryValueMaps::smbiosSizeMb(device->size, device->extendedSize, size))
                continue;
            // For 0x8000 | 512 this is true and adds 512 * 1024 bytes, while the megabyte total
            // takes smbiosSizeMb's whole megabytes: 3072 KB adds 3 MB, 512 KB none, so a lone
            // kilobyte device leaves the ending at 0.
            const bool inKilobytes = device->size != ExtendedSize && (device->size & KilobyteSize);
            megabytes = addMegabytes(megabytes, size);
            // The mask drops bit 15 and keeps 16 bits; in the 0x7FFF case this value goes unused
            // because bytesOf(size) is taken instead.
            const uint64_t kilobytes = device->size & ~KilobyteSize & 0xFFFFu;
            bytes = addBytes(bytes, inKilobytes ? kilobytes * 1024u : bytesOf(size));
        }
    }
}

int MemoryOsMemoryMRA::getFirstData(bool, MemoryMRAOsMemoryObject& out)
{
    _logger.info("getFirstData()");
    // The flag is ignored; the cursor starts at the first extent, so getNextData right after
    // construction also returns it.
    return _memory.first(out);
}

int MemoryOsMemoryMRA::getNextData(bool, MemoryMRAOsMemoryObject& out)
{
    _logger.info("getNextData()");
    return _memory.next(out);
}

int MemoryOsMemoryMRA::commitSet(AbstractMRADataObject&)
{
    // Any data is accepted and nothing changes.
    return 0;
}
