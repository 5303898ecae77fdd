#include "CPUMRACacheObject.h"

#include <iterator>

#include "CpuLocation.h"
#include "DmiCache.h"

namespace {

// Location kind 2 (processor cache) in the high nibble of byte 0.
const unsigned char CacheKind = 0x20;

// CIM codes indexed by the SMBIOS value, one row per decode kind.
const unsigned int AssociativityCodes[] = {0, 1, 0, 2, 3, 4, 5, 6, 7};
const unsigned int CacheTypeCodes[] = {0, 1, 0, 2, 3, 4};
const unsigned int WritePolicyCodes[] = {3, 2, 4, 0};  // from the operational mode

struct DecodeRow {
    const unsigned int* codes;
    size_t count;
};
const DecodeRow DecodeRows[] = {
    {AssociativityCodes, std::size(AssociativityCodes)},
    {CacheTypeCodes, std::size(CacheTypeCodes)},
    {WritePolicyCodes, std::size(WritePolicyCodes)},
};

// Location sub-kinds of the level 1 and 2 instruction and data caches; every
// other cache keeps sub-kind 0.
const struct {
    unsigned int level;
    const char* typeText;
    unsigned char subKind;
} SubKinds[] = {
    {1, "Data", 5},
    {1, "Instruction", 2},
    {2, "Data", 6},
    {2, "Instruction", 3},
};

// Granularity of an installed size counted in 64-kilobyte units.
const uint32_t Granularity64K = 2;

}  // namespace

CPUMRACacheObject::CPUMRACacheObject()
{
    _initialize();
}

void CPUMRACacheObject::_initialize()
{
    _status = 0;
    _size = 0;
    _level = 0;
    _cacheType = 0;
    _associativity = 0;
    _writePolicy = 0;
    _physLoc = QDT::CpuLocation::unset(CacheKind);
}

int CPUMRACacheObject::getCacheDescription(std::string& value) const
{
    value = "Level " + std::to_string(_level) + " ";
    if (_cacheTypeText == "Instruction" || _cacheTypeText == "Data" || _cacheTypeText == "Unified")
        value += _cacheTypeText + " ";
    value += "Cache";
    return 0;
}

int CPUMRACacheObject::getPhysLoc(std::string& value) const
{
    value = QDT::CpuLocation::text(_physLoc);
    return 0;
}

unsigned int CPUMRACacheObject::_decode(unsigned int value, unsigned int kind)
{
    if (kind >= std::size(DecodeRows) || value >= DecodeRows[kind].count)
        return 0;
    return DecodeRows[kind].codes[value];
}

void CPUMRACacheObject::_readCacheInfo(DmiCache* cache)
{
    _socketDesignation = cache->socketDesignation;
    QDT::CpuLocation::readDesignation(_socketDesignation, "Processor", _physLoc);

    _level = cache->cacheLevel + 1u;
    // Bit 15 of the size word is the granularity, so the size is 0 to 32767.
    _size = static_cast<unsigned int>(cache->installedSize) & 0x7FFF;
    if (cache->installedSizeGranularity == Granularity64K)
        _size *= 64;

    _cacheType = _decode(static_cast<unsigned int>(cache->systemCacheType), DecodeCacheType);
    _cacheTypeText = cache->systemCacheTypeText;
    _associativity = _decode(static_cast<unsigned int>(cache->associativity), DecodeAssociativity);
    _writePolicy = _decode(static_cast<unsigned int>(cache->cacheOpMode), DecodeWritePolicy);

    for (const auto& row : SubKinds)
        if (row.level == _level && _cacheTypeText == row.typeText)
            _physLoc.byte[QDT::CpuLocation::KindByte] = CacheKind | row.subKind;
}
