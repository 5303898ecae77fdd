// Test support: a controller object over one simulated controller, with a
// board table that knows the simulated board. The test writes the
// controller's replies, then update() runs the object's update the way the
// adapter does: the first with the data the adapter builds, each later one
// with a copy of the current data.
#ifndef ORBAL_TESTING_SIM_CONTROLLER_H
#define ORBAL_TESTING_SIM_CONTROLLER_H

#include "OrbalController.h"
#include "OrbalEventMonitor.h"
#include "QDTPhysloc.h"
#include "ScopedBoardTable.h"
#include "SimSystem.h"

#include <gtest/gtest.h>

#include <string>

// A parallel SCSI board the fixture's table knows beside the simulated board.
constexpr unsigned int kParallelScsiBoardId = 0x40701D5A;

class OrbalSimController : public ::testing::Test {
protected:
    static constexpr const char* kNode = "/dev/glnss/c0d0";

    // The address the simulated controller answers at (LUN all zero).
    OrbalControllerAddress address(const std::string& logicalNode = kNode) const
    {
        OrbalControllerAddress at;
        at.set_device_node(sim.hostPath(logicalNode).c_str());
        at.set_lunaddress(nullptr);
        return at;
    }

    // What the adapter gives a controller's first update.
    OrbalControllerData firstData(const std::string& logicalNode = kNode) const
    {
        OrbalControllerData data;
        data.setInstanceID(0, address(logicalNode));
        return data;
    }

    // Without a monitor every update reads the controller fully.
    int update(OrbalEventMonitor* monitor = nullptr)
    {
        OrbalControllerData given = controller.getOLData();
        if (given.get_controller_address() != address())
            given = firstData();
        return controller.updateAll(monitor, given, nullptr);
    }

    OrbalControllerData current() const { return controller.getOLData(); }

    // The PCI session the adapter holds while its controllers update; without
    // it every update would open and close one of its own.
    struct PhyslocSessions {
        PhyslocSessions() { QDT::QDTPhysloc::init(1); }
        ~PhyslocSessions() { QDT::QDTPhysloc::close(1); }
    } physlocSessions;
    qkbmic_sim::SimSystem sim;
    qkbmic_sim::SimController& ctl = sim.addControllerAt(kNode, 0);
    ScopedBoardTable boards{{testSasBoard(qkbmic_sim::kSimBoardId),
                             {kParallelScsiBoardId, "Test SCSI Array Controller", "SIM SCSI", "", 1, 0, 0, 0, 'I', 'E'}}};
    Logger logger;
    OrbalController controller{logger};
};

#endif
