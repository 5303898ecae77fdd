// Where an SMBIOS memory device sits, read from its locator texts on servers
// that do not give the maker's DIMM-location records: "DIMM 0A",
// "Board 2, DIMM 0A", "CPU 1, Riser 2, Slot 01A", "Blade 1, CPU 2, Slot 01A",
// "Cell 3 Dimm 04" (with the bank locator's hexadecimal digit) and the like.
#ifndef QDT_MEMORY_DIMM_LOCATOR_H
#define QDT_MEMORY_DIMM_LOCATOR_H

#include "DmiMemoryDevice.h"
#include "kabmc.h"

// The socket's location and its board slot's; a form without a board number
// takes `defaultBoard`. False when no form matched (both locations then
// null) or a cell's bank locator is not a hexadecimal number.
bool parseDimmLocator(unsigned short defaultBoard, const DmiMemoryDevice& device, physloc_t& socket,
                      physloc_t& slot);

#endif
