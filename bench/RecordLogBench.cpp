// Cost of the SEL provider's requests as the log grows, over the simulated
// BMC: every request reads the log afresh, so an enumeration of the entries
// and the log's associators through the entry class should cost the same
// per record at 100 and at 10,000 records, and a get of one entry about the
// same at both sizes. Its periodic report of new records (a syslog line and
// an alert each) should cost the same per record for 10 and for 1,000 new
// records.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

#include "Broker.h"
#include "ObjectArena.h"
#include "QDTSELRecordLogProvider.h"
#include "QDTUtil.h"
#include "ScratchDirectory.h"
#include "SelSyslog.h"
#include "SimulatedBmc.h"
#include "SmBios.h"

namespace {

using namespace CmpiCpp;

struct CountingPaths : CmpiObjectPathResult {
    long delivered = 0;
    void deliver(const CmpiObjectPath&) override { ++delivered; }
};

// The object manager takes every alert.
struct AcceptingIndications : Cimom::BrokerBackend {
    long delivered = 0;
    Cimom::CimStatus deliverIndication(const Cimom::CimContext&, const char*, const Cimom::CimInstance&) override
    {
        ++delivered;
        return Cimom::CimStatus();
    }
};

void dropSyslogLine(const std::string&)
{
}

struct CountingInstances : CmpiInstanceResult {
    long delivered = 0;
    void deliver(const CmpiInstance&) override { ++delivered; }
};

// A SEL of `records` entries and the provider over it; no firmware tables.
class Fixture {
public:
    explicit Fixture(long records) : records(records)
    {
        SmBios::setDefaultRootForTests(_noFirmware.path());
        QDT::QDTUtil::setBroker(broker);
        _cimom.classes().addClass("QDT_SELLogEntry");
        _cimom.classes().addClass("QDT_SELLogManagesRecord");
        for (long id = 1; id <= records; ++id)
            bmc->addSelEntry(static_cast<uint32_t>(id), 1000 + id,
                              systemEventRecord(static_cast<uint32_t>(1000 + id), 0x04, 0x30, 0x01, 0x02));
        provider = std::make_unique<QDT::QDTSELRecordLogProvider>(broker, _logger);
    }
    ~Fixture()
    {
        provider.reset();
        QDT::QDTUtil::setBroker(CmpiBroker());
        SmBios::setDefaultRootForTests("");
    }

    CmpiObjectPath path(const char* className, const std::string& instanceID = std::string())
    {
        CmpiObjectPath made = makeCmpiObjectPath(broker, "root/qkz", className);
        if (!instanceID.empty())
            made.addKey("InstanceID", instanceID);
        return made;
    }

    long records;
    Cimom::CimContext cimContext;
    CmpiContext context{cimContext.cmpi()};
    BmcSimulation bmc;
    AcceptingIndications alerts;

private:
    Cimom::Broker _cimom{&alerts};
    Cimom::RequestScope _scope;
    Logger _logger{"RecordLogBench"};
    ScratchDirectory _noFirmware{"qdt-record-log-bench"};

public:
    CmpiBroker broker{_cimom.toCMPI()};
    std::unique_ptr<QDT::QDTSELRecordLogProvider> provider;
};

// Items per second: records per second.
void EnumerateSelEntries(benchmark::State& state)
{
    Fixture fixture(state.range(0));
    const CmpiObjectPath request = fixture.path("QDT_SELLogEntry");
    CountingPaths sink;
    for (auto _ : state)
        fixture.provider->enumInstanceNames(fixture.context, request, sink);
    if (sink.delivered != static_cast<long>(state.iterations()) * fixture.records)
        state.SkipWithError("an entry is missing");
    state.SetItemsProcessed(sink.delivered);
}

void AssociatorsOfTheLogThroughTheEntryClass(benchmark::State& state)
{
    Fixture fixture(state.range(0));
    const CmpiObjectPath log = fixture.path("QDT_SELRecordLog", "QKZ:QDT_SELRecordLog:1");
    CountingInstances sink;
    for (auto _ : state)
        fixture.provider->associators(fixture.context, log, {}, "QDT_SELLogEntry", {}, {}, nullptr, sink);
    if (sink.delivered != static_cast<long>(state.iterations()) * fixture.records)
        state.SkipWithError("an entry is missing");
    state.SetItemsProcessed(sink.delivered);
}

// The record in the middle of the log.
void GetOneEntry(benchmark::State& state)
{
    Fixture fixture(state.range(0));
    char id[32];
    snprintf(id, sizeof id, "QKZ:0x%08lx", static_cast<unsigned long>(fixture.records / 2));
    const CmpiObjectPath entry = fixture.path("QDT_SELLogEntry", id);
    CountingInstances sink;
    for (auto _ : state)
        fixture.provider->getInstance(fixture.context, entry, nullptr, sink);
    if (sink.delivered != static_cast<long>(state.iterations()))
        state.SkipWithError("the entry was not found");
}

struct NoMethodResult : CmpiMethodResult {
    void deliver(uint32_t) override {}
};

// Items per second: new records reported per second. Each poll finds
// state.range(0) records added since the one before.
void PollNewRecords(benchmark::State& state)
{
    QDT::SelSyslog::setWriterForTests(&dropSyslogLine);
    Fixture fixture(0);
    const long perPoll = state.range(0);
    fixture.bmc->addEventDictionaryRow(0x02, 0xC1, -1, -1, "Fan slow", 3, 41, 1, "A fan runs slow");
    CmpiObjectPath worker = fixture.path("QDT_AutoStartSEL");
    worker.addKey("ProviderName", "QDTSELRecordLog");
    NoMethodResult answer;
    uint32_t nextID = 1;
    for (auto _ : state) {
        state.PauseTiming();
        for (long i = 0; i < perPoll; ++i, ++nextID)
            fixture.bmc->addSelEntry(nextID, 1000 + nextID,
                                     systemEventRecord(1000 + nextID, 0xC1, 0x30, 0x01, 0x02));
        state.ResumeTiming();
        Cimom::RequestScope scope;
        fixture.provider->invokeMethod(fixture.context, worker, "PerformWork", CmpiArgs(), answer);
    }
    if (fixture.alerts.delivered != static_cast<long>(state.iterations()) * perPoll)
        state.SkipWithError("an alert is missing");
    state.SetItemsProcessed(fixture.alerts.delivered);
    QDT::SelSyslog::setWriterForTests(nullptr);
}

}  // namespace

BENCHMARK(PollNewRecords)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(EnumerateSelEntries)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(AssociatorsOfTheLogThroughTheEntryClass)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(GetOneEntry)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
