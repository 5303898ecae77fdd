// The Fibre Channel HBA provider over fixture adapters (four adapters, each
// with 1 or 16 scripted ports): enumerating the per-port classes, whose
// instances each reread a copy of their adapter's data, and the associators
// of the HBA system. Both are reported per delivered instance.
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

struct CountingSink : CmpiCpp::CmpiInstanceResult {
    long delivered = 0;
    void deliver(const CmpiCpp::CmpiInstance&) override { ++delivered; }
};

// Points at the fixture's adapter list only while the provider is being built; readHanded copies
// it into the provider's list and ignores its other arguments.
std::vector<FcHbaAdapter*>* handed = nullptr;

void readHanded(Logger&, std::vector<std::vector<FcHbaAdapter*>>&, std::vector<FcHbaAdapter*>& adapters, bool&)
{
    adapters = *handed;
}

// Every one of the 8 WWN bytes is 0x50 plus the port number, so port 17 gets all bytes 0x61; the
// largest number used, 3*16+15 = 63, gives 0x8F, which still fits a byte.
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
    // The fixture hosts are added first, then one adapter per host is refreshed, and only then is
    // the provider built over the finished list.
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
        // Called once, after the fixture hosts are in place and before any adapter is refreshed.
        HBA_GetNumberOfAdapters();
        for (int a = 0; a < Adapters; ++a) {
            auto adapter = std::make_unique<FcHbaAdapter>(_logger);
            adapter->adapterNumber = a;
            // updateAll fills the adapter from the fixture host; the ports it read are then
            // replaced by the scripted ones.
            adapter->updateAll();
            std::vector<FcHbaPort> ports;
            for (int p = 0; p < portsPerAdapter; ++p)
                ports.push_back(port(_logger, a * 16 + p));
            adapter->ports = std::move(ports);
            // Released into the raw list that readHanded hands to the provider.
            adapters.push_back(adapter.release());
        }
        // The reader hook is set only around the constructor, and handed is reset because the
        // local list it points at ends with this constructor.
        handed = &adapters;
        QDT::QDTFCHBAProvider::setAdapterReaderForTests(&readHanded);
        provider = std::make_unique<QDT::QDTFCHBAProvider>(broker, _logger);
        QDT::QDTFCHBAProvider::setAdapterReaderForTests(nullptr);
        handed = nullptr;
    }
    ~Fixture()
    {
        // The provider goes first, while the broker it was built with is still set.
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
    // Declared after cimom, so it is built from an existing broker; moving it above cimom would
    // read an unbuilt member.
    CmpiCpp::CmpiBroker broker{cimom.toCMPI()};
    CmpiCpp::CmpiContext context{cimContext.cmpi()};
    std::unique_ptr<QDT::QDTFCHBAProvider> provider;

private:
    Logger _logger{"FCHBATreeBench"};
};

// A rate that is inverted gives seconds per delivered instance: the total time divided by
// delivered.
void reportPerInstance(benchmark::State& state, long delivered)
{
    state.counters["per_instance"] = benchmark::Counter(
        static_cast<double>(delivered), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void EnumeratePortClasses(benchmark::State& state)
{
    Fixture fixture(static_cast<int>(state.range(0)));
    CountingSink warmUp;  // the first request indexes the instances by their paths
    fixture.provider->enumInstances(fixture.context, fixture.path("QDT_FCHBAFCPort"), nullptr, warmUp);
    CountingSink sink;
    for (auto _ : state)
        for (const char* className :
             {"QDT_FCHBAFCPort", "QDT_FCHBAFCPortStatistics", "QDT_FCHBASCSIProtocolEndpoint"})
            fixture.provider->enumInstances(fixture.context, fixture.path(className), nullptr, sink);
    // Three classes an iteration, one instance per port each: with 16 ports, 3 * 4 * 16 = 192 per
    // iteration.
    if (sink.delivered != state.iterations() * 3 * Adapters * state.range(0))
        state.SkipWithError("instances missing");
    reportPerInstance(state, sink.delivered);
}

void AssociatorsOfTheHbaSystem(benchmark::State& state)
{
    Fixture fixture(static_cast<int>(state.range(0)));
    std::vector<CmpiCpp::CmpiObjectPath> paths;
    struct PathSink : CmpiCpp::CmpiObjectPathResult {
        std::vector<CmpiCpp::CmpiObjectPath>* paths;
        void deliver(const CmpiCpp::CmpiObjectPath& path) override { paths->push_back(path); }
    } names;
    names.paths = &paths;
    fixture.provider->enumInstanceNames(fixture.context, fixture.path("QDT_FCHBAComputerSystem"), names);
    const CmpiCpp::CmpiName none;
    CountingSink warmUp;  // the first request indexes the associations by their ends
    // at(0) throws std::out_of_range if no computer system was enumerated.
    fixture.provider->associators(fixture.context, paths.at(0), none, none, none, none, nullptr, warmUp);
    CountingSink sink;
    for (auto _ : state)
        fixture.provider->associators(fixture.context, paths.at(0), none, none, none, none, nullptr, sink);
    reportPerInstance(state, sink.delivered);
}

}  // namespace

// 1 and 16 ports per adapter.
BENCHMARK(EnumeratePortClasses)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);
// 4 and 64 ports in all.
BENCHMARK(AssociatorsOfTheHbaSystem)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);
