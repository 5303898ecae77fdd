/*
 * Answers the BMC questions the memory adapters share: whether the controller names one of the
 * maker's cellular platforms or its memory blade, which cells belong to this partition, what a
 * sensor record is called, and what a memory FRU holds. The platform checks compare the session's
 * manufacturer and product IDs with the settings. The cell walk first fills the shared
 * gCellProperty buffer, then reads each matching cell's information. FruRead ties one FRU read to
 * its free.
 */
#include "MemoryBmcRecords.h"

#include <cstring>

#include "MemoryMRASettings.h"
#include "MemoryMRAState.h"

namespace MemoryBmc {

namespace {

constexpr int AllAreas = 255;
// Only the low six bits of a cell's Group A byte name its partition, so 0xC2 & 0x3F gives
// partition 2.
constexpr unsigned char PartitionBits = 0x3F;

bool isMaker(const BMC_t& session)
{
    return session.manufacturer_id == MemoryMRASettings::MakerManufacturerId;
}

}  // namespace

bool isCellular(const BMC_t& session)
{
    // The maker check runs inside the loop, so a foreign controller or an empty product list
    // answers false.
    for (uint16_t product : MemoryMRASettings::CellularProductIds)
        if (isMaker(session) && session.product_id == product)
            return true;
    return false;
}

bool isMemoryBlade(const BMC_t& session)
{
    return isMaker(session) && session.product_id == MemoryMRASettings::MemoryBladeProductId;
}

void forEachPartitionCell(BMC_t& session, Logger& logger, const std::function<void(const BMC_cell_info_t&)>& visit)
{
    if (!session.partition) {
        logger.error("Can't get Group A: the BMC names no partition for this system; no cells are read");
        return;
    }
    // On failure the walk still goes on over whatever gCellProperty already holds, so a zeroed
    // buffer gives every cell to partition 0.
    const int result =
        BMC_property_get(&session, session.partition->property, 0, 0, CellPropertySize, gCellProperty);
    if (result != 0)
        logger.error("Can't get Group A: %s", BMC_strerror(result));
    for (int cell = 0; cell < CellCount; ++cell) {
        if ((gCellProperty[CellPartitionOffset + cell] & PartitionBits) != session.partition->number)
            continue;
        const BMC_cell_info_t* info = nullptr;
        // A cell whose information read fails, or returns no record, is skipped without a log
        // line.
        if (BMC_CellInfo_get(&session, cell, &info) == 0 && info)
            visit(*info);
    }
}

std::string nameOf(const BMC_SDR_t& record)
{
    // strnlen stops at the field's end, so a name that fills the field with no terminator is still
    // read within bounds.
    return std::string(record.name, strnlen(record.name, sizeof record.name));
}

// _fru is declared before _result, so its zeroing runs before the read fills it; reordering the
// fields would let the zeroing wipe the read.
FruRead::FruRead(BMC_t& session, const BMC_SDR_t& record) : _result(BMC_FRU_read(&session, &record, AllAreas, &_fru))
{
}

FruRead::~FruRead()
{
    // Frees on every result, partial and failed reads included.
    BMC_FRU_free(&_fru);
}

}  // namespace MemoryBmc
