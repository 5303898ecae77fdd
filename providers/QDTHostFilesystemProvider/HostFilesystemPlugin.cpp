// The plug-in's one provider: the host file systems behind the logged layer
// (and the performance layer while "/tmp/QDTPerfmon" is root-owned). It has
// no worker registration and no periodic work.
#include "HostFilesystemConstants.h"
#include "PluginKit.h"
#include "QDTHostFilesystemProvider.h"

const std::vector<QDT::PluginKit::ProviderEntry>& QDT::PluginKit::pluginProviders()
{
    static const std::vector<ProviderEntry> providers{
        plainProvider<QDTHostFilesystemProvider>(HostFilesystemProviderName),
    };
    return providers;
}
