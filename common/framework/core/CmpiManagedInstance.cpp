/*
 * Default behaviours: no methods, a namespace read from a freshly built path, and associations
 * that list no ends, so the collection asks them on every request.
 */
#include "CmpiManagedInstance.h"

namespace QDT {

void CmpiManagedInstance::invokeMethod(const CmpiCpp::CmpiName&, const CmpiCpp::CmpiArgs&,
                                       CmpiCpp::CmpiMethodResult&)
{
    throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND);
}

CmpiCpp::CmpiName CmpiManagedInstance::getNameSpace()
{
    return getPath().getNameSpace();
}

bool CmpiManagedInstanceAssociation::getEndPaths(std::vector<CmpiCpp::CmpiObjectPath>&)
{
    return false;
}

bool CmpiManagedInstanceMultiAssociation::getEndPaths(std::vector<CmpiCpp::CmpiObjectPath>&)
{
    return false;
}

}  // namespace QDT
