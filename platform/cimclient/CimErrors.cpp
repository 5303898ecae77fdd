/*
 * Turns a CIMStatusCode into its protocol name by indexing a table whose positions equal the
 * codes, with a numbered fallback for codes past its end.
 */
#include "CimErrors.h"

#include <array>

namespace CimXml {

namespace {

// Entry n names code n, in enum order from 0 to 28, which makes 29 entries, so the table and the
// enum must grow together.
constexpr std::array<const char*, 29> StatusNames = {
    "CIM_ERR_SUCCESS",
    "CIM_ERR_FAILED",
    "CIM_ERR_ACCESS_DENIED",
    "CIM_ERR_INVALID_NAMESPACE",
    "CIM_ERR_INVALID_PARAMETER",
    "CIM_ERR_INVALID_CLASS",
    "CIM_ERR_NOT_FOUND",
    "CIM_ERR_NOT_SUPPORTED",
    "CIM_ERR_CLASS_HAS_CHILDREN",
    "CIM_ERR_CLASS_HAS_INSTANCES",
    "CIM_ERR_INVALID_SUPERCLASS",
    "CIM_ERR_ALREADY_EXISTS",
    "CIM_ERR_NO_SUCH_PROPERTY",
    "CIM_ERR_TYPE_MISMATCH",
    "CIM_ERR_QUERY_LANGUAGE_NOT_SUPPORTED",
    "CIM_ERR_INVALID_QUERY",
    "CIM_ERR_METHOD_NOT_AVAILABLE",
    "CIM_ERR_METHOD_NOT_FOUND",
    "CIM_ERR_UNEXPECTED_RESPONSE",
    "CIM_ERR_INVALID_RESPONSE_DESTINATION",
    "CIM_ERR_NAMESPACE_NOT_EMPTY",
    "CIM_ERR_INVALID_ENUMERATION_CONTEXT",
    "CIM_ERR_INVALID_OPERATION_TIMEOUT",
    "CIM_ERR_PULL_HAS_BEEN_ABANDONED",
    "CIM_ERR_PULL_CANNOT_BE_ABANDONED",
    "CIM_ERR_FILTERED_ENUMERATION_NOT_SUPPORTED",
    "CIM_ERR_CONTINUATION_ON_ERROR_NOT_SUPPORTED",
    "CIM_ERR_SERVER_LIMITS_EXCEEDED",
    "CIM_ERR_SERVER_IS_SHUTTING_DOWN",
};

}  // namespace

std::string cimStatusCodeToString(CIMStatusCode code)
{
    // The enum is unsigned, so only the upper bound is checked: 28 gives
    // CIM_ERR_SERVER_IS_SHUTTING_DOWN, and 29 or 99 give the fallback.
    if (code < StatusNames.size())
        return StatusNames[code];
    return "unknown CIM status code " + std::to_string(static_cast<unsigned int>(code));
}

}  // namespace CimXml
