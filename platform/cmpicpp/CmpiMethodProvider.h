// A provider of extrinsic methods.
#ifndef QDT_CMPICPP_CMPIMETHODPROVIDER_H
#define QDT_CMPICPP_CMPIMETHODPROVIDER_H

#include "CmpiArgs.h"
#include "CmpiProvider.h"
#include "CmpiResult.h"

namespace CmpiCpp {

class CmpiMethodProvider : public virtual CmpiProvider {
public:
    CmpiMethodProvider();
    ~CmpiMethodProvider() override = default;

    // The return value and output arguments go to result.
    virtual void invokeMethod(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiName& method,
                              const CmpiArgs& in, CmpiMethodResult& result) = 0;

    CMPIMethodMI* getMethodMI() { return &_methodMI; }

private:
    CMPIMethodMI _methodMI;
};

}  // namespace CmpiCpp

#endif
