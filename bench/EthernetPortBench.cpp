// An enumeration of QDT_EthernetPort through the Ethernet provider over n
// ports (one controller each) on a fixture host, with a runner that counts
// the commands run: the time and the processes per port should not grow
// with n (at most 4 processes per port, none through a shell).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <memory>

#include "CimContext.h"
#include "CimResult.h"
#include "EthernetFixtureHost.h"
#include "Host.h"
#include "ObjectArena.h"
#include "QDTEthernetPortProvider.h"
#include "QDTUtil.h"
#include "ScratchDirectory.h"

using namespace EthernetTesting;

namespace {

// Wraps the host's runner: each run is counted, and also counted as a shell when the program path
// ends in "/sh", then passed on with its arguments and limits unchanged.
class CountingRunner : public QDT::CommandRunner {
public:
    explicit CountingRunner(QDT::CommandRunner& inner) : _inner(inner) {}
    QDT::CommandResult run(const std::string& program, const std::vector<std::string>& arguments,
                           const QDT::CommandLimits& limits = QDT::CommandLimits()) override
    {
        ++runs;
        // The size check keeps compare within the string for programs shorter than three
        // characters; "/bin/sh" counts as a shell, while "/bin/bash" ends in "ash" and does not.
        if (program.size() >= 3 && program.compare(program.size() - 3, 3, "/sh") == 0)
            ++shells;
        return _inner.run(program, arguments, limits);
    }
    std::atomic<size_t> runs{0};
    std::atomic<size_t> shells{0};

private:
    QDT::CommandRunner& _inner;
};

void buildHost(EthernetFixtureHost& host, unsigned n)
{
    for (unsigned i = 0; i < n; ++i) {
        PciTesting::PciFunction f;
        f.bus = 1 + i / 32;
        f.device = i % 32;
        host.tree.addFunction(f);
        const std::string name = "eth" + std::to_string(i);
        host.tree.addNetInterface(f.address(), {name});
        host.script({name, {"10." + std::to_string(i / 250) + "." + std::to_string(i % 250) + ".1"}});
    }
}

void BM_EthernetPortEnumeration(benchmark::State& state)
{
    const unsigned n = static_cast<unsigned>(state.range(0));
    EthernetFixtureHost host;
    buildHost(host, n);
    // The CIMOM is started on a scratch directory so that its broker exists; the provider is built
    // directly below and called without going through the host.
    const ScratchDirectory noPlugins("qdt-ethernet-bench");
    Cimom::Host cimom;
    cimom.start(noPlugins.path());
    Cimom::RequestScope scope;
    const CmpiCpp::CmpiBroker broker(Cimom::Host::broker());
    QDT::QDTUtil::setBroker(broker);
    Logger logger;
    QDT::QDTEthernetPortProvider provider(broker, logger);

    // The counting runner goes in only after the provider is built, so commands run during
    // construction are not counted; the fixture's own runner is put back after the loop.
    CountingRunner counting(host.runner);
    EthernetHost::setCommandRunnerForTests(&counting);
    Cimom::CimContext context;
    const CmpiCpp::CmpiObjectPath ports = CmpiCpp::makeCmpiObjectPath(broker, "root/qkz", "QDT_EthernetPort");
    for (auto _ : state) {
        // A new result each iteration, so the delivered instances do not pile up from one
        // iteration to the next.
        Cimom::CimResult sink;
        CmpiCpp::CmpiInstanceResult result(sink.cmpi());
        provider.enumInstances(CmpiCpp::CmpiContext(context.cmpi()), ports, nullptr, result);
        benchmark::DoNotOptimize(sink.items().size());
    }
    EthernetHost::setCommandRunnerForTests(&host.runner);
    // An iteration-invariant inverted rate gives seconds per port: the total time divided by n
    // times the iterations.
    state.counters["per_port"] =
        benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // With 8 ports, 100 iterations and 3,200 commands run, this reads 4.
    state.counters["processes_per_port"] =
        static_cast<double>(counting.runs) / (static_cast<double>(n) * static_cast<double>(state.iterations()));
    state.counters["shells"] = static_cast<double>(counting.shells);
    QDT::QDTUtil::setBroker(CmpiCpp::CmpiBroker());
    cimom.stop();
}

}  // namespace

BENCHMARK(BM_EthernetPortEnumeration)->Arg(8)->Arg(128)->Unit(benchmark::kMillisecond);
