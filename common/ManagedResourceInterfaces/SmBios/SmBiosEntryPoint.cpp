/*
 * Finds an SMBIOS entry point in a byte area, checks it and copies out its fields. findAnchor
 * picks the offset, and validate chooses the 2.x or 3.x check from the anchor found there. Each
 * check reads the little-endian fields only after every length and checksum test has passed.
 */
#include "SmBiosEntryPoint.h"

#include <cstring>

namespace {

const char Anchor[] = "_SM_";
const char Anchor3[] = "_SM3_";
const char IntermediateAnchor[] = "_DMI_";
// The 2.x intermediate part starts 16 bytes into the point, and its checksum spans 15 bytes. It
// ends at byte 30, the last byte of the 31-byte point.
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

uint64_t le64(const unsigned char* p)
{
    return static_cast<uint64_t>(le32(p)) | (static_cast<uint64_t>(le32(p + 4)) << 32);
}

// Anchors are tried only at offsets 0, 4, 8 and so on. The bound keeps the whole anchor inside the
// area, so a 6-byte area can still match the 5-byte 3.x anchor at 0.
bool findAt4(const std::vector<unsigned char>& area, const char* anchor, size_t& offset)
{
    const size_t length = strlen(anchor);
    for (size_t at = 0; at + length <= area.size(); at += 4) {
        if (memcmp(&area[at], anchor, length) == 0) {
            offset = at;
            return true;
        }
    }
    return false;
}

} // namespace

bool SmBiosEntryPoint::findAnchor(const std::vector<unsigned char>& area, size_t& offset)
{
    return findAt4(area, Anchor, offset) || findAt4(area, Anchor3, offset);
}

int SmBiosEntryPoint::checksum(const unsigned char* bytes, unsigned long count)
{
    unsigned char sum = 0;
    for (unsigned long i = 0; i < count; ++i)
        sum = static_cast<unsigned char>(sum + bytes[i]);
    // Example: the bytes 0x10 and 0xF0 sum to 0x100, which wraps to 0 in 8 bits, so the result is
    // 1.
    return sum == 0 ? 1 : 0;
}

bool SmBiosEntryPoint::validate(const std::vector<unsigned char>& area, size_t offset)
{
    if (offset > area.size())
        return false;
    const size_t available = area.size() - offset;
    // A point that starts with the 3.x anchor gets the 3.x check. Otherwise 31 bytes must remain,
    // which lets the 2.x check read its intermediate part at bytes 16 to 30 without a bound of its
    // own.
    if (available >= 5 && memcmp(&area[offset], Anchor3, 5) == 0)
        return _validateV3(&area[offset], available);
    return available >= Size && _validateV2(&area[offset], available);
}

bool SmBiosEntryPoint::_validateV2(const unsigned char* ep, size_t available)
{
    const size_t statedLength = ep[5];
    if (statedLength > available || !checksum(ep, statedLength))
        return false;
    if (memcmp(ep + IntermediateOffset, IntermediateAnchor, 5) != 0 ||
        !checksum(ep + IntermediateOffset, IntermediateSize))
        return false;
    form = Form::V2;
    majorVersion = ep[6];
    minorVersion = ep[7];
    tableLength = le16(ep + 22);
    tableAddress = le32(ep + 24);
    numStructures = le16(ep + 28);
    return true;
}

bool SmBiosEntryPoint::_validateV3(const unsigned char* ep, size_t available)
{
    if (available < Size3)
        return false;
    // The length byte covers the checksum; one shorter than the fields is not a 3.x point.
    const size_t statedLength = ep[6];
    if (statedLength < Size3 || statedLength > available || !checksum(ep, statedLength))
        return false;
    form = Form::V3;
    majorVersion = ep[7];
    minorVersion = ep[8];
    docRevision = ep[9];
    entryPointRevision = ep[10];
    tableLength = le32(ep + 12);
    tableAddress = le64(ep + 16);
    numStructures = 0;
    return true;
}
