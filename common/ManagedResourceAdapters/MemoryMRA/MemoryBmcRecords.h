// What the memory adapters' BMC paths read alike: the kind of platform the
// controller names, the cells of this partition, memory FRU reads and the
// names of sensor records.
#ifndef QDT_MEMORY_BMC_RECORDS_H
#define QDT_MEMORY_BMC_RECORDS_H

#include <cstdint>
#include <functional>
#include <string>

#include "Logger.h"
#include "kabmc.h"

namespace MemoryBmc {

constexpr uint8_t MemoryBoardEntity = 8;   // memory board or riser
constexpr uint8_t MemoryDeviceEntity = 32;
constexpr int LegacySpd = 2;               // FRU memory kinds
constexpr int Ddr3Spd = 3;
// The largest power of two a cell's DIMM size can be counted in.
constexpr unsigned int LargestSizeExponent = 31;

// The controller is the maker's and names one of the cellular platforms.
bool isCellular(const BMC_t& session);
// The maker's blade product whose board numbers do not tell memory boards apart.
bool isMemoryBlade(const BMC_t& session);

// Reads the Group A property into gCellProperty and calls `visit` with the
// information of each cell that property gives to this partition, in cell
// order. A failed property read is logged and the last one stands; a cell
// whose information cannot be read is skipped; without a partition record
// nothing is read.
void forEachPartitionCell(BMC_t& session, Logger& logger, const std::function<void(const BMC_cell_info_t&)>& visit);

// The record's name, never past its field.
std::string nameOf(const BMC_SDR_t& record);

// A FRU read of every area, freed however the read went.
class FruRead {
public:
    FruRead(BMC_t& session, const BMC_SDR_t& record);
    ~FruRead();
    FruRead(const FruRead&) = delete;
    FruRead& operator=(const FruRead&) = delete;

    int result() const { return _result; }
    const BMC_FRU_t& fru() const { return _fru; }
    bool hasProductName() const { return _fru.product_name && _fru.product_name_length > 0 && _fru.product_name[0]; }

private:
    BMC_FRU_t _fru{};
    int _result;
};

}  // namespace MemoryBmc

#endif
