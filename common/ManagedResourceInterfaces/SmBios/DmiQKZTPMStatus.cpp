/*
 * Decodes the OEM type 224 structure into the structure's own handle and one status byte, and
 * prints both in hex.
 */
#include "DmiQKZTPMStatus.h"

DmiQKZTPMStatus::DmiQKZTPMStatus(const DmiElement& header) : DmiElement(header)
{
    name = "QKZ TPM Module Status";
}

void DmiQKZTPMStatus::decode()
{
    if (length < 5)
        return;
    tpmHandle = handle;
    tpmStatus = _u8(4);
}

void DmiQKZTPMStatus::print()
{
    _printHeader();
    _printHex("TPM Handle", tpmHandle);
    _printHex("TPM Status", tpmStatus);
}
