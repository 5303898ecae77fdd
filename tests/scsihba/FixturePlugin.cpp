// The SCSI HBA plug-in on the SCSI adapter's simulated Fusion-MPT driver: the
// production provider and chain (worker registration, provider started on
// first use), with two parallel-SCSI controllers in place of this machine's
// (the second one reporting its error status). The test changes what the
// driver reports through the method "SetController" of the test class
// QDT_SCSIHBASimulation (arguments Ioc, Status and Serial), called between
// requests, never during one.
#include <string>

#include "PluginKit.h"
#include "QDTSCSIHBAProvider.h"
#include "QDT_AutoStartSCSIHBA.h"
#include "SCSIHBAConstants.h"
#include "SimulatedMptCtl.h"
#include "SimulationMethodProvider.h"

namespace {

// Lives as long as the process: the adapter keeps reaching it.
ScsiTesting::SimulatedMptCtl& twoControllers()
{
    static ScsiTesting::SimulatedMptCtl driver = [] {
        ScsiTesting::SimulatedMptCtl simulated;
        for (uint32_t ioc : {0u, 1u}) {
            ScsiTesting::SimScsiController controller;
            controller.ioc = ioc;
            controller.serial = "FIXTURE" + std::to_string(ioc);
            controller.pciLocation = 0x0300 + (ioc << 8);
            controller.iocStatus = ioc == 0 ? 2 : 3;
            simulated.controllers.push_back(controller);
        }
        return simulated;
    }();
    return driver;
}

CmpiCpp::CmpiProvider* simulatedProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
{
    const mptctl_system_t table = twoControllers().table();
    mptctl_set_system(&table);
    return new QDT::QDTSCSIHBAProvider(broker, logger);
}

constexpr char SetController[] = "SetController";

void setController(const CmpiCpp::CmpiArgs& in)
{
    const uint32_t ioc = in.getArg("Ioc");
    ScsiTesting::SimScsiController* controller = twoControllers().controller(ioc);
    if (!controller)
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_FOUND, "no controller " + std::to_string(ioc));
    controller->iocStatus = in.getArg("Status");
    controller->serial = static_cast<std::string>(in.getArg("Serial"));
}

}  // namespace

const std::vector<QDT::PluginKit::ProviderEntry>& QDT::PluginKit::pluginProviders()
{
    static const std::vector<ProviderEntry> providers{
        {SCSIHBA::ProviderName, &autostartChain<QDT_AutoStartSCSIHBA, &simulatedProvider>},
        {"QDTSCSIHBASimulation", &construct<QDT::testing::SimulationMethodProvider<SetController, &setController>>},
    };
    return providers;
}
