// The plug-in's one provider: the executive, behind the logged layer (and the
// performance layer while "/tmp/QDTPerfmon" is root-owned). It has no worker
// registration of its own, so no autostart decorator: the plug-in kit's plain chain.
#include "ExecutiveConstants.h"
#include "PluginKit.h"
#include "QDTExecutiveProvider.h"

namespace QDT {

namespace {

CmpiCpp::CmpiProvider* executiveFactory(const CmpiCpp::CmpiBroker& broker, Logger& logger)
{
    return new QDTExecutiveProvider(broker, logger);
}

}  // namespace

const std::vector<PluginKit::ProviderEntry>& PluginKit::pluginProviders()
{
    static const std::vector<ProviderEntry> providers{
        {ExecutiveProviderName, &plainChain<&executiveFactory>},
    };
    return providers;
}

}  // namespace QDT
