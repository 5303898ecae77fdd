// Where the reader finds the SMBIOS entry point and structure table: the
// kernel's copies under sysfs when it publishes them, else physical memory
// through "/dev/mem", at the address the EFI system table gives or in the
// legacy BIOS area. Every path lies below a root directory, empty on a real
// system, so tests can put a fixture tree in its place.
#ifndef QDT_SMBIOS_SOURCE_H
#define QDT_SMBIOS_SOURCE_H

#include <cstdio>
#include <string>
#include <vector>

class SmBiosSource {
public:
    explicit SmBiosSource(const std::string& root);

    // The bytes the entry point is searched in. False when they cannot be read,
    // or when the firmware gives no 2.x entry point (an EFI system table without
    // an "SMBIOS" address, a kernel copy holding only a 3.x entry point).
    bool readEntryPointArea(std::vector<unsigned char>& area);
    // The structure table of `length` bytes that the entry point places at
    // `address`. Call after readEntryPointArea, which chooses the source.
    bool readTable(unsigned long address, unsigned int length, std::vector<unsigned char>& table);

private:
    std::string _path(const char* absolute) const { return _root + absolute; }
    bool _readEfiEntryPointArea(FILE* systab, std::vector<unsigned char>& area);

    std::string _root;
    bool _kernelCopies = false;
};

#endif
