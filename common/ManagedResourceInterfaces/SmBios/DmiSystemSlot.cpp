/*
 * Decodes one SMBIOS type 9 slot structure into a designation, type and width codes, usage,
 * length, a slot ID and two characteristics bytes. Structures of at least 14 bytes also give a
 * segment group, a bus number and a device/function number.
 */
#include "DmiSystemSlot.h"

DmiSystemSlot::DmiSystemSlot(const DmiElement& header) : DmiElement(header)
{
    name = "System Slot";
}

void DmiSystemSlot::decode()
{
    // Slot names are matched as the firmware writes them, blanks included.
    _takeString(4, designation, false);
    _take8(5, slotType);
    _take8(6, busDataWidth);
    _take8(7, currentUsage);
    _take8(8, slotLength);
    _take16(9, slotId);
    _take8(11, characteristics1);
    _take8(12, characteristics2);
    // Shorter structures keep the default of 255 in the segment, bus and device/function fields.
    if (length >= 14) {
        _take16(13, segmentGroupNum);
        _take8(15, busNum);
        _take8(16, devFuncNum);
    }
}

void DmiSystemSlot::print()
{
    _printHeader();
    _printText("Designation", designation);
    _printHex("Slot Type", slotType);
    _printHex("Bus Data Width", busDataWidth);
    _printHex("Current Usage", currentUsage);
    _printHex("Slot Length", slotLength);
    _printNumber("Slot ID", slotId);
    _printHex("Characteristics 1", characteristics1);
    _printHex("Characteristics 2", characteristics2);
    _printHex("Segment Group Number", segmentGroupNum);
    _printHex("Bus Number", busNum);
    _printHex("Device/Function Number", devFuncNum);
}
