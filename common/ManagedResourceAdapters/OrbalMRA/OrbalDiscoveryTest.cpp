// The board table, controller addresses and discovery, on the simulated
// controller and on this machine.
#include "OrbalBoardIDs.h"
#include "OrbalControllerAddress.h"
#include "OrbalDiscoverer.h"
#include "ScopedBoardTable.h"

#include "CapturedLog.h"
#include "SimSystem.h"
#include "qkbmic.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using qkbmic_sim::SimCommand;
using qkbmic_sim::SimController;
using qkbmic_sim::SimSystem;

// Compared with memcmp over 8 bytes, the length of a LUN address.
const char kZeroLun[8] = {};

// ---------------------------------------------------------------------------
// Board table

TEST(OrbalBoardIDs, ShippedTableHoldsTheClosingRowAlone)
{
    size_t count = 0;
    const OrbalBoardID* table = orbalBoardIDsTable(&count);
    ASSERT_EQ(table, OrbalBoardIDs);
    // The shipped table holds only the closing row, so discovery with it registers no board.
    ASSERT_EQ(count, 1u);
    ASSERT_EQ(OrbalBoardIDsCount, 1u);
    const OrbalBoardID& closing = table[0];
    EXPECT_EQ(closing.boardId, 0u);
    EXPECT_STREQ(closing.fullName, "Unknown Orbal");
    EXPECT_STREQ(closing.shortName, "Unknown");
    EXPECT_STREQ(closing.paddedName, "");
    EXPECT_EQ(closing.controllerType, 0);
    EXPECT_EQ(closing.internalPorts + closing.externalPorts + closing.fourthPortCount, 0);
    EXPECT_EQ(closing.internalLetter, 'I');
    EXPECT_EQ(closing.externalLetter, 'E');
    // With only the closing row present, this id falls to row 0, the closing row.
    EXPECT_EQ(orbalBoardIDsLookupBoardID(0x3A105A11), 0);
}

TEST(OrbalBoardIDs, LookupNamesListedAndUnknownBoards)
{
    std::vector<OrbalBoardID> rows = {
        testSasBoard(0x1111),
        {0x2222, "Test SATA Controller", "SATA1", "SATA1     ", 3, 0, 0, 0, 'I', 'E'},
        {0x2222, "Second row of the same id", "X", "", 2, 8, 8, 0, 'I', 'E'},
        {0x3333, "Many ports", "MP", "", 2, 8, 6, 4, 'i', 'x'},
    };
    {
        // The table keeps its own copies of the texts.
        std::string transient = "Transient Name";
        std::vector<OrbalBoardID> withTransient = rows;
        withTransient[0].fullName = transient.c_str();
        orbalBoardIDsInstallForTests(withTransient);
        transient.assign(transient.size(), '#');
    }
    EXPECT_STREQ(orbalBoardIDsGetControllerName(0), "Transient Name");

    // Replaces the table installed above for the rest of the test.
    ScopedBoardTable table(rows);
    EXPECT_EQ(orbalBoardIDsLookupBoardID(0x1111), 0);
    EXPECT_EQ(orbalBoardIDsLookupBoardID(0x2222), 1) << "the first row of an id";
    EXPECT_STREQ(orbalBoardIDsGetControllerName(1), "Test SATA Controller");
    EXPECT_EQ(orbalBoardIDsGetControllerType(1), 3);
    EXPECT_TRUE(orbalBoardIDsGetPortNames(1).empty());

    // The "1I", "2I", "1E" names come from the row testSasBoard builds.
    EXPECT_EQ(orbalBoardIDsGetPortNames(0), (std::vector<std::string>{"1I", "2I", "1E"}));
    // Size 14 and "1x" at index 8 match 8 internal names followed by 6 external ones, lettered
    // with the row's own 'i' and 'x'.
    EXPECT_EQ(orbalBoardIDsGetPortNames(3).size(), 14u);
    EXPECT_EQ(orbalBoardIDsGetPortNames(3)[8], "1x");

    // Any id not listed, 0 included, maps to row 4, the closing row placed after the four given
    // rows.
    for (unsigned int unknown : {0u, 0x4444u, 0xFFFFFFFFu}) {
        const int row = orbalBoardIDsLookupBoardID(unknown);
        EXPECT_EQ(row, 4) << std::hex << unknown;
        EXPECT_STREQ(orbalBoardIDsGetControllerName(row), "Unknown Orbal");
        EXPECT_EQ(orbalBoardIDsGetControllerType(row), 0);
        EXPECT_TRUE(orbalBoardIDsGetPortNames(row).empty());
    }
    // Row numbers outside the table give the closing row's name as well.
    for (int outside : {-1, 5, 1000})
        EXPECT_STREQ(orbalBoardIDsGetControllerName(outside), "Unknown Orbal") << outside;
}

TEST(OrbalBoardIDs, RestoringBringsBackTheShippedTable)
{
    {
        ScopedBoardTable table({testSasBoard(0x1111)});
        EXPECT_EQ(orbalBoardIDsLookupBoardID(0x1111), 0);
    }
    size_t count = 0;
    EXPECT_EQ(orbalBoardIDsTable(&count), OrbalBoardIDs);
    // In the shipped table row 0 is the closing row, which is what the lookup of an unlisted id
    // returns.
    EXPECT_EQ(orbalBoardIDsLookupBoardID(0x1111), 0);
    EXPECT_STREQ(orbalBoardIDsGetControllerName(0), "Unknown Orbal");
}

// ---------------------------------------------------------------------------
// Addresses

TEST(OrbalControllerAddress, EqualBytesCompareEqualWhateverCameBefore)
{
    OrbalControllerAddress fresh;
    OrbalControllerAddress reused;
    reused.set_lunaddress("\x01\x02\x03\x04\x05\x06\x07\x08");
    reused.set_device_node(std::string(1500, 'z').c_str());
    EXPECT_NE(fresh, reused);

    // reused held a 1500-character node before. Equality afterwards shows that only the current
    // bytes are compared, not what was stored earlier.
    const char lun[8] = {0x40, 0, 0, 0, 0, 0, 0, static_cast<char>(0xFF)};
    for (OrbalControllerAddress* address : {&fresh, &reused}) {
        address->set_lunaddress(lun);
        address->set_device_node("/dev/glnss/c0d0");
    }
    EXPECT_EQ(fresh, reused);
    EXPECT_FALSE(fresh != reused);
    EXPECT_STREQ(reused.get_device_node(), "/dev/glnss/c0d0");
    EXPECT_EQ(std::memcmp(reused.get_lunaddress(), lun, 8), 0);
    // toString writes the eight LUN bytes in lower-case hex, separated by colons.
    EXPECT_EQ(fresh.toString(), "40:00:00:00:00:00:00:ff");
    EXPECT_EQ(OrbalControllerAddress().toString(), "00:00:00:00:00:00:00:00");

    OrbalControllerAddress copy(reused);
    EXPECT_EQ(copy, reused);
    reused.set_device_node("/dev/sg0");
    EXPECT_NE(copy, reused);
    copy = reused;
    EXPECT_EQ(copy, reused);

    OrbalControllerAddress otherLun(copy);
    otherLun.set_lunaddress(kZeroLun);
    EXPECT_NE(otherLun, copy);
}

TEST(OrbalControllerAddress, LongDevicePathIsCutAt1023Characters)
{
    OrbalControllerAddress a;
    OrbalControllerAddress b;
    // Both paths share the first 1023 characters, and only those are kept, so the two addresses
    // compare equal.
    a.set_device_node((std::string(1023, 'p') + "tail-a").c_str());
    b.set_device_node((std::string(1023, 'p') + "tail-b").c_str());
    EXPECT_EQ(std::strlen(a.get_device_node()), 1023u);
    EXPECT_EQ(a, b) << "only the kept characters count";

    a.set_device_node(std::string(1023, 'q').c_str());
    EXPECT_EQ(std::string(a.get_device_node()), std::string(1023, 'q'));
    // Null for either value resets it, giving an address equal to a default one.
    a.set_device_node(nullptr);
    a.set_lunaddress(nullptr);
    EXPECT_EQ(a, OrbalControllerAddress());
}

// ---------------------------------------------------------------------------
// Discovery on the simulated controller

class OrbalDiscovery : public ::testing::Test {
protected:
    // Every discovery registers boards in the process-wide whitelist, so it is emptied after each
    // test.
    void TearDown() override { bmic_free_whitelist(); }

    static std::vector<std::string> paths(const OrbalDiscoverer& discoverer)
    {
        std::vector<std::string> found;
        // Walks the indices until the first null, which is where the list ends.
        for (int i = 0; discoverer.get_controller_devicenode(i) != nullptr; ++i)
            found.emplace_back(discoverer.get_controller_devicenode(i));
        return found;
    }

    // What the command interface finds with the whitelist as it stands.
    std::vector<std::string> foundByCommandInterface() const
    {
        bmic_controller_node_t* list = nullptr;
        EXPECT_EQ(bmic_discover_controllers(&list), 0);
        std::vector<std::string> found;
        for (const bmic_controller_node_t* node = list; node != nullptr; node = node->next)
            found.emplace_back(node->path);
        bmic_free_controller_list(&list);
        return found;
    }

    // sim is declared before the two controllers, so it is constructed before they are added to
    // it.
    SimSystem sim;
    SimController& listed = sim.addControllerAt("/dev/glnss/c0d0", 0);
    SimController& unlisted = sim.addControllerAt("/dev/glnss/c1d0", 0);
    // Board id 0x2222 is in no table these tests install, so only listed matches the whitelist.
    void SetUp() override { unlisted.setBoardId(0x2222); }
};

TEST_F(OrbalDiscovery, ListedBoardIsFoundWithItsNodeAndLun)
{
    ScopedBoardTable table({testSasBoard(qkbmic_sim::kSimBoardId)});
    OrbalDiscoverer discoverer;
    ASSERT_EQ(discoverer.discover(), 0);
    EXPECT_EQ(paths(discoverer), (std::vector<std::string>{sim.hostPath("/dev/glnss/c0d0")}));
    ASSERT_NE(discoverer.get_controller_lunaddress(0), nullptr);
    EXPECT_EQ(std::memcmp(discoverer.get_controller_lunaddress(0), kZeroLun, 8), 0);
    EXPECT_EQ(discoverer.get_controller_lunaddress(1), nullptr);
    EXPECT_EQ(discoverer.get_controller_lunaddress(-1), nullptr);
    EXPECT_EQ(discoverer.get_controller_devicenode(-1), nullptr);

    // A failing search returns its result and keeps what was found.
    std::filesystem::remove_all(sim.hostPath("/dev"));
    EXPECT_EQ(discoverer.discover(), -1);
    EXPECT_EQ(paths(discoverer).size(), 1u);
}

TEST_F(OrbalDiscovery, ShippedTableFindsNothingAndSaysWhy)
{
    CapturedLog log;
    OrbalDiscoverer discoverer(log.logger);
    // With the shipped table nothing is registered, so discover warns and returns 0 without
    // searching.
    EXPECT_EQ(discoverer.discover(), 0);
    EXPECT_EQ(discoverer.get_controller_devicenode(0), nullptr);
    EXPECT_EQ(discoverer.get_controller_lunaddress(0), nullptr);
    EXPECT_EQ(listed.calls(SimCommand::IdentifyController), 0u) << "nothing is looked for";
    const std::string text = log.text();
    EXPECT_NE(text.find("no supported array-controller board is listed"), std::string::npos) << text;
}

TEST_F(OrbalDiscovery, DestructorEmptiesTheProcessWideWhitelist)
{
    ScopedBoardTable table({testSasBoard(qkbmic_sim::kSimBoardId)});
    {
        OrbalDiscoverer discoverer;
        ASSERT_EQ(discoverer.discover(), 0);
        // While the discoverer lives, the whitelist limits the command interface to the one listed
        // board.
        EXPECT_EQ(foundByCommandInterface().size(), 1u) << "the broker discovers with the same whitelist";
    }
    // After the destructor has emptied the whitelist, both simulated controllers are found.
    EXPECT_EQ(foundByCommandInterface().size(), 2u) << "an empty whitelist accepts every controller";
}

TEST_F(OrbalDiscovery, ScsiGenericNodeIsMatchedByItsProductName)
{
    SimController& sg = sim.addControllerAt("/dev/sg0");
    // The product name does not match the "SIM ARRAY" pattern registered from the row's short
    // name, so the /dev/sg0 node is not accepted and is never sent IdentifyController.
    sg.setProduct("Other Product");
    ScopedBoardTable table({testSasBoard(qkbmic_sim::kSimBoardId, "SIM ARRAY")});
    OrbalDiscoverer discoverer;
    ASSERT_EQ(discoverer.discover(), 0);
    EXPECT_EQ(paths(discoverer), (std::vector<std::string>{sim.hostPath("/dev/glnss/c0d0")}));
    EXPECT_EQ(sg.calls(SimCommand::IdentifyController), 0u);
}

// ---------------------------------------------------------------------------
// This machine has no array controller.

TEST(OrbalDiscoveryOnThisMachine, FindsNoController)
{
    {
        // The shipped table registers nothing, so this discoverer returns 0 without searching.
        OrbalDiscoverer discoverer;
        EXPECT_EQ(discoverer.discover(), 0);
        EXPECT_EQ(discoverer.get_controller_devicenode(0), nullptr);
    }
    ScopedBoardTable table({testSasBoard(qkbmic_sim::kSimBoardId)});
    OrbalDiscoverer discoverer;
    // With a row registered, the search really runs over this machine's device directories and
    // must still succeed while finding nothing.
    EXPECT_EQ(discoverer.discover(), 0) << "the real device directories are readable";
    EXPECT_EQ(discoverer.get_controller_devicenode(0), nullptr);
}

}  // namespace
