// The frame of every provider plug-in, written once: the four CMPI entry
// points, the registry that keeps one provider object per provider name, the
// creator that accepts only the plug-in's own names, and the factories that
// build the provider chain (logged provider, autostart decorator with the
// worker registration, performance decorator when "/tmp/QDTPerfmon" is set,
// area provider).
//
// A plug-in links the target QDTPluginKit, which compiles the kit into the
// plug-in itself: each plug-in has its own registry, and only the four entry
// points are exported. The plug-in then defines pluginProviders(), e.g.
//
//   const std::vector<QDT::PluginKit::ProviderEntry>& QDT::PluginKit::pluginProviders()
//   {
//       static const std::vector<ProviderEntry> providers{
//           lazyProvider<QDT::QDT_AutoStartSEL, QDT::QDTSELRecordLogProvider>("QDTSELRecordLog"),
//           plainProvider<QDT::QDTFPLRecordLogProvider>("QDTFPLRecordLog"),
//       };
//       return providers;
//   }
#ifndef QDT_PLUGIN_PLUGINKIT_H
#define QDT_PLUGIN_PLUGINKIT_H

#include <memory>
#include <vector>

#include "AutostartDecorator.h"
#include "PerfmonDecorator.h"
#include "ProviderFactory.h"
#include "QDTConstants.h"
#include "QDTUtil.h"

namespace QDT {
namespace PluginKit {

// One provider name the plug-in answers to and the chain built for it.
struct ProviderEntry {
    const char* name;       // compared with the CIMOM's name as CIM names are (case-insensitive)
    ProviderFactory chain;  // everything below the logged provider
    bool processIdInLogSource = false;

    // The provider's log source reads "<name>:<pid>" (plug-ins that may run in several processes).
    ProviderEntry withProcessIdInLogSource() const
    {
        ProviderEntry entry = *this;
        entry.processIdInLogSource = true;
        return entry;
    }
};

// Defined by each plug-in: every provider name it serves.
const std::vector<ProviderEntry>& pluginProviders();

// ---- factories, each a QDT::ProviderFactory ----

// The usual area factory: new Area(broker, logger).
template <class Area>
CmpiCpp::CmpiProvider* construct(const CmpiCpp::CmpiBroker& broker, Logger& logger)
{
    return new Area(broker, logger);
}

template <ProviderFactory AreaFactory>
CmpiCpp::CmpiProvider* perfmonOver(const CmpiCpp::CmpiBroker& broker, Logger& logger)
{
    return new PerfmonDecorator(broker, logger, AreaFactory);
}

// The area provider, timed when the perfmon marker exists right now.
template <ProviderFactory AreaFactory>
ProviderFactory areaOrPerfmon()
{
    return QDTUtil::PerfmonEnabled() ? &perfmonOver<AreaFactory> : AreaFactory;
}

// Chain of a provider without a worker registration: the area provider is built at once.
template <ProviderFactory AreaFactory>
CmpiCpp::CmpiProvider* plainChain(const CmpiCpp::CmpiBroker& broker, Logger& logger)
{
    return areaOrPerfmon<AreaFactory>()(broker, logger);
}

// Chain of a provider with a worker registration (constructed with the logger
// and "root/qkz"): the area provider starts on first use, or at once with StartNow.
template <class Registration, ProviderFactory AreaFactory, bool StartNow = false>
CmpiCpp::CmpiProvider* autostartChain(const CmpiCpp::CmpiBroker& broker, Logger& logger)
{
    auto registration = std::make_unique<Registration>(logger, ProviderNameSpace);
    return new AutostartDecorator(broker, logger, std::move(registration), areaOrPerfmon<AreaFactory>(), StartNow);
}

// ---- entries for the usual shapes ----

// Worker registration; the area provider starts on the first request that needs it.
template <class Registration, class Area>
ProviderEntry lazyProvider(const char* name)
{
    return {name, &autostartChain<Registration, &construct<Area>>};
}

// Worker registration; the area provider is built with the provider object.
template <class Registration, class Area>
ProviderEntry eagerProvider(const char* name)
{
    return {name, &autostartChain<Registration, &construct<Area>, true>};
}

// No worker registration: logged provider, optional perfmon, area provider.
template <class Area>
ProviderEntry plainProvider(const char* name)
{
    return {name, &plainChain<&construct<Area>>};
}

}  // namespace PluginKit
}  // namespace QDT

#endif
