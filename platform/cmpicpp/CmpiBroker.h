// The object manager's broker, as the object manager handed it over (not owned).
#ifndef QDT_CMPICPP_CMPIBROKER_H
#define QDT_CMPICPP_CMPIBROKER_H

#include "cmpift.h"

namespace CmpiCpp {

class CmpiBroker {
public:
    CmpiBroker(const CMPIBroker* broker = nullptr) : _broker(broker) {}
    const CMPIBroker* toCMPI() const { return _broker; }
    // The raw broker, or CmpiStatus(CMPI_RC_ERR_INVALID_HANDLE) when there is none.
    const CMPIBroker* require() const;

private:
    const CMPIBroker* _broker;
};

}  // namespace CmpiCpp

#endif
