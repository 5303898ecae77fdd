/*
 * Decodes and prints SMBIOS type 0. It takes nothing from a structure shorter than 18 bytes, and
 * takes the two extension bytes only from one of 20 bytes or more.
 */
#include "DmiBios.h"

DmiBios::DmiBios(const DmiElement& header) : DmiElement(header)
{
    name = "BIOS";
}

void DmiBios::decode()
{
    if (length < 18)
        return;
    _takeString(4, vendor);
    _takeString(5, version);
    _takeString(8, releaseDate);
    _take16(6, startingSegment);
    // Byte n means (n + 1) × 64 KB: 0x0F gives 1024, and 0xFF gives 16384, which still fits in 16
    // bits.
    if (_has(9))
        romSizeKB = static_cast<uint16_t>((_u8(9) + 1) * 64);
    _takeBytes(10, characteristics, sizeof(characteristics));
    if (length >= 20) {
        _take8(18, extensionCharacteristics1);
        _take8(19, extensionCharacteristics2);
    }
}

void DmiBios::print()
{
    _printHeader();
    _printText("Vendor", vendor);
    _printText("Version", version);
    _printText("Release Date", releaseDate);
    _printHex("Starting Segment", startingSegment);
    _printNumber("ROM Size (KB)", romSizeKB);
    _printBytes("Characteristics", characteristics, sizeof(characteristics));
    _printHex("Extension Characteristics 1", extensionCharacteristics1);
    _printHex("Extension Characteristics 2", extensionCharacteristics2);
}
