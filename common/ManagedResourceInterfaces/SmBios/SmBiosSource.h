// Where the reader finds the SMBIOS entry point and structure table: the
// kernel's copies under sysfs when it publishes them, else physical memory
// through "/dev/mem", at the address the EFI system table gives or in the
// legacy BIOS area. Every path lies below a root directory, empty on a real
// system, so tests can put a fixture tree in its place.
#ifndef QDT_SMBIOS_SOURCE_H
#define QDT_SMBIOS_SOURCE_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class SmBiosSource {
public:
    // Whether a table length is the table's (2.x) or only its bound (3.x).
    enum class Extent { Exact, AtMost };

    explicit SmBiosSource(const std::string& root);

    // The bytes the entry point is searched in. False when they cannot be read,
    // or when an EFI system table gives no entry point that can be read (no
    // "SMBIOS" or "SMBIOS3" address, or none at the address it gives).
    bool readEntryPointArea(std::vector<unsigned char>& area);
    // The structure table of `length` bytes that the entry point places at
    // `address`; with Extent::AtMost, the bytes present up to that length.
    // Call after readEntryPointArea, which chooses the source.
    bool readTable(uint64_t address, uint32_t length, Extent extent,
                   std::vector<unsigned char>& table);

private:
    std::string _path(const char* absolute) const { return _root + absolute; }
    bool _readEfiEntryPointArea(FILE* systab, std::vector<unsigned char>& area);
    bool _readEfi3EntryPointArea(uint64_t address, std::vector<unsigned char>& area);

    std::string _root;
    bool _kernelCopies = false;
};

#endif
