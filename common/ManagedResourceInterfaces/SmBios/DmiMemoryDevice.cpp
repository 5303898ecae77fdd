/*
 * Decodes an SMBIOS type 17 memory device into fields and prints them in a fixed order. decode
 * reads fixed offsets in groups, each gated on the structure length. Older, shorter structures
 * therefore fill only their leading fields and leave the rest at their defaults. Coded bytes are
 * kept both as numbers and as text looked up in DmiTexts.
 */
#include "DmiMemoryDevice.h"

#include "DmiTexts.h"

DmiMemoryDevice::DmiMemoryDevice(const DmiElement& header) : DmiElement(header)
{
    name = "Memory Device";
}

void DmiMemoryDevice::decode()
{
    // With fewer than 23 bytes, no field is read, and the form factor and memory type texts keep
    // "Undefined".
    if (length < 23)
        return;
    _take16(4, physMemoryArrayHandle);
    _take16(6, memoryErrorInfoHandle);
    _take16(8, totalWidth);
    _take16(10, dataWidth);
    _take16(12, size);
    formFactor = _u8(14);
    _setText(formFactorText, DmiTexts::memoryFormFactor(formFactor));
    _take8(15, deviceSet);
    _takeString(16, deviceLocator);
    _takeString(17, bankLocator);
    memoryType = _u8(18);
    _setText(memoryTypeText, DmiTexts::memoryType(memoryType));
    _take16(19, memoryTypeDetails);
    _take16(21, speed);
    // Offsets 23 to 26 hold string numbers; 27 bytes is the shortest structure that holds all
    // four.
    if (length >= 27) {
        _takeString(23, manufacturer);
        _takeString(24, serialNumber);
        _takeString(25, assetTag);
        _takeString(26, partNumber);
    }
    // Only the low four bits carry the rank, so a byte of 0x12 gives rank 2.
    if (length >= 28)
        rank = _u8(27) & 0x0F;
    // extendedSize (offsets 28-31) and the configured clock (32-33) need 34 bytes; otherwise both
    // stay 0.
    if (length >= 34) {
        _take32(28, extendedSize);
        _take16(32, configuredMemoryClockSpeed);
    }
}

void DmiMemoryDevice::print()
{
    _printHeader();
    _printHex("Physical Array Handle", physMemoryArrayHandle);
    _printHex("Error Info Handle", memoryErrorInfoHandle);
    _printNumber("Total Width", totalWidth);
    _printNumber("Data Width", dataWidth);
    _printHex("Size", size);
    _printCoded("Form Factor", formFactorText, formFactor);
    _printNumber("Device Set", deviceSet);
    _printText("Device Locator", deviceLocator);
    _printText("Bank Locator", bankLocator);
    _printCoded("Memory Type", memoryTypeText, memoryType);
    _printHex("Memory Type Details", memoryTypeDetails);
    _printNumber("Speed (MHz)", speed);
    _printText("Manufacturer", manufacturer);
    _printText("Serial Number", serialNumber);
    _printText("Asset Tag", assetTag);
    _printText("Part Number", partNumber);
    _printNumber("Rank", rank);
    _printNumber("Extended Size (MB)", extendedSize);
    _printNumber("Configured Clock (MHz)", configuredMemoryClockSpeed);
}
