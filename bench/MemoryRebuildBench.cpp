// Cost of the memory provider's rebuild on a memory event, as the sockets
// grow: the memory adapters read a scripted memory service, a new tree is
// built aside, the reported marks of the degraded modules are carried over
// from the tree it replaces, and the new tree is swapped in. Every fourth
// module is degraded and reported, so the carry has work to do. The cost per
// socket (items per second: sockets per second) should stay about the same
// at 16 and at 1,024 sockets, within a factor of 2.
//
// The second benchmark puts each board's DIMMs on the board's one code, as
// firmware that numbers no DIMM does, so every socket is keyed by a number.
// Its held layout adds one board whose first DIMM has a code of its own that
// reads as a bare number, which no number-keyed socket may take: its cost
// should stay within 1.2x of the plain layout's at 1,024 and 4,096 sockets.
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

ComputerSystemMRA* noComputerSystem(Logger&)
{
    return nullptr;
}

BladeMRA* noBlade(Logger&)
{
    return nullptr;
}

// A DIMM of `board`, degraded when its number is a multiple of four.
void addDimm(ResMemTesting::MemoryScript& script, int board, int dimm, uint32_t serviceNumber)
{
    script.setDimmStatus(board, dimm, dimm % 4 == 0 ? 9 : 2, serviceNumber);
    script.setDimm(board, dimm, 4096, 1333, "DIMM " + std::to_string(dimm));
}

// A server of `sockets` populated DIMM sockets, eight to a board, each on a code of its own.
ResMemTesting::MemoryScript socketsOnTheirOwnCodes(long sockets)
{
    constexpr int SocketsPerBoard = 8;
    ResMemTesting::MemoryScript script;
    const int boards = static_cast<int>(sockets / SocketsPerBoard);
    script.setConfig(SocketsPerBoard, static_cast<uint32_t>(boards));
    for (int board = 0; board < boards; ++board) {
        script.setBoard(board, 1, 0);
        for (int dimm = 1; dimm <= SocketsPerBoard; ++dimm)
            addDimm(script, board, dimm, static_cast<uint32_t>(dimm));
    }
    return script;
}

// A server of `sockets` populated DIMM sockets, 32 to a board (the service
// numbers at most 255 boards), each board's on the board's one code: the
// service numbers no DIMM (255) and the adapter takes its number. With
// `held`, one board more whose first DIMM alone is unnumbered: its code,
// its own, reads as that board's number.
ResMemTesting::MemoryScript socketsOnTheirBoardsCode(long sockets, bool held)
{
    constexpr int SocketsPerBoard = 32;
    constexpr uint32_t Unnumbered = 255, TakeTheServiceNumber = 3;
    ResMemTesting::MemoryScript script;
    const int boards = static_cast<int>(sockets / SocketsPerBoard) + (held ? 1 : 0);
    script.setConfig(SocketsPerBoard, static_cast<uint32_t>(boards), TakeTheServiceNumber);
    for (int board = 0; board < boards; ++board) {
        const bool holding = held && board == boards - 1;
        script.setBoard(board, 1, 0);
        for (int dimm = 1; dimm <= SocketsPerBoard; ++dimm)
            addDimm(script, board, dimm, holding && dimm > 1 ? static_cast<uint32_t>(dimm) : Unnumbered);
    }
    return script;
}

class Fixture {
public:
    explicit Fixture(const ResMemTesting::MemoryScript& script) : sockets(static_cast<long>(script.dimmConfig.size()))
    {
        char pattern[] = "/tmp/qdt-memory-bench-XXXXXX";
        _firmwareRoot = mkdtemp(pattern);
        memoryMRA_setSmBiosRootForTests(_firmwareRoot);  // no firmware tables: the service answers
        memoryMRA_setMachineNameForTests("x86_64");
        QDT::QDTUtil::setBroker(broker);
        QDT::SystemAdapters::setFactoriesForTests(noComputerSystem, noBlade);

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

    const long sockets;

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

void rebuildRepeatedly(benchmark::State& state, const ResMemTesting::MemoryScript& script)
{
    Fixture fixture(script);
    for (auto _ : state)
        fixture.provider->rebuild();
    if (fixture.reportedModules() != fixture.sockets / 4)
        state.SkipWithError("the reported marks were not carried");
    state.SetItemsProcessed(static_cast<long>(state.iterations()) * fixture.sockets);
}

void RebuildOnMemoryEvent(benchmark::State& state)
{
    rebuildRepeatedly(state, socketsOnTheirOwnCodes(state.range(0)));
}

// Arguments: sockets, and 1 for the held layout.
void RebuildWithSocketsOnTheirBoardsCode(benchmark::State& state)
{
    rebuildRepeatedly(state, socketsOnTheirBoardsCode(state.range(0), state.range(1) != 0));
}

}  // namespace

BENCHMARK(RebuildOnMemoryEvent)->Arg(16)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(RebuildWithSocketsOnTheirBoardsCode)
    ->ArgNames({"sockets", "held"})
    ->ArgsProduct({{1024, 4096}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
