// The array provider over 4 simulated controllers with 20 and with 200 disks
// in all: one enclosure per controller, two paths per disk, logical drives
// of four Data disks and a spare. Each figure is per instance (or per
// request), so 200 disks against 20 should cost about the same:
//   ModelBuild           the provider's construction, per instance built
//   EnumeratePerDisk     the four per-disk classes, per instance delivered
//   GetByPath            one disk drive's get
//   AssociatorsOfADisk   the associator names of one disk drive
//   PerformWorkUnchanged a "PerformWork" run with nothing changed, per instance
//   PerformWorkChurn     a run after 10% of the disks went, as many came and
//                        a spare changed state, per changed disk
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "OrbalMonitorTesting.h"
#include "OrbalSimArray.h"
#include "OrbalTestCollection.h"
#include "QDTOrbalProvider.h"

namespace {

using OrbalTesting::OrbalSimArray;
using OrbalTesting::OrbalTestCollection;
using OrbalTesting::SimDisk;

constexpr int Controllers = 4;
constexpr unsigned DisksPerDrive = 5;  // four Data disks and a spare

struct InstanceSink : CmpiCpp::CmpiInstanceResult {
    size_t delivered = 0;
    CmpiCpp::CmpiObjectPath last;
    void deliver(const CmpiCpp::CmpiInstance& instance) override
    {
        ++delivered;
        last = instance.getPath();
    }
};

struct PathSink : CmpiCpp::CmpiObjectPathResult {
    size_t delivered = 0;
    void deliver(const CmpiCpp::CmpiObjectPath&) override { ++delivered; }
};

// The simulated array and what the provider needs around it.
class BenchArray {
public:
    explicit BenchArray(unsigned totalDisks)
    {
        const unsigned perController = totalDisks / Controllers;
        for (int c = 0; c < Controllers; ++c) {
            qkbmic_sim::SimController& controller = array.addController();
            simControllers.push_back(&controller);
            array.addEnclosure(controller, {0, "ENC" + std::to_string(c), "1.50", {"1I", "2I"}});
            for (unsigned d = 0; d < perController; ++d) {
                const bool spare = d % DisksPerDrive == DisksPerDrive - 1;
                array.addDisk(controller, {d, "C" + std::to_string(c) + "D" + std::to_string(d), 0, d,
                                           spare ? SimDisk::Role::Spare : SimDisk::Role::Data, {"1I", "2I"}});
            }
            for (unsigned first = 0; first + DisksPerDrive <= perController; first += DisksPerDrive)
                controller.addLogicalDrive(first / DisksPerDrive, {first, first + 1, first + 2, first + 3},
                                           {first + 4});
        }
    }

    std::unique_ptr<QDT::QDTOrbalProvider> build()
    {
        return std::make_unique<QDT::QDTOrbalProvider>(env.broker, env.log.logger, array.adapterFactory());
    }

    // A provider whose worker runs with indications enabled; its adapter is
    // kept so that the controllers can be read afresh.
    std::unique_ptr<QDT::QDTOrbalProvider> buildWorking()
    {
        auto provider = std::make_unique<QDT::QDTOrbalProvider>(
            env.broker, env.log.logger, [this](Logger& logger) {
                adapter = new InternalOrbalControllerMRA(logger, bookkeepingOnly());
                return adapter;
            });
        provider->enableIndications(env.context);
        return provider;
    }
    void rescan()
    {
        for (OrbalController* controller : adapter->getControllers())
            controller->updateAll(nullptr, controller->getOLData(), nullptr);
    }
    void performWork(QDT::QDTOrbalProvider& provider)
    {
        struct Answer : CmpiCpp::CmpiMethodResult {
            using CmpiCpp::CmpiMethodResult::deliver;
            void deliver(uint32_t) override {}
        } answer;
        try {
            provider.invokeMethod(env.context, OrbalTestCollection::classPath("QDT_AutoStartOrbal"),
                                  CmpiCpp::CmpiName("PerformWork"), CmpiCpp::CmpiArgs(), answer);
        } catch (const CmpiCpp::CmpiStatus& status) {
            std::fprintf(stderr, "PerformWork failed: %s\n", status.str().c_str());
            const std::string text = env.log.text();
            for (size_t at = text.find("failed:"); at != std::string::npos; at = text.find("failed:", at + 1))
                std::fprintf(stderr, "%s\n", text.substr(text.rfind('\n', at) + 1, 300).c_str());
            throw;
        }
    }

    InternalOrbalControllerMRA* adapter = nullptr;
    std::vector<qkbmic_sim::SimController*> simControllers;

    size_t enumerate(QDT::QDTOrbalProvider& provider, const std::string& className, CmpiCpp::CmpiObjectPath* last = nullptr)
    {
        InstanceSink sink;
        provider.enumInstances(env.context, OrbalTestCollection::classPath(className), nullptr, sink);
        if (last)
            *last = sink.last;
        return sink.delivered;
    }

    OrbalController unused;
    OrbalTestCollection env{unused};
    OrbalSimArray array;
};

size_t instanceCount(BenchArray& bench, QDT::QDTOrbalProvider& provider)
{
    size_t count = 0;
    for (const char* className : {"QDT_OLArraySystem", "QDT_OLDiskDrive", "QDT_OLStorageExtent", "QDT_OLTSASPort",
                                  "QDT_OLSCSIInitiatorTargetLogicalUnitPath", "QDT_OLStorageVolume"})
        count += bench.enumerate(provider, className);
    return count;
}

void ModelBuild(benchmark::State& state)
{
    BenchArray bench(static_cast<unsigned>(state.range(0)));
    size_t built = 0;
    for (auto _ : state) {
        std::unique_ptr<QDT::QDTOrbalProvider> provider = bench.build();
        state.PauseTiming();
        built += instanceCount(bench, *provider);  // a sample of the classes, the same share at each size
        provider.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<int64_t>(built));
}

void EnumeratePerDisk(benchmark::State& state)
{
    BenchArray bench(static_cast<unsigned>(state.range(0)));
    std::unique_ptr<QDT::QDTOrbalProvider> provider = bench.build();
    size_t delivered = 0;
    for (auto _ : state)
        for (const char* className : {"QDT_OLDiskDrive", "QDT_OLMediaAccessStatData", "QDT_OLTSASPort",
                                      "QDT_OLSCSIInitiatorTargetLogicalUnitPath"})
            delivered += bench.enumerate(*provider, className);
    state.SetItemsProcessed(static_cast<int64_t>(delivered));
}

void GetByPath(benchmark::State& state)
{
    BenchArray bench(static_cast<unsigned>(state.range(0)));
    std::unique_ptr<QDT::QDTOrbalProvider> provider = bench.build();
    CmpiCpp::CmpiObjectPath disk;
    bench.enumerate(*provider, "QDT_OLDiskDrive", &disk);
    InstanceSink warm;  // the first lookup indexes the collection
    provider->getInstance(bench.env.context, disk, nullptr, warm);
    for (auto _ : state) {
        InstanceSink sink;
        provider->getInstance(bench.env.context, disk, nullptr, sink);
        benchmark::DoNotOptimize(sink.delivered);
    }
    state.SetItemsProcessed(state.iterations());
}

void AssociatorsOfADisk(benchmark::State& state)
{
    BenchArray bench(static_cast<unsigned>(state.range(0)));
    std::unique_ptr<QDT::QDTOrbalProvider> provider = bench.build();
    CmpiCpp::CmpiObjectPath disk;
    bench.enumerate(*provider, "QDT_OLDiskDrive", &disk);
    const CmpiCpp::CmpiName any("");
    PathSink warm;  // the first request indexes the associations
    provider->associatorNames(bench.env.context, disk, any, any, any, any, warm);
    for (auto _ : state) {
        PathSink sink;
        provider->associatorNames(bench.env.context, disk, any, any, any, any, sink);
        benchmark::DoNotOptimize(sink.delivered);
    }
    state.SetItemsProcessed(state.iterations());
}

void PerformWorkUnchanged(benchmark::State& state)
{
    BenchArray bench(static_cast<unsigned>(state.range(0)));
    std::unique_ptr<QDT::QDTOrbalProvider> provider = bench.buildWorking();
    bench.performWork(*provider);  // the first pass
    const size_t instances = instanceCount(bench, *provider);
    for (auto _ : state)
        bench.performWork(*provider);
    state.SetItemsProcessed(static_cast<int64_t>(instances * state.iterations()));
}

// Every tenth disk of each controller (a Data disk) goes and a new one comes
// in its place, then the reverse; a spare of the first controller turns
// active, then passive again.
void PerformWorkChurn(benchmark::State& state)
{
    const unsigned total = static_cast<unsigned>(state.range(0));
    const unsigned perController = total / Controllers;
    BenchArray bench(total);
    std::unique_ptr<QDT::QDTOrbalProvider> provider = bench.buildWorking();
    bench.performWork(*provider);

    const std::vector<qkbmic_sim::SimController*>& controllers = bench.simControllers;
    size_t changed = 0;
    bool swapped = false;
    for (auto _ : state) {
        state.PauseTiming();
        for (size_t c = 0; c < controllers.size(); ++c) {
            for (unsigned d = 3; d < perController; d += 10) {
                const std::string serial = "C" + std::to_string(c) + "D" + std::to_string(d);
                const unsigned added = 100 + d;
                if (!swapped) {
                    controllers[c]->removePhysicalDrive(d);
                    OrbalSimArray::addDisk(*controllers[c], {added, serial + "N", 1, added, SimDisk::Role::Unconfigured,
                                                             {"1I", "2I"}});
                } else {
                    controllers[c]->removePhysicalDrive(added);
                    OrbalSimArray::addDisk(*controllers[c], {d, serial, 0, d, SimDisk::Role::Data, {"1I", "2I"}});
                }
                changed += 2;
            }
        }
        qkbmic_sim::SimReply& status = controllers.front()->logicalDrives[0].status;
        if (!swapped)
            status.setBit(827, 4).u8(843 + 4, 0);
        else
            status.clearBit(827, 4);
        ++changed;
        swapped = !swapped;
        bench.rescan();
        state.ResumeTiming();
        bench.performWork(*provider);
    }
    state.SetItemsProcessed(static_cast<int64_t>(changed));
}

BENCHMARK(ModelBuild)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(EnumeratePerDisk)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(GetByPath)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(AssociatorsOfADisk)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(PerformWorkUnchanged)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(PerformWorkChurn)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
