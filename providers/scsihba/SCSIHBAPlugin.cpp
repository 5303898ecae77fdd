// The SCSI HBA plug-in (libQDTSCSIHBAProvider): one provider, "QDTSCSIHBA",
// behind the logged layer and the autostart decorator that serves
// QDT_AutoStartSCSIHBA; the SCSI HBA provider itself starts on the first
// request that needs it. Its log source carries the process id.
#include "PluginKit.h"
#include "QDTSCSIHBAProvider.h"
#include "QDT_AutoStartSCSIHBA.h"
#include "SCSIHBAConstants.h"

namespace QDT {

const std::vector<PluginKit::ProviderEntry>& PluginKit::pluginProviders()
{
    static const std::vector<ProviderEntry> providers{
        lazyProvider<QDT_AutoStartSCSIHBA, QDTSCSIHBAProvider>(SCSIHBA::ProviderName).withProcessIdInLogSource(),
    };
    return providers;
}

}  // namespace QDT
