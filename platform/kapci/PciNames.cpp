/*
 * Resolves PCI vendor, device and class numbers to names. The constructor opens the first pci.ids
 * database found below the given root. Through _read and parseLine it keeps only the wanted
 * vendors and their devices. product looks these up and falls back to hexadecimal numbers, so a
 * missing database still gives text. className needs no database: it searches a fixed table of
 * class codes.
 */
#include "PciNames.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Tried in this order; only the first one that opens is read.
const char* const DatabasePaths[] = {"/usr/share/misc/pci.ids", "/usr/share/hwdata/pci.ids",
                                     "/usr/share/pci.ids"};

struct ClassName {
    int baseClass;
    int subClass;  // -1: the base class as a whole
    const char* name;
};

// className searches this table from the front, so within a base class the specific subclass
// entries must stay above the -1 catch-all. For example, (0x02, 0x00) must come before (0x02, -1),
// or an Ethernet controller would be called a Network controller.
const ClassName ClassNames[] = {
    {0x00, -1, "Unclassified device"},
    {0x01, 0x00, "SCSI storage controller"},
    {0x01, 0x01, "IDE interface"},
    {0x01, 0x04, "RAID bus controller"},
    {0x01, 0x06, "SATA controller"},
    {0x01, 0x07, "Serial Attached SCSI controller"},
    {0x01, 0x08, "Non-Volatile memory controller"},
    {0x01, -1, "Mass storage controller"},
    {0x02, 0x00, "Ethernet controller"},
    {0x02, 0x07, "Infiniband controller"},
    {0x02, -1, "Network controller"},
    {0x03, 0x00, "VGA compatible controller"},
    {0x03, -1, "Display controller"},
    {0x04, -1, "Multimedia controller"},
    {0x05, -1, "Memory controller"},
    {0x06, 0x00, "Host bridge"},
    {0x06, 0x01, "ISA bridge"},
    {0x06, 0x04, "PCI bridge"},
    {0x06, -1, "Bridge"},
    {0x07, -1, "Communication controller"},
    {0x08, -1, "Generic system peripheral"},
    {0x09, -1, "Input device controller"},
    {0x0A, -1, "Docking station"},
    {0x0B, -1, "Processor"},
    {0x0C, 0x03, "USB controller"},
    {0x0C, 0x04, "Fibre Channel"},
    {0x0C, 0x05, "SMBus"},
    {0x0C, -1, "Serial bus controller"},
    {0x0D, -1, "Wireless controller"},
    {0x0E, -1, "Intelligent controller"},
    {0x0F, -1, "Satellite communications controller"},
    {0x10, -1, "Encryption controller"},
    {0x11, -1, "Signal processing controller"},
    {0x12, -1, "Processing accelerators"},
    {0x13, -1, "Non-Essential Instrumentation"},
    {0x40, -1, "Coprocessor"},
};

// A database line "hhhh  name" (after `indent` tabs): the number and the name.
bool parseLine(const char* line, int indent, unsigned long& number, std::string& name)
{
    // A vendor line has no tabs and a device line has one. A subsystem line has two tabs, so at
    // indent 1 the check below refuses it.
    for (int i = 0; i < indent; ++i)
        if (line[i] != '\t')
            return false;
    line += indent;
    if (line[0] == '\t')
        return false;
    char* end = nullptr;
    number = std::strtoul(line, &end, 16);
    // The number must be exactly four hex digits followed by a space. "8086  Intel Corporation"
    // gives 0x8086 and, once the spaces are skipped, "Intel Corporation".
    if (end != line + 4 || end[0] != ' ')
        return false;
    while (*end == ' ')
        ++end;
    // Drops the line ending that fgets keeps; a line with nothing after the number is refused.
    name.assign(end, strcspn(end, "\r\n"));
    return !name.empty();
}

}  // namespace

PciNames::PciNames(const std::string& root, const std::set<uint16_t>& vendors)
{
    for (const char* path : DatabasePaths) {
        // "e" is the glibc close-on-exec flag. If no path opens, both maps stay empty.
        std::FILE* database = std::fopen((root + path).c_str(), "re");
        if (database == nullptr)
            continue;
        _read(database, vendors);
        std::fclose(database);
        return;
    }
}

void PciNames::_read(std::FILE* database, const std::set<uint16_t>& vendors)
{
    char line[512];
    long vendor = -1;  // the vendor whose device lines follow, when wanted
    unsigned long number = 0;
    std::string name;
    while (std::fgets(line, sizeof line, database) != nullptr) {
        if (line[0] == '#')
            continue;
        if (line[0] == 'C' && line[1] == ' ')
            break;  // the class section follows the vendors
        if (parseLine(line, 0, number, name)) {
            // Every vendor line resets the state, so device lines under an unwanted vendor are
            // skipped rather than credited to an earlier wanted one.
            vendor = vendors.count(static_cast<uint16_t>(number)) ? static_cast<long>(number) : -1;
            if (vendor >= 0)
                _vendors[static_cast<uint16_t>(number)] = name;
        } else if (vendor >= 0 && parseLine(line, 1, number, name)) {
            // The vendor takes the high 16 bits and the device the low ones: vendor 0x8086 with
            // device 0x1533 gives 0x80861533, the key product looks up.
            _devices[static_cast<uint32_t>(vendor) << 16 | static_cast<uint32_t>(number)] = name;
        }
    }
}

std::string PciNames::product(uint16_t vendor, uint16_t device) const
{
    char number[16];
    const auto vendorName = _vendors.find(vendor);
    // An unknown vendor 0x1af4 with unknown device 0x1000 gives "Vendor 1af4: Device 1000".
    std::snprintf(number, sizeof number, "Vendor %04x", vendor);
    std::string text = vendorName != _vendors.end() ? vendorName->second : number;
    const auto deviceName = _devices.find(static_cast<uint32_t>(vendor) << 16 | device);
    std::snprintf(number, sizeof number, "Device %04x", device);
    return text + ": " + (deviceName != _devices.end() ? deviceName->second : number);
}

std::string PciNames::className(uint8_t baseClass, uint8_t subClass)
{
    for (const ClassName& entry : ClassNames)
        if (entry.baseClass == baseClass && (entry.subClass == subClass || entry.subClass < 0))
            return entry.name;
    return "Unassigned class";
}
