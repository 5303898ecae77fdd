// Test-side builder of SMBIOS fixtures: structures with their string sets,
// checksummed 2.x and 3.x entry points, and a root directory holding a sparse
// "physical memory" image (dev/mem), EFI system tables and the kernel's
// sysfs copies, for an SmBios reader built on that root.
#ifndef QDT_SMBIOS_IMAGE_H
#define QDT_SMBIOS_IMAGE_H

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "ScratchDirectory.h"

namespace SmBiosTesting {

using Bytes = std::vector<uint8_t>;

// One structure. The formatted area grows field by field from offset 4; the
// header's length byte is the area's size unless stated otherwise.
class Structure {
public:
    Structure(uint8_t type, uint16_t handle = 0x0100);

    Structure& u8(uint8_t value);
    Structure& u16(uint16_t value);
    Structure& u32(uint32_t value);
    Structure& u64(uint64_t value);
    Structure& raw(std::initializer_list<uint8_t> bytes);
    Structure& raw(const Bytes& bytes);
    // Adds the text to the string set and its string number to the formatted area.
    Structure& str(const std::string& text);
    // Adds a string to the set only; gives its number.
    uint8_t addString(const std::string& text);
    // Zero bytes up to a formatted area of `length` bytes.
    Structure& padTo(size_t length);
    // Overwrites one byte of the formatted area (offset from the header's first byte).
    Structure& set(size_t offset, uint8_t value);
    // Cuts the formatted area to `length` bytes; the string set stays whole.
    Structure& cutTo(size_t length);
    // A header length byte that differs from the formatted area's size.
    Structure& statedLength(uint8_t length);

    size_t formattedSize() const { return _area.size(); }
    Bytes bytes() const;

private:
    Bytes _area;
    std::vector<std::string> _strings;
    int _statedLength = -1;
};

// The structures in order, followed by an end-of-table structure when asked.
Bytes table(const std::vector<Structure>& structures, bool endOfTable = true);

// A 2.x entry point with both checksums right.
struct EntryPoint {
    uint8_t major = 2;
    uint8_t minor = 7;
    uint16_t tableLength = 0;
    uint32_t tableAddress = 0;
    uint16_t numStructures = 0;

    Bytes bytes() const;
};

// A 3.x entry point with its checksum right; the table length is its maximum size.
struct EntryPoint3 {
    uint8_t major = 3;
    uint8_t minor = 2;
    uint8_t docRevision = 0;
    uint8_t revision = 1;
    uint32_t maxSize = 0;
    uint64_t tableAddress = 0;

    Bytes bytes() const;
};

// Recomputes the checksums of an entry point after a test changed it: both of
// a 31-byte 2.x point, or the one of a 3.x point over as many bytes as its
// length byte states.
void fixChecksums(Bytes& entryPoint);

// A root directory in a fresh temporary directory, removed with the object.
class FirmwareRoot {
public:
    FirmwareRoot();

    const std::string& path() const { return _directory.path(); }

    // Writes bytes into the sparse dev/mem image, which spans at least the
    // first megabyte once anything is written.
    void writeMemory(uint64_t address, const Bytes& bytes);
    // Cuts the dev/mem image at `size` bytes.
    void truncateMemory(uint64_t size);
    // The EFI system table at sys/firmware/efi/systab, or proc/efi/systab.
    void writeSystab(const std::string& text, bool underProc = false);
    // The kernel's copies under sys/firmware/dmi/tables.
    void writeKernelEntryPoint(const Bytes& bytes);
    void writeKernelTable(const Bytes& bytes);

    // A whole legacy system: the entry point in the BIOS area at `entryOffset`
    // from 0xF0000 and the table at `tableAddress`.
    void placeLegacy(const Bytes& tableBytes, uint16_t numStructures,
                     uint32_t tableAddress = 0x000E0000, uint32_t entryOffset = 0x0A10);
    // A whole EFI system: systab naming the entry point at `entryAddress`.
    void placeEfi(const Bytes& tableBytes, uint16_t numStructures, uint64_t entryAddress,
                  uint32_t tableAddress = 0x7F000000);
    // The same with a 3.x entry point whose maximum size is the table's length;
    // the EFI form names it on an "SMBIOS3" line.
    void placeLegacy3(const Bytes& tableBytes, uint64_t tableAddress = 0x000E0000,
                      uint32_t entryOffset = 0x0A10);
    void placeEfi3(const Bytes& tableBytes, uint64_t entryAddress,
                   uint64_t tableAddress = 0x17F000000ULL);
    // The kernel's copies of a 3.x system.
    void placeKernel3(const Bytes& tableBytes);

private:
    void _writeFile(const std::string& relative, const std::string& content);

    ScratchDirectory _directory;
};

} // namespace SmBiosTesting

#endif
