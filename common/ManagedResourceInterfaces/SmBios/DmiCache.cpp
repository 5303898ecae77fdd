/*
 * Decodes SMBIOS type 7 with a separate bounds check for each field, so a short structure keeps
 * each missing field's default. Coded values become text through DmiTexts, and a value with no
 * text keeps the default. print() shows every field, with sizes beside their granularity and the
 * SRAM masks as word lists.
 */
#include "DmiCache.h"

#include "DmiTexts.h"

namespace {

// Bit 15 of a size word selects 64 KiB units (granularity 2) over 1 KiB units (1).
void takeSize(uint16_t word, int16_t& size, uint32_t& granularity)
{
    // Example: 0x8010 gives size 16 with granularity 2, and 0x0200 gives 512 with granularity 1.
    size = static_cast<int16_t>(word & 0x7FFF);
    granularity = (word & 0x8000) ? 2 : 1;
}

} // namespace

DmiCache::DmiCache(const DmiElement& header) : DmiElement(header)
{
    name = "Cache";
}

std::string DmiCache::getSRAMTypes(unsigned short bits)
{
    static const char* const Names[] = {"Other ", "Unknown ", "Non Burst ", "Burst ",
                                        "Pipeline Burst ", "Synchronous ", "Asynchronous "};
    std::string text;
    // Only bits 0 to 6 are named; higher bits add nothing. Example: 0x000A gives "Unknown Burst ".
    for (unsigned bit = 0; bit < sizeof(Names) / sizeof(Names[0]); ++bit)
        if (bits & (1u << bit))
            text += Names[bit];
    return text;
}

void DmiCache::decode()
{
    _takeString(4, socketDesignation);
    if (_has(5, 2)) {
        cacheConfiguration = _u16(5);
        // Bits 8-9 hold the mode, bit 7 enabled, bits 5-6 the location, bit 3 socketed and bits
        // 0-2 the level. Example: 0x0181 gives mode 1, enabled, location 0, not socketed, level 1.
        cacheOpMode = (cacheConfiguration >> 8) & 0x03;
        // No fallback is passed, so a code with no text keeps the member's current text.
        _setText(cacheOpModeText, DmiTexts::cacheOpMode(cacheOpMode));
        enabledAtBoot = (cacheConfiguration & 0x80) != 0;
        cacheLocation = (cacheConfiguration >> 5) & 0x03;
        _setText(cacheLocationText, DmiTexts::cacheLocation(cacheLocation));
        socketed = (cacheConfiguration & 0x08) != 0;
        cacheLevel = static_cast<uint8_t>(cacheConfiguration & 0x07);
    }
    if (_has(7, 2))
        takeSize(_u16(7), maxCacheSize, maxCacheSizeGranularity);
    if (_has(9, 2))
        takeSize(_u16(9), installedSize, installedSizeGranularity);
    _take16(11, supportedSRAMType);
    _take16(13, currentSRAMType);
    _take8(15, cacheSpeed);
    if (_has(16)) {
        errorCorrectionType = _u8(16);
        _setText(errorCorrectionTypeText, DmiTexts::cacheErrorCorrection(errorCorrectionType));
    }
    if (_has(17)) {
        systemCacheType = _u8(17);
        _setText(systemCacheTypeText, DmiTexts::systemCacheType(systemCacheType));
    }
    if (_has(18)) {
        associativity = _u8(18);
        _setText(associativityText, DmiTexts::associativity(associativity));
    }
}

void DmiCache::print()
{
    _printHeader();
    _printText("Socket Designation", socketDesignation);
    _printHex("Cache Configuration", cacheConfiguration);
    _printCoded("Operational Mode", cacheOpModeText, cacheOpMode);
    _printFlag("Enabled At Boot", enabledAtBoot);
    _printCoded("Location", cacheLocationText, cacheLocation);
    _printFlag("Socketed", socketed);
    _printNumber("Cache Level", cacheLevel);
    _printNumber("Max Cache Size", static_cast<unsigned long long>(maxCacheSize));
    _printNumber("Max Size Granularity", maxCacheSizeGranularity);
    _printNumber("Installed Size", static_cast<unsigned long long>(installedSize));
    _printNumber("Installed Size Granularity", installedSizeGranularity);
    _printText("Supported SRAM Type", getSRAMTypes(supportedSRAMType));
    _printText("Current SRAM Type", getSRAMTypes(currentSRAMType));
    _printNumber("Cache Speed (ns)", cacheSpeed);
    _printCoded("Error Correction Type", errorCorrectionTypeText, errorCorrectionType);
    _printCoded("System Cache Type", systemCacheTypeText, systemCacheType);
    _printCoded("Associativity", associativityText, associativity);
}
