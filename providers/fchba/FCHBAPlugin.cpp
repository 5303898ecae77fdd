// The Fibre Channel HBA plug-in (libQDTFCHBAProvider): one provider,
// "QDTFCHBA", behind the logged layer and the autostart decorator that serves
// QDT_AutoStartFCHBA; the provider itself starts on the first request that
// needs it. Its log source carries the process id ("QDTFCHBA:<pid>").
#include "FCHBAConstants.h"
#include "PluginKit.h"
#include "QDTFCHBAProvider.h"
#include "QDT_AutoStartFCHBA.h"

namespace QDT {

const std::vector<PluginKit::ProviderEntry>& PluginKit::pluginProviders()
{
    static const std::vector<ProviderEntry> providers{
        lazyProvider<QDT_AutoStartFCHBA, QDTFCHBAProvider>(FCHBA::ProviderName).withProcessIdInLogSource(),
    };
    return providers;
}

}  // namespace QDT
