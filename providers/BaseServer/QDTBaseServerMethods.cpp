// The base server's methods: its periodic work, the status other providers
// post for their areas, and the test alert a client can ask for.
#include <string>

#include "BaseServerConstants.h"
#include "QDTBaseServerProvider.h"
#include "QDTConstants.h"
#include "QDT_BaseServerIndication.h"

namespace QDT {

namespace {

constexpr uint32_t Stored = 0;
constexpr uint32_t Sent = 0;

// An argument absent, or of a type that is not the one asked for, as the object manager tells it.
bool isAbsent(const CmpiCpp::CmpiStatus& status)
{
    return status.getRC() == CMPI_RC_ERR_NOT_FOUND || status.getRC() == CMPI_RC_ERR_NO_SUCH_PROPERTY;
}

bool isWrongType(const CmpiCpp::CmpiStatus& status)
{
    return status.getRC() == CMPI_RC_ERR_TYPE_MISMATCH || status.getRC() == CMPI_RC_ERR_INVALID_DATA_TYPE;
}

uint32_t uint32Arg(const CmpiCpp::CmpiArgs& in, const char* name)
{
    return static_cast<uint32_t>(in.getArg(name));
}

}  // namespace

void QDTBaseServerProvider::invokeMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath&,
                                         const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                                         CmpiCpp::CmpiMethodResult& result)
{
    if (method == CmpiCpp::CmpiName(PerformWorkMethodName)) {
        result.deliver(_backgroundWorker(ctx));
    } else if (method == CmpiCpp::CmpiName(PostStatusMethodName)) {
        _postStatus(in);
        result.deliver(Stored);
    } else if (method == CmpiCpp::CmpiName(SendTestIndicationMethodName)) {
        result.deliver(_sendTestIndication(ctx, in));
    } else {
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND);
    }
}

void QDTBaseServerProvider::_postStatus(const CmpiCpp::CmpiArgs& in)
{
    std::string className;
    try {
        className = static_cast<std::string>(in.getArg("ClassName"));
    } catch (const CmpiCpp::CmpiStatus& status) {
        _logger.error("Error fetching ClassName arg: %s", status.str().c_str());
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "ClassName");
    }
    // The name is kept for the provider's life and shown in every computer-system answer.
    if (!GroupStatus::isClassName(className)) {
        _logger.error("Error fetching ClassName arg: not a class name of at most %zu characters",
                      GroupStatus::MaxClassNameLength);
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "ClassName");
    }
    uint16_t status = 0;
    try {
        status = static_cast<uint16_t>(in.getArg("Status"));
    } catch (const CmpiCpp::CmpiStatus& error) {
        _logger.error("Error fetching Status arg: %s", error.str().c_str());
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "Status");
    }
    _logger.info("Received status update from %s -> %d", className.c_str(), status);
    if (!_groupStatus.post(className, status, _logger))
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "ClassName");
}

uint32_t QDTBaseServerProvider::_sendTestIndication(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiArgs& in)
{
    if (in.getArgCount() != 1) {
        _logger.error("Incorrect number of arguments in SendTestEvent()");
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER);
    }
    uint32_t value = 0;
    std::string error;
    try {
        value = uint32Arg(in, "EventID");
    } catch (const CmpiCpp::CmpiStatus& status) {
        if (isAbsent(status)) {
            try {
                value = uint32Arg(in, "TestIndicationID");
            } catch (const CmpiCpp::CmpiStatus& other) {
                if (isAbsent(other))
                    error = "TestIndicationID parameter not found in SendTestEvent()";
                else if (isWrongType(other))
                    error = "Invalid type for TestIndicationID parameter in SendTestEvent()";
                else
                    error = "Error getting TestIndicationID parameter in SendTestEvent(): " + other.getMsg();
            }
        } else if (isWrongType(status)) {
            error = "Invalid type for EventID parameter in SendTestEvent()";
        } else {
            error = "Error getting EventID parameter in SendTestEvent(): " + status.getMsg();
        }
    }
    const int32_t event = static_cast<int32_t>(value);
    if (error.empty() && (event < InformationalTestEvent || event > CriticalTestEvent))
        error = "Invalid value for EventID parameter in SendTestEvent()";
    if (!error.empty()) {
        _logger.error("%s", error.c_str());
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, error);
    }

    // Sent at once, holding no lock (delivering is an up-call): a request
    // that left the alert to a later poll would change what the next request
    // answers, and would send nothing where no poll comes.
    if (!_indicationsEnabled.load()) {
        _logger.info("Indications are disabled: test event %u not sent", value);
        return Sent;
    }
    _logger.info("Creating BaseServerIndication object for test event %u", value);
    QDT_BaseServerIndication sender(_logger, BaseServerNameSpace);
    sender.sendIndication(event, "", {}, {}, ctx);
    return Sent;
}

}  // namespace QDT
