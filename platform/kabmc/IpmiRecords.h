// Decoding of the standard IPMI records the backend reads: sensor data
// records, FRU inventory areas and memory SPD data. Every decoder reads only
// within the bytes it is given.
#ifndef QDT_IPMI_RECORDS_H
#define QDT_IPMI_RECORDS_H

#include <cstdint>
#include <string>
#include <vector>

#include "BmcBackend.h"
#include "IpmiDevice.h"

// What the backend needs of a sensor data record beyond the C record.
struct IpmiSdrAccess {
    uint8_t ownerId = 0;   // sensors: the owner's address; FRU locators: the controller's
    uint8_t ownerLun = 0;  // sensors: the owner's LUN; FRU locators: the access LUN
    bool logicalFru = false;
    uint8_t deviceType = 0;
    uint8_t deviceTypeModifier = 0;
};

// One record of the repository (header included) into its C form; false for
// record types the library does not publish and records too short for their type.
bool ipmiDecodeSdr(const std::vector<uint8_t>& record, BMC_SDR_t& sdr, IpmiSdrAccess& access);

// A type/length-coded text (8-bit and packed 6-bit ASCII; other codings give
// ""). `lengthMask` is 0x1F in sensor records and 0x3F in FRU areas.
std::string ipmiDecodeText(uint8_t typeLength, const uint8_t* bytes, size_t available, uint8_t lengthMask);

// Whether a FRU locator names a memory module's SPD.
bool ipmiLocatorNamesSpd(const IpmiSdrAccess& access);

// The product name of a FRU inventory (its bytes from offset 0). 0, or
// BMC_E_FRU_PARTIAL when the header or the product area is damaged: the name
// is then what could be read within the data.
int ipmiFruProductName(const std::vector<uint8_t>& inventory, std::string& name);
// Where the product area lies: offset and length in bytes (0 and 0 when there
// is none); false when the common header is damaged.
bool ipmiFruProductArea(const std::vector<uint8_t>& header, size_t& offset, size_t& length);

// Memory kind (2 or 3, else 0) and module size in bytes (0 when not known) of SPD data.
void ipmiDecodeSpd(const std::vector<uint8_t>& spd, int& memoryKind, uint64_t& sizeBytes);

#endif
