// Cost of a sensor session's open on a standard BMC as its repository grows.
// The repository read once is kept while the BMC reports it unchanged, so an
// open on 1,000 records should cost about what it costs on 10: the identity
// and the repository's times are asked, the records are not.
#include <benchmark/benchmark.h>

#include "SimulatedIpmiBmc.h"
#include "kabmc.h"

namespace {

void BM_OpenSensorSession(benchmark::State& state)
{
    IpmiBmcSimulation sim;
    for (int64_t i = 0; i < state.range(0); ++i)
        sim->addSdr(SimulatedIpmiBmc::fullSensorRecord(static_cast<uint8_t>(i), 0x01, 0x01, 0x03, "Temp " + std::to_string(i)));
    BMC_t record;
    if (BMC_open(&record, 0, BMC_OPEN_SENSORS) != 0 || record.sdr_count != state.range(0)) {
        state.SkipWithError("the repository was not read");
        return;
    }
    BMC_close(&record);
    for (auto _ : state) {
        BMC_open(&record, 0, BMC_OPEN_SENSORS);
        benchmark::DoNotOptimize(record.sdrs);
        BMC_close(&record);
    }
}
BENCHMARK(BM_OpenSensorSession)->Arg(10)->Arg(1000);

}  // namespace
