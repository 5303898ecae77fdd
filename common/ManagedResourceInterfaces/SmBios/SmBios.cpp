/*
 * Finds the SMBIOS entry point, reads the structure table it locates, and splits that table into
 * decoded structures, kept in table order for printing and for lookup by type. scan drives the
 * whole path: it clears the earlier result, reads and validates the entry point area from a source
 * rooted at _root, reads the table, and walks it. Each failing step returns its own Scan code. A
 * mutex-guarded, process-wide default root is used whenever the constructor gets an empty root.
 */
#include "SmBios.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <mutex>

#include "DmiElementFactory.h"
#include "SmBiosEntryPoint.h"
#include "SmBiosSource.h"

namespace {
// Type code of the end-of-table structure; it stops the walk and is not itself stored.
const unsigned char EndOfTable = 127;
// A formatted area shorter than these four bytes is rejected as a bad length.
const size_t HeaderSize = 4;

std::mutex defaultRootMutex;
std::string defaultRoot;

std::string rootOrDefault(const std::string& root)
{
    if (!root.empty())
        return root;
    std::lock_guard<std::mutex> lock(defaultRootMutex);
    return defaultRoot;
}
} // namespace

// Affects only objects constructed afterwards, because the constructor copies the root into _root
// once.
void SmBios::setDefaultRootForTests(const std::string& root)
{
    std::lock_guard<std::mutex> lock(defaultRootMutex);
    defaultRoot = root;
}

SmBios::SmBios(Logger& logger, const std::string& root) : _logger(logger), _root(rootOrDefault(root))
{
    _logger.appendLogSource(":");
    _logger.appendLogSource("SmBiosMRI");
    _logger.info("cxtor()");
}

SmBios::~SmBios()
{
    _deleteElements();
    _logger.info("dxtor()");
}

int SmBios::scan()
{
    // Clearing first means a failed scan never leaves structures from an earlier scan behind.
    _deleteElements();
    _smbiosFound = false;

    SmBiosSource source(_root);
    std::vector<unsigned char> area;
    if (!source.readEntryPointArea(area)) {
        _logger.error("_getSMBiosMemory() failed!");
        return ScanUnreadable;
    }
    _logger.info("return memory from _getSMBiosMemory() is valid Smbios len:%d ",
                 static_cast<int>(area.size()));

    SmBiosEntryPoint entryPoint;
    const int validation = _validateEntryPoint(area, entryPoint);
    if (validation != ScanOk)
        return validation;

    // If reading the table fails after this point, _smbiosFound stays set while the list is empty,
    // so print reports the version and count but lists no structures.
    _smbiosFound = true;
    _majorVersion = entryPoint.majorVersion;
    _minorVersion = entryPoint.minorVersion;
    // Example: version 2.7 gives 2 * 256 + 7 = 519.
    _smbiosVersion = static_cast<unsigned short>(_majorVersion * 256 + _minorVersion);
    _numStructures = entryPoint.numStructures;
    if (entryPoint.statesStructureCount()) {
        _logger.info("major:%d minor:%d table Len:%d #ofStructs:%d", _majorVersion,
                     _minorVersion, static_cast<int>(entryPoint.tableLength), _numStructures);
        _logger.info("starting address of tables: %d ", static_cast<int>(entryPoint.tableAddress));
    } else {
        _logger.info("SMBIOS 3 entry point: major:%d minor:%d docrev:%d revision:%d table max "
                     "size:%u",
                     _majorVersion, _minorVersion, entryPoint.docRevision,
                     entryPoint.entryPointRevision, entryPoint.tableLength);
        _logger.info("starting address of tables: 0x%llx ",
                     static_cast<unsigned long long>(entryPoint.tableAddress));
    }

    std::vector<unsigned char> table;
    // tableLength is passed as an upper bound when lengthIsBound() holds, and as an exact size
    // otherwise.
    const SmBiosSource::Extent extent =
        entryPoint.lengthIsBound() ? SmBiosSource::Extent::AtMost : SmBiosSource::Extent::Exact;
    if (!source.readTable(entryPoint.tableAddress, entryPoint.tableLength, extent, table)) {
        _logger.error("structure table of %u bytes at 0x%llx cannot be read",
                      entryPoint.tableLength,
                      static_cast<unsigned long long>(entryPoint.tableAddress));
        return ScanUnreadable;
    }
    // On ScanBadLength, the structures decoded before the bad one stay in the list, and scan
    // returns that code.
    const int walked = _walkTable(table, entryPoint.statesStructureCount());
    // A 3.x point states no count; the one printed is what the walk found.
    if (!entryPoint.statesStructureCount())
        _numStructures = static_cast<unsigned short>(
            std::min<size_t>(_dmiElements.size(), std::numeric_limits<unsigned short>::max()));
    return walked;
}

int SmBios::_validateEntryPoint(const std::vector<unsigned char>& area,
                                SmBiosEntryPoint& entryPoint)
{
    size_t offset = 0;
    if (!SmBiosEntryPoint::findAnchor(area, offset)) {
        _logger.error("SmBios anchor string not found!");
        return ScanNoAnchor;
    }
    _logger.info("SmBios Anchor string found at offset: %d %c%c%c%c", static_cast<int>(offset),
                 area[offset], area[offset + 1], area[offset + 2], area[offset + 3]);
    if (!entryPoint.validate(area, offset)) {
        _logger.error("Smbios checksum compute fail!");
        return ScanBadChecksum;
    }
    _logger.info("Smbios checksum pass");
    return ScanOk;
}

int SmBios::_walkTable(const std::vector<unsigned char>& table, bool countStated)
{
    const size_t end = table.size();
    size_t pos = 0;
    // A stated number of structures is only tested for 0; the table's bytes bound the
    // walk, and with a 3.x point (no count) the end-of-table structure ends it earlier.
    if (countStated && _numStructures == 0)
        return ScanOk;
    // Fewer than HeaderSize trailing bytes are ignored without an error.
    while (end - pos >= HeaderSize) {
        const unsigned char* structure = &table[pos];
        const size_t length = structure[1];
        // This is tested before the end-of-table check, so even a type 127 structure with a length
        // under 4 fails the scan.
        if (length < HeaderSize) {
            _logger.error("error bad len in dmiElement");
            return ScanBadLength;
        }
        if (structure[0] == EndOfTable) {
            _logger.info("dmi end of table found");
            break;
        }
        // A formatted area that runs past the table is as malformed as a short one.
        if (length > end - pos) {
            _logger.error("error bad len in dmiElement");
            return ScanBadLength;
        }
        // The string set ends with two zero bytes; a table that ends first ends it.
        size_t next = pos + length;
        // Example: a structure of length 5 at pos 0, followed by 'A', 0, 0, moves next from 5 to 6
        // and stops because bytes 6 and 7 are zero; next then becomes 8, so the element spans 8
        // bytes. With no strings, the element spans length + 2.
        while (next + 1 < end && (table[next] != 0 || table[next + 1] != 0))
            ++next;
        // min holds next at the table end when the terminator is cut off; for example, end 10 and
        // next 9 give 10. Without it, end - pos could wrap around.
        next = std::min(next + 2, end);

        DmiElement header(structure, next - pos);
        _dmiElementFactory(header, _smbiosVersion);
        pos = next;
    }
    return ScanOk;
}

int SmBios::_dmiElementFactory(DmiElement& header, unsigned short /*version*/)
{
    // Every decoder decides by the structure's length alone.
    _dmiElements.push_back(makeDecodedDmiElement(header));
    const DmiElement& element = *_dmiElements.back();
    _logger.info("DMI handle 0x%04x is %s", element.handle, element.name.c_str());
    return 0;
}

// The loop keeps going after a match, so with several structures of one type it returns the last
// one in table order, or null if there is none. The pointer comes from the list, which the next
// scan and the destructor clear.
DmiElement* SmBios::_find(unsigned char type) const
{
    DmiElement* found = nullptr;
    for (const auto& element : _dmiElements)
        if (element->type == type)
            found = element.get();
    return found;
}

void SmBios::_deleteElements()
{
    _logger.info("_deleteElements()");
    _dmiElements.clear();
}

void SmBios::print()
{
    if (!_smbiosFound) {
        printf("SMBIOS not found!\n");
        return;
    }
    printf("SMBIOS %u.%u present\n", _majorVersion, _minorVersion);
    printf("%u structures found\n", _numStructures);
    printf("====================\n\n");
    for (const auto& element : _dmiElements) {
        element->print();
        printf("\n");
    }
}
