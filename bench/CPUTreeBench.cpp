// Cost of the processor provider's tree as the hardware threads grow, over
// SMBIOS fixtures read by the CPU adapter: building the provider, enumerating
// every hardware thread, and the associators of one core (its processor and
// its two threads). Construction and enumeration should cost the same per
// thread at 100 and at 10,000 threads; the associators of one core follow
// the collection's index, once built, and should not grow with the tree
// (items per second: threads per second, or associated instances per second).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Broker.h"
#include "CPUServer.h"
#include "ObjectArena.h"
#include "QDTCPUProvider.h"
#include "QDTUtil.h"
#include "SystemAdapters.h"

namespace {

using namespace CmpiCpp;

struct CountingPaths : CmpiObjectPathResult {
    long delivered = 0;
    void deliver(const CmpiObjectPath&) override { ++delivered; }
};

struct CountingInstances : CmpiInstanceResult {
    long delivered = 0;
    void deliver(const CmpiInstance&) override { ++delivered; }
};

ComputerSystemMRA* noComputerSystem(Logger&)
{
    return nullptr;
}

BladeMRA* noBlade(Logger&)
{
    return nullptr;
}

// A server of `threads` hardware threads: two per core, at most 100 cores a processor.
class Fixture {
public:
    explicit Fixture(long threads) : threads(threads)
    {
        QDT::QDTUtil::setBroker(broker);
        QDT::SystemAdapters::setFactoriesForTests(noComputerSystem, noBlade);
        const long cores = threads / 2;
        const long perProcessor = cores < 100 ? cores : 100;
        std::vector<CPUTesting::Socket> sockets(static_cast<size_t>(cores / perProcessor));
        for (CPUTesting::Socket& socket : sockets) {
            socket.cores = static_cast<uint8_t>(perProcessor);
            socket.coresEnabled = socket.cores;
            socket.threads = static_cast<uint8_t>(2 * perProcessor);
        }
        _server.place(sockets);
    }
    ~Fixture()
    {
        QDT::SystemAdapters::setFactoriesForTests(nullptr, nullptr);
        QDT::QDTUtil::setBroker(CmpiBroker());
    }

    std::unique_ptr<QDT::QDTCPUProvider> build() { return std::make_unique<QDT::QDTCPUProvider>(broker, _logger); }

    long threads;
    Cimom::CimContext cimContext;
    CmpiContext context{cimContext.cmpi()};

private:
    CPUTesting::Server _server;
    Cimom::Broker _cimom;
    Cimom::RequestScope _scope;
    Logger _logger{"CPUTreeBench"};

public:
    CmpiBroker broker{_cimom.toCMPI()};
};

void BuildProvider(benchmark::State& state)
{
    Fixture fixture(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.build());
    state.SetItemsProcessed(static_cast<long>(state.iterations()) * fixture.threads);
}

void EnumerateHardwareThreads(benchmark::State& state)
{
    Fixture fixture(state.range(0));
    const auto provider = fixture.build();
    const CmpiObjectPath request = makeCmpiObjectPath(fixture.broker, "root/qkz", "QDT_HardwareThread");
    CountingInstances sink;
    for (auto _ : state)
        provider->enumInstances(fixture.context, request, nullptr, sink);
    if (sink.delivered != static_cast<long>(state.iterations()) * fixture.threads)
        state.SkipWithError("a thread is missing");
    state.SetItemsProcessed(sink.delivered);
}

void AssociatorsOfOneCore(benchmark::State& state)
{
    Fixture fixture(state.range(0));
    const auto provider = fixture.build();
    CmpiObjectPath core = makeCmpiObjectPath(fixture.broker, "root/qkz", "QDT_ProcessorCore");
    core.addKey("InstanceID", "QKZ:QDT_ProcessorCore Proc:1 Core:1");
    // The first request indexes every association by its ends: not what is measured.
    CountingPaths warmUp;
    provider->associatorNames(fixture.context, core, CmpiName(""), CmpiName(""), CmpiName(""), CmpiName(""), warmUp);
    CountingPaths sink;
    for (auto _ : state)
        provider->associatorNames(fixture.context, core, CmpiName(""), CmpiName(""), CmpiName(""), CmpiName(""),
                                  sink);
    if (sink.delivered != 3 * static_cast<long>(state.iterations()))
        state.SkipWithError("the core's processor and threads were not all found");
    state.SetItemsProcessed(sink.delivered);
}

}  // namespace

BENCHMARK(BuildProvider)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(EnumerateHardwareThreads)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(AssociatorsOfOneCore)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
