// One "PerformWork" of the Fibre Channel HBA provider over fixture adapters
// (four adapters, each with 1 or 16 scripted ports): the consolidated status,
// one refresh per adapter and the judgement of every port, with alerts off.
// Reported per port: 16 ports per adapter should cost no more per port than 1.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Broker.h"
#include "FcHbaFixtureHost.h"
#include "ObjectArena.h"
#include "QDTFCHBAProvider.h"
#include "QDTUtil.h"

namespace {

const int Adapters = 4;

std::vector<FcHbaAdapter*>* handed = nullptr;

void readHanded(Logger&, std::vector<std::vector<FcHbaAdapter*>>&, std::vector<FcHbaAdapter*>& adapters, bool&)
{
    adapters = *handed;
}

FcHbaPort port(Logger& logger, int number)
{
    HBA_PORTATTRIBUTES attributes{};
    for (int i = 0; i < 8; ++i)
        attributes.PortWWN.wwn[i] = static_cast<HBA_UINT8>(0x50 + number);
    attributes.PortState = HBA_PORTSTATE_ONLINE;
    attributes.PortType = HBA_PORTTYPE_NPORT;
    FcHbaPort made(logger);
    made.loadAttributes(attributes, number);
    return made;
}

// The provider over Adapters fixture adapters of portsPerAdapter ports each.
class Fixture {
public:
    explicit Fixture(int portsPerAdapter)
    {
        QDT::QDTUtil::setBroker(broker);
        std::vector<FcHbaAdapter*> adapters;
        for (int a = 0; a < Adapters; ++a) {
            FcHbaTesting::FcHost fc;
            fc.number = static_cast<unsigned>(a);
            fc.serialNumber = "SER" + std::to_string(a);
            fc.nodeName = "0x2000001b3200000" + std::to_string(a);
            fc.portName = "0x2100001b3200000" + std::to_string(a);
            host.fc.addHost(fc);
        }
        HBA_GetNumberOfAdapters();
        for (int a = 0; a < Adapters; ++a) {
            auto adapter = std::make_unique<FcHbaAdapter>(_logger);
            adapter->adapterNumber = a;
            adapter->updateAll();
            std::vector<FcHbaPort> ports;
            for (int p = 0; p < portsPerAdapter; ++p)
                ports.push_back(port(_logger, a * 16 + p));
            adapter->ports = std::move(ports);
            adapters.push_back(adapter.release());
        }
        handed = &adapters;
        QDT::QDTFCHBAProvider::setAdapterReaderForTests(&readHanded);
        provider = std::make_unique<QDT::QDTFCHBAProvider>(broker, _logger);
        QDT::QDTFCHBAProvider::setAdapterReaderForTests(nullptr);
        handed = nullptr;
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
    Fixture fixture(static_cast<int>(state.range(0)));
    const CmpiCpp::CmpiObjectPath registration = fixture.path("QDT_AutoStartFCHBA");
    MethodSink sink;
    for (auto _ : state)
        fixture.provider->invokeMethod(fixture.context, registration, "PerformWork", CmpiCpp::CmpiArgs(), sink);
    state.counters["per_port"] =
        benchmark::Counter(static_cast<double>(state.iterations() * Adapters * state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(WorkerRun)->Arg(1)->Arg(16);
