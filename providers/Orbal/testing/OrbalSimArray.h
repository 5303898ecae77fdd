// Test support: array controllers on the command library's simulated
// controllers, with a board table that knows the simulated board (two
// internal ports and one external: 1I, 2I, 1E), found by the array adapter
// the way production finds real ones. A test adds controllers, their disks,
// logical drives and enclosures, then builds the array provider with
// adapterFactory(): the adapter's monitor keeps its bookkeeping but starts no
// thread, so the controllers change only when the test rescans them.
//
//   OrbalSimArray array;
//   qkbmic_sim::SimController& c = array.addController();
//   array.addDisk(c, {0, "SN0"});                            // a Data disk in box 0, bay 0
//   c.addLogicalDrive(0, {0});
//   QDT::QDTOrbalProvider provider(broker, logger, array.adapterFactory());
#ifndef QDT_ORBAL_TESTING_ORBALSIMARRAY_H
#define QDT_ORBAL_TESTING_ORBALSIMARRAY_H

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "DataStore.h"
#include "InternalOrbalControllerMRA.h"
#include "OrbalMonitorTesting.h"
#include "ScopedBoardTable.h"
#include "ScratchDirectory.h"
#include "SimSystem.h"

namespace OrbalTesting {

// One physical drive of a simulated controller.
struct SimDisk {
    enum class Role { Data, Spare, Unconfigured };

    unsigned drive = 0;                         // the drive's number on its controller
    std::string serial;                         // empty: the drive gives none
    unsigned enclosureBox = 0;                  // the enclosure box index that holds it
    unsigned bay = 0;
    Role role = Role::Data;
    std::vector<std::string> ports = {"1I"};    // one path through each, box 1
    std::string model = "SIMDISK 146";
};

// One SAS enclosure of a simulated controller.
struct SimEnclosure {
    unsigned box = 0;                          // the enclosure box index
    std::string serial;
    std::string firmware = "1.50";             // empty: no firmware object
    std::vector<std::string> ports = {"1I"};   // one path through each, box 1
};

// The adapter's part-number store in a directory of the test's own.
class ScopedDataStoreDirectory {
public:
    ScopedDataStoreDirectory() { QDT::setDataStoreDirectoryForTests(_directory.path() + "/"); }
    ~ScopedDataStoreDirectory() { QDT::setDataStoreDirectoryForTests(""); }

private:
    ScratchDirectory _directory{"orbal-provider-store"};
};

class OrbalSimArray {
public:
    // The simulated board with no SAS port of its own.
    static OrbalBoardID portlessBoard() { return {qkbmic_sim::kSimBoardId, "Test Array Controller", "SIM ARRAY", "", 2, 0, 0, 0, 'I', 'E'}; }

    explicit OrbalSimArray(const OrbalBoardID& board = testSasBoard(qkbmic_sim::kSimBoardId)) : boards({board}) {}

    // The next controller, at /dev/glnss/c<n>d0 in discovery order, with the
    // serial number "SIMCTL<n>" unless another is given ("": none).
    qkbmic_sim::SimController& addController(const std::string* serial = nullptr)
    {
        const std::string number = std::to_string(_controllers++);
        qkbmic_sim::SimController& controller = sim.addControllerAt("/dev/glnss/c" + number + "d0", 0);
        controller.subsystemInfo.text(44, serial ? *serial : "SIMCTL" + number, 32, '\0');
        return controller;
    }

    static void addDisk(qkbmic_sim::SimController& controller, const SimDisk& disk)
    {
        qkbmic_sim::SimReply& identify = controller.addPhysicalDrive(disk.drive).identify;
        identify.u8(103, 0x01);  // in service
        identify.text(20, disk.model, 32, ' ');
        identify.text(52, disk.serial, 40, '\0');
        const uint8_t role = disk.role == SimDisk::Role::Data ? 0x20 : disk.role == SimDisk::Role::Spare ? 0x40 : 0;
        identify.u8(104, role);
        identify.text(112, disk.ports.empty() ? "1I" : disk.ports.front(), 2).u8(114, 1).u8(115, disk.bay);
        identify.u8(1220, static_cast<uint8_t>(disk.enclosureBox));
        setPaths(identify, disk.ports, 1736, 1738, 1739, 1755);
    }

    static void addEnclosure(qkbmic_sim::SimController& controller, const SimEnclosure& enclosure)
    {
        qkbmic_sim::SimReply& reply = controller.addEnclosure(enclosure.box);
        reply.u8(266, 12).text(268, enclosure.serial, 40, '\0').text(32, enclosure.firmware, 4, '\0');
        reply.text(214, enclosure.ports.empty() ? "1I" : enclosure.ports.front(), 2).u8(105, 1);
        setPaths(reply, enclosure.ports, 423, 425, 426, 442);
    }

    // Makes the adapter over the simulated controllers for the provider.
    std::function<InternalOrbalControllerMRA*(Logger&)> adapterFactory()
    {
        return [](Logger& logger) { return new InternalOrbalControllerMRA(logger, bookkeepingOnly()); };
    }

    qkbmic_sim::SimSystem sim;
    ScopedBoardTable boards;
    ScopedDataStoreDirectory store;

private:
    // Paths through the ports, all to box 1, the first one active.
    static void setPaths(qkbmic_sim::SimReply& reply, const std::vector<std::string>& ports, size_t presentMap,
                         size_t activePath, size_t connectors, size_t boxes)
    {
        uint8_t present = 0;
        for (size_t i = 0; i < ports.size() && i < 8; ++i) {
            present = static_cast<uint8_t>(present | (1u << i));
            reply.text(connectors + 2 * i, ports[i], 2).u8(boxes + i, 1);
        }
        reply.u8(presentMap, present).u8(activePath, 0);
    }

    unsigned _controllers = 0;
};

}  // namespace OrbalTesting

#endif
