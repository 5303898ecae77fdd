// The plug-in's one provider: the base server, behind the logged layer, the
// autostart layer that serves its worker registration and starts it at once
// (its instances exist as soon as the CIMOM has created the plug-in), and the
// performance layer while "/tmp/QDTPerfmon" is root-owned.
#include "BaseServerConstants.h"
#include "PluginKit.h"
#include "QDTBaseServerProvider.h"
#include "QDT_AutoStartBaseServer.h"

namespace QDT {

const std::vector<PluginKit::ProviderEntry>& PluginKit::pluginProviders()
{
    static const std::vector<ProviderEntry> providers{
        eagerProvider<QDT_AutoStartBaseServer, QDTBaseServerProvider>(BaseServerProviderName),
    };
    return providers;
}

}  // namespace QDT
