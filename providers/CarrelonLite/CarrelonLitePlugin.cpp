// The blade-enclosure plug-in (libQDTCarrelonLiteProvider): one provider,
// "QDTCarrelonLite", behind the logged layer and the autostart decorator that
// serves QDT_AutoStartCarrelon; the enclosure provider itself starts on the
// first request that needs it, usually the executive's first "PerformWork".
#include "CarrelonConstants.h"
#include "PluginKit.h"
#include "QDTCarrelonLiteProvider.h"
#include "QDT_AutoStartCarrelon.h"

namespace QDT {

const std::vector<PluginKit::ProviderEntry>& PluginKit::pluginProviders()
{
    static const std::vector<ProviderEntry> providers{
        lazyProvider<QDT_AutoStartCarrelon, QDTCarrelonLiteProvider>(Carrelon::ProviderName),
    };
    return providers;
}

}  // namespace QDT
