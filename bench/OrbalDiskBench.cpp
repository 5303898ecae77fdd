// Cost per instance of enumerating the disk drives and storage extents of one
// array controller with D disks, through the managed-instance collection.
// Every instance looks its own disk up in the controller's last snapshot, so
// the time per instance should stay flat from 8 disks to 128 (the most the
// controller's drive bitmaps hold); a lookup that copied the whole disk vector
// would make it grow with D.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "OrbalRecordBuilders.h"
#include "OrbalTestCollection.h"
#include "QDT_OLDiskDrive.h"
#include "QDT_OLStorageExtent.h"

namespace {

OrbalPhysicalDisk benchDisk(unsigned int id)
{
    OrbalPhysicalDisk disk = testDisk(id, "SN" + std::to_string(id), 1, static_cast<int>(id));
    disk.setModel("MODEL 146");
    disk.setStatus(diskStatusOK);
    disk.setPaths({testPath("1E", 1), testPath("2E", 1)});
    disk.setLastAllPhysicalPaths(disk.getPaths());
    disk.setTotalBlocks(286749488);
    disk.setBlockSize(512);
    return disk;
}

// Items per second: instances delivered per second.
void EnumerateDiskDrivesAndExtents(benchmark::State& state)
{
    const unsigned int disks = static_cast<unsigned int>(state.range(0));
    OrbalController controller;
    OrbalControllerData data;
    data.setControllerSerialNumber("P1");
    controller.setLastOLData(data);
    std::vector<OrbalPhysicalDisk> snapshot;
    for (unsigned int id = 0; id < disks; ++id)
        snapshot.push_back(benchDisk(id));
    controller.setLastAllPhysicalDisks(snapshot);

    OrbalTesting::OrbalTestCollection host(controller);
    for (const OrbalPhysicalDisk& disk : snapshot) {
        host.add<QDT::QDT_OLDiskDrive>(disk);
        host.add<QDT::QDT_OLStorageExtent>(disk);
    }

    long delivered = 0;
    for (auto _ : state) {
        Cimom::RequestScope request;  // what one request makes goes with it
        delivered += static_cast<long>(host.enumerate("QDT_OLDiskDrive").size());
        delivered += static_cast<long>(host.enumerate("QDT_OLStorageExtent").size());
    }
    if (delivered != static_cast<long>(state.iterations()) * 2 * disks)
        state.SkipWithError("a disk was not served");
    state.SetItemsProcessed(delivered);
}

}  // namespace

BENCHMARK(EnumerateDiskDrivesAndExtents)->Arg(8)->Arg(128)->Unit(benchmark::kMicrosecond);
