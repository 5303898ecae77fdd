// The one exception type of every CMPI operation: a CMPI return code and a
// text. Thrown by value, caught by reference. It deliberately does not derive
// from std::exception, so that handlers of other failures never swallow it.
#ifndef QDT_CMPICPP_CMPISTATUS_H
#define QDT_CMPICPP_CMPISTATUS_H

#include <string>

#include "cmpift.h"

namespace CmpiCpp {

class CmpiStatus {
public:
    explicit CmpiStatus(int rc = CMPI_RC_OK);
    CmpiStatus(int rc, const std::string& msg);
    // Reads a status an object manager returned (its message string included).
    explicit CmpiStatus(const CMPIStatus& status);

    // Codes outside the CMPI range read as CMPI_RC_ERR_FAILED.
    CMPIrc getRC() const;
    const std::string& getMsg() const { return _msg; }
    // "CMPI_RC_ERR_NOT_FOUND: text", or the code's name alone without a text.
    std::string str() const;

    // The C form; the message is made on the broker (left out without one).
    CMPIStatus toCMPI(const CMPIBroker* broker) const noexcept;

    static std::string rcToString(int rc);

private:
    int _rc;
    std::string _msg;
};

// Throws a CmpiStatus for a C status that is not OK.
void check(const CMPIStatus& status);

}  // namespace CmpiCpp

#endif
