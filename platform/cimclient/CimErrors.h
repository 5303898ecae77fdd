// Failures of the CIM-XML client. `Exception` is every failure (no connection,
// a lost connection, a reply the client cannot read); `CIMException` is an
// operation the CIM server answered with an ERROR element.
#ifndef QDT_CIMCLIENT_CIMERRORS_H
#define QDT_CIMCLIENT_CIMERRORS_H

#include <stdexcept>
#include <string>

namespace CimXml {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string getMessage() const { return what(); }
};

// The status codes of the CIM operations protocol.
enum CIMStatusCode : unsigned int {
    CIM_ERR_SUCCESS = 0,
    CIM_ERR_FAILED = 1,
    CIM_ERR_ACCESS_DENIED = 2,
    CIM_ERR_INVALID_NAMESPACE = 3,
    CIM_ERR_INVALID_PARAMETER = 4,
    CIM_ERR_INVALID_CLASS = 5,
    CIM_ERR_NOT_FOUND = 6,
    CIM_ERR_NOT_SUPPORTED = 7,
    CIM_ERR_CLASS_HAS_CHILDREN = 8,
    CIM_ERR_CLASS_HAS_INSTANCES = 9,
    CIM_ERR_INVALID_SUPERCLASS = 10,
    CIM_ERR_ALREADY_EXISTS = 11,
    CIM_ERR_NO_SUCH_PROPERTY = 12,
    CIM_ERR_TYPE_MISMATCH = 13,
    CIM_ERR_QUERY_LANGUAGE_NOT_SUPPORTED = 14,
    CIM_ERR_INVALID_QUERY = 15,
    CIM_ERR_METHOD_NOT_AVAILABLE = 16,
    CIM_ERR_METHOD_NOT_FOUND = 17,
    CIM_ERR_UNEXPECTED_RESPONSE = 18,
    CIM_ERR_INVALID_RESPONSE_DESTINATION = 19,
    CIM_ERR_NAMESPACE_NOT_EMPTY = 20,
    CIM_ERR_INVALID_ENUMERATION_CONTEXT = 21,
    CIM_ERR_INVALID_OPERATION_TIMEOUT = 22,
    CIM_ERR_PULL_HAS_BEEN_ABANDONED = 23,
    CIM_ERR_PULL_CANNOT_BE_ABANDONED = 24,
    CIM_ERR_FILTERED_ENUMERATION_NOT_SUPPORTED = 25,
    CIM_ERR_CONTINUATION_ON_ERROR_NOT_SUPPORTED = 26,
    CIM_ERR_SERVER_LIMITS_EXCEEDED = 27,
    CIM_ERR_SERVER_IS_SHUTTING_DOWN = 28,
};

class CIMException : public Exception {
public:
    CIMException(CIMStatusCode code, const std::string& description) : Exception(description), _code(code) {}
    CIMStatusCode getCode() const { return _code; }

private:
    CIMStatusCode _code;
};

// The protocol's name of a code ("CIM_ERR_NOT_FOUND"); a code outside the
// protocol reads "unknown CIM status code <n>".
std::string cimStatusCodeToString(CIMStatusCode code);

}  // namespace CimXml

#endif
