// Cost of the collection's requests as it grows: enumerate a class, get every
// instance by path, walk associators. n managed instances: n/2 fans and n/2
// associations linking each fan to the next. A get and an associators call
// should cost about the same at every n (the collection indexes instances by
// path and associations by their ends); an enumeration visits the whole list
// by nature.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Broker.h"
#include "CmpiManagedInstanceCollection.h"
#include "ObjectArena.h"
#include "QDTUtil.h"
#include "testing/TestInstances.h"

namespace {

using QDT::testing::elementPath;
using QDT::testing::EndId;

struct CountingSink : CmpiCpp::CmpiInstanceResult {
    long delivered = 0;
    void deliver(const CmpiCpp::CmpiInstance&) override { ++delivered; }
};

class Fixture {
public:
    explicit Fixture(long instances) : _fans(instances / 2)
    {
        QDT::QDTUtil::setBroker(CmpiCpp::CmpiBroker(_cimom.toCMPI()));
        _collection = std::make_unique<QDT::CmpiManagedInstanceCollection>(_logger);
        for (long i = 0; i < _fans; ++i)
            _collection->createInstance(new QDT::testing::TestElement("QDT_Fan", fan(i).name));
        for (long i = 0; i < _fans; ++i)
            _collection->createInstance(new QDT::testing::TestAssociation("QDT_FanPeer", fan(i), fan((i + 1) % _fans)));
        for (long i = 0; i < _fans; ++i)
            requests.push_back(elementPath(fan(i)));
    }
    ~Fixture() { QDT::QDTUtil::setBroker(CmpiCpp::CmpiBroker()); }

    static EndId fan(long i) { return {"QDT_Fan", "fan" + std::to_string(i)}; }
    QDT::CmpiManagedInstanceCollection& collection() { return *_collection; }

    Cimom::CimContext cimContext;
    CmpiCpp::CmpiContext context{cimContext.cmpi()};
    std::vector<CmpiCpp::CmpiObjectPath> requests;

private:
    Cimom::Broker _cimom;
    Cimom::RequestScope _scope;
    Logger _logger{"CollectionBench"};
    long _fans;
    std::unique_ptr<QDT::CmpiManagedInstanceCollection> _collection;
};

void EnumerateInstances(benchmark::State& state)
{
    Fixture fixture(state.range(0));
    const CmpiCpp::CmpiObjectPath request = CmpiCpp::makeCmpiObjectPath(
        CmpiCpp::CmpiBroker(QDT::QDTUtil::getBroker()), "root/qkz", "QDT_Fan");
    CountingSink sink;
    for (auto _ : state)
        fixture.collection().enumInstances(sink, fixture.context, request, nullptr);
    state.SetItemsProcessed(sink.delivered);
}

void GetEveryInstanceByPath(benchmark::State& state)
{
    Fixture fixture(state.range(0));
    CountingSink warmUp;  // the first lookup indexes what was added
    fixture.collection().getInstance(warmUp, fixture.context, fixture.requests.front(), nullptr);
    CountingSink sink;
    for (auto _ : state)
        for (const CmpiCpp::CmpiObjectPath& request : fixture.requests)
            fixture.collection().getInstance(sink, fixture.context, request, nullptr);
    if (sink.delivered != static_cast<long>(state.iterations() * fixture.requests.size()))
        state.SkipWithError("a get found nothing");
    state.SetItemsProcessed(sink.delivered);  // items per second: gets per second
}

void WalkAssociators(benchmark::State& state)
{
    Fixture fixture(state.range(0));
    CountingSink sink;
    size_t next = 0;
    for (auto _ : state) {
        fixture.collection().associators(sink, fixture.context, fixture.requests[next], {}, {}, {}, {}, nullptr);
        next = (next + 1) % fixture.requests.size();
    }
    state.SetItemsProcessed(sink.delivered);
}

}  // namespace

BENCHMARK(EnumerateInstances)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(GetEveryInstanceByPath)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(WalkAssociators)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
