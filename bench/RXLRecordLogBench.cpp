// Cost of enumerating the RXL record log's entries as the RXL grows, over the
// simulated BMC: every request reads the whole RXL afresh and builds every
// entry, log and association, so the time per record should be the same at
// 100 and at 10,000 records (items per second: records per second).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <unistd.h>

#include "Broker.h"
#include "ObjectArena.h"
#include "QDTRXLRecordLogProvider.h"
#include "QDTUtil.h"
#include "ScratchDirectory.h"
#include "SimulatedBmc.h"
#include "SmBios.h"

namespace {

using namespace CmpiCpp;

struct CountingPaths : CmpiObjectPathResult {
    long delivered = 0;
    void deliver(const CmpiObjectPath&) override { ++delivered; }
};

// An RXL of `records` entries and the provider over it; no firmware tables.
class Fixture {
public:
    explicit Fixture(long records) : records(records)
    {
        SmBios::setDefaultRootForTests(_noFirmware.path());
        QDT::QDTUtil::setBroker(broker);
        _cimom.classes().addClass("QDT_RXLLogEntry");
        for (long index = 1; index <= records; ++index) {
            RXL_entry_t entry{};
            entry.index = static_cast<uint32_t>(index);
            entry.severity = index % 7 == 0 ? 9 : 2;
            entry.time = 1000 + index;
            entry.update_time = 1000 + index;
            _bmc->addRxlEntry(entry);
        }
        provider = std::make_unique<QDT::QDTRXLRecordLogProvider>(broker, _logger);
    }
    ~Fixture()
    {
        provider.reset();
        QDT::QDTUtil::setBroker(CmpiBroker());
        SmBios::setDefaultRootForTests("");
    }

    long records;
    Cimom::CimContext cimContext;
    CmpiContext context{cimContext.cmpi()};

private:
    BmcSimulation _bmc;
    Cimom::Broker _cimom;
    Cimom::RequestScope _scope;
    Logger _logger{"RXLRecordLogBench"};
    ScratchDirectory _noFirmware{"qdt-rxl-bench"};

public:
    CmpiBroker broker{_cimom.toCMPI()};
    std::unique_ptr<QDT::QDTRXLRecordLogProvider> provider;
};

void EnumerateRxlEntries(benchmark::State& state)
{
    Fixture fixture(state.range(0));
    const CmpiObjectPath request = makeCmpiObjectPath(fixture.broker, "root/qkz", "QDT_RXLLogEntry");
    CountingPaths sink;
    for (auto _ : state)
        fixture.provider->enumInstanceNames(fixture.context, request, sink);
    if (sink.delivered != static_cast<long>(state.iterations()) * fixture.records)
        state.SkipWithError("an entry is missing");
    state.SetItemsProcessed(sink.delivered);
}

}  // namespace

BENCHMARK(EnumerateRxlEntries)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);
