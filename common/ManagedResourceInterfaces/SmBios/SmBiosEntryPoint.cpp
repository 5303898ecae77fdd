#include "SmBiosEntryPoint.h"

#include <cstring>

namespace {

const char Anchor[] = "_SM_";
const char IntermediateAnchor[] = "_DMI_";
const size_t IntermediateOffset = 16;
const size_t IntermediateSize = 15;

uint16_t le16(const unsigned char* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t le32(const unsigned char* p)
{
    return static_cast<uint32_t>(le16(p)) | (static_cast<uint32_t>(le16(p + 2)) << 16);
}

} // namespace

bool SmBiosEntryPoint::findAnchor(const std::vector<unsigned char>& area, size_t& offset)
{
    for (size_t at = 0; at + 4 <= area.size(); at += 4) {
        if (memcmp(&area[at], Anchor, 4) == 0) {
            offset = at;
            return true;
        }
    }
    return false;
}

int SmBiosEntryPoint::checksum(const unsigned char* bytes, unsigned long count)
{
    unsigned char sum = 0;
    for (unsigned long i = 0; i < count; ++i)
        sum = static_cast<unsigned char>(sum + bytes[i]);
    return sum == 0 ? 1 : 0;
}

bool SmBiosEntryPoint::validate(const std::vector<unsigned char>& area, size_t offset)
{
    if (offset > area.size() || area.size() - offset < Size)
        return false;
    const unsigned char* ep = &area[offset];
    const size_t statedLength = ep[5];
    if (statedLength > area.size() - offset || !checksum(ep, statedLength))
        return false;
    if (memcmp(ep + IntermediateOffset, IntermediateAnchor, 5) != 0 ||
        !checksum(ep + IntermediateOffset, IntermediateSize))
        return false;
    majorVersion = ep[6];
    minorVersion = ep[7];
    tableLength = le16(ep + 22);
    tableAddress = le32(ep + 24);
    numStructures = le16(ep + 28);
    return true;
}
