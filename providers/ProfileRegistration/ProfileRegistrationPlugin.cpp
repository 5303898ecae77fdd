// The profile-registration plug-in (libQDTProfileRegistrationProvider): one
// provider, "QDTProfileRegistration", behind the logged layer and the
// autostart decorator that serves QDT_AutoStartProfileRegistration; the
// provider itself starts on the first request that needs it.
#include "PluginKit.h"
#include "ProfileRegistrationConstants.h"
#include "QDTProfileRegistrationProvider.h"
#include "QDT_AutoStartProfileRegistration.h"

namespace QDT {

const std::vector<PluginKit::ProviderEntry>& PluginKit::pluginProviders()
{
    static const std::vector<ProviderEntry> providers{
        lazyProvider<QDT_AutoStartProfileRegistration, QDTProfileRegistrationProvider>(
            ProfileRegistration::providerName),
    };
    return providers;
}

}  // namespace QDT
