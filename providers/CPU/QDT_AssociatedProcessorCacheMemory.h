// A cache memory serves its processor; the association carries the cache's
// level, type and policies, from its own copy of the adapter's cache object:
//
//   new QDT_AssociatedProcessorCacheMemory(cacheMemory, processor, cache);
#ifndef QDT_CPU_QDT_ASSOCIATEDPROCESSORCACHEMEMORY_H
#define QDT_CPU_QDT_ASSOCIATEDPROCESSORCACHEMEMORY_H

#include "AssociationShape.h"
#include "CPUMRACacheObject.h"
#include "TwoEndedAssociation.h"

namespace QDT {

// (cache memory, processor)
extern const AssociationShape AssociatedProcessorCacheMemoryShape;

class QDT_AssociatedProcessorCacheMemory : public Association<AssociatedProcessorCacheMemoryShape> {
public:
    QDT_AssociatedProcessorCacheMemory(AssociationEnd cacheMemory, AssociationEnd processor,
                                       const CPUMRACacheObject& cache);

protected:
    void addProperties(CmpiCpp::CmpiInstance& instance) override;

private:
    const CPUMRACacheObject _cache;
};

}  // namespace QDT

#endif
