// A CIM date-time: a point in time or an interval.
#ifndef QDT_CMPICPP_CMPIDATETIME_H
#define QDT_CMPICPP_CMPIDATETIME_H

#include <cstdint>
#include <ctime>
#include <string>

#include "CmpiBroker.h"
#include "CmpiHandle.h"

namespace CmpiCpp {

class CmpiDateTime {
public:
    CmpiDateTime() = default;
    explicit CmpiDateTime(const CMPIDateTime* dateTime) : _handle(CmpiHandle<CMPIDateTime>::cloneOf(dateTime)) {}
    explicit CmpiDateTime(CmpiHandle<CMPIDateTime> handle) : _handle(std::move(handle)) {}

    // Microseconds: since 1970-01-01 UTC for a point in time, the length of an interval.
    uint64_t getBinaryFormat() const;
    bool isInterval() const;
    // The CIM text form, e.g. "20240101120000.000000+000" or "00000000000000.000000:000".
    std::string str() const;

    CMPIDateTime* toCMPI() const { return _handle.get(); }

private:
    CmpiHandle<CMPIDateTime> _handle;
};

// A point in time from seconds since the epoch (negative seconds are refused).
CmpiDateTime makeCmpiDateTime(const CmpiBroker& broker, time_t seconds);
// From the CMPI binary form (microseconds); interval selects an interval,
// so (0, true) is the zero interval.
CmpiDateTime makeCmpiDateTime(const CmpiBroker& broker, uint64_t binaryTime, bool interval);
CmpiDateTime makeCurrentDateTime(const CmpiBroker& broker);

}  // namespace CmpiCpp

#endif
