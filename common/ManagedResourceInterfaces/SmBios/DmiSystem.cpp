/*
 * Decodes the SMBIOS type 1 structure in steps by length: four strings from 8 bytes on, the UUID
 * and wake-up type from 25 bytes, and the SKU and family strings from 27.
 */
#include "DmiSystem.h"

DmiSystem::DmiSystem(const DmiElement& header) : DmiElement(header)
{
    name = "System";
}

void DmiSystem::decode()
{
    if (length < 8)
        return;
    _takeString(4, manufacturer);
    _takeString(5, productName);
    _takeString(6, version);
    _takeString(7, serialNumber);
    if (length >= 25) {
        if (_has(8, 16))
            uuid = _uuidText(8);
        _take8(24, wakeUpType);
        // SMBIOS 2.1 structures end after the wake-up type: no SKU string.
        skuNumber = Undefined;
    }
    // At 25 or 26 bytes the SKU keeps Undefined; from 27 bytes on, the string read here replaces
    // it.
    if (length >= 27) {
        _takeString(25, skuNumber);
        _takeString(26, family);
    }
}

void DmiSystem::print()
{
    _printHeader();
    _printText("Manufacturer", manufacturer);
    _printText("Product Name", productName);
    _printText("Version", version);
    _printText("Serial Number", serialNumber);
    _printText("UUID", uuid);
    _printNumber("Wake-up Type", wakeUpType);
    _printText("SKU Number", skuNumber);
    _printText("Family", family);
}
