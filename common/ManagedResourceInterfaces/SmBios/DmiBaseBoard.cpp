/*
 * Decodes and prints the SMBIOS type 2 strings whose numbers sit at offsets 4 to 8.
 */
#include "DmiBaseBoard.h"

DmiBaseBoard::DmiBaseBoard(const DmiElement& header) : DmiElement(header)
{
    name = "BaseBoard";
}

void DmiBaseBoard::decode()
{
    // With length 8 the asset tag at offset 8 still fails _has and stays empty.
    if (length < 8)
        return;
    _takeString(4, manufacturer);
    _takeString(5, productName);
    _takeString(6, version);
    _takeString(7, serialNumber);
    _takeString(8, assetTag);
}

void DmiBaseBoard::print()
{
    _printHeader();
    _printText("Manufacturer", manufacturer);
    _printText("Product Name", productName);
    _printText("Version", version);
    _printText("Serial Number", serialNumber);
    _printText("Asset Tag", assetTag);
}
