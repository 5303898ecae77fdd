/*
 * Wraps a CMPI return code and an optional text as a C++ value that can be thrown, read from a C
 * CMPIStatus, or turned back into one. Building from a C status copies the message text into a
 * std::string, so the object no longer depends on the object manager's string. toCMPI goes the
 * other way and has the broker make a new string for the text. rcToString and str give readable
 * forms, and check turns any C status that is not OK into a thrown CmpiStatus.
 */
#include "CmpiStatus.h"

namespace CmpiCpp {

CmpiStatus::CmpiStatus(int rc) : _rc(rc) {}

CmpiStatus::CmpiStatus(int rc, const std::string& msg) : _rc(rc), _msg(msg) {}

// Each pointer in the chain is tested because a status may carry no message, or a string whose
// function table lacks getCharPtr; in those cases, and when getCharPtr returns null, _msg stays
// empty.
CmpiStatus::CmpiStatus(const CMPIStatus& status) : _rc(status.rc)
{
    if (status.msg && status.msg->ft && status.msg->ft->getCharPtr) {
        if (const char* text = status.msg->ft->getCharPtr(status.msg, nullptr))
            _msg = text;
    }
}

// Only the returned value is clamped; _rc keeps the raw code. For CmpiStatus(1000), getRC gives
// CMPI_RC_ERR_FAILED while str still reads "CMPI_RC_1000".
CMPIrc CmpiStatus::getRC() const
{
    // CMPIrc holds 0..255; a value beyond would not be a valid enumerator.
    return _rc >= 0 && _rc <= 255 ? static_cast<CMPIrc>(_rc) : CMPI_RC_ERR_FAILED;
}

// Takes a plain int so codes outside the enum can be named too; any code without a case falls
// through to the numbered default.
std::string CmpiStatus::rcToString(int rc)
{
    switch (rc) {
    case CMPI_RC_OK: return "CMPI_RC_OK";
    case CMPI_RC_ERR_FAILED: return "CMPI_RC_ERR_FAILED";
    case CMPI_RC_ERR_ACCESS_DENIED: return "CMPI_RC_ERR_ACCESS_DENIED";
    case CMPI_RC_ERR_INVALID_NAMESPACE: return "CMPI_RC_ERR_INVALID_NAMESPACE";
    case CMPI_RC_ERR_INVALID_PARAMETER: return "CMPI_RC_ERR_INVALID_PARAMETER";
    case CMPI_RC_ERR_INVALID_CLASS: return "CMPI_RC_ERR_INVALID_CLASS";
    case CMPI_RC_ERR_NOT_FOUND: return "CMPI_RC_ERR_NOT_FOUND";
    case CMPI_RC_ERR_NOT_SUPPORTED: return "CMPI_RC_ERR_NOT_SUPPORTED";
    case CMPI_RC_ERR_CLASS_HAS_CHILDREN: return "CMPI_RC_ERR_CLASS_HAS_CHILDREN";
    case CMPI_RC_ERR_CLASS_HAS_INSTANCES: return "CMPI_RC_ERR_CLASS_HAS_INSTANCES";
    case CMPI_RC_ERR_INVALID_SUPERCLASS: return "CMPI_RC_ERR_INVALID_SUPERCLASS";
    case CMPI_RC_ERR_ALREADY_EXISTS: return "CMPI_RC_ERR_ALREADY_EXISTS";
    case CMPI_RC_ERR_NO_SUCH_PROPERTY: return "CMPI_RC_ERR_NO_SUCH_PROPERTY";
    case CMPI_RC_ERR_TYPE_MISMATCH: return "CMPI_RC_ERR_TYPE_MISMATCH";
    case CMPI_RC_ERR_QUERY_LANGUAGE_NOT_SUPPORTED: return "CMPI_RC_ERR_QUERY_LANGUAGE_NOT_SUPPORTED";
    case CMPI_RC_ERR_INVALID_QUERY: return "CMPI_RC_ERR_INVALID_QUERY";
    case CMPI_RC_ERR_METHOD_NOT_AVAILABLE: return "CMPI_RC_ERR_METHOD_NOT_AVAILABLE";
    case CMPI_RC_ERR_METHOD_NOT_FOUND: return "CMPI_RC_ERR_METHOD_NOT_FOUND";
    case CMPI_RC_DO_NOT_UNLOAD: return "CMPI_RC_DO_NOT_UNLOAD";
    case CMPI_RC_NEVER_UNLOAD: return "CMPI_RC_NEVER_UNLOAD";
    case CMPI_RC_ERR_INVALID_HANDLE: return "CMPI_RC_ERR_INVALID_HANDLE";
    case CMPI_RC_ERR_INVALID_DATA_TYPE: return "CMPI_RC_ERR_INVALID_DATA_TYPE";
    case CMPI_RC_ERROR_SYSTEM: return "CMPI_RC_ERROR_SYSTEM";
    case CMPI_RC_ERROR: return "CMPI_RC_ERROR";
    // For example, 1000 gives "CMPI_RC_1000" and -1 gives "CMPI_RC_-1".
    default: return "CMPI_RC_" + std::to_string(rc);
    }
}

std::string CmpiStatus::str() const
{
    // With an empty text only the code's name is returned, so there is never a trailing ": ".
    return _msg.empty() ? rcToString(_rc) : rcToString(_rc) + ": " + _msg;
}

CMPIStatus CmpiStatus::toCMPI(const CMPIBroker* broker) const noexcept
{
    // The code goes through getRC, so an out-of-range _rc is sent as CMPI_RC_ERR_FAILED. msg stays
    // null unless there is a broker with an eft table and a non-empty text.
    CMPIStatus status{getRC(), nullptr};
    if (broker && broker->eft && !_msg.empty())
        status.msg = broker->eft->newString(broker, _msg.c_str(), nullptr);
    return status;
}

void check(const CMPIStatus& status)
{
    // Only a status other than OK throws. The thrown object copies the status's message text
    // through the CMPIStatus constructor.
    if (status.rc != CMPI_RC_OK)
        throw CmpiStatus(status);
}

}  // namespace CmpiCpp
