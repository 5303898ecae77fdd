// Builds the library's entries from a sysfs tree: one per PCI function under
// "sys/bus/pci/devices", placed in the slot of "sys/bus/pci/slots" whose
// address is the function's or one of its upstream bridges', and one per slot
// that holds no function.
#ifndef QDT_PCI_SYSFS_READER_H
#define QDT_PCI_SYSFS_READER_H

#include <memory>
#include <string>
#include <vector>

#include "kapci.h"

struct PciEntry {
    PciSlotData data;
    std::vector<uint8_t> config;  // what data.config_header points to
};

using PciEntries = std::vector<std::unique_ptr<PciEntry>>;

// False when the devices directory cannot be read.
bool readPciSysfs(const std::string& root, PciEntries& entries);

#endif
