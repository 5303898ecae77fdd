// The memory plug-in (libQDTMemoryProvider): one provider, "QDTMemory",
// behind the logged layer and the autostart decorator that serves
// QDT_AutoStartMemory; the memory provider itself starts on the first
// request that needs it.
#include "MemoryConstants.h"
#include "PluginKit.h"
#include "QDTMemoryProvider.h"
#include "QDT_AutoStartMemory.h"

namespace QDT {

const std::vector<PluginKit::ProviderEntry>& PluginKit::pluginProviders()
{
    static const std::vector<ProviderEntry> providers{
        lazyProvider<QDT_AutoStartMemory, QDTMemoryProvider>(Memory::ProviderName),
    };
    return providers;
}

}  // namespace QDT
