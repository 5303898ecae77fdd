#include "MemorySpd.h"

#include <cstdint>
#include <cstdio>

namespace {

constexpr unsigned char Ddr3 = 24;
constexpr size_t PartNumberLength = 18;

// The bytes of a record, each read only when the record holds it.
class SpdBytes {
public:
    explicit SpdBytes(const BMC_FRU_t& record)
        : _bytes(record.spd), _length(record.spd ? record.spd_length : 0)
    {
    }

    bool has(size_t offset, size_t count = 1) const { return offset + count <= _length; }
    uint8_t at(size_t offset) const { return _bytes[offset]; }

    // Little-endian; 0 when any of its bytes is missing.
    uint32_t le(size_t offset, size_t count) const
    {
        if (!has(offset, count))
            return 0;
        uint32_t value = 0;
        for (size_t i = count; i-- > 0;)
            value = value << 8 | _bytes[offset + i];
        return value;
    }

    // At most 18 characters from the offset, ending early at a 0 byte or the
    // record's end; empty when its first byte is 0 or missing.
    std::string partNumber(size_t offset) const
    {
        std::string text;
        for (size_t i = 0; i < PartNumberLength && has(offset + i) && at(offset + i) != 0; ++i)
            text += static_cast<char>(at(offset + i));
        return text;
    }

    // The serial number at four bytes as ten hexadecimal digits; empty for 0.
    std::string serialNumber(size_t offset) const
    {
        const uint32_t value = le(offset, 4);
        if (value == 0)
            return std::string();
        char text[16];
        snprintf(text, sizeof text, "%010x", value);
        return text;
    }

private:
    const uint8_t* _bytes;
    size_t _length;
};

// CIM memory type of the SPD's fundamental memory type (byte 2).
unsigned char legacyMemoryType(const SpdBytes& spd)
{
    static const unsigned char types[] = {0, 2, 5, 0, 17, 10, 18, 20, 21, 21, 21, 24};
    if (!spd.has(2) || spd.at(2) >= sizeof types)
        return 0;
    return types[spd.at(2)];
}

void clear(unsigned char& memoryType, std::string& partNumber, std::string& serialNumber, int& cycleNs,
           int& clockMhz, unsigned long& capacityMb, unsigned short& widthBits, const BMC_FRU_t& record)
{
    memoryType = 0;
    partNumber.clear();
    serialNumber.clear();
    cycleNs = 0;
    clockMhz = 0;
    widthBits = 0;
    capacityMb = static_cast<unsigned long>(record.size_bytes >> 20);
}

}  // namespace

int decodeLegacySpd(const BMC_FRU_t& record, unsigned char& memoryType, std::string& partNumber,
                    std::string& serialNumber, int& cycleNs, int& clockMhz, unsigned long& capacityMb,
                    unsigned short& widthBits)
{
    clear(memoryType, partNumber, serialNumber, cycleNs, clockMhz, capacityMb, widthBits, record);
    const SpdBytes spd(record);
    memoryType = legacyMemoryType(spd);
    partNumber = spd.partNumber(73);
    serialNumber = spd.serialNumber(95);
    widthBits = static_cast<unsigned short>(spd.le(6, 2));

    // Byte 9: whole nanoseconds in the high nibble, tenths in the low one,
    // where 10 to 13 stand for the quarter and third steps.
    if (spd.has(9)) {
        const int whole = spd.at(9) >> 4;
        const int tenths = spd.at(9) & 0x0F;
        cycleNs = whole + (tenths > 4 ? 1 : 0);
        int fraction = tenths * 100;
        switch (tenths) {
        case 10: fraction = 250; break;
        case 11: fraction = 330; break;
        case 12: fraction = 660; break;
        case 13: fraction = 750; break;
        default: break;
        }
        const int picoseconds = whole * 1000 + fraction;
        clockMhz = picoseconds == 0 ? 0 : 1000000 / picoseconds;
    }
    return 0;
}

int decodeDdr3Spd(const BMC_FRU_t& record, unsigned char& memoryType, std::string& partNumber,
                  std::string& serialNumber, int& cycleNs, int& clockMhz, unsigned long& capacityMb,
                  unsigned short& widthBits)
{
    clear(memoryType, partNumber, serialNumber, cycleNs, clockMhz, capacityMb, widthBits, record);
    const SpdBytes spd(record);
    memoryType = Ddr3;
    serialNumber = spd.serialNumber(122);
    partNumber = spd.partNumber(128);
    return 0;
}
