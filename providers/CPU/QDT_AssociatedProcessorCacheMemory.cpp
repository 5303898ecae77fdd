/*
 * Builds the association between a cache memory and its processor. The constructor hands both ends
 * to the Association base and keeps a copy of the cache object. addProperties then reads the cache
 * codes from that copy.
 */
#include "QDT_AssociatedProcessorCacheMemory.h"

#include <cstdint>

namespace QDT {

// The cache memory is the Antecedent and the processor the Dependent, in the constructor's order.
const AssociationShape AssociatedProcessorCacheMemoryShape("QDT_AssociatedProcessorCacheMemory", "Antecedent",
                                                           "Dependent");

QDT_AssociatedProcessorCacheMemory::QDT_AssociatedProcessorCacheMemory(AssociationEnd cacheMemory,
                                                                       AssociationEnd processor,
                                                                       const CPUMRACacheObject& cache)
    : Association(std::move(cacheMemory), std::move(processor)), _cache(cache)
{
}

void QDT_AssociatedProcessorCacheMemory::addProperties(CmpiCpp::CmpiInstance& instance)
{
    // Each code only when the cache object gives it; no line size is known.
    const struct {
        const char* name;
        int (CPUMRACacheObject::*getter)(unsigned int&) const;
    } codes[] = {
        {"Level", &CPUMRACacheObject::getCacheLevel},
        {"WritePolicy", &CPUMRACacheObject::getWritePolicy},
        {"CacheType", &CPUMRACacheObject::getCurrentCacheType},
        {"ReadPolicy", &CPUMRACacheObject::getReadPolicy},
        {"Associativity", &CPUMRACacheObject::getAssociativity},
    };
    for (const auto& code : codes) {
        unsigned int value = 0;
        // A getter's nonzero return leaves its property out. A read value is narrowed to uint16_t:
        // level 3 gives Level = 3.
        if ((_cache.*code.getter)(value) == 0)
            instance.addProperty(code.name, static_cast<uint16_t>(value));
    }
}

}  // namespace QDT
