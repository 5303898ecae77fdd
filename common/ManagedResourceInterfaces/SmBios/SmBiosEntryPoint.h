// The SMBIOS entry point: where the structure table lies and how far it goes.
// Two forms exist: the 2.x point ("_SM_" with "_DMI_", 32-bit address, a
// stated table length and structure count) and the 3.x point ("_SM3_", 64-bit
// address, only a maximum table size and no structure count).
#ifndef QDT_SMBIOS_ENTRY_POINT_H
#define QDT_SMBIOS_ENTRY_POINT_H

#include <cstddef>
#include <cstdint>
#include <vector>

class SmBiosEntryPoint {
public:
    enum class Form { V2, V3 };

    static const size_t Size = 31;
    static const size_t Size3 = 24;

    // Looks for an anchor at every fourth byte of the area: the 2.x anchor
    // "_SM_" anywhere first, so a firmware that gives both forms is read as
    // before; else the 3.x anchor "_SM3_".
    static bool findAnchor(const std::vector<unsigned char>& area, size_t& offset);
    // Checks the checksums (and for 2.x the intermediate anchor "_DMI_") of the
    // entry point at `offset`, whose form its anchor gives, and takes its
    // fields. An entry point that does not fit in the area is invalid.
    bool validate(const std::vector<unsigned char>& area, size_t offset);
    // 1 when the 8-bit sum of the bytes is 0.
    static int checksum(const unsigned char* bytes, unsigned long count);

    // The stated table length is exact for 2.x; for 3.x it is the table's
    // maximum size, which the end-of-table structure may come before.
    bool lengthIsBound() const { return form == Form::V3; }
    // Only the 2.x point states how many structures the table holds.
    bool statesStructureCount() const { return form == Form::V2; }

    Form form = Form::V2;
    uint8_t majorVersion = 0;
    uint8_t minorVersion = 0;
    uint8_t docRevision = 0;        // 3.x only
    uint8_t entryPointRevision = 0; // 3.x only
    uint32_t tableLength = 0;
    uint64_t tableAddress = 0;
    uint16_t numStructures = 0;

private:
    bool _validateV2(const unsigned char* ep, size_t available);
    bool _validateV3(const unsigned char* ep, size_t available);
};

#endif
