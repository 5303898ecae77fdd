// The plug-in's two providers: the system event log, behind the autostart
// layer with its worker registration (started on the first request that
// needs it), and the forward-progress log, which has no periodic work.
#include "IpmiRecordLogConstants.h"
#include "PluginKit.h"
#include "QDTFPLRecordLogProvider.h"
#include "QDTSELRecordLogProvider.h"
#include "QDT_AutoStartSEL.h"

const std::vector<QDT::PluginKit::ProviderEntry>& QDT::PluginKit::pluginProviders()
{
    static const std::vector<ProviderEntry> providers{
        lazyProvider<QDT_AutoStartSEL, QDTSELRecordLogProvider>(SELRecordLogProviderName),
        plainProvider<QDTFPLRecordLogProvider>(FPLRecordLogProviderName),
    };
    return providers;
}
