// The array plug-in on simulated controllers: the production provider and
// chain (worker registration, provider started on first use) over two
// controllers of the command library's simulation, found by the array
// adapter as real ones are. The first has an enclosure, two Data disks and a
// spare with two paths each and a logical drive over them; the second one
// disk and its logical drive. The adapter's monitor starts no thread.
#include "OrbalConstants.h"
#include "OrbalSimArray.h"
#include "PluginKit.h"
#include "QDTOrbalProvider.h"
#include "QDT_AutoStartOrbal.h"

namespace {

using OrbalTesting::OrbalSimArray;
using OrbalTesting::SimDisk;

void build(OrbalSimArray& array)
{
    qkbmic_sim::SimController& first = array.addController();
    array.addEnclosure(first, {0, "ENCLOSURE0", "1.50", {"1I", "2I"}});
    for (unsigned drive = 0; drive < 3; ++drive)
        array.addDisk(first, {drive, "FIRST" + std::to_string(drive), 0, drive,
                              drive == 2 ? SimDisk::Role::Spare : SimDisk::Role::Data, {"1I", "2I"}});
    first.addLogicalDrive(0, {0, 1}, {2});
    qkbmic_sim::SimController& second = array.addController();
    array.addDisk(second, {0, "SECOND0"});
    second.addLogicalDrive(0, {0});
}

// Lives as long as the plug-in: the adapter keeps reaching it.
OrbalSimArray& twoControllers()
{
    static OrbalSimArray array;
    static const bool built = (build(array), true);
    (void)built;
    return array;
}

CmpiCpp::CmpiProvider* simulatedProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
{
    return new QDT::QDTOrbalProvider(broker, logger, twoControllers().adapterFactory());
}

}  // namespace

const std::vector<QDT::PluginKit::ProviderEntry>& QDT::PluginKit::pluginProviders()
{
    static const std::vector<ProviderEntry> providers{
        {QDT::providerName, &autostartChain<QDT_AutoStartOrbal, &simulatedProvider>},
    };
    return providers;
}
