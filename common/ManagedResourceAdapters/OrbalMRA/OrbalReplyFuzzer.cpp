// Feeds the array adapter's data page the replies a controller could give:
// the input adds drives, logical drives and enclosures to a simulated
// controller and patches any byte of any of its replies (identify
// controller, erase progress, drive identify and statistics, logical-drive
// identify, configuration, status and parity data, bus parameters). The page
// updates itself from the controller as in production, then lighter again
// from its first state, and every record is decoded into its exported form.
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "FuzzSupport.h"
#include "OrbalControllerPrivateData.h"
#include "SimSystem.h"

namespace {

using qdt::fuzz::Bytes;
using qdt::fuzz::ChunkReader;
using qkbmic_sim::SimController;
using qkbmic_sim::SimReply;

enum Tag : uint8_t {
    AddDrive,      // drive index
    AddLogical,    // number, data-drive bitmap byte, spare-drive bitmap byte (drives 0 to 7)
    AddEnclosure,  // box
    // The patches: index, offset (16 bits), then the bytes written there.
    PatchIdentifyController,
    PatchPostedWriteStatus,
    PatchEraseProgress,
    PatchDriveIdentify,
    PatchDriveStatistics,
    PatchLogicalIdentify,
    PatchLogicalConfiguration,
    PatchLogicalStatus,
    PatchLogicalParity,
    PatchEnclosure,
    LengthsAsWritten,  // logical drive number: its status and parity replies keep the lengths the input wrote
    TagCount
};

constexpr const char* Node = "/dev/glnss/c0d0";
constexpr uint8_t Lun[8] = {};
constexpr size_t LargestReply = 8704;  // the erase-progress reply

void patch(SimReply& reply, const Bytes& chunk)
{
    if (chunk.size() < 3)
        return;
    const size_t offset = chunk[1] | size_t{chunk[2]} << 8;
    if (offset + chunk.size() - 3 <= LargestReply)
        reply.bytes(offset, chunk.data() + 3, chunk.size() - 3);
}

// The reply a patch addresses, or null when its target does not exist.
SimReply* patchTarget(SimController& ctl, uint8_t tag, uint8_t index)
{
    const auto logical = ctl.logicalDrives.find(index);
    const auto drive = ctl.physicalDrives.find(index);
    const auto box = ctl.enclosures.find(index);
    switch (tag) {
    case PatchIdentifyController: return &ctl.identifyController;
    case PatchPostedWriteStatus: return &ctl.postedWriteStatus;
    case PatchEraseProgress: return &ctl.eraseProgress;
    case PatchDriveIdentify: return drive != ctl.physicalDrives.end() ? &drive->second.identify : nullptr;
    case PatchDriveStatistics: return drive != ctl.physicalDrives.end() ? &drive->second.statistics : nullptr;
    case PatchLogicalIdentify: return logical != ctl.logicalDrives.end() ? &logical->second.identify : nullptr;
    case PatchLogicalConfiguration:
        return logical != ctl.logicalDrives.end() ? &logical->second.configuration : nullptr;
    case PatchLogicalStatus: return logical != ctl.logicalDrives.end() ? &logical->second.status : nullptr;
    case PatchLogicalParity: return logical != ctl.logicalDrives.end() ? &logical->second.parity : nullptr;
    case PatchEnclosure: return box != ctl.enclosures.end() ? &box->second : nullptr;
    default: return nullptr;
    }
}

void build(SimController& ctl, const uint8_t* data, size_t size)
{
    ChunkReader input(data, size);
    uint8_t tag;
    std::string_view chunk;
    while (input.next(tag, chunk)) {
        const Bytes bytes = ChunkReader::toBytes(chunk);
        if (bytes.empty())
            continue;
        tag = static_cast<uint8_t>(tag % TagCount);
        if (tag == AddDrive) {
            ctl.addPhysicalDrive(bytes[0] & 0x7F).identify.u8(103, 0x01);
        } else if (tag == AddLogical) {
            std::vector<unsigned> data, spares;
            for (unsigned drive = 0; drive < 8; ++drive) {
                if (bytes.size() > 1 && (bytes[1] >> drive & 1))
                    data.push_back(drive);
                if (bytes.size() > 2 && (bytes[2] >> drive & 1))
                    spares.push_back(drive);
            }
            ctl.addLogicalDrive(bytes[0], data, spares);
        } else if (tag == AddEnclosure) {
            ctl.addEnclosure(bytes[0]).u8(266, 8);
        } else if (tag == LengthsAsWritten) {
            const auto logical = ctl.logicalDrives.find(bytes[0]);
            if (logical != ctl.logicalDrives.end())
                logical->second.reportTrueLength = false;
        } else if (SimReply* reply = patchTarget(ctl, tag, bytes[0])) {
            patch(*reply, bytes);
        }
    }
}

void decodeAll(const OrbalControllerPrivateData& page)
{
    std::vector<OrbalPhysicalDisk> disks;
    page.get_physical_disks(disks);
    std::vector<OrbalLogicalDisk> logical;
    page.get_logical_disks(logical);
    std::vector<OrbalEnclosure> enclosures;
    page.get_enclosures(enclosures);
}

// ---- Seeds ----

Bytes patchBytes(uint8_t index, uint16_t offset, const Bytes& bytes)
{
    Bytes chunk = {index, static_cast<uint8_t>(offset), static_cast<uint8_t>(offset >> 8)};
    chunk.insert(chunk.end(), bytes.begin(), bytes.end());
    return chunk;
}

std::vector<Bytes> seeds()
{
    using qdt::fuzz::Chunks;
    // Logical drive 0 on drives 0 and 1 with spare 3, logical drive 1 on
    // drive 2, enclosures at boxes 0 and 1, erase progress reported.
    Chunks controller;
    for (uint8_t drive : {0, 1, 2, 3})
        controller.add(AddDrive, Bytes{drive})
            .add(PatchDriveIdentify, patchBytes(drive, 52, qdt::fuzz::textBytes("SN" + std::to_string(drive))));
    controller.add(AddLogical, Bytes{0, 0x03, 0x08})
        .add(AddLogical, Bytes{1, 0x04, 0x00})
        .add(AddEnclosure, Bytes{0})
        .add(AddEnclosure, Bytes{1})
        .add(PatchIdentifyController, patchBytes(0, 118, {0x02}))
        .add(PatchEraseProgress, patchBytes(0, 0, {16, 0, 0, 0, 0x10, 0x08, 0, 0}));
    // Paths, statistics, a RAID 50 drive with parity data, an enclosure's texts.
    Chunks detailed = controller;
    detailed.add(PatchIdentifyController, patchBytes(0, 186, {0x02}))
        .add(PatchDriveIdentify, patchBytes(1, 1736, {0x03, 0x02, 0x00, 0x01}))
        .add(PatchDriveStatistics, patchBytes(1, 0, {1, 2, 3, 4, 5, 6, 7, 8}))
        .add(PatchLogicalConfiguration, patchBytes(0, 12, {0x05, 0x00}))
        .add(PatchLogicalIdentify, patchBytes(0, 0, {0x00, 0x02, 0x00, 0x00}))
        .add(PatchLogicalParity, patchBytes(0, 516, {0x40, 0x00, 0x00, 0x00}))
        .add(LengthsAsWritten, Bytes{1})
        .add(PatchEnclosure, patchBytes(0, 268, qdt::fuzz::textBytes("MAKER   BOX")));
    return {controller, detailed};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qdt::fuzz::initialize(*argc, *argv, seeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qkbmic_sim::SimSystem sim;
    SimController& ctl = sim.addControllerAt(Node, 0);
    build(ctl, data, size);

    const std::string node = sim.hostPath(Node);
    const int fd = ::open(node.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        abort();
    OrbalControllerPrivateData first;
    first.set_controller_lunaddrbytes(Lun);
    first.update_controller(node.c_str(), fd, true, nullptr);
    decodeAll(first);
    OrbalControllerPrivateData second;
    second.set_controller_lunaddrbytes(Lun);
    second.update_controller(node.c_str(), fd, false, &first);
    decodeAll(second);
    ::close(fd);
    return 0;
}
