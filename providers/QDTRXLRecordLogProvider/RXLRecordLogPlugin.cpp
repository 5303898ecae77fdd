// The plug-in's one provider: the RXL record log, with no worker
// registration (it has no periodic work).
#include "PluginKit.h"
#include "QDTRXLRecordLogProvider.h"
#include "RxlRecordLogConstants.h"

const std::vector<QDT::PluginKit::ProviderEntry>& QDT::PluginKit::pluginProviders()
{
    static const std::vector<ProviderEntry> providers{
        plainProvider<QDTRXLRecordLogProvider>(RXLRecordLogProviderName),
    };
    return providers;
}
