// Copies made through the broker's factories (internal to the library).
// Such a copy belongs to the request (or the attached thread), not to the
// plug-in, so it is what a wrapper hands over to a result or to
// deliverIndication: the object manager may keep it, or free it at the end of
// the request, and the plug-in never releases it (see CmpiHandle.h).
#ifndef QDT_CMPICPP_CMPIBROKERCOPY_H
#define QDT_CMPICPP_CMPIBROKERCOPY_H

#include "CmpiData.h"
#include "cmpift.h"

namespace CmpiCpp {
namespace detail {

CMPIObjectPath* brokerCopy(const CMPIBroker* mb, const CMPIObjectPath* path);
CMPIInstance* brokerCopy(const CMPIBroker* mb, const CMPIInstance* instance);

// A value to hand over, as the value pointer and type of a CMPI setter or
// returnData call: scalars and text as they are, objects as broker copies.
class HandedOverValue {
public:
    HandedOverValue(const CMPIBroker* mb, const CmpiData& value);
    const CMPIValue* pointer() const { return _pointer; }
    CMPIType type() const { return _type; }

private:
    CMPIValue _copy{};
    const CMPIValue* _pointer = nullptr;
    CMPIType _type;
};

}  // namespace detail
}  // namespace CmpiCpp

#endif
