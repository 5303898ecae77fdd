// The SMBIOS 2.x entry point: where the structure table lies and how many
// structures it holds.
#ifndef QDT_SMBIOS_ENTRY_POINT_H
#define QDT_SMBIOS_ENTRY_POINT_H

#include <cstddef>
#include <cstdint>
#include <vector>

class SmBiosEntryPoint {
public:
    static const size_t Size = 31;

    // Looks for the anchor "_SM_" at every fourth byte of the area.
    static bool findAnchor(const std::vector<unsigned char>& area, size_t& offset);
    // Checks both checksums and the intermediate anchor "_DMI_" of the entry
    // point at `offset`, and takes its fields. An entry point that does not fit
    // in the area is invalid.
    bool validate(const std::vector<unsigned char>& area, size_t offset);
    // 1 when the 8-bit sum of the bytes is 0.
    static int checksum(const unsigned char* bytes, unsigned long count);

    uint8_t majorVersion = 0;
    uint8_t minorVersion = 0;
    uint16_t tableLength = 0;
    uint32_t tableAddress = 0;
    uint16_t numStructures = 0;
};

#endif
