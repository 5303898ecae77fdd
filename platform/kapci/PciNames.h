// Names of PCI vendors, devices and classes: the vendor and device names
// from the system's PCI ID database (pci.ids) when it has one, else the
// hexadecimal numbers; class names from a table of the PCI class codes.
#ifndef QDT_PCI_NAMES_H
#define QDT_PCI_NAMES_H

#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>

class PciNames {
public:
    // Reads the names of the wanted vendors and their devices from the first
    // database found below root.
    PciNames(const std::string& root, const std::set<uint16_t>& vendors);

    // "vendor name: device name".
    std::string product(uint16_t vendor, uint16_t device) const;
    static std::string className(uint8_t baseClass, uint8_t subClass);

private:
    void _read(std::FILE* database, const std::set<uint16_t>& vendors);

    std::map<uint16_t, std::string> _vendors;
    std::map<uint32_t, std::string> _devices;  // vendor << 16 | device
};

#endif
