#include "CmpiMBService.h"

#include "CmpiCall.h"

namespace CmpiCpp {

namespace {

// One collection cycle of the object manager (mark ... release): what the
// up-call made on this thread is released once it has been copied.
class TemporaryObjects {
public:
    explicit TemporaryObjects(const CMPIBroker* broker) : _broker(broker)
    {
        // The memory table exists only from CMPI 2.0 on.
        if (broker->bft->brokerVersion >= CMPIVersion200 && broker->mft && broker->mft->mark)
            _mark = broker->mft->mark(broker, nullptr);
    }
    ~TemporaryObjects()
    {
        if (_mark)
            _broker->mft->release(_broker, _mark);
    }
    TemporaryObjects(const TemporaryObjects&) = delete;
    TemporaryObjects& operator=(const TemporaryObjects&) = delete;

private:
    const CMPIBroker* _broker;
    CMPIGcStat* _mark = nullptr;
};

const CMPIContext* contextOf(const CmpiContext& ctx)
{
    if (!ctx.toCMPI())
        throw CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "no context for the up-call");
    return ctx.toCMPI();
}

}  // namespace

CmpiMBService::CmpiMBService(const CMPIBroker* broker, Logger& logger) : _broker(broker), _logger(logger)
{
    _logger.appendLogSource(":CmpiMBService");
}

template <class Body>
auto CmpiMBService::_upcall(const char* operation, const std::string& target, Body&& body)
{
    try {
        if (!_broker)
            throw CmpiStatus(CMPI_RC_ERR_INVALID_HANDLE, "no broker");
        TemporaryObjects temporaries(_broker);
        return body(_broker);
    } catch (const CmpiStatus& status) {
        _logger.warn("%s(%s) failed: %s", operation, target.c_str(), status.str().c_str());
        throw;
    }
}

CmpiEnumeration CmpiMBService::enumInstanceNames(const CmpiContext& ctx, const CmpiObjectPath& path)
{
    return _upcall("enumInstanceNames", path.str(), [&](const CMPIBroker* mb) {
        return CmpiEnumeration(call(mb->bft->enumerateInstanceNames, mb, contextOf(ctx), path.toCMPI()));
    });
}

CmpiEnumeration CmpiMBService::enumInstances(const CmpiContext& ctx, const CmpiObjectPath& path,
                                             const char** properties)
{
    return _upcall("enumInstances", path.str(), [&](const CMPIBroker* mb) {
        return CmpiEnumeration(
            call(mb->bft->enumerateInstances, mb, contextOf(ctx), path.toCMPI(), properties));
    });
}

CmpiInstance CmpiMBService::getInstance(const CmpiContext& ctx, const CmpiObjectPath& path, const char** properties)
{
    return _upcall("getInstance", path.str(), [&](const CMPIBroker* mb) {
        CMPIInstance* instance = call(mb->bft->getInstance, mb, contextOf(ctx), path.toCMPI(), properties);
        if (!instance)
            throw CmpiStatus(CMPI_RC_ERR_NOT_FOUND, "no instance " + path.str());
        return CmpiInstance(instance);
    });
}

CmpiObjectPath CmpiMBService::createInstance(const CmpiContext& ctx, const CmpiInstance& instance)
{
    const CmpiObjectPath path = instance.getPath();
    return _upcall("createInstance", path.str(), [&](const CMPIBroker* mb) {
        CMPIObjectPath* created =
            call(mb->bft->createInstance, mb, contextOf(ctx), path.toCMPI(), instance.toCMPI());
        return created ? CmpiObjectPath(created) : path;
    });
}

CmpiData CmpiMBService::invokeMethod(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiName& method,
                                     const CmpiArgs& in, CmpiArgs& out)
{
    return _upcall("invokeMethod", path.str() + " " + method.str(), [&](const CMPIBroker* mb) {
        return CmpiData(
            call(mb->bft->invokeMethod, mb, contextOf(ctx), path.toCMPI(), method.c_str(), in.toCMPI(), out.toCMPI()));
    });
}

void CmpiMBService::deliverIndication(const CmpiContext& ctx, const CmpiName& nameSpace,
                                      const CmpiInstance& indication)
{
    _upcall("deliverIndication", nameSpace.str(), [&](const CMPIBroker* mb) {
        check(mb->bft->deliverIndication(mb, contextOf(ctx), nameSpace.c_str(), indication.toCMPI()));
        return 0;
    });
}

}  // namespace CmpiCpp
