// Cost of the memory provider's rebuild on a memory event, as the sockets
// grow: the memory adapters read a scripted memory service, a new tree is
// built aside, the reported marks of the degraded modules are carried over
// from the tree it replaces, and the new tree is swapped in. Every fourth
// module is degraded and reported, so the carry has work to do. The cost per
// socket (items per second: sockets per second) should stay about the same
// at 16 and at 1,024 sockets, within a factor of 2.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Broker.h"
#include "DegradedElements.h"
#include "MemoryMRA.h"
#include "MemoryMRAPlatform.h"
#include "ObjectArena.h"
#include "QDTMemoryProvider.h"
#include "QDTUtil.h"
#include "ScriptedResMemory.h"
#include "SimulatedBmc.h"
#include "SystemAdapters.h"

namespace {

using namespace CmpiCpp;

constexpr int SocketsPerBoard = 8;

ComputerSystemMRA* noComputerSystem(Logger&)
{
    return nullptr;
}

BladeMRA* noBlade(Logger&)
{
    return nullptr;
}

// A server of `sockets` populated DIMM sockets, eight to a board.
class Fixture {
public:
    explicit Fixture(long sockets) : sockets(sockets)
    {
        char pattern[] = "/tmp/qdt-memory-bench-XXXXXX";
        _firmwareRoot = mkdtemp(pattern);
        memoryMRA_setSmBiosRootForTests(_firmwareRoot);  // no firmware tables: the service answers
        memoryMRA_setMachineNameForTests("x86_64");
        QDT::QDTUtil::setBroker(broker);
        QDT::SystemAdapters::setFactoriesForTests(noComputerSystem, noBlade);

        ResMemTesting::MemoryScript script;
        const int boards = static_cast<int>(sockets / SocketsPerBoard);
        script.setConfig(SocketsPerBoard, static_cast<uint32_t>(boards));
        for (int board = 0; board < boards; ++board) {
            script.setBoard(board, 1, 0);
            for (int dimm = 1; dimm <= SocketsPerBoard; ++dimm) {
                script.setDimmStatus(board, dimm, dimm % 4 == 0 ? 9 : 2, static_cast<uint32_t>(dimm));
                script.setDimm(board, dimm, 4096, 1333, "DIMM " + std::to_string(dimm));
            }
        }
        memoryMRA_setResMemoryMakerForTests(
            [script](Logger& logger) { return ResMemTesting::makeScriptedResMemory(logger, script); });
        provider = std::make_unique<QDT::QDTMemoryProvider>(broker, _logger);
        // As if their alerts had been sent.
        QDT::Memory::forEachModuleAndBoard(*provider->currentTree(), [](auto& element) {
            if (QDT::Memory::isDegraded(element))
                element._reported = true;
        });
    }
    ~Fixture()
    {
        provider.reset();
        memoryMRA_setResMemoryMakerForTests(nullptr);
        QDT::SystemAdapters::setFactoriesForTests(nullptr, nullptr);
        QDT::QDTUtil::setBroker(CmpiBroker());
        memoryMRA_setMachineNameForTests(std::string());
        memoryMRA_setSmBiosRootForTests(std::string());
        std::error_code ignored;
        std::filesystem::remove_all(_firmwareRoot, ignored);
    }

    long reportedModules()
    {
        long count = 0;
        QDT::Memory::forEachModuleAndBoard(*provider->currentTree(), [&count](auto& element) {
            count += element._reported ? 1 : 0;
        });
        return count;
    }

    long sockets;

private:
    BmcSimulation _bmc;
    Cimom::Broker _cimom;
    Cimom::RequestScope _scope;
    Logger _logger{"MemoryRebuildBench"};
    std::string _firmwareRoot;

public:
    CmpiBroker broker{_cimom.toCMPI()};
    std::unique_ptr<QDT::QDTMemoryProvider> provider;
};

void RebuildOnMemoryEvent(benchmark::State& state)
{
    Fixture fixture(state.range(0));
    for (auto _ : state)
        fixture.provider->rebuild();
    if (fixture.reportedModules() != fixture.sockets / 4)
        state.SkipWithError("the reported marks were not carried");
    state.SetItemsProcessed(static_cast<long>(state.iterations()) * fixture.sockets);
}

}  // namespace

BENCHMARK(RebuildOnMemoryEvent)->Arg(16)->Arg(1024)->Unit(benchmark::kMillisecond);
