/*
 * Decodes an SMBIOS type 16 physical memory array into fields and prints them. Each coded byte is
 * kept both as a number and as text looked up in DmiTexts.
 */
#include "DmiPhysMemoryArray.h"

#include "DmiTexts.h"

DmiPhysMemoryArray::DmiPhysMemoryArray(const DmiElement& header) : DmiElement(header)
{
    name = "Physical Memory Array";
}

void DmiPhysMemoryArray::decode()
{
    // With fewer than 15 bytes, no field is read, and the three texts keep "Undefined".
    if (length < 15)
        return;
    location = _u8(4);
    _setText(locationText, DmiTexts::memoryArrayLocation(location));
    use = _u8(5);
    _setText(useText, DmiTexts::memoryArrayUse(use));
    // Location, use and error correction are one coded byte each, at offsets 4, 5 and 6.
    memoryErrorCorrection = _u8(6);
    _setText(memoryErrorCorrectionText, DmiTexts::memoryArrayErrorCorrection(memoryErrorCorrection));
    _take32(7, maxCapacity);
    _take16(11, memoryErrorInfoHandle);
    _take16(13, numberOfMemoryDevices);
    _take64(15, extendedMaxCapacity);
}

void DmiPhysMemoryArray::print()
{
    _printHeader();
    _printCoded("Location", locationText, location);
    _printCoded("Use", useText, use);
    _printCoded("Error Correction", memoryErrorCorrectionText, memoryErrorCorrection);
    _printNumber("Max Capacity (KB)", maxCapacity);
    _printHex("Error Info Handle", memoryErrorInfoHandle);
    _printNumber("Number Of Devices", numberOfMemoryDevices);
    // Printed as a raw byte count, while maxCapacity is labelled KB, so the two lines differ in
    // unit.
    _printNumber("Extended Max Capacity", extendedMaxCapacity);
}
