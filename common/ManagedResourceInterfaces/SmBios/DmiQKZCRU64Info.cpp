/*
 * Decodes and prints an OEM record giving a signature and a physical address, length and offset.
 * isQKZCRU checks the signature after decode.
 */
#include "DmiQKZCRU64Info.h"

DmiQKZCRU64Info::DmiQKZCRU64Info(const DmiElement& header) : DmiElement(header)
{
    name = "QKZ ZOZ 64 Information";
}

void DmiQKZCRU64Info::decode()
{
    // All four fields end at offset 23, so fewer than 24 bytes leaves them zero and isQKZCRU
    // false.
    if (length < 24)
        return;
    _take32(4, signature);
    _take64(8, physAddr);
    _take32(16, physLength);
    _take32(20, physOffset);
}

void DmiQKZCRU64Info::print()
{
    _printHeader();
    _printHex("Signature", signature);
    _printHex("Physical Address", physAddr);
    _printHex("Physical Length", physLength);
    _printHex("Physical Offset", physOffset);
}
