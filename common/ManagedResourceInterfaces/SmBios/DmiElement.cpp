/*
 * Holds one SMBIOS structure as a private byte copy and gives decoding subclasses bounds-checked
 * readers over it. The constructor takes type, length and handle from the first four bytes.
 * Subclasses' decode() then reads formatted-area fields through _has-guarded helpers, and strings
 * through _toString, which walks the string set after the formatted area. The _print helpers write
 * aligned label-value lines to standard output.
 */
#include "DmiElement.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

const char* const DmiElement::Undefined = "Undefined";

DmiElement::DmiElement(const unsigned char* bytes, size_t size)
    : name("Unknown"), _bytes(bytes, bytes + size)
{
    // Fields the given bytes do not reach keep their zero defaults: a 3-byte input leaves handle
    // 0.
    if (size >= 1)
        type = bytes[0];
    if (size >= 2)
        length = bytes[1];
    if (size >= 4)
        handle = static_cast<unsigned short>(bytes[2] | (bytes[3] << 8));
    // A header whose length overstates the bytes given reads zeros in the
    // formatted area and no strings, never beyond the copy.
    if (_bytes.size() < length)
        _bytes.resize(length, 0);
    rawData = _bytes.data();
}

DmiElement::DmiElement(const DmiElement& other)
    : type(other.type), length(other.length), handle(other.handle), name(other.name),
      _bytes(other._bytes)
{
    // Points at this object's own vector; the source's pointer would dangle once the source is
    // destroyed.
    rawData = _bytes.data();
}

DmiElement::~DmiElement() = default;

void DmiElement::decode()
{
}

void DmiElement::print()
{
    _printHeader();
}

void DmiElement::_printHeader() const
{
    printf("%s (type: %u)\n", name.c_str(), type);
    printf("   Handle                     : 0x%04X\n", handle);
    printf("   Length                     : %u\n", length);
}

void DmiElement::printRawData() const
{
    printf("   Raw Data: ");
    for (size_t i = 0; i < length && i < _bytes.size(); ++i)
        printf("%02X ", _bytes[i]);
    printf("\n");
}

void DmiElement::trim(std::string& text)
{
    // Only spaces are stripped: "  ab  " becomes "ab", and an empty or all-space text becomes
    // empty.
    const size_t last = text.find_last_not_of(' ');
    if (last == std::string::npos) {
        text.clear();
        return;
    }
    text.erase(last + 1);
    text.erase(0, text.find_first_not_of(' '));
}

std::string DmiElement::_toString(unsigned char number) const
{
    if (number == 0)
        return Undefined;
    const size_t end = _bytes.size();
    auto stringEnd = [&](size_t pos) {
        while (pos < end && _bytes[pos] != 0)
            ++pos;
        return pos;
    };
    // Each step skips one string, and a zero where a string should start ends the set. Example:
    // length 5 followed by "A\0BC\0\0" gives "BC" for number 2 and Undefined for number 3.
    size_t pos = length;
    while (number > 1 && pos < end && _bytes[pos] != 0) {
        pos = stringEnd(pos) + 1;
        --number;
    }
    if (pos >= end || _bytes[pos] == 0)
        return Undefined;
    std::string text(_bytes.begin() + pos, _bytes.begin() + stringEnd(pos));
    // Bytes outside printable ASCII become '.'.
    for (char& c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7E)
            c = '.';
    }
    return text;
}

bool DmiElement::_has(size_t offset, size_t width) const
{
    // With length 8, offset 6 width 2 passes and offset 7 width 2 fails.
    return offset + width <= length && offset + width <= _bytes.size();
}

uint16_t DmiElement::_u16(size_t offset) const
{
    // Little-endian and unchecked, so callers test _has first.
    return static_cast<uint16_t>(_bytes[offset] | (_bytes[offset + 1] << 8));
}

uint32_t DmiElement::_u32(size_t offset) const
{
    return static_cast<uint32_t>(_u16(offset)) | (static_cast<uint32_t>(_u16(offset + 2)) << 16);
}

uint64_t DmiElement::_u64(size_t offset) const
{
    return static_cast<uint64_t>(_u32(offset)) | (static_cast<uint64_t>(_u32(offset + 4)) << 32);
}

void DmiElement::_takeBytes(size_t offset, unsigned char* out, size_t count) const
{
    // All or nothing: a field that runs past the area leaves out untouched.
    if (_has(offset, count))
        std::copy(_bytes.begin() + offset, _bytes.begin() + offset + count, out);
}

void DmiElement::_takeString(size_t offset, std::string& member, bool trimmed) const
{
    // A number byte outside the area leaves the member as it was, while a number of 0 or past the
    // last string gives Undefined.
    if (!_has(offset))
        return;
    member = _toString(_u8(offset));
    if (trimmed)
        trim(member);
}

void DmiElement::_setText(std::string& member, const char* text, const char* otherwise)
{
    if (text)
        member = text;
    else if (otherwise)
        member = otherwise;
}

std::string DmiElement::_uuidText(size_t offset) const
{
    // Reads 16 bytes with no bounds check, so the caller must have tested the range.
    const unsigned char* b = &_bytes[offset];
    const uint16_t t = _u16(offset + 6);
    // Firmware that stores the first three fields in network order shows it by
    // the version bits landing in the low byte of field 3.
    const bool bigEndian = t != 0 && (t & 0x11D0) != 0x11D0 && (t & 0xD011) == 0xD011;
    uint32_t field1;
    uint16_t field2, field3;
    // Only the first three fields change order; the last eight bytes print as stored either way,
    // and a zero field 3 always takes the little-endian path.
    if (bigEndian) {
        field1 = (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | b[3];
        field2 = static_cast<uint16_t>((b[4] << 8) | b[5]);
        field3 = static_cast<uint16_t>((b[6] << 8) | b[7]);
    } else {
        field1 = _u32(offset);
        field2 = _u16(offset + 4);
        field3 = t;
    }
    char text[40];
    snprintf(text, sizeof(text), "%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x", field1, field2,
             field3, b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return result;
}

void DmiElement::_printText(const char* label, const std::string& value)
{
    // Labels are padded to 27 columns, the width of the header's "Handle" line, so values line up.
    printf("   %-27s: %s\n", label, value.c_str());
}

void DmiElement::_printNumber(const char* label, unsigned long long value)
{
    printf("   %-27s: %llu\n", label, value);
}

void DmiElement::_printHex(const char* label, unsigned long long value)
{
    printf("   %-27s: 0x%llX\n", label, value);
}

void DmiElement::_printCoded(const char* label, const std::string& text, long long value)
{
    printf("   %-27s: %s (%lld)\n", label, text.c_str(), value);
}

void DmiElement::_printFlag(const char* label, bool value)
{
    printf("   %-27s: %s\n", label, value ? "yes" : "no");
}

void DmiElement::_printBytes(const char* label, const unsigned char* bytes, size_t count)
{
    printf("   %-27s:", label);
    for (size_t i = 0; i < count; ++i)
        printf(" %02X", bytes[i]);
    printf("\n");
}
