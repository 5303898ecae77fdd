/*
 * Reads an SMBIOS type 19 structure into fields and prints them. decode must run before print, or
 * print shows the zero defaults.
 */
#include "DmiMemoryArrayMappedAddress.h"

DmiMemoryArrayMappedAddress::DmiMemoryArrayMappedAddress(const DmiElement& header)
    : DmiElement(header)
{
    name = "Memory Array Mapped Address";
}

void DmiMemoryArrayMappedAddress::decode()
{
    // The 32-bit range and handle fields need offsets 4 through 14, so shorter structures leave
    // every field at zero.
    if (length < 15)
        return;
    _take32(4, startingAddress);
    _take32(8, endingAddress);
    _take16(12, memPhysicalArrayHandle);
    _take8(14, partitionWidth);
    // The 64-bit range fills offsets 15 to 30, so it is read only from structures of 31 bytes or
    // more; otherwise both extended fields stay zero.
    if (length >= 31) {
        _take64(15, extendedStartingAddress);
        _take64(23, extendedEndingAddress);
    }
}

void DmiMemoryArrayMappedAddress::print()
{
    _printHeader();
    _printHex("Starting Address (KB)", startingAddress);
    _printHex("Ending Address (KB)", endingAddress);
    _printHex("Physical Array Handle", memPhysicalArrayHandle);
    _printNumber("Partition Width", partitionWidth);
    _printHex("Extended Starting Address", extendedStartingAddress);
    _printHex("Extended Ending Address", extendedEndingAddress);
}
