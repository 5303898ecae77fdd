// A CMPI return code with its text, as the object layer passes it around in C++.
#ifndef QDT_CIMOM_CIMSTATUS_H
#define QDT_CIMOM_CIMSTATUS_H

#include <exception>
#include <string>

#include "cmpift.h"

namespace Cimom {

struct CimStatus {
    CMPIrc rc = CMPI_RC_OK;
    std::string message;

    CimStatus() = default;
    CimStatus(CMPIrc code, std::string text = {}) : rc(code), message(std::move(text)) {}

    bool ok() const { return rc == CMPI_RC_OK; }

    // Reads a status that came from C (any object manager's string table).
    static CimStatus fromCMPI(const CMPIStatus& status);
    // The C form; a message becomes a string of the calling thread's current arena.
    CMPIStatus toCMPI() const;
};

// Thrown inside the object layer to fail an operation; the C entry points turn
// it back into a CMPIStatus, so it never crosses into a plug-in.
class CimError : public std::exception {
public:
    explicit CimError(CimStatus status) : _status(std::move(status)) {}
    CimError(CMPIrc rc, std::string message) : _status(rc, std::move(message)) {}
    const CimStatus& status() const { return _status; }
    const char* what() const noexcept override { return _status.message.c_str(); }

private:
    CimStatus _status;
};

}  // namespace Cimom

#endif
