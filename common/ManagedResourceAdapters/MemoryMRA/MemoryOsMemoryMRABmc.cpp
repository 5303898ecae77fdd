// The BMC's count of the memory, off x86: on the cellular platforms the
// DIMMs of the cells of this partition, then every memory FRU's size.
#include <algorithm>

#include "MemoryBmcRecords.h"
#include "MemoryOsMemoryMRA.h"
#include "MemoryOsMemoryTotals.h"

using namespace MemoryBmc;
using namespace MemoryOsMemoryTotals;

namespace {

// Marker of an unused DIMM entry in a cell's table.
constexpr uint8_t EmptyEntry = 0xFF;

}  // namespace

bool MemoryOsMemoryMRA::RebuildListBMC()
{
    _logger.info("Entering RebuildList (BMC)");
    // A failed acquisition still holds a reference in _bmc, which its destructor gives back; the
    // SMBIOS extent built before this call stays.
    BMC_t* session = _bmc.acquire() == 0 ? memoryBmcSession() : nullptr;
    if (!session) {
        _logger.error("Can't initialize BMC.\tTry /etc/init.d/qkmgmtbase reconfigure");
        return false;
    }
    _logger.info("built from FRUs");
    // Cleared only once a session exists.
    _memory.clear();
    const bool cellular = isCellular(*session);
    uint64_t megabytes = cellular ? _countCells(*session) : 0;
    megabytes = addMegabytes(megabytes, _countMemoryFrus(*session, cellular));
    // One OK extent even at 0 MB; 6144 MB gives 6442450944 blocks and an ending of 6291456.
    _memory.add(_extent(bytesOf(megabytes), megabytes * 1024, 2 /* OK */));
    return true;
}

uint64_t MemoryOsMemoryMRA::_countCells(BMC_t& session)
{
    uint64_t megabytes = 0;
    forEachPartitionCell(session, _logger, [this, &megabytes](const BMC_cell_info_t& info) {
        // Never walks past the fixed entry array, whatever count the BMC reports.
        const size_t count = std::min<size_t>(info.dimm_count, BMC_CELL_MAX_DIMMS);
        for (size_t k = 0; k < count; ++k) {
            const BMC_cell_dimm_t& entry = info.dimms[k];
            if (entry.marker == EmptyEntry || entry.state == BMC_CELL_DIMM_NO_SIZE)
                continue;
            if (entry.size_exponent > LargestSizeExponent) {
                _logger.warn("Cell %d: DIMM %02X reports a size of 2^%d megabytes, which cannot be read; it is not "
                             "counted",
                             info.location.byte[4], entry.dimm_number, entry.size_exponent);
                continue;
            }
            // Each entry counts 2^exponent MB: exponent 10 adds 1024, 12 adds 4096.
            megabytes = addMegabytes(megabytes, 1ull << entry.size_exponent);
        }
    });
    return megabytes;
}

uint64_t MemoryOsMemoryMRA::_countMemoryFrus(BMC_t& session, bool cellular)
{
    uint64_t megabytes = 0;
    // A null record table counts nothing.
    for (int32_t i = 0; session.sdrs && i < session.sdr_count; ++i) {
        const BMC_SDR_t* record = session.sdrs[i];
        // Only FRU locators of memory devices are read; a memory-board locator is skipped.
        if (!record || record->record_type != BMC_SDR_FRU_LOCATOR || record->entity_id != MemoryDeviceEntity)
            continue;
        const std::string name = nameOf(*record);
        // Cellular platforms still add these FRUs after the cells; only a warning marks it.
        if (cellular)
            _logger.warn("DIMM FRU[%s] found on cellular platform OSMemoryMRA may be incorrect", name.c_str());
        const FruRead read(session, *record);
        // An unreadable FRU is skipped without a log line.
        if (read.result() != 0)
            continue;
        const int kind = read.fru().memory_kind;
        if (kind == LegacySpd || kind == Ddr3Spd)
            megabytes = addMegabytes(megabytes, read.fru().size_bytes >> 20);
        else
            _logger.error("FRU [%s]: unexpected memory FRU type %d. Total Memory size may be incorrect.",
                          name.c_str(), kind);
    }
    return megabytes;
}
