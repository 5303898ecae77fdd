#include "MemoryTables.h"

namespace ResMemTesting {

using SmBiosTesting::EntryPoint;
using SmBiosTesting::table;

Structure serviceRecord(uint32_t length, uint64_t address, uint32_t signature, uint32_t offset)
{
    return Structure(212, 0xD400).u32(signature).u64(address).u32(length).u32(offset);
}

std::string locatorOf(const FixtureDimm& d)
{
    if (!d.locator.empty())
        return d.locator;
    return "B" + std::to_string(d.board) + " P" + std::to_string(d.processor) + " DIMM " + std::to_string(d.dimm);
}

void place(FirmwareRoot& root, const MemoryTables& tables)
{
    std::vector<Structure> s;
    // Type 1: maker, model, version, serial, UUID, wake-up, SKU, family.
    s.push_back(Structure(1, 0x0100).str("Maker").str("Model").str("1.0").str("SN1").raw(Bytes(16, 0x11)).u8(6)
                    .str("SKU").str("Test Family"));
    // Type 16: location, use, correction, maximum (in the extended field), devices.
    for (size_t i = 0; i < tables.arrayLocations.size(); ++i)
        s.push_back(Structure(16, static_cast<uint16_t>(0x1000 + i)).u8(tables.arrayLocations[i]).u8(3).u8(6)
                        .u32(0x80000000).u16(0xFFFE).u16(8).u64(1ULL << 40));
    for (size_t i = 0; i < tables.dimms.size(); ++i) {
        const FixtureDimm& d = tables.dimms[i];
        const uint16_t handle = static_cast<uint16_t>(0x1100 + i);
        // Type 17: array, error info, widths 72/64, size, form factor 9, device set i + 1,
        // locators, type, details, speed, maker, serial, asset, part, rank, extended size, clock.
        s.push_back(Structure(17, handle).u16(0x1000).u16(0xFFFE).u16(72).u16(64).u16(d.size).u8(9)
                        .u8(static_cast<uint8_t>(i + 1)).str(locatorOf(d)).str("Bank").u8(tables.memoryType)
                        .u16(0x0080).u16(1333).str("DimmMaker").str("SN-" + std::to_string(i)).str("Asset")
                        .str("Part").u8(2).u32(d.extendedSize).u16(1066));
        // Type 20: range, device, array mapping, partition row i + 1, interleave position i + 2.
        if (d.mapped)
            s.push_back(Structure(20, static_cast<uint16_t>(0x1400 + i)).u32(0).u32(0x3FF).u16(handle).u16(0x1300)
                            .u8(static_cast<uint8_t>(i + 1)).u8(static_cast<uint8_t>(i + 2)).u8(1));
        s.push_back(Structure(202, static_cast<uint16_t>(0xCA00 + i)).u16(handle).u8(d.board).u8(d.dimm)
                        .u8(d.processor));
    }
    for (const Structure& record : tables.serviceRecords)
        s.push_back(record);

    const Bytes tableBytes = table(s);
    EntryPoint entry;
    entry.tableLength = static_cast<uint16_t>(tableBytes.size());
    entry.tableAddress = 0xE0000;
    entry.numStructures = static_cast<uint16_t>(s.size());
    root.writeKernelEntryPoint(entry.bytes());
    root.writeKernelTable(tableBytes);
}


} // namespace ResMemTesting
