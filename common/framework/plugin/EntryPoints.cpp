// The four functions the CIMOM looks up in every plug-in. Each hands out the
// shared provider object of the name as the kind it asks for.
#include <cxxabi.h>
#include <exception>

#include "CmpiCpp.h"
#include "Logger.h"
#include "ProviderRegistry.h"

namespace {

// Gives the CIMOM one table of the shared provider for a name. A null result means the name is
// unknown, the provider does not implement Kind, or creating it threw. Every exception except a
// forced unwind is logged here and never leaves the function, since its callers are the extern "C"
// entry points.
template <class Kind, class Table>
Table* handOut(const char* entryPoint, const CMPIBroker* broker, const CMPIContext* context, const char* providerName,
               Table* (Kind::*table)())
{
    // A null name is logged as "". findOrCreateProvider still receives the original pointer.
    const char* name = providerName ? providerName : "";
    Logger logger(name);
    try {
        CmpiCpp::CmpiProvider* provider = QDT::PluginKit::findOrCreateProvider(broker, context, providerName);
        // A provider that lacks the asked kind yields null with no refcount change. For example, a
        // method-only provider asked for an InstanceMI gets nothing.
        Kind* kind = provider ? dynamic_cast<Kind*>(provider) : nullptr;
        if (!kind)
            return nullptr;
        // Counted only when a table really goes out: each table's cleanup counts down once.
        provider->incRefcount();
        return (kind->*table)();
    } catch (const CmpiCpp::CmpiStatus& status) {
        logger.error("%s: %s constructor threw CmpiStatus exception: %s", entryPoint, name, status.str().c_str());
    } catch (const std::exception& e) {
        logger.error("%s: %s constructor threw std::exception: %s", entryPoint, name, e.what());
    } catch (abi::__forced_unwind&) {
        throw;  // thread cancellation must go on unwinding
    } catch (...) {
        logger.error("%s: %s constructor threw unknown exception", entryPoint, name);
    }
    // Reached only after a logged exception.
    return nullptr;
}

}  // namespace

// C linkage keeps the four names unmangled so the CIMOM can look them up. Default visibility
// exports them from a plug-in that hides everything else.
#define QDT_PLUGIN_ENTRY extern "C" __attribute__((visibility("default")))

// Each entry point differs only in its name, used in log lines, and in the table getter of the
// matching provider interface.
QDT_PLUGIN_ENTRY CMPIInstanceMI* _Generic_Create_InstanceMI(const CMPIBroker* broker, const CMPIContext* context,
                                                            const char* providerName)
{
    return handOut("_Generic_Create_InstanceMI", broker, context, providerName,
                   &CmpiCpp::CmpiInstanceProvider::getInstanceMI);
}

QDT_PLUGIN_ENTRY CMPIAssociationMI* _Generic_Create_AssociationMI(const CMPIBroker* broker,
                                                                  const CMPIContext* context,
                                                                  const char* providerName)
{
    return handOut("_Generic_Create_AssociationMI", broker, context, providerName,
                   &CmpiCpp::CmpiAssociationProvider::getAssociationMI);
}

QDT_PLUGIN_ENTRY CMPIMethodMI* _Generic_Create_MethodMI(const CMPIBroker* broker, const CMPIContext* context,
                                                        const char* providerName)
{
    return handOut("_Generic_Create_MethodMI", broker, context, providerName,
                   &CmpiCpp::CmpiMethodProvider::getMethodMI);
}

QDT_PLUGIN_ENTRY CMPIIndicationMI* _Generic_Create_IndicationMI(const CMPIBroker* broker, const CMPIContext* context,
                                                                const char* providerName)
{
    return handOut("_Generic_Create_IndicationMI", broker, context, providerName,
                   &CmpiCpp::CmpiIndicationProvider::getIndicationMI);
}
