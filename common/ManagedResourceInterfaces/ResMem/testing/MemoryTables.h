// SMBIOS fixtures of a server with the firmware's memory service: memory
// arrays, DIMMs with their type-17, type-20 and DIMM-location records, and
// the records that point at the service, written under a firmware root for
// the readers built on it.
#ifndef QDT_RESMEM_TESTING_MEMORY_TABLES_H
#define QDT_RESMEM_TESTING_MEMORY_TABLES_H

#include <cstdint>
#include <string>
#include <vector>

#include "DmiQKZCRU64Info.h"
#include "SmBiosImage.h"

namespace ResMemTesting {

using SmBiosTesting::Bytes;
using SmBiosTesting::FirmwareRoot;
using SmBiosTesting::Structure;

constexpr uint32_t ZozSignature = DmiQKZCRU64Info::Signature;
constexpr uint64_t ServiceBase = 0xC1000;
constexpr uint32_t ServiceOffset = 0x234;
constexpr uint8_t SystemBoard = 3;
constexpr uint8_t AddOnBoard = 0xA0;

struct FixtureDimm {
    FixtureDimm(uint8_t board, uint8_t dimm, uint8_t processor, uint16_t size = 4096, uint32_t extendedSize = 0,
             bool mapped = true, std::string locator = std::string())
        : board(board), dimm(dimm), processor(processor), size(size), extendedSize(extendedSize), mapped(mapped),
          locator(std::move(locator))
    {
    }

    uint8_t board;
    uint8_t dimm;
    uint8_t processor;
    uint16_t size;
    uint32_t extendedSize; // when size reads 0x7FFF
    bool mapped;           // has a type-20 structure
    std::string locator;
};

struct MemoryTables {
    std::vector<uint8_t> arrayLocations = {AddOnBoard};
    std::vector<FixtureDimm> dimms;
    uint8_t memoryType = 24;
    std::vector<Structure> serviceRecords;
};

// A record that signs the service at `address` + `offset`.
Structure serviceRecord(uint32_t length, uint64_t address = ServiceBase, uint32_t signature = ZozSignature,
                        uint32_t offset = ServiceOffset);

// The DIMM's locator text: its own, or "B<board> P<processor> DIMM <dimm>".
std::string locatorOf(const FixtureDimm& d);

// Writes the tables (a system record of family "Test Family" first) under the root.
void place(FirmwareRoot& root, const MemoryTables& tables);

} // namespace ResMemTesting

#endif
