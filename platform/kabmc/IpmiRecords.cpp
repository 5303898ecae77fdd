/*
 * Turns raw bytes read from a standard BMC into the library's records. A repository record becomes
 * a BMC_SDR_t plus the access data kept beside it, a FRU inventory becomes its product name, and
 * SPD bytes become a memory kind and size. The functions keep no state: ipmiDecodeSdr and
 * ipmiFruProductName both get names through ipmiDecodeText, and the FRU header and product area
 * are both checked with checksumIsZero. Every read is bounded by the length of the bytes handed
 * in.
 */
#include "IpmiRecords.h"

#include <algorithm>
#include <cstring>

namespace {

// The record ID at bytes 0-1 and the type at byte 3 are read from it, so a record shorter than
// this is refused before either is touched.
constexpr size_t SdrHeaderLength = 5;

// Where the ID string's type/length byte sits in each published record type.
struct SdrLayout {
    uint8_t recordType;
    size_t idStringAt;
};
// Each offset lies past every fixed field read for its type (up to record[22] for sensors,
// record[13] for locators), so the one size check in ipmiDecodeSdr covers them all.
constexpr SdrLayout SdrLayouts[] = {{BMC_SDR_FULL, 47}, {BMC_SDR_COMPACT, 31}, {BMC_SDR_FRU_LOCATOR, 15}};

// Sums modulo 256: for example 0x01, 0x02 and 0xFD add up to 0x100, which wraps to 0 and passes.
// An empty range also passes.
bool checksumIsZero(const uint8_t* bytes, size_t length)
{
    uint8_t sum = 0;
    for (size_t i = 0; i < length; ++i)
        sum = static_cast<uint8_t>(sum + bytes[i]);
    return sum == 0;
}

}  // namespace

std::string ipmiDecodeText(uint8_t typeLength, const uint8_t* bytes, size_t available, uint8_t lengthMask)
{
    // Bits 7-6 pick the coding, and the masked low bits give the length, capped at the bytes
    // available. For example, 0xC5 with mask 0x1F is 8-bit text of 5 bytes.
    const size_t length = std::min<size_t>(typeLength & lengthMask, available);
    std::string text;
    switch (typeLength >> 6) {
    case 3:  // 8-bit ASCII + Latin 1
        // strnlen ends the text at the first NUL inside the length.
        text.assign(reinterpret_cast<const char*>(bytes), strnlen(reinterpret_cast<const char*>(bytes), length));
        break;
    case 2:  // packed 6-bit ASCII: four characters in three bytes, least significant bits first
        // Takes 6 bits at a time and joins each byte with the next, so a character may span two
        // bytes. At bit 12 it shifts byte 1 right by 4, taking its high nibble and the low two
        // bits of byte 2. Three bytes give four characters, and the at + 1 check keeps the read
        // inside the length.
        for (size_t bit = 0; bit + 6 <= length * 8; bit += 6) {
            const size_t at = bit / 8;
            unsigned value = bytes[at];
            if (at + 1 < length)
                value |= bytes[at + 1] << 8;
            text += static_cast<char>(((value >> (bit % 8)) & 0x3F) + 0x20);
        }
        // Trailing spaces (code 0 plus 0x20) are padding and are dropped.
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        break;
    default:  // binary, Unicode and BCD plus are not names
        break;
    }
    return text;
}

bool ipmiDecodeSdr(const std::vector<uint8_t>& record, BMC_SDR_t& sdr, IpmiSdrAccess& access)
{
    if (record.size() < SdrHeaderLength)
        return false;
    const uint8_t type = record[3];
    const SdrLayout* layout = nullptr;
    // The last layout whose type matches is kept; a type absent from SdrLayouts leaves it null and
    // the record is refused.
    for (const SdrLayout& entry : SdrLayouts)
        if (entry.recordType == type)
            layout = &entry;
    if (layout == nullptr || record.size() <= layout->idStringAt)
        return false;

    // Both outputs are reset first, so fields a record type does not set stay 0 and sdr.name keeps
    // a terminator after the copy below.
    sdr = BMC_SDR_t{};
    access = IpmiSdrAccess{};
    sdr.record_id = Ipmi::le16(&record[0]);
    sdr.record_type = type;
    sdr.location = BMC_physloc_NULL;  // a standard BMC knows no location codes
    if (type == BMC_SDR_FRU_LOCATOR) {
        // Bit 0 of the locator's address byte is masked off.
        access.ownerId = record[5] & 0xFE;
        sdr.sensor_number = record[6];  // the FRU device id
        access.logicalFru = (record[7] & 0x80) != 0;
        // The access LUN sits in bits 4-3 of the same byte whose bit 7 is the logical flag.
        access.ownerLun = (record[7] >> 3) & 0x03;
        access.deviceType = record[10];
        access.deviceTypeModifier = record[11];
        sdr.entity_id = record[12];
        sdr.entity_instance = record[13];
    } else {
        access.ownerId = record[5];
        access.ownerLun = record[6] & 0x03;
        sdr.sensor_number = record[7];
        sdr.entity_id = record[8];
        sdr.entity_instance = record[9];
        sdr.sensor_type = record[12];
        sdr.event_reading_type = record[13];
        sdr.units_flags = record[20];
        sdr.units_base = record[21];
        sdr.units_modifier = record[22];
    }
    const size_t at = layout->idStringAt;
    const std::string name =
        ipmiDecodeText(record[at], record.data() + at + 1, record.size() - at - 1, 0x1F);
    // At most sizeof sdr.name - 1 bytes are copied, so the zeroed last byte stays the terminator
    // and longer names are cut.
    std::memcpy(sdr.name, name.data(), std::min(name.size(), sizeof sdr.name - 1));
    return true;
}

// Sensor records leave deviceType at 0, outside 08h-10h, so only locators can match.
bool ipmiLocatorNamesSpd(const IpmiSdrAccess& access)
{
    // EEPROMs (08h to 0Fh) and FRU devices behind a controller (10h) whose
    // modifier says "DIMM memory ID".
    return access.deviceType >= 0x08 && access.deviceType <= 0x10 && access.deviceTypeModifier == 0x01;
}

bool ipmiFruProductArea(const std::vector<uint8_t>& header, size_t& offset, size_t& length)
{
    offset = 0;
    length = 0;
    // A header needs 8 bytes, format version 1 in its low nibble and a zero checksum over all 8.
    // Otherwise offset stays 0 and false is returned.
    if (header.size() < 8 || (header[0] & 0x0F) != 1 || !checksumIsZero(header.data(), 8))
        return false;
    // The offset is counted in 8-byte units: a header byte 4 of 0x0B puts the product area at byte
    // 88.
    offset = header[4] * size_t{8};
    return true;
}

int ipmiFruProductName(const std::vector<uint8_t>& inventory, std::string& name)
{
    name.clear();
    size_t offset = 0, unused = 0;
    if (!ipmiFruProductArea(inventory, offset, unused))
        return BMC_E_FRU_PARTIAL;
    // A header offset of 0 means there is no product area, which is success with an empty name.
    if (offset == 0)
        return 0;  // no product area
    if (offset + 2 > inventory.size())
        return BMC_E_FRU_PARTIAL;
    // The declared length is also in 8-byte units and is capped at the data present. For example,
    // a declared 0x02 (16 bytes) with 10 bytes left gives length 10 and marks the area damaged,
    // yet the fields within those 10 bytes are still decoded.
    const size_t declared = inventory[offset + 1] * size_t{8};
    const size_t length = std::min(declared, inventory.size() - offset);
    const uint8_t* area = inventory.data() + offset;
    bool intact = declared >= 3 && length == declared && checksumIsZero(area, length) && (area[0] & 0x0F) == 1;

    // Fields from byte 3: manufacturer name, then product name.
    size_t at = 3;
    for (int field = 0; field < 2; ++field) {
        // Running out of bytes before the end mark counts as damage; meeting the mark ends the
        // walk without it.
        if (at >= length || area[at] == 0xC1) {  // the end-of-fields mark
            intact = intact && at < length;
            break;
        }
        const size_t fieldLength = area[at] & 0x3F;
        // A field reaching past the readable area stops the walk, and any name already decoded is
        // kept.
        if (at + 1 + fieldLength > length) {
            intact = false;
            break;
        }
        // The first field, the manufacturer, is only skipped over.
        if (field == 1)
            name = ipmiDecodeText(area[at], area + at + 1, fieldLength, 0x3F);
        at += 1 + fieldLength;
    }
    return intact ? 0 : BMC_E_FRU_PARTIAL;
}

void ipmiDecodeSpd(const std::vector<uint8_t>& spd, int& memoryKind, uint64_t& sizeBytes)
{
    memoryKind = 0;
    sizeBytes = 0;
    if (spd.size() < 3)
        return;
    const uint8_t memoryType = spd[2];
    // Worked through: spd[4] = 0x03, spd[7] = 0x09 and spd[8] = 0x03 give 256 MiB per device (2^31
    // bits / 8), a 64-bit bus, 8-bit devices and 2 ranks. The size is 256 MiB * 64 / 8 * 2 = 4
    // GiB.
    if (memoryType == 0x0B) {  // DDR3: capacity / 8 * bus width / device width * ranks
        memoryKind = 3;
        if (spd.size() < 9)
            return;
        const unsigned capacity = spd[4] & 0x0F, busWidth = spd[8] & 0x07, deviceWidth = spd[7] & 0x07;
        // Codes beyond these ranges leave the kind at 3 but the size at 0.
        if (capacity > 7 || busWidth > 3 || deviceWidth > 3)
            return;
        const uint64_t ranks = ((spd[7] >> 3) & 0x07) + 1u;
        const uint64_t deviceBytes = (uint64_t{256} << 20 << capacity) / 8;
        sizeBytes = deviceBytes * (8u << busWidth) / (4u << deviceWidth) * ranks;
    } else if (memoryType >= 0x01 && memoryType <= 0x0A) {
        memoryKind = 2;
        // Types 01h-07h count as kind 2 but get no size, and the density byte needs at least 32
        // bytes of data.
        if (memoryType < 0x08 || spd.size() < 32)
            return;
        // DDR2: rank density bits (bit 5 is 128 MB ... bit 4 is 16 GB) times ranks.
        static constexpr uint64_t DensityMegabytes[8] = {1024, 2048, 4096, 8192, 16384, 128, 256, 512};
        uint64_t density = 0;
        // Each set bit adds its density. For example, spd[31] = 0x01 is 1024 MB, and spd[5] & 0x07
        // = 1 means two ranks, so the module is 2 GiB.
        for (int bit = 0; bit < 8; ++bit)
            if (spd[31] & (1u << bit))
                density += DensityMegabytes[bit] << 20;
        sizeBytes = density * ((spd[5] & 0x07) + 1u);
    }
}
