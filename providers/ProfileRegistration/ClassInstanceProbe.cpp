#include "ClassInstanceProbe.h"

#include "QDTUtil.h"

namespace QDT {

CmpiCpp::CmpiObjectPath ClassInstanceProbe::classPath(const std::string& nameSpace, const std::string& className)
{
    return CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), nameSpace, className);
}

bool BrokerInstanceProbe::hasInstances(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path)
{
    // The CIMOM may route the enumeration back into this plug-in, on this thread.
    CmpiCpp::CmpiMBService service(QDTUtil::getBroker(), _logger);
    return service.enumInstances(CmpiCpp::CmpiContext(ctx.toCMPI()), path, nullptr).hasNext();
}

}  // namespace QDT
