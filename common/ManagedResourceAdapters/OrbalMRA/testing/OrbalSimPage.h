// Test support: a data page over one simulated controller. The test writes
// the controller's replies with SimReply, then the helpers run a record's
// update against the controller and store the record in the page, where its
// host is the page, as the page's own update does.
#ifndef ORBAL_TESTING_SIM_PAGE_H
#define ORBAL_TESTING_SIM_PAGE_H

#include "BmicDeviceNodes.h"
#include "OrbalControllerPrivateData.h"
#include "SimSystem.h"
#include "bmic_commands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <map>
#include <string>
#include <unistd.h>

class OrbalSimPage : public ::testing::Test {
protected:
    static constexpr const char* kNode = "/dev/glnss/c0d0";
    static constexpr uint8_t kLun[8] = {};

    void SetUp() override
    {
        // The device-node search follows the node layout the process's last
        // discovery saw, which an earlier test may have left flat; this
        // controller's node is in the nested one.
        bmic::setFlatLayout(false);
        fd = ::open(sim.hostPath(kNode).c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(fd, 0);
    }
    void TearDown() override
    {
        if (fd >= 0)
            ::close(fd);
    }

    std::string node() const { return sim.hostPath(kNode); }

    // A drive in service, identified with the builder's changes.
    template <typename Build>
    qkbmic_sim::SimPhysicalDrive& drive(unsigned index, Build build)
    {
        qkbmic_sim::SimPhysicalDrive& added = ctl.addPhysicalDrive(index);
        added.identify = qkbmic_sim::SimReply(2048);
        added.identify.u8(103, 0x01);
        build(added.identify);
        return added;
    }

    // The drive's record after a rescan, stored in the page; null when the
    // update failed (nothing is stored then).
    OL_physical_disk* identified(unsigned short index, unsigned short offset = 0)
    {
        OL_physical_disk record(&page, index, offset);
        if (record.update_all(fd, kLun, true, nullptr) != 0)
            return nullptr;
        return &page.put_OL_physical_disk(index, record);
    }

    OL_logical_disk* logical(int number)
    {
        OL_logical_disk record(&page, number);
        if (record.update_all(node().c_str(), fd, kLun, true, nullptr) != 0)
            return nullptr;
        return &page.put_OL_logical_disk(number, record);
    }

    OL_enclosure* enclosure(int box)
    {
        OL_enclosure record(&page, box);
        if (record.update_all(fd, kLun, true, nullptr) != 0)
            return nullptr;
        return &page.put_OL_enclosure(box, record);
    }

    // The page's erase-progress reply, read from the controller: the physical
    // drives' states from byte 16, the logical drives' from byte 2064.
    void setEraseStates(const std::map<int, uint16_t>& physical, const std::map<int, uint16_t>& logical = {})
    {
        qkbmic_sim::SimReply reply(8704);
        reply.u32(0, 16).u32(4, 2064);
        for (const auto& entry : physical)
            reply.u16(16 + 2 * entry.first, entry.second);
        for (const auto& entry : logical)
            reply.u16(2064 + 2 * entry.first, entry.second);
        ctl.eraseProgress = reply;
        ctl.identifyController.u8(118, static_cast<uint8_t>(ctl.identifyController.at(118) | 0x02));
        identifyController();
        orbal_error_info_t error = {};
        ASSERT_EQ(page.do_sense_erase_progress(fd, &error), 0);
        ASSERT_EQ(error.command_status, 0u);
    }

    // Bit 17 of the identify-controller word at 184, read into the page.
    void setMultiPathSupported(bool supported)
    {
        ctl.identifyController.u8(186, supported ? 0x02 : 0x00);
        identifyController();
    }

    // The page's identify-controller reply, read afresh from the controller.
    void identifyController()
    {
        orbal_error_info_t error = {};
        ASSERT_EQ(page.do_identify_controller(fd, &error, true, nullptr), 0);
        ASSERT_EQ(error.command_status, 0u);
    }

    qkbmic_sim::SimSystem sim;
    qkbmic_sim::SimController& ctl = sim.addControllerAt(kNode, 0);
    int fd = -1;
    OrbalControllerPrivateData page;
};

#endif
