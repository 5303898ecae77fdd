/*
 * Decodes and prints the MAC addresses held in an OEM record made of fixed 8-byte entries.
 */
#include "DmiQKZMacInfo.h"

#include <cstdio>

namespace {
const size_t FirstEntry = 4;
const size_t EntrySize = 8;
const size_t AddressInEntry = 2;
} // namespace

DmiQKZMacInfo::DmiQKZMacInfo(const DmiElement& header) : DmiElement(header)
{
    name = "QKZ NIC MAC Info";
}

void DmiQKZMacInfo::decode()
{
    if (length < FirstEntry)
        return;
    // Counts whole entries after the 4-byte header: a length of 28 gives (28-4)/8 = 3 addresses.
    // Leftover bytes are ignored.
    numberOfMacAddresses = static_cast<uint8_t>((length - FirstEntry) / EntrySize);
    for (size_t k = 0; k < numberOfMacAddresses; ++k) {
        MacAddress address{};
        // Each address is the six bytes starting two bytes into its entry; the entry's first two
        // bytes are skipped.
        _takeBytes(FirstEntry + EntrySize * k + AddressInEntry, address.bytes, sizeof(address.bytes));
        macAddresses.push_back(address);
    }
}

void DmiQKZMacInfo::print()
{
    _printHeader();
    printf("   Number Of MAC Addresses    : %u\n", numberOfMacAddresses);
    for (size_t k = 0; k < macAddresses.size(); ++k) {
        const unsigned char* b = macAddresses[k].bytes;
        printf("   MAC[%d] = %02X:%02X:%02X:%02X:%02X:%02X\n", static_cast<int>(k), b[0], b[1], b[2],
               b[3], b[4], b[5]);
    }
}
