// Cost of building one alert instance against the cost of one SMBIOS scan.
// Every getInstance builds the computer-system adapter (which scans SMBIOS
// and asks the BMC for the partition) and the blade adapter (which opens a
// BMC session carrying the sensor records, and on a blade also scans SMBIOS)
// anew, by design: nothing is cached between sends. On a 200-structure table
// and a blade BMC holding 500 sensor records, one getInstance should stay
// within four SMBIOS scans of the same table.
#include <benchmark/benchmark.h>

#include <vector>

#include "Broker.h"
#include "ObjectArena.h"
#include "QDTUtil.h"
#include "QKAlertIndication.h"
#include "SimulatedBmc.h"
#include "testing/AlertFixtures.h"

namespace {

using namespace AlertFixtures;

constexpr int Structures = 200;
constexpr int SensorRecords = 500;

class Server {
public:
    Server()
    {
        std::vector<Structure> table = {bios(), system("Rack Server", "SN1"), oemStrings("Product ID: 123456-B21")};
        while (table.size() < Structures)
            table.push_back(chassis(static_cast<uint16_t>(0x0300 + table.size()), 0));
        _smbios.place(table);
        _bmc->setEnclosure(enclosureRecord());
        for (int i = 0; i < SensorRecords; ++i) {
            BMC_SDR_t sensor{};
            sensor.record_type = BMC_SDR_FULL;
            sensor.sensor_number = static_cast<uint8_t>(i);
            sensor.sensor_type = static_cast<uint8_t>(1 + i % 4);
            sensor.event_reading_type = 0x01;
            _bmc->addSensor(sensor);
        }
        QDT::QDTUtil::setBroker(CmpiCpp::CmpiBroker(_cimom.toCMPI()));
    }
    ~Server() { QDT::QDTUtil::setBroker(CmpiCpp::CmpiBroker()); }

    Logger logger{"AlertBench"};

private:
    SmBiosRoot _smbios;
    BmcSimulation _bmc;
    Cimom::Broker _cimom;
    Cimom::RequestScope _scope;
};

void SmBiosScan(benchmark::State& state)
{
    Server server;
    for (auto _ : state) {
        SmBios smbios(server.logger);
        benchmark::DoNotOptimize(smbios.scan());
    }
}

void AlertGetInstance(benchmark::State& state)
{
    Server server;
    QDT::QKAlertIndication alert(server.logger, "QDT_FanIndication", "root/qkz", 5);
    alert.setSummary("Fan failed");
    if (alert.getInstance().getPropertyCount() == 0) {
        state.SkipWithError("no instance");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(alert.getInstance());
}

}  // namespace

BENCHMARK(SmBiosScan)->Unit(benchmark::kMicrosecond);
BENCHMARK(AlertGetInstance)->Unit(benchmark::kMicrosecond);
