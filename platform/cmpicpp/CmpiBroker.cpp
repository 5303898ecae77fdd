/*
 * Refuses to hand out a null broker, throwing CMPI_RC_ERR_INVALID_HANDLE instead.
 */
#include "CmpiBroker.h"

#include "CmpiStatus.h"

namespace CmpiCpp {

const CMPIBroker* CmpiBroker::require() const
{
    if (!_broker)
        throw CmpiStatus(CMPI_RC_ERR_INVALID_HANDLE, "no broker");
    return _broker;
}

}  // namespace CmpiCpp
