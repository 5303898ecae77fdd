/*
 * Decodes an SMBIOS type 4 processor structure and prints it. Unlike most decoders here, decode
 * has no single minimum length. The early coded bytes are each guarded by _has, and later field
 * groups are gated on the structure length. Status and upgrade codes whose text lookup fails are
 * not stored, so print shows their defaults.
 */
#include "DmiProcessor.h"

#include "DmiTexts.h"

namespace {
// Family 255 means "see the second family field", which this system does not read.
const int FamilyInSecondField = 255;
} // namespace

DmiProcessor::DmiProcessor(const DmiElement& header) : DmiElement(header)
{
    name = "Processor";
}

void DmiProcessor::decode()
{
    _takeString(4, socketDesignation);
    if (_has(5)) {
        processorType = _u8(5);
        _setText(processorTypeText, DmiTexts::processorType(processorType), Undefined);
    }
    if (_has(6)) {
        processorFamily = _u8(6);
        // For family 255, processorFamilyText stays empty while processorFamily still holds 255.
        if (processorFamily != FamilyInSecondField)
            _setText(processorFamilyText, DmiTexts::processorFamily(processorFamily), Undefined);
    }
    _takeString(7, processorManufacturer);
    // Copies 8 raw bytes starting at offset 8, the size of processorId.
    _takeBytes(8, processorId, sizeof(processorId));
    _takeString(16, processorVersion);
    _take8(17, voltage);
    _take16(18, externalClock);
    _take16(20, maxSpeed);
    _take16(22, currentSpeed);
    if (_has(24)) {
        const uint8_t status = _u8(24);
        // Bit 6 says whether the socket holds a processor, and the low three bits are the status
        // code. For 0x41, socketPopulated is true and code 1 is looked up.
        socketPopulated = (status & 0x40) != 0;
        // The status is stored only when DmiTexts knows the code; an unknown code leaves cpuStatus
        // 0 and cpuStatusText empty.
        if (const char* text = DmiTexts::processorStatus(status & 0x07)) {
            cpuStatus = status & 0x07;
            cpuStatusText = text;
        }
    }
    if (_has(25)) {
        // As with status, the upgrade byte is kept only if DmiTexts returns text for it.
        if (const char* text = DmiTexts::processorUpgrade(_u8(25))) {
            processorUpgrade = _u8(25);
            processorUpgradeText = text;
        }
    }
    // The cache handles at offsets 26-31 need 32 bytes.
    if (length >= 32) {
        _take16(26, l1CacheHandle);
        _take16(28, l2CacheHandle);
        _take16(30, l3CacheHandle);
    }
    if (length >= 35) {
        _takeString(32, serialNumber);
        _takeString(33, assetTag);
        _takeString(34, partNumber);
    }
    // Core and thread counts need 40 bytes. Shorter structures leave them at 0xFFFFFFFF, so print
    // shows that value rather than 0.
    if (length >= 40) {
        _take8(35, coreCount);
        _take8(36, coreEnabled);
        _take8(37, threadCount);
        _take16(38, processorCharacteristics);
    }
}

void DmiProcessor::print()
{
    _printHeader();
    _printText("Socket Designation", socketDesignation);
    _printCoded("Processor Type", processorTypeText, processorType);
    _printCoded("Processor Family", processorFamilyText, processorFamily);
    _printText("Processor Manufacturer", processorManufacturer);
    _printBytes("Processor ID", processorId, sizeof(processorId));
    _printText("Processor Version", processorVersion);
    _printHex("Voltage", voltage);
    _printNumber("External Clock (MHz)", externalClock);
    _printNumber("Max Speed (MHz)", maxSpeed);
    _printNumber("Current Speed (MHz)", currentSpeed);
    _printFlag("Socket Populated", socketPopulated);
    _printCoded("CPU Status", cpuStatusText, cpuStatus);
    _printCoded("Processor Upgrade", processorUpgradeText, processorUpgrade);
    _printHex("L1 Cache Handle", l1CacheHandle);
    _printHex("L2 Cache Handle", l2CacheHandle);
    _printHex("L3 Cache Handle", l3CacheHandle);
    _printText("Serial Number", serialNumber);
    _printText("Asset Tag", assetTag);
    _printText("Part Number", partNumber);
    _printNumber("Core Count", coreCount);
    _printNumber("Core Enabled", coreEnabled);
    _printNumber("Thread Count", threadCount);
    _printHex("Processor Characteristics", processorCharacteristics);
}
