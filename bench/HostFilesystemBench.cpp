// Cost of one enumeration of the host file systems as the mount table grows:
// every request reads the whole table and builds four objects per entry, so
// the time per entry should stay flat from 100 to 10,000 entries. statfs is a
// stub, so the figures are the provider's own.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "Broker.h"
#include "CimContext.h"
#include "ObjectArena.h"
#include "QDTHostFilesystemProvider.h"
#include "QDTUtil.h"

namespace {

struct CountingSink : CmpiCpp::CmpiInstanceResult {
    long delivered = 0;
    void deliver(const CmpiCpp::CmpiInstance&) override { ++delivered; }
};

int fixedStatfs(const char*, struct statfs* statistics)
{
    *statistics = {};
    statistics->f_bsize = 4096;
    statistics->f_blocks = 262144;
    statistics->f_bfree = 1000;
    statistics->f_files = 100;
    statistics->f_ffree = 40;
    statistics->f_namelen = 255;
    return 0;
}

class Fixture {
public:
    explicit Fixture(long entries)
    {
        char pattern[] = "/tmp/qdt-host-filesystem-bench-XXXXXX";
        const int fd = mkstemp(pattern);
        if (fd >= 0)
            close(fd);
        _table = pattern;
        std::ofstream table(_table);
        for (long i = 0; i < entries; ++i)
            table << "/dev/disk" << i << " /srv/volume" << i << " ext4 rw,relatime,data=ordered 0 0\n";
        table.close();
        const CmpiCpp::CmpiBroker broker(_cimom.toCMPI());
        _provider = std::make_unique<QDT::QDTHostFilesystemProvider>(broker, _logger,
                                                                     QDT::MountSource{_table, &fixedStatfs});
        request = CmpiCpp::makeCmpiObjectPath(broker, "root/qkz", "QDT_LocalFileSystem");
    }
    ~Fixture()
    {
        _provider.reset();
        unlink(_table.c_str());
        QDT::QDTUtil::setBroker(CmpiCpp::CmpiBroker());
    }

    QDT::QDTHostFilesystemProvider& provider() { return *_provider; }

    Cimom::CimContext cimContext;
    CmpiCpp::CmpiContext context{cimContext.cmpi()};
    CmpiCpp::CmpiObjectPath request;

private:
    Cimom::Broker _cimom;
    Cimom::RequestScope _scope;
    Logger _logger{"HostFilesystemBench"};
    std::string _table;
    std::unique_ptr<QDT::QDTHostFilesystemProvider> _provider;
};

// Items per second: mount-table entries served per second.
void EnumerateFileSystems(benchmark::State& state)
{
    Fixture fixture(state.range(0));
    CountingSink sink;
    for (auto _ : state) {
        Cimom::RequestScope request;  // what one request makes goes with it
        fixture.provider().enumInstances(fixture.context, fixture.request, nullptr, sink);
    }
    if (sink.delivered != static_cast<long>(state.iterations()) * state.range(0))
        state.SkipWithError("an entry was not served");
    state.SetItemsProcessed(sink.delivered);
}

}  // namespace

BENCHMARK(EnumerateFileSystems)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
