// The host file-system plug-in on the test's mount stage: the production
// provider and chain, with the stage's mount table and statfs in place of the
// system's.
#include "HostFilesystemConstants.h"
#include "MountStage.h"
#include "PluginKit.h"
#include "QDTHostFilesystemProvider.h"

namespace {

CmpiCpp::CmpiProvider* stagedProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
{
    using HostFilesystemTest::MountStage;
    const QDT::MountSource staged{MountStage::instance().mountTable(), &MountStage::statfs};
    return new QDT::QDTHostFilesystemProvider(broker, logger, staged);
}

}  // namespace

const std::vector<QDT::PluginKit::ProviderEntry>& QDT::PluginKit::pluginProviders()
{
    static const std::vector<ProviderEntry> providers{
        {HostFilesystemProviderName, &plainChain<&stagedProvider>},
    };
    return providers;
}
