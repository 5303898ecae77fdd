// SMBIOS type 7: one processor or system cache.
#ifndef QDT_DMI_CACHE_H
#define QDT_DMI_CACHE_H

#include "DmiElement.h"

class DmiCache : public DmiElement {
public:
    static constexpr unsigned char Type = 7;

    explicit DmiCache(const DmiElement& header);
    void print() override;
    void decode() override;

    // The SRAM kinds named by the set bits, each followed by a blank.
    static std::string getSRAMTypes(unsigned short bits);

    std::string socketDesignation;
    uint16_t cacheConfiguration = 0;
    // 3 and "Unknown" stand until decode() reads the configuration word.
    int cacheOpMode = 3;
    std::string cacheOpModeText = "Unknown";
    bool enabledAtBoot = false;
    int cacheLocation = 3;
    std::string cacheLocationText = "Unknown";
    bool socketed = false;
    uint8_t cacheLevel = 0;
    // Holds the 15-bit count from takeSize, so it is never negative; its granularity stays 0 until
    // decoded, then becomes 1 or 2.
    int16_t maxCacheSize = 0;
    uint32_t maxCacheSizeGranularity = 0;
    int16_t installedSize = 0;
    uint32_t installedSizeGranularity = 0;
    uint16_t supportedSRAMType = 0;
    uint16_t currentSRAMType = 0;
    uint8_t cacheSpeed = 0;
    int errorCorrectionType = 0;
    // Empty by default, unlike the other coded texts, until decode() finds byte 16.
    std::string errorCorrectionTypeText;
    int systemCacheType = 0;
    std::string systemCacheTypeText = "Undefined";
    int associativity = 0;
    std::string associativityText = "Undefined";
};

#endif
