#include "CmpiManagedInstance.h"

namespace QDT {

void CmpiManagedInstance::invokeMethod(const CmpiCpp::CmpiName&, const CmpiCpp::CmpiArgs&,
                                       CmpiCpp::CmpiMethodResult&)
{
    throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND);
}

}  // namespace QDT
