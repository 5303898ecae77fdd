// The array plug-in on simulated controllers: the production provider and
// chain (worker registration, provider started on first use) over two
// controllers of the command library's simulation, found by the array
// adapter as real ones are. The first has an enclosure, two Data disks and a
// spare with two paths each and a logical drive over them; the second one
// disk and its logical drive. The adapter's monitor starts no thread, so the
// test changes a drive through the method "FailDisk" of the test class
// QDT_OrbalSimulation (arguments Controller and Drive: the drive leaves
// service), which then has the adapter read the controllers afresh, as after
// a significant event; called between requests, never during one.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "InternalOrbalControllerMRA.h"
#include "OrbalConstants.h"
#include "OrbalSimArray.h"
#include "PluginKit.h"
#include "QDTOrbalProvider.h"
#include "QDT_AutoStartOrbal.h"
#include "SimulationMethodProvider.h"

namespace {

using OrbalTesting::OrbalSimArray;
using OrbalTesting::SimDisk;

// The identify-drive flags byte: a drive out of service has its in-service bit clear.
constexpr size_t DriveFlags = 103;

struct TwoControllers {
    OrbalSimArray array;
    std::vector<qkbmic_sim::SimController*> controllers;
    // The adapter of the provider last made (the plug-in makes one), null before.
    std::atomic<InternalOrbalControllerMRA*> adapter{nullptr};
};

void build(TwoControllers& simulated)
{
    OrbalSimArray& array = simulated.array;
    qkbmic_sim::SimController& first = array.addController();
    array.addEnclosure(first, {0, "ENCLOSURE0", "1.50", {"1I", "2I"}});
    for (unsigned drive = 0; drive < 3; ++drive)
        array.addDisk(first, {drive, "FIRST" + std::to_string(drive), 0, drive,
                              drive == 2 ? SimDisk::Role::Spare : SimDisk::Role::Data, {"1I", "2I"}});
    first.addLogicalDrive(0, {0, 1}, {2});
    qkbmic_sim::SimController& second = array.addController();
    array.addDisk(second, {0, "SECOND0"});
    second.addLogicalDrive(0, {0});
    simulated.controllers = {&first, &second};
}

// Lives as long as the plug-in: the adapter keeps reaching it.
TwoControllers& twoControllers()
{
    static TwoControllers simulated;
    static const bool built = (build(simulated), true);
    (void)built;
    return simulated;
}

CmpiCpp::CmpiProvider* simulatedProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
{
    TwoControllers& simulated = twoControllers();
    auto makeAdapter = simulated.array.adapterFactory();
    return new QDT::QDTOrbalProvider(broker, logger, [makeAdapter, &simulated](Logger& on) {
        InternalOrbalControllerMRA* made = makeAdapter(on);
        simulated.adapter = made;
        return made;
    });
}

constexpr char FailDisk[] = "FailDisk";

void failDisk(const CmpiCpp::CmpiArgs& in)
{
    TwoControllers& simulated = twoControllers();
    InternalOrbalControllerMRA* const adapter = simulated.adapter.load();
    if (!adapter)
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_FAILED, "the array provider is not made yet");
    const uint32_t controller = in.getArg("Controller");
    const uint32_t drive = in.getArg("Drive");
    const bool failed = simulated.array.sim.locked([&] {
        if (controller >= simulated.controllers.size())
            return false;
        auto& drives = simulated.controllers[controller]->physicalDrives;
        const auto found = drives.find(drive);
        if (found == drives.end())
            return false;
        found->second.identify.u8(DriveFlags, 0);
        return true;
    });
    if (!failed)
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_FOUND,
                                  "no drive " + std::to_string(drive) + " on controller " + std::to_string(controller));
    for (OrbalController* each : adapter->getControllers())
        each->updateAll(nullptr, each->getOLData(), nullptr);
}

}  // namespace

const std::vector<QDT::PluginKit::ProviderEntry>& QDT::PluginKit::pluginProviders()
{
    static const std::vector<ProviderEntry> providers{
        {QDT::providerName, &autostartChain<QDT_AutoStartOrbal, &simulatedProvider>},
        {"QDTOrbalSimulation", &construct<QDT::testing::SimulationMethodProvider<FailDisk, &failDisk>>},
    };
    return providers;
}
