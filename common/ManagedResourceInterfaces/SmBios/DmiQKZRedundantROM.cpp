/*
 * Decodes the OEM type 193 structure into an availability flag and two date strings, then prints
 * them.
 */
#include "DmiQKZRedundantROM.h"

DmiQKZRedundantROM::DmiQKZRedundantROM(const DmiElement& header) : DmiElement(header)
{
    name = "QKZ Redundant ROM";
}

void DmiQKZRedundantROM::decode()
{
    if (length < 7)
        return;
    // Any nonzero byte counts as available.
    available = _u8(4) != 0;
    _takeString(5, releaseDate);
    _takeString(6, bootBlockDate);
}

void DmiQKZRedundantROM::print()
{
    _printHeader();
    _printFlag("Available", available);
    _printText("Release Date", releaseDate);
    _printText("Boot Block Date", bootBlockDate);
}
