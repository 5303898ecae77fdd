// One cache of a processor, as the CPU adapter describes it: a plain value
// held inside its processor's CPUMRADataObject. Getters answer 0.
#ifndef QDT_CPUMRA_CACHE_OBJECT_H
#define QDT_CPUMRA_CACHE_OBJECT_H

#include <string>

#include "kabmc.h"

class DmiCache;

class CPUMRACacheObject {
public:
    CPUMRACacheObject();

    int getSocketDesignation(std::string& value) const { return _deliver(value, _socketDesignation); }
    // The owning processor's CPU status code.
    int getStatus(unsigned int& value) const { return _deliver(value, _status); }
    // The size counts blocks of one byte.
    int getBlockSize(unsigned int& value) const { return _deliver(value, 1u); }
    int getBlockNum(unsigned int& value) const { return _deliver(value, _size * 1024); }
    int getCacheLevel(unsigned int& value) const { return _deliver(value, _level); }
    int getCurrentCacheType(std::string& value) const { return _deliver(value, _cacheTypeText); }
    int getCurrentCacheType(unsigned int& value) const { return _deliver(value, _cacheType); }
    // "Level 1 Instruction Cache", "Level 2 Cache" (a type other than
    // instruction, data or unified is not named).
    int getCacheDescription(std::string& value) const;
    int getWritePolicy(unsigned int& value) const { return _deliver(value, _writePolicy); }
    int getReadPolicy(unsigned int& value) const { return _deliver(value, 0u); }
    int getPhysLoc(physloc_t& value) const { return _deliver(value, _physLoc); }
    int getPhysLoc(std::string& value) const;
    int getAssociativity(unsigned int& value) const { return _deliver(value, _associativity); }

    // Filled by the adapter from the SMBIOS cache record.
    void _readCacheInfo(DmiCache* cache);

    // The CIM code of an SMBIOS cache value; 0 for a value beyond its row or
    // an unknown kind.
    static constexpr unsigned int DecodeAssociativity = 0;
    static constexpr unsigned int DecodeCacheType = 1;
    static constexpr unsigned int DecodeWritePolicy = 2;
    static unsigned int _decode(unsigned int value, unsigned int kind);

private:
    friend class CPUMRAKaBMC;

    template <typename T> static int _deliver(T& out, const T& value)
    {
        out = value;
        return 0;
    }
    void _initialize();

    std::string _socketDesignation;
    unsigned int _status;
    unsigned int _size;  // kilobytes
    unsigned int _level;
    std::string _cacheTypeText;
    unsigned int _cacheType;
    unsigned int _associativity;
    unsigned int _writePolicy;
    physloc_t _physLoc;
};

#endif
