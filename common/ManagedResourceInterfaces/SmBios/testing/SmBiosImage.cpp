/*
 * Builds SMBIOS byte images for tests and lays them out under a directory that mimics a firmware
 * root: a dev/mem file, EFI systab files and the kernel's DMI table files. Structure gathers a
 * formatted area and a string set through chained calls, and bytes() renders both with the length
 * byte filled in. table() joins rendered structures and can append an end-of-table structure.
 * EntryPoint and EntryPoint3 render 2.x and 3.x entry points and end with fixChecksums.
 * FirmwareRoot's place methods build an entry point for a table and write both into dev/mem; the
 * EFI variants also write a systab naming the entry address.
 */
#include "SmBiosImage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace SmBiosTesting {

namespace {

// writeMemory grows dev/mem to at least this size, so the legacy 0xF0000 to 0xFFFFF search area
// always lies inside the file.
const uint64_t FirstMegabyte = 0x100000;

// Appends little-endian: the value 0x1234 with width 2 adds 0x34 and then 0x12.
void put(Bytes& out, uint64_t value, int width)
{
    for (int i = 0; i < width; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Returns the byte that makes the range sum to zero mod 256. Bytes summing to 0x3A give 0xC6, and
// a sum of 0 gives 0x100, which casts to 0. When the checksum slot lies inside the range, the
// caller must zero it first.
uint8_t checksumByte(const Bytes& bytes, size_t from, size_t count)
{
    uint8_t sum = 0;
    for (size_t i = from; i < from + count; ++i)
        sum = static_cast<uint8_t>(sum + bytes[i]);
    return static_cast<uint8_t>(0x100 - sum);
}

void check(bool ok, const std::string& what)
{
    if (!ok)
        throw std::runtime_error("fixture: " + what);
}

} // namespace

Structure::Structure(uint8_t type, uint16_t handle)
{
    // Header: type, a length placeholder that bytes() overwrites, then the handle in little-endian
    // order.
    _area = {type, 0, static_cast<uint8_t>(handle), static_cast<uint8_t>(handle >> 8)};
}

Structure& Structure::u8(uint8_t value)
{
    put(_area, value, 1);
    return *this;
}

Structure& Structure::u16(uint16_t value)
{
    put(_area, value, 2);
    return *this;
}

Structure& Structure::u32(uint32_t value)
{
    put(_area, value, 4);
    return *this;
}

Structure& Structure::u64(uint64_t value)
{
    put(_area, value, 8);
    return *this;
}

Structure& Structure::raw(std::initializer_list<uint8_t> bytes)
{
    _area.insert(_area.end(), bytes.begin(), bytes.end());
    return *this;
}

Structure& Structure::raw(const Bytes& bytes)
{
    _area.insert(_area.end(), bytes.begin(), bytes.end());
    return *this;
}

uint8_t Structure::addString(const std::string& text)
{
    _strings.push_back(text);
    // Returns the string's 1-based number, which is the value str() stores as the reference.
    return static_cast<uint8_t>(_strings.size());
}

Structure& Structure::str(const std::string& text)
{
    return u8(addString(text));
}

// Only grows the area, padding with zeros. cutTo may shrink it, even into the header.
Structure& Structure::padTo(size_t length)
{
    if (_area.size() < length)
        _area.resize(length, 0);
    return *this;
}

Structure& Structure::set(size_t offset, uint8_t value)
{
    padTo(offset + 1);
    _area[offset] = value;
    return *this;
}

Structure& Structure::cutTo(size_t length)
{
    _area.resize(length, 0);
    return *this;
}

// Until this is called, bytes() writes the real area size as the length byte. Tests can use it to
// claim a length that differs from the actual area.
Structure& Structure::statedLength(uint8_t length)
{
    _statedLength = length;
    return *this;
}

Bytes Structure::bytes() const
{
    Bytes out = _area;
    // A 4-byte header followed by one u16 gives a length of 6.
    out[1] = static_cast<uint8_t>(_statedLength >= 0 ? _statedLength : _area.size());
    for (const std::string& text : _strings) {
        out.insert(out.end(), text.begin(), text.end());
        out.push_back(0);
    }
    // The set ends with an extra zero; a structure without strings has two.
    if (_strings.empty())
        out.push_back(0);
    out.push_back(0);
    return out;
}

Bytes table(const std::vector<Structure>& structures, bool endOfTable)
{
    Bytes out;
    for (const Structure& structure : structures) {
        const Bytes bytes = structure.bytes();
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    if (endOfTable) {
        // The type 127 structure has no strings, so it renders as 4 header bytes and two zeros.
        const Bytes end = Structure(127, 0xFEFF).bytes();
        out.insert(out.end(), end.begin(), end.end());
    }
    return out;
}

Bytes EntryPoint::bytes() const
{
    // The checksum is at offset 4 and the length at offset 5. Offsets 8 to 15 end zero-padded, the
    // intermediate anchor starts at 16, and its checksum is at 21. The total is 31 bytes.
    Bytes out = {'_', 'S', 'M', '_', 0, 0x1F, major, minor};
    put(out, 0x00B8, 2); // maximum structure size, not read
    out.resize(16, 0);
    out.insert(out.end(), {'_', 'D', 'M', 'I', '_', 0});
    put(out, tableLength, 2);
    put(out, tableAddress, 4);
    put(out, numStructures, 2);
    // The revision byte packs major and minor into nibbles, so version 2.8 gives 0x28.
    put(out, (major << 4) | minor, 1);
    fixChecksums(out);
    return out;
}

Bytes EntryPoint3::bytes() const
{
    // The checksum is at offset 5 and the length 24 at offset 6. The reserved byte at 11 is
    // followed by the 4-byte maximum size and the 8-byte address, for 24 bytes in total.
    Bytes out = {'_', 'S', 'M', '3', '_', 0, 24, major, minor, docRevision, revision, 0};
    put(out, maxSize, 4);
    put(out, tableAddress, 8);
    fixChecksums(out);
    return out;
}

void fixChecksums(Bytes& entryPoint)
{
    if (entryPoint.size() >= 7 && memcmp(entryPoint.data(), "_SM3_", 5) == 0) {
        // The stated length is capped at the buffer size, so a truncated test buffer is never read
        // past its end.
        const size_t covered = std::min<size_t>(entryPoint[6], entryPoint.size());
        entryPoint[5] = 0;
        entryPoint[5] = checksumByte(entryPoint, 0, covered);
        return;
    }
    // The intermediate checksum over offsets 16 to 30 must be computed first, because the outer
    // checksum covers byte 21. This branch needs a buffer of at least 31 bytes.
    entryPoint[21] = 0;
    entryPoint[21] = checksumByte(entryPoint, 16, 15);
    entryPoint[4] = 0;
    entryPoint[4] = checksumByte(entryPoint, 0, entryPoint[5]);
}

FirmwareRoot::FirmwareRoot() : _directory("qdt-smbios") {}

void FirmwareRoot::writeMemory(uint64_t address, const Bytes& bytes)
{
    std::filesystem::create_directories(_directory.path("dev"));
    const std::string mem = _directory.path("dev/mem");
    // Creates dev/mem if it does not exist. A write past the current end grows the file to the
    // address plus the write size.
    const int fd = open(mem.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    check(fd >= 0, "open " + mem);
    struct stat st;
    fstat(fd, &st);
    bool ok = true;
    if (static_cast<uint64_t>(st.st_size) < FirstMegabyte)
        ok = ftruncate(fd, FirstMegabyte) == 0;
    ok = ok && pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(address)) ==
                   static_cast<ssize_t>(bytes.size());
    // The descriptor is closed before check() can throw.
    close(fd);
    check(ok, "write " + mem);
}

void FirmwareRoot::truncateMemory(uint64_t size)
{
    // This can shrink dev/mem below a megabyte, which lets tests present short memory. The next
    // writeMemory grows it back.
    check(truncate(_directory.path("dev/mem").c_str(), static_cast<off_t>(size)) == 0, "truncate");
}

void FirmwareRoot::_writeFile(const std::string& relative, const std::string& content)
{
    const std::filesystem::path file = _directory.path(relative);
    std::filesystem::create_directories(file.parent_path());
    // Overwrites any existing file. Parent directories are created first.
    FILE* out = fopen(file.c_str(), "wb");
    check(out != nullptr, "open " + file.string());
    const bool ok = fwrite(content.data(), 1, content.size(), out) == content.size();
    fclose(out);
    check(ok, "write " + file.string());
}

void FirmwareRoot::writeSystab(const std::string& text, bool underProc)
{
    // underProc selects the proc/efi location instead of the sysfs one.
    _writeFile(underProc ? "proc/efi/systab" : "sys/firmware/efi/systab", text);
}

void FirmwareRoot::writeKernelEntryPoint(const Bytes& bytes)
{
    _writeFile("sys/firmware/dmi/tables/smbios_entry_point", std::string(bytes.begin(), bytes.end()));
}

void FirmwareRoot::writeKernelTable(const Bytes& bytes)
{
    _writeFile("sys/firmware/dmi/tables/DMI", std::string(bytes.begin(), bytes.end()));
}

void FirmwareRoot::placeLegacy(const Bytes& tableBytes, uint16_t numStructures,
                               uint32_t tableAddress, uint32_t entryOffset)
{
    EntryPoint entry;
    entry.tableLength = static_cast<uint16_t>(tableBytes.size());
    entry.tableAddress = tableAddress;
    entry.numStructures = numStructures;
    // The entry is placed at entryOffset inside the 0xF0000 segment. tableLength keeps only the
    // low 16 bits of the table size.
    writeMemory(0xF0000 + entryOffset, entry.bytes());
    writeMemory(tableAddress, tableBytes);
}

void FirmwareRoot::placeEfi(const Bytes& tableBytes, uint16_t numStructures,
                            uint64_t entryAddress, uint32_t tableAddress)
{
    EntryPoint entry;
    entry.tableLength = static_cast<uint16_t>(tableBytes.size());
    entry.tableAddress = tableAddress;
    entry.numStructures = numStructures;
    // The reader takes as many bytes at the entry point as the table holds.
    writeMemory(entryAddress, Bytes(std::max<size_t>(tableBytes.size(), 32), 0));
    writeMemory(entryAddress, entry.bytes());
    writeMemory(tableAddress, tableBytes);
    char line[64];
    // The ACPI20 line is fixed. Only the SMBIOS line carries the entry address, and even a
    // 16-digit hex address fits within 64 bytes.
    snprintf(line, sizeof(line), "ACPI20=0x7f5fe014\nSMBIOS=0x%llx\n",
             static_cast<unsigned long long>(entryAddress));
    writeSystab(line);
}

namespace {

// Only the size and address are set; the other fields keep EntryPoint3's defaults.
EntryPoint3 entryPoint3For(const Bytes& tableBytes, uint64_t tableAddress)
{
    EntryPoint3 entry;
    entry.maxSize = static_cast<uint32_t>(tableBytes.size());
    entry.tableAddress = tableAddress;
    return entry;
}

} // namespace

void FirmwareRoot::placeLegacy3(const Bytes& tableBytes, uint64_t tableAddress,
                                uint32_t entryOffset)
{
    writeMemory(0xF0000 + entryOffset, entryPoint3For(tableBytes, tableAddress).bytes());
    writeMemory(tableAddress, tableBytes);
}

void FirmwareRoot::placeEfi3(const Bytes& tableBytes, uint64_t entryAddress,
                             uint64_t tableAddress)
{
    writeMemory(entryAddress, entryPoint3For(tableBytes, tableAddress).bytes());
    writeMemory(tableAddress, tableBytes);
    char line[64];
    snprintf(line, sizeof(line), "ACPI20=0x7f5fe014\nSMBIOS3=0x%llx\n",
             static_cast<unsigned long long>(entryAddress));
    writeSystab(line);
}

void FirmwareRoot::placeKernel3(const Bytes& tableBytes)
{
    // The fixed address is only recorded inside the entry point. The table itself goes to the DMI
    // file, not to dev/mem.
    writeKernelEntryPoint(entryPoint3For(tableBytes, 0x7F000000).bytes());
    writeKernelTable(tableBytes);
}

} // namespace SmBiosTesting
