/*
 * Supplies the shared half of each test plug-in: instance building, list-based instance serving,
 * alert delivery and the four CMPI entry points. Each entry point goes through handOut, which
 * looks the provider name up in a process-wide registry under one mutex. On first use it creates
 * the provider with the plug-in's createTestProvider, and it returns the requested table only if
 * the provider implements that kind. ListedInstances derives enumeration and getInstance from the
 * one list instancesOf returns, so a subclass only has to list its instances.
 */
#include "TestPluginKit.h"

#include <map>
#include <mutex>

namespace QDTCimomTest {

CmpiCpp::CmpiInstance makeInstance(const CmpiCpp::CmpiBroker& broker, const CmpiCpp::CmpiObjectPath& request,
                                   const std::string& id)
{
    // The request's namespace and keys are not used. The path always lies in NameSpace with Id as
    // its only key.
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(broker, NameSpace, request.getClassName());
    path.addKey("Id", id);
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, path);
    instance.addProperty("Id", id);
    instance.addProperty("RequestedClass", request.getClassName().str());
    return instance;
}

void ListedInstances::enumInstanceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                        CmpiCpp::CmpiObjectPathResult& result)
{
    for (const CmpiCpp::CmpiInstance& instance : instancesOf(ctx, path))
        result.deliver(instance.getPath());
}

void ListedInstances::enumInstances(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                    const char**, CmpiCpp::CmpiInstanceResult& result)
{
    for (const CmpiCpp::CmpiInstance& instance : instancesOf(ctx, path))
        result.deliver(instance);
}

void ListedInstances::getInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                  const char**, CmpiCpp::CmpiInstanceResult& result)
{
    // A linear search delivers the first instance whose path equals the requested one. No match,
    // including a class instancesOf does not list, gives NOT_FOUND.
    for (const CmpiCpp::CmpiInstance& instance : instancesOf(ctx, path)) {
        if (instance.getPath() == path) {
            result.deliver(instance);
            return;
        }
    }
    throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_FOUND, "no instance " + path.str());
}

void deliverAlert(const CmpiCpp::CmpiBroker& broker, Logger& logger, const CmpiCpp::CmpiContext& ctx,
                  const std::string& alertType, const std::string& providerName, uint32_t sequence, uint32_t fanCount)
{
    CmpiCpp::CmpiInstance alert =
        CmpiCpp::makeCmpiInstance(broker, CmpiCpp::makeCmpiObjectPath(broker, NameSpace, "QDT_TestAlert"));
    alert.addProperty("AlertType", alertType);
    alert.addProperty("ProviderName", providerName);
    // Zero means absent for both, so a heartbeat that counts no fans carries no FanCount.
    if (sequence)
        alert.addProperty("Sequence", sequence);
    if (fanCount)
        alert.addProperty("FanCount", fanCount);
    CmpiCpp::CmpiMBService(broker, logger).deliverIndication(ctx, NameSpace, alert);
}

}  // namespace QDTCimomTest

// ---- Entry points and provider registry -----------------------------------------

namespace {

// Both live as long as the process, as the plug-in's providers do.
std::mutex& registryMutex()
{
    // Allocated and never deleted, so no static destructor runs for either at exit.
    static std::mutex* mutex = new std::mutex;
    return *mutex;
}

std::map<std::string, CmpiCpp::CmpiProvider*>& registry()
{
    static auto* providers = new std::map<std::string, CmpiCpp::CmpiProvider*>;
    return *providers;
}

template <class Kind, class Table>
Table* handOut(const CMPIBroker* broker, const char* providerName, Table* (Kind::*table)())
{
    try {
        // A null provider name is looked up as the empty string.
        const std::string name = providerName ? providerName : "";
        std::lock_guard<std::mutex> lock(registryMutex());
        auto found = registry().find(name);
        CmpiCpp::CmpiProvider* provider = found == registry().end() ? nullptr : found->second;
        if (!provider) {
            provider = createTestProvider(CmpiCpp::CmpiBroker(broker), name);
            if (!provider)
                return nullptr;  // not remembered: asked again next time
            registry()[name] = provider;
        }
        // The cast selects providers of the kind asked for. A provider that lacks it, such as
        // TestBroken asked for its association table, stays registered but yields null without
        // incRefcount.
        auto* kind = dynamic_cast<Kind*>(provider);
        if (!kind)
            return nullptr;
        // incRefcount is called once for each table handed out.
        provider->incRefcount();
        return (kind->*table)();
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

CMPI_EXTERN_C CMPIInstanceMI* _Generic_Create_InstanceMI(const CMPIBroker* broker, const CMPIContext*,
                                                          const char* providerName)
{
    return handOut(broker, providerName, &CmpiCpp::CmpiInstanceProvider::getInstanceMI);
}

CMPI_EXTERN_C CMPIAssociationMI* _Generic_Create_AssociationMI(const CMPIBroker* broker, const CMPIContext*,
                                                                const char* providerName)
{
    return handOut(broker, providerName, &CmpiCpp::CmpiAssociationProvider::getAssociationMI);
}

CMPI_EXTERN_C CMPIMethodMI* _Generic_Create_MethodMI(const CMPIBroker* broker, const CMPIContext*,
                                                      const char* providerName)
{
    return handOut(broker, providerName, &CmpiCpp::CmpiMethodProvider::getMethodMI);
}

CMPI_EXTERN_C CMPIIndicationMI* _Generic_Create_IndicationMI(const CMPIBroker* broker, const CMPIContext*,
                                                              const char* providerName)
{
    return handOut(broker, providerName, &CmpiCpp::CmpiIndicationProvider::getIndicationMI);
}
