/*
 * Construction records the broker and writes one log line. invokeMethod sends "PerformWork" to the
 * subclass's _backgroundWorker and handles every other name as the constructor chose. The
 * indication calls only set the atomic flag that the worker reads. _buildInstances turns a
 * std::exception thrown by the build into a log line followed by a new, message-less exception.
 */
#include "AreaProvider.h"

#include <exception>

#include "QDTConstants.h"
#include "QDTUtil.h"

namespace QDT {

AreaProvider::AreaProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger, const char* cxtorLine,
                           OtherMethods otherMethods)
    : _logger(logger), _heartbeatEnabled(QDTUtil::HeartBeatIndicationsEnabled()), _otherMethods(otherMethods)
{
    QDTUtil::setBroker(broker);
    _logger.info("%s", cxtorLine);
}

void AreaProvider::_buildInstances(const std::function<void()>& build)
{
    try {
        // Only exceptions derived from std::exception are caught; any other thrown type passes
        // through without a log line.
        build();
    } catch (const std::exception& e) {
        _logger.error(":_cmpiManagedInstanceFactory() has raised exception: %s", e.what());
        // The build's message survives only in the log line above; the caller sees
        // std::exception's own what().
        throw std::exception();
    }
}

void AreaProvider::invokeMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath&,
                                const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs&,
                                CmpiCpp::CmpiMethodResult& result)
{
    if (method == CmpiCpp::CmpiName(PerformWorkMethodName))
        result.deliver(static_cast<uint32_t>(_backgroundWorker(ctx)));
    else if (_otherMethods == OtherMethods::NotFound)
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND, method.str());
    else
        result.deliver(static_cast<uint32_t>(1));
}

int AreaProvider::unloadOK(const CmpiCpp::CmpiContext&)
{
    return NeverUnload;
}

void AreaProvider::cleanup(const CmpiCpp::CmpiContext&, bool) {}

void AreaProvider::enableIndications(const CmpiCpp::CmpiContext&)
{
    _indicationsEnabled = true;
}

void AreaProvider::disableIndications(const CmpiCpp::CmpiContext&)
{
    _indicationsEnabled = false;
}

}  // namespace QDT
