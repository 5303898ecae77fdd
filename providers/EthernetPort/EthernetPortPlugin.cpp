// The Ethernet plug-in (libQDTEthernetPortProvider): one provider,
// "QDTEthernetPort", behind the logged layer and the autostart decorator that
// serves QDT_AutoStartEthernetPort; the provider itself starts on the first
// request that needs it, usually the executive's first "PerformWork".
#include "EthernetPortConstants.h"
#include "PluginKit.h"
#include "QDTEthernetPortProvider.h"
#include "QDT_AutoStartEthernetPort.h"

const std::vector<QDT::PluginKit::ProviderEntry>& QDT::PluginKit::pluginProviders()
{
    static const std::vector<ProviderEntry> providers{
        lazyProvider<QDT_AutoStartEthernetPort, QDTEthernetPortProvider>(Ethernet::ProviderName),
    };
    return providers;
}
