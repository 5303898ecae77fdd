// Cost of the array adapter's page queries, which the provider calls on every
// enumeration: each converts every record of the page. A page of 128 drives
// with a growing number of logical drives shows that the cost grows with the
// records (and the drives' free space with drives times logical drives), not
// faster.
#include <benchmark/benchmark.h>

#include "OrbalControllerPrivateData.h"
#include "SimSystem.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr const char* kNode = "/dev/glnss/c0d0";
constexpr unsigned kDrives = 128;

// A page read from a simulated controller with 128 drives and logicalDrives
// logical drives, two on each pair of drives.
class PopulatedPage {
public:
    explicit PopulatedPage(unsigned logicalDrives)
    {
        qkbmic_sim::SimController& ctl = _sim.addControllerAt(kNode, 0);
        for (unsigned drive = 0; drive < kDrives; ++drive) {
            qkbmic_sim::SimPhysicalDrive& added = ctl.addPhysicalDrive(drive);
            added.identify.u8(103, 0x01).u32(4, 1000000).text(52, "SN" + std::to_string(drive), 40, '\0');
        }
        for (unsigned n = 0; n < logicalDrives; ++n) {
            const unsigned pair = (n / 2) % (kDrives / 2);
            ctl.addLogicalDrive(n, {2 * pair, 2 * pair + 1}).configuration.u32(66, (n % 2) * 1000).u32(78, 1000);
        }
        const int fd = ::open(_sim.hostPath(kNode).c_str(), O_RDWR | O_CLOEXEC);
        const uint8_t lun[8] = {};
        page.set_controller_lunaddrbytes(lun);
        _ok = fd >= 0 && page.update_controller(_sim.hostPath(kNode).c_str(), fd, true, nullptr) == 0 &&
              page.logical_disk_count() == logicalDrives;
        if (fd >= 0)
            ::close(fd);
    }
    bool ok() const { return _ok; }

    OrbalControllerPrivateData page;

private:
    qkbmic_sim::SimSystem _sim;
    bool _ok = false;
};

void BM_PhysicalDisks(benchmark::State& state)
{
    PopulatedPage populated(static_cast<unsigned>(state.range(0)));
    if (!populated.ok()) {
        state.SkipWithError("the page was not filled");
        return;
    }
    for (auto _ : state) {
        std::vector<OrbalPhysicalDisk> disks;
        populated.page.get_physical_disks(disks);
        benchmark::DoNotOptimize(disks.data());
    }
}
BENCHMARK(BM_PhysicalDisks)->Arg(2)->Arg(32)->Arg(128);

void BM_LogicalDisks(benchmark::State& state)
{
    PopulatedPage populated(static_cast<unsigned>(state.range(0)));
    if (!populated.ok()) {
        state.SkipWithError("the page was not filled");
        return;
    }
    for (auto _ : state) {
        std::vector<OrbalLogicalDisk> disks;
        populated.page.get_logical_disks(disks);
        benchmark::DoNotOptimize(disks.data());
    }
}
BENCHMARK(BM_LogicalDisks)->Arg(2)->Arg(32)->Arg(128);

void BM_ConfiguredArrays(benchmark::State& state)
{
    PopulatedPage populated(static_cast<unsigned>(state.range(0)));
    if (!populated.ok()) {
        state.SkipWithError("the page was not filled");
        return;
    }
    for (auto _ : state) {
        std::vector<OrbalPZTArray> arrays;
        populated.page.get_pzt_arrays(arrays);
        benchmark::DoNotOptimize(arrays.data());
    }
}
BENCHMARK(BM_ConfiguredArrays)->Arg(2)->Arg(32)->Arg(128);

}  // namespace
