// The team adapter's periodic work on a host crowded with virtual
// interfaces (containers' veth pairs) and a few bonding teams: the change
// test, which looks at every virtual interface, and updateAll over the teams.
#include <benchmark/benchmark.h>

#include <memory>

#include "EthernetFixtureHost.h"
#include "EthernetTeamMRA.h"

using namespace EthernetTesting;

namespace {

const unsigned Teams = 4;

// n veth interfaces and Teams two-member active-backup teams.
void buildHost(EthernetFixtureHost& host, unsigned n)
{
    for (unsigned i = 0; i < n; ++i)
        host.tree.addVirtualNetInterface({"veth" + std::to_string(i)});
    for (unsigned t = 0; t < Teams; ++t) {
        const std::string team = "bond" + std::to_string(t);
        const std::string first = "eth" + std::to_string(2 * t), second = "eth" + std::to_string(2 * t + 1);
        host.tree.addBondingMaster({team}, "active-backup 1", {first, second}, first);
        host.script({team, {}});
        host.script({first, {}});
        host.script({second, {}});
    }
}

void BM_EthernetTeamForceReload(benchmark::State& state)
{
    EthernetFixtureHost host;
    buildHost(host, static_cast<unsigned>(state.range(0)));
    Logger logger;
    std::unique_ptr<EthernetTeamMRA> adapter(ethernetTeamMRAFactory(logger));
    std::vector<std::string> newTeams, goneTeams;
    for (auto _ : state)
        benchmark::DoNotOptimize(adapter->forceReload(newTeams, goneTeams));
    state.counters["per_interface"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                         benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
}

void BM_EthernetTeamUpdateAll(benchmark::State& state)
{
    EthernetFixtureHost host;
    buildHost(host, static_cast<unsigned>(state.range(0)));
    Logger logger;
    std::unique_ptr<EthernetTeamMRA> adapter(ethernetTeamMRAFactory(logger));
    for (auto _ : state)
        benchmark::DoNotOptimize(adapter->updateAll());
}

}  // namespace

BENCHMARK(BM_EthernetTeamForceReload)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EthernetTeamUpdateAll)->Arg(100)->Unit(benchmark::kMillisecond);
