// The management-processor plug-in (libQDTMPLiteProvider): one provider,
// "QDTMPLite", behind the logged layer and the autostart decorator that
// serves QDT_AutoStartMP; the provider itself starts on the first request
// that needs it, usually the executive's first "PerformWork".
#include "MPLiteConstants.h"
#include "PluginKit.h"
#include "QDTMPLiteProvider.h"
#include "QDT_AutoStartMP.h"

const std::vector<QDT::PluginKit::ProviderEntry>& QDT::PluginKit::pluginProviders()
{
    static const std::vector<ProviderEntry> providers{
        lazyProvider<QDT_AutoStartMP, QDTMPLiteProvider>(MPLiteProviderName),
    };
    return providers;
}
