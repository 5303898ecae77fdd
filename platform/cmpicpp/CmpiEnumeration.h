// The objects an up-call returned, walked once with hasNext/getNext.
#ifndef QDT_CMPICPP_CMPIENUMERATION_H
#define QDT_CMPICPP_CMPIENUMERATION_H

#include "CmpiData.h"
#include "CmpiHandle.h"

namespace CmpiCpp {

class CmpiEnumeration {
public:
    CmpiEnumeration() = default;  // empty: hasNext() is false
    explicit CmpiEnumeration(const CMPIEnumeration* enumeration)
        : _handle(CmpiHandle<CMPIEnumeration>::cloneOf(enumeration))
    {
    }
    explicit CmpiEnumeration(CmpiHandle<CMPIEnumeration> handle) : _handle(std::move(handle)) {}

    bool hasNext() const;
    // Throws CmpiStatus when nothing is left.
    CmpiData getNext();

    CMPIEnumeration* toCMPI() const { return _handle.get(); }

private:
    CmpiHandle<CMPIEnumeration> _handle;
};

}  // namespace CmpiCpp

#endif
