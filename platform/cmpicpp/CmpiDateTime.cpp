/*
 * Wraps a broker date-time that the wrapper owns as a clone. Reads go through require(), so an
 * empty wrapper throws CMPI_RC_ERR_INVALID_HANDLE. The factories ask the broker for a new object,
 * keep a clone of it and release the broker's own (fromBroker).
 */
#include "CmpiDateTime.h"

#include "CmpiCall.h"

namespace CmpiCpp {

uint64_t CmpiDateTime::getBinaryFormat() const
{
    CMPIDateTime* dt = _handle.require();
    return call(dt->ft->getBinaryFormat, dt);
}

bool CmpiDateTime::isInterval() const
{
    CMPIDateTime* dt = _handle.require();
    return call(dt->ft->isInterval, dt) != 0;
}

std::string CmpiDateTime::str() const
{
    CMPIDateTime* dt = _handle.require();
    return textOf(call(dt->ft->getStringFormat, dt));
}

CmpiDateTime makeCmpiDateTime(const CmpiBroker& broker, time_t seconds)
{
    // Seconds become microseconds, so the product must fit uint64: 1700000000 s gives
    // 1700000000000000 µs. A negative time_t is refused before the cast, where it would wrap to a
    // huge value.
    if (seconds < 0 || static_cast<uint64_t>(seconds) > UINT64_MAX / 1000000u)
        throw CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "date-time out of range");
    return makeCmpiDateTime(broker, static_cast<uint64_t>(seconds) * 1000000u, false);
}

CmpiDateTime makeCmpiDateTime(const CmpiBroker& broker, uint64_t binaryTime, bool interval)
{
    const CMPIBroker* mb = broker.require();
    // fromBroker throws CMPI_RC_ERR_FAILED if the broker returns null. The interval flag is passed
    // as CMPIBoolean 1 or 0.
    return CmpiDateTime(CmpiHandle<CMPIDateTime>::fromBroker(
        call(mb->eft->newDateTimeFromBinary, mb, static_cast<CMPIUint64>(binaryTime), CMPIBoolean(interval ? 1 : 0))));
}

CmpiDateTime makeCurrentDateTime(const CmpiBroker& broker)
{
    const CMPIBroker* mb = broker.require();
    return CmpiDateTime(CmpiHandle<CMPIDateTime>::fromBroker(call(mb->eft->newDateTime, mb)));
}

}  // namespace CmpiCpp
