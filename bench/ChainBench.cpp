// The price of the provider chain: one enumeration of 10,000 instances of one
// class through the small CIMOM, from a bare CMPI plug-in that builds them in
// its enumerate call, and from a plug-in made with the kit (logged provider,
// autostart decorator, collection). Both answer the same instances.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "Host.h"
#include "chain/BenchDevice.h"

namespace {

Cimom::Host& host()
{
    static Cimom::Host* running = [] {
        auto* started = new Cimom::Host();  // one host per process; it lives as long as the plug-ins
        if (!started->start(QDT_CHAIN_BENCH_PLUGINS) || !started->errors().empty())
            std::abort();
        return started;
    }();
    return *running;
}

void enumerate(benchmark::State& state, const char* className)
{
    const Cimom::CimObjectPath request(ChainBench::NameSpace, className);
    if (host().enumerateInstances(request).items.size() != ChainBench::Devices)  // also starts the provider
        state.SkipWithError("the plug-in did not answer every instance");
    for (auto _ : state) {
        const Cimom::Answer answer = host().enumerateInstances(request);
        benchmark::DoNotOptimize(answer.items.data());
    }
    state.SetItemsProcessed(state.iterations() * ChainBench::Devices);
}

void EnumerateBarePlugin(benchmark::State& state)
{
    enumerate(state, ChainBench::BareClass);
}

void EnumerateKitPlugin(benchmark::State& state)
{
    enumerate(state, ChainBench::KitClass);
}

}  // namespace

BENCHMARK(EnumerateBarePlugin)->Unit(benchmark::kMillisecond);
BENCHMARK(EnumerateKitPlugin)->Unit(benchmark::kMillisecond);
