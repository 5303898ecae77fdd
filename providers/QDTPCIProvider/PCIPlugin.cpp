// The PCI plug-in (libQDTPCIProvider): one provider, "QDTPCI", behind the
// logged layer and the autostart decorator that serves QDT_AutoStartPCI;
// the PCI provider itself starts on the first request that needs it,
// usually the executive's first "PerformWork".
#include "PCIConstants.h"
#include "PluginKit.h"
#include "QDTPCIProvider.h"
#include "QDT_AutoStartPCI.h"

namespace QDT {

const std::vector<PluginKit::ProviderEntry>& PluginKit::pluginProviders()
{
    static const std::vector<ProviderEntry> providers{
        lazyProvider<QDT_AutoStartPCI, QDTPCIProvider>(PCI::ProviderName),
    };
    return providers;
}

}  // namespace QDT
