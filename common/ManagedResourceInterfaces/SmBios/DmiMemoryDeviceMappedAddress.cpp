/*
 * Decodes an SMBIOS type 20 structure and prints it. The structure ties a memory device handle and
 * an array mapped address handle to a KiB address range, plus three position bytes. print shows
 * zeros if decode found the structure too short.
 */
#include "DmiMemoryDeviceMappedAddress.h"

DmiMemoryDeviceMappedAddress::DmiMemoryDeviceMappedAddress(const DmiElement& header)
    : DmiElement(header)
{
    name = "Memory Device Mapped Address";
}

void DmiMemoryDeviceMappedAddress::decode()
{
    // Every field ends by offset 18, so a structure shorter than 19 bytes leaves them all at zero.
    // No extended fields are read.
    if (length < 19)
        return;
    _take32(4, startingAddress);
    _take32(8, endingAddress);
    _take16(12, memDeviceHandle);
    _take16(14, memArrayMappedAddressHandle);
    _take8(16, partitionRowPosition);
    _take8(17, interleavePosition);
    _take8(18, interleavedDataDepth);
}

void DmiMemoryDeviceMappedAddress::print()
{
    _printHeader();
    _printHex("Starting Address (KB)", startingAddress);
    _printHex("Ending Address (KB)", endingAddress);
    _printHex("Memory Device Handle", memDeviceHandle);
    _printHex("Array Mapped Handle", memArrayMappedAddressHandle);
    _printNumber("Partition Row Position", partitionRowPosition);
    _printNumber("Interleave Position", interleavePosition);
    _printNumber("Interleaved Data Depth", interleavedDataDepth);
}
