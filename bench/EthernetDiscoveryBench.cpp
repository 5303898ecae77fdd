// Discovery of n network interfaces, each with a VLAN, over a fixture host
// and a scripted runner that counts the commands run: the time and the
// processes per interface should not grow with n.
#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>

#include "EthernetFixtureHost.h"
#include "EthernetMRA.h"

using namespace EthernetTesting;

namespace {

class CountingRunner : public QDT::CommandRunner {
public:
    explicit CountingRunner(QDT::CommandRunner& inner) : _inner(inner) {}
    QDT::CommandResult run(const std::string& program, const std::vector<std::string>& arguments,
                           const QDT::CommandLimits& limits = QDT::CommandLimits()) override
    {
        ++runs;
        return _inner.run(program, arguments, limits);
    }
    std::atomic<size_t> runs{0};

private:
    QDT::CommandRunner& _inner;
};

// n interfaces on n / 2 dual-port controllers, each with one VLAN; the
// routing table, the kernel log and the interface list name all of them.
void buildHost(EthernetFixtureHost& host, unsigned n)
{
    std::string routes = "Kernel IP routing table\nDestination Gateway Genmask Flags Metric Ref Use Iface\n";
    std::string kernelLog, list;
    for (unsigned i = 0; i < n; ++i) {
        PciTesting::PciFunction f;
        f.bus = 1 + i / 64;
        f.device = (i / 2) % 32;
        f.function = i % 2;
        host.tree.addFunction(f);
        const std::string name = "eth" + std::to_string(i);
        host.tree.addNetInterface(f.address(), {name});
        host.tree.addVirtualNetInterface({name + ".100"});
        const std::string address = "10." + std::to_string(i / 250) + "." + std::to_string(i % 250) + ".1";
        host.script({name, {address}});
        host.script({name + ".100", {"172.16." + std::to_string(i % 250) + ".1"}});
        routes += "10.0.0.0 0.0.0.0 255.255.255.0 U 0 0 0 " + name + "\n";
        kernelLog += "[ 1.0] e1000e " + f.address() + " " + name + ": NIC Link is Up 1000 Mbps Full Duplex\n";
        list += ifconfigText({name, {address}});
    }
    host.runner.script(Route + " -n", exited(routes));
    host.runner.script(Dmesg, exited(kernelLog));
    host.runner.script(Ifconfig, exited(list));
}

void BM_EthernetDiscovery(benchmark::State& state)
{
    const unsigned n = static_cast<unsigned>(state.range(0));
    EthernetFixtureHost host;
    buildHost(host, n);
    CountingRunner counting(host.runner);
    EthernetHost::setCommandRunnerForTests(&counting);
    Logger logger;
    size_t adapters = 0;
    for (auto _ : state) {
        std::unique_ptr<EthernetMRA> adapter(ethernetMRAFactory(logger));
        EthernetAdapterDataObject out;
        adapters = adapter->getFirstData(false, out) == 0 ? 1 : 0;
        benchmark::DoNotOptimize(adapters);
    }
    EthernetHost::setCommandRunnerForTests(&host.runner);
    state.counters["per_interface"] =
        benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["processes_per_interface"] =
        static_cast<double>(counting.runs) / (static_cast<double>(n) * static_cast<double>(state.iterations()));
}

}  // namespace

BENCHMARK(BM_EthernetDiscovery)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
