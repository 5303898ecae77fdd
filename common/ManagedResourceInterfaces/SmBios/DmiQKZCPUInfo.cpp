/*
 * Decodes and prints an OEM record that refers to a processor structure by handle.
 */
#include "DmiQKZCPUInfo.h"

DmiQKZCPUInfo::DmiQKZCPUInfo(const DmiElement& header) : DmiElement(header)
{
    name = "QKZ CPU Info";
}

void DmiQKZCPUInfo::decode()
{
    // The required fields fill offsets 4 through 9; shorter structures leave everything zero.
    if (length < 10)
        return;
    _take16(4, type4Handle);
    _take8(6, apicId);
    _take8(7, oemStatus);
    _take8(8, physSlotDesignator);
    _take8(9, physSocketDesignator);
    // Max wattage is optional and stays 0 when the structure is 10 or 11 bytes long.
    if (length >= 12)
        _take16(10, processorMaxWattage);
}

void DmiQKZCPUInfo::print()
{
    _printHeader();
    _printHex("Type 4 Handle", type4Handle);
    _printNumber("APIC ID", apicId);
    _printHex("OEM Status", oemStatus);
    _printNumber("Physical Slot", physSlotDesignator);
    _printNumber("Physical Socket", physSocketDesignator);
    _printNumber("Max Wattage", processorMaxWattage);
}
