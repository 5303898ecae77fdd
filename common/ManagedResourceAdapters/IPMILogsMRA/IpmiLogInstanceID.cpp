/*
 * Converts between record IDs and their instance-ID text: formatting pads to eight hexadecimal
 * digits, parsing reads hexadecimal digits after the prefix until the first non-digit.
 */
#include "IpmiLogInstanceID.h"

#include <cstdio>

namespace {

const char Prefix[] = "QKZ:0x";
const size_t PrefixLength = sizeof Prefix - 1;

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string IpmiLogInstanceID::fromRecordID(uint32_t recordID)
{
    // Prefix, eight digits and terminator: a 32-bit ID never needs more than eight digits.
    char text[PrefixLength + 9];
    std::snprintf(text, sizeof text, "%s%08x", Prefix, static_cast<unsigned int>(recordID));
    return text;
}

int IpmiLogInstanceID::toRecordID(const std::string& instanceID, unsigned int& recordID)
{
    if (instanceID.compare(0, PrefixLength, Prefix) != 0)
        return 3;
    uint64_t value = 0;
    size_t position = PrefixLength;
    for (int digit; position < instanceID.size() && (digit = hexDigit(instanceID[position])) >= 0; ++position) {
        value = value * 16 + static_cast<uint64_t>(digit);
        // Checked after each digit, so a long run such as nine f's is refused before the 64-bit
        // value could overflow.
        if (value > UINT32_MAX)
            return 3;
    }
    if (position == PrefixLength)
        return 3;
    recordID = static_cast<unsigned int>(value);
    return 0;
}
