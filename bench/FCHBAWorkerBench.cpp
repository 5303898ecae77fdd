// One "PerformWork" of the Fibre Channel HBA provider over a fixture tree of
// 4 and of 64 Fibre Channel hosts (each host is an adapter with one port, as
// sysfs reports them): the consolidated status, one refresh per adapter that
// re-reads its port from the tree, and the judgement of every port, with
// alerts off. Reported per port: 64 ports should cost no more per port than 4.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "Broker.h"
#include "FcHbaFixtureHost.h"
#include "ObjectArena.h"
#include "QDTFCHBAProvider.h"
#include "QDTUtil.h"

namespace {

std::string worldWideName(unsigned prefix, unsigned number)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%04x0000%08x", prefix, number);
    return text;
}

// The provider over a tree of `hosts` online Fibre Channel hosts, found by
// its own adapter discovery.
class Fixture {
public:
    explicit Fixture(int hosts)
    {
        QDT::QDTUtil::setBroker(broker);
        for (int a = 0; a < hosts; ++a) {
            FcHbaTesting::FcHost fc;
            fc.number = static_cast<unsigned>(a);
            fc.serialNumber = "SER" + std::to_string(a);
            fc.nodeName = worldWideName(0x2000, static_cast<unsigned>(a));
            fc.portName = worldWideName(0x2100, static_cast<unsigned>(a));
            host.fc.addHost(fc);
        }
        provider = std::make_unique<QDT::QDTFCHBAProvider>(broker, _logger);
    }
    ~Fixture()
    {
        provider.reset();
        QDT::QDTUtil::setBroker(CmpiCpp::CmpiBroker());
    }

    CmpiCpp::CmpiObjectPath path(const char* className)
    {
        return CmpiCpp::makeCmpiObjectPath(broker, "root/qkz", className);
    }

    FcHbaTesting::FcHbaFixtureHost host;
    Cimom::Broker cimom;
    Cimom::RequestScope scope;
    Cimom::CimContext cimContext;
    CmpiCpp::CmpiBroker broker{cimom.toCMPI()};
    CmpiCpp::CmpiContext context{cimContext.cmpi()};
    std::unique_ptr<QDT::QDTFCHBAProvider> provider;

private:
    Logger _logger{"FCHBAWorkerBench"};
};

struct MethodSink : CmpiCpp::CmpiMethodResult {
    void deliver(uint32_t) override {}
};

void WorkerRun(benchmark::State& state)
{
    const int hosts = static_cast<int>(state.range(0));
    Fixture fixture(hosts);
    const CmpiCpp::CmpiObjectPath registration = fixture.path("QDT_AutoStartFCHBA");
    MethodSink sink;
    for (auto _ : state)
        fixture.provider->invokeMethod(fixture.context, registration, "PerformWork", CmpiCpp::CmpiArgs(), sink);
    state.counters["per_port"] =
        benchmark::Counter(static_cast<double>(state.iterations() * hosts),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(WorkerRun)->Arg(4)->Arg(64);
