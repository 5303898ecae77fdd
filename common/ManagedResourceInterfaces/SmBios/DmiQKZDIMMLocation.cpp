/*
 * Decodes and prints an OEM record that places one memory device, referenced by its type 17
 * handle, on a board, a socket and a processor.
 */
#include "DmiQKZDIMMLocation.h"

DmiQKZDIMMLocation::DmiQKZDIMMLocation(const DmiElement& header) : DmiElement(header)
{
    name = "QKZ DIMM Location";
}

void DmiQKZDIMMLocation::decode()
{
    if (length < 7)
        return;
    // Fields follow each other at offsets 4, 6, 7 and 8.
    _take16(4, type17Handle);
    _take8(6, boardNumber);
    _take8(7, dimmNumber);
    _take8(8, processorNumber);
}

void DmiQKZDIMMLocation::print()
{
    _printHeader();
    _printHex("Type 17 Handle", type17Handle);
    _printNumber("Board Number", boardNumber);
    _printNumber("DIMM Number", dimmNumber);
    _printNumber("Processor Number", processorNumber);
}
