// The processor plug-in (libQDTCPUProvider): one provider, "QDTCPU", behind
// the logged layer and the autostart decorator that serves QDT_AutoStartCPU;
// the provider itself starts on the first request that needs it, usually the
// executive's first "PerformWork".
#include "CPUConstants.h"
#include "PluginKit.h"
#include "QDTCPUProvider.h"
#include "QDT_AutoStartCPU.h"

const std::vector<QDT::PluginKit::ProviderEntry>& QDT::PluginKit::pluginProviders()
{
    static const std::vector<ProviderEntry> providers{
        lazyProvider<QDT_AutoStartCPU, QDTCPUProvider>(CPUProviderName),
    };
    return providers;
}
