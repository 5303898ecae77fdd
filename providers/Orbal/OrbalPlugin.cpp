// The array plug-in (libQDTOrbalProvider): one provider, "QDTOrbal", behind
// the logged layer and the autostart decorator that serves QDT_AutoStartOrbal;
// the array provider itself starts on the first request that needs it.
#include "OrbalConstants.h"
#include "PluginKit.h"
#include "QDTOrbalProvider.h"
#include "QDT_AutoStartOrbal.h"

namespace QDT {

const std::vector<PluginKit::ProviderEntry>& PluginKit::pluginProviders()
{
    static const std::vector<ProviderEntry> providers{
        lazyProvider<QDT_AutoStartOrbal, QDTOrbalProvider>(providerName),
    };
    return providers;
}

}  // namespace QDT
