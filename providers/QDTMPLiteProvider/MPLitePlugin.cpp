// The management-processor plug-in (libQDTMPLiteProvider): one provider,
// "QDTMPLite", behind the logged layer (and the performance layer while
// "/tmp/QDTPerfmon" is root-owned).
#include "MPLiteConstants.h"
#include "PluginKit.h"
#include "QDTMPLiteProvider.h"

const std::vector<QDT::PluginKit::ProviderEntry>& QDT::PluginKit::pluginProviders()
{
    static const std::vector<ProviderEntry> providers{
        plainProvider<QDTMPLiteProvider>(MPLiteProviderName),
    };
    return providers;
}
