// Tests of the SCSI HBA adapter against a simulated Fusion-MPT driver, a PCI
// fixture tree and a simulated BMC for the slot numbers.
#include "ScsiMRA.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "PciSysfsTree.h"
#include "kapci.h"
#include "ScsiMRASettings.h"
#include "SimulatedBmc.h"
#include "SimulatedMptCtl.h"

namespace {

using QDT::ScsiMRASettings::BoardIdentities;
using namespace ScsiTesting;

// Packs the subsystem device into the high 16 bits and the vendor into the low ones;
// identity(0x1000, 0x1000) is 0x10001000, the default board identity in controller().
uint32_t identity(uint16_t subsystemDevice, uint16_t subsystemVendor)
{
    return static_cast<uint32_t>(subsystemDevice) << 16 | subsystemVendor;
}

SimScsiController controller(uint32_t ioc, uint32_t boardIdentity = 0x10001000)
{
    SimScsiController c;
    c.ioc = ioc;
    // The host number is the IOC number plus 4; IOC 10 gets host 14 and serial "SER10".
    c.hostNumber = static_cast<uint16_t>(ioc + 4);
    c.subsystemVendor = static_cast<uint16_t>(boardIdentity & 0xFFFF);
    c.subsystemDevice = static_cast<uint16_t>(boardIdentity >> 16);
    c.serial = "SER" + std::to_string(ioc);
    return c;
}

class ScsiAdapter : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fixture function at bus 10, device 1, function 1 with slot "4" at address
        // "0000:0a:01", where 0x0a is bus 10.
        PciTesting::PciFunction hba;
        hba.bus = 10;
        hba.device = 1;
        hba.function = 1;
        hba.vendor = 0x1000;
        hba.deviceId = 0x0030;
        hba.classCode = 0x010000;
        tree.addFunction(hba);
        tree.addSlot("4", "0000:0a:01");
        PCI_setSysfsRootForTests(tree.root().c_str());
        // Runs after the sysfs root has been redirected, so it reads the fixture tree.
        ASSERT_EQ(QDTPhyslocInit(), 0);
        const mptctl_system_t table = driver.table();
        // mptctl_set_system copies the table, so the local table may go out of scope.
        mptctl_set_system(&table);
    }

    void TearDown() override
    {
        EXPECT_EQ(driver.openFiles(), 0u);
        // The streamed message is evaluated only when the check fails, so front() is called only
        // on a non-empty list.
        EXPECT_TRUE(driver.violations.empty()) << driver.violations.front();
        // Restores the real system calls before the next test.
        mptctl_set_system(nullptr);
        QDTPhyslocClose();
        PCI_setSysfsRootForTests(nullptr);
        // The records live for the process; each test starts without any.
        while (start_ptr) {
            scsi_ctlr_info_t* next = start_ptr->next;
            std::free(start_ptr);
            start_ptr = next;
        }
        cntrl_ptr = nullptr;
        nScsiHosts = 0;
    }

    // The records of a scan and a build.
    std::vector<scsi_ctlr_info_t*> scanAndBuild()
    {
        // The scan fills scsi_cntrl and nScsiHosts; do_controller_poll(1) then builds the records,
        // and its result is the list's head.
        CreateScsiHBAList();
        return records(do_controller_poll(1));
    }

    static std::vector<scsi_ctlr_info_t*> records(scsi_ctlr_info_t* head)
    {
        std::vector<scsi_ctlr_info_t*> all;
        for (scsi_ctlr_info_t* r = head; r; r = r->next)
            all.push_back(r);
        return all;
    }

    BmcSimulation bmc;
    PciTesting::PciSysfsTree tree;
    SimulatedMptCtl driver;
};

TEST_F(ScsiAdapter, ScanTakesParallelScsiControllersInNameOrder)
{
    for (uint32_t ioc : {0u, 1u, 2u, 3u, 4u, 10u})
        driver.controllers.push_back(controller(ioc));
    // A different adapter type is not parallel SCSI, so IOC 3 is left out.
    driver.controller(3)->adapterType = 1; // a Fibre Channel or SAS controller of the same driver
    // A controller whose controller information fails, IOC 4 here, is left out too.
    driver.controller(4)->failControllerInfo = true;
    // ".", "..", "summary" and "ioc7", which has no controller, add nothing; the rest sort by name
    // as ioc0, ioc1, ioc10, ioc2, leaving four controllers after IOC 3 and IOC 4 drop out.
    driver.procEntries = {"ioc2", ".", "ioc10", "summary", "..", "ioc1", "ioc4", "ioc3", "ioc0", "ioc7"};

    EXPECT_EQ(CreateScsiHBAList(), 4);
    EXPECT_EQ(nScsiHosts, 4);
    const int expected[] = {0, 1, 10, 2};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(scsi_cntrl[i].ioc_number, expected[i]);
        EXPECT_EQ(scsi_cntrl[i].ctlr_type, SCSI_CTLR_TYPE_MPT);
        EXPECT_EQ(scsi_cntrl[i].host_number, expected[i] + 4);
    }
    EXPECT_STREQ(scsi_cntrl[2].serial_number, "SER10");
    // The control device is opened read-only.
    EXPECT_EQ(driver.openFlags[MPTCTL_CONTROL_DEVICE] & O_ACCMODE, O_RDONLY);
    // One host-information request per controller kept.
    EXPECT_EQ(driver.requests[MPTCTL_HOST_INFO], 4);

    // The lspci form probes IOC numbers in order and stops at the number asked for.
    EXPECT_EQ(scan_mpt_scsi_adapters_lspci(2), 2);
    EXPECT_EQ(scsi_cntrl[1].ioc_number, 1);
    EXPECT_EQ(scsi_cntrl[2].ioc_number, 10); // beyond the new count: kept from before
    EXPECT_EQ(scan_mpt_scsi_adapters_lspci(32), 4);
    EXPECT_EQ(scsi_cntrl[3].ioc_number, 10);
}

TEST_F(ScsiAdapter, NoDriverNoControllers)
{
    driver.controllers.push_back(controller(0));
    // Without either the control device or the proc tree the scan finds nothing.
    driver.controlDevicePresent = false;
    EXPECT_EQ(CreateScsiHBAList(), 0);
    driver.controlDevicePresent = true;
    driver.procPresent = false;
    EXPECT_EQ(CreateScsiHBAList(), 0);
    EXPECT_EQ(do_controller_poll(1), nullptr);
    EXPECT_EQ(do_controller_poll(0), nullptr);
}

TEST_F(ScsiAdapter, TableHoldsThirtyTwoControllers)
{
    for (uint32_t ioc = 0; ioc < 40; ++ioc)
        driver.controllers.push_back(controller(ioc));
    // The names ioc100 to ioc139 all have the same length, so name order matches number order and
    // the 32-entry table ends at IOC 131.
    driver.procEntries.clear();
    for (uint32_t ioc = 0; ioc < 40; ++ioc)
        driver.procEntries.push_back("ioc" + std::to_string(100 + ioc)); // name order = number order
    for (SimScsiController& c : driver.controllers)
        c.ioc += 100;
    EXPECT_EQ(CreateScsiHBAList(), SCSI_MAX_CONTROLLERS);
    EXPECT_EQ(scsi_cntrl[31].ioc_number, 131);
    EXPECT_EQ(scanAndBuild().size(), 32u);
}

TEST_F(ScsiAdapter, RecordTakesModelVendorAndDriverFromTheFamilyMap)
{
    struct Case {
        uint32_t identity;
        int model;
        const char* key;
        const char* vendor;
    };
    // The four listed board identities each map to their own model, and any other identity, such
    // as 0x10001000, gets the generic model with an empty vendor.
    const Case cases[] = {
        {BoardIdentities[0], 14, "SCSI_CNTRL_MODEL_LSI_U320", "LSI"},
        {BoardIdentities[1], 18, "SCSI_CNTRL_MODEL_LSI_U320G1", "LSI"},
        {BoardIdentities[2], 17, "SCSI_CNTRL_MODEL_LSI_U320G2", "LSI"},
        {BoardIdentities[3], 19, "SCSI_CNTRL_MODEL_LSIU320E", "LSI"},
        {identity(0x1000, 0x1000), 16, "SCSI_CNTRL_GENERIC", ""},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        driver.controllers.push_back(controller(static_cast<uint32_t>(i), cases[i].identity));
    const std::vector<scsi_ctlr_info_t*> list = scanAndBuild();
    ASSERT_EQ(list.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const scsi_ctlr_info_t& r = *list[i];
        SCOPED_TRACE(cases[i].key);
        EXPECT_EQ(r.model_code, cases[i].model);
        EXPECT_STREQ(r.model_name, cases[i].key);
        EXPECT_STREQ(r.model_key, cases[i].key);
        EXPECT_STREQ(r.vendor_name, cases[i].vendor);
        EXPECT_STREQ(r.drv_name, "mptscsih");
        EXPECT_EQ(r.ctlr_type, SCSI_CTLR_TYPE_MPT);
        EXPECT_EQ(r.ioc_number, static_cast<int32_t>(i));
        EXPECT_EQ(r.host_number, static_cast<int32_t>(i + 4));
        EXPECT_EQ(r.ioc_status, 2u);
        EXPECT_EQ(r.reported_status, 2u);
        EXPECT_EQ(r.base_address, 0xD000);
        EXPECT_EQ(r.fw_version, 0x01032300u);
        EXPECT_STREQ(r.driver_version, "3.04.20");
        EXPECT_EQ(r.fixed_word_a, 2);
        EXPECT_EQ(r.fixed_word_b, 3);
        EXPECT_EQ(r.fixed_word_c, 2);
    }
    // The generic identity has no controller type, though it still has a model code.
    EXPECT_EQ(get_ctlr_type(static_cast<int>(BoardIdentities[2])), SCSI_CTLR_TYPE_MPT);
    EXPECT_EQ(get_ctlr_type(static_cast<int>(identity(0x1000, 0x1000))), -1);
    EXPECT_EQ(get_ctlr_model(static_cast<int>(identity(0x1000, 0x1000))), 16);
}

TEST_F(ScsiAdapter, PciLocationGivesSlotAndChannel)
{
    SimScsiController c = controller(0);
    // Device 0x21 & 0x1F = 1, function (0x21 >> 5) & 7 = 1 and bus 0xA21 >> 8 = 0x0A = 10, which
    // is the fixture function that carries slot 4.
    c.pciLocation = 0x00000A21;
    driver.controllers.push_back(c);
    driver.controllers.push_back(controller(1)); // bus 3: no such function, no slot
    const std::vector<scsi_ctlr_info_t*> list = scanAndBuild();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(scsi_cntrl[0].pci_bus, 10);
    EXPECT_EQ(scsi_cntrl[0].pci_device, 1);
    EXPECT_EQ(scsi_cntrl[0].pci_function, 1);
    EXPECT_EQ(list[0]->channel, 2);
    EXPECT_EQ(list[0]->slot_number, 4);
    EXPECT_EQ(list[0]->slot, 4);
    EXPECT_STREQ(list[0]->location, "Slot 4");
    // A controller with no slot gets slot number 255.
    EXPECT_EQ(list[1]->slot_number, 255);
    EXPECT_EQ(list[1]->channel, 1);
    EXPECT_EQ(GetPciSlotNumber(0, 10, 1, 1), 4);
}

TEST_F(ScsiAdapter, FailedHostInformationKeepsTheControllerWithoutIt)
{
    driver.controllers.push_back(controller(0));
    // The controller is kept; only the fields taken from the host information stay empty or zero.
    driver.controllers[0].failHostInfo = true;
    const std::vector<scsi_ctlr_info_t*> list = scanAndBuild();
    ASSERT_EQ(list.size(), 1u);
    const scsi_ctlr_info_t& r = *list[0];
    EXPECT_EQ(r.model_code, 0);
    EXPECT_STREQ(r.model_name, "");
    EXPECT_STREQ(r.vendor_name, "");
    EXPECT_STREQ(r.serial_number, "");
    EXPECT_EQ(r.ioc_status, 0u);
    EXPECT_EQ(r.host_number, 0);
    EXPECT_STREQ(r.drv_name, "mptscsih");
    EXPECT_STREQ(r.driver_version, "3.04.20"); // from the controller information
}

TEST_F(ScsiAdapter, DriverTextsAreBoundedAndTerminated)
{
    SimScsiController c = controller(0);
    // Both texts fill their fields without a terminator; the record keeps 31 driver-version
    // characters and 17 serial characters, and the table entry keeps 17 as well.
    c.driverVersion = std::string(32, 'v'); // fills the driver's field: no terminator
    c.serial = std::string(24, 's');
    driver.controllers.push_back(c);
    const std::vector<scsi_ctlr_info_t*> list = scanAndBuild();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(std::string(list[0]->driver_version), std::string(31, 'v'));
    EXPECT_EQ(std::string(list[0]->serial_number), std::string(17, 's'));
    EXPECT_EQ(std::string(scsi_cntrl[0].serial_number), std::string(17, 's'));
}

TEST_F(ScsiAdapter, SecondBuildRefreshesTheListedRecords)
{
    driver.controllers = {controller(0), controller(1)};
    const std::vector<scsi_ctlr_info_t*> first = scanAndBuild();
    ASSERT_EQ(first.size(), 2u);
    // A value the provider set must survive a rebuild.
    first[0]->reported_status = 3; // the provider's

    driver.controllers[1].serial = "REPLACED";
    driver.controllers.push_back(controller(2));
    const std::vector<scsi_ctlr_info_t*> second = scanAndBuild();
    // Existing records are reused at the same addresses and refreshed, and only the new controller
    // is appended.
    ASSERT_EQ(second.size(), 3u); // only the new controller is added
    EXPECT_EQ(second[0], first[0]);
    EXPECT_EQ(second[1], first[1]);
    EXPECT_STREQ(second[1]->serial_number, "REPLACED");
    EXPECT_EQ(second[0]->reported_status, 3u);
    EXPECT_EQ(second[2]->ioc_number, 2);
    // A third build with no change adds nothing.
    EXPECT_EQ(scanAndBuild().size(), 3u);
}

TEST_F(ScsiAdapter, RefreshReplacesWhatTheDriverAnswersAndKeepsTheRest)
{
    driver.controllers = {controller(0), controller(1)};
    const std::vector<scsi_ctlr_info_t*> list = scanAndBuild();
    ASSERT_EQ(list.size(), 2u);

    SimScsiController& first = driver.controllers[0];
    first.firmware = 0x01050000;
    first.driverVersion = "3.04.22";
    first.iocStatus = 3;
    first.serial = "NEW";
    // Controller 1 answers neither request, so its record keeps its old values.
    driver.controllers[1].failControllerInfo = true;
    driver.controllers[1].failHostInfo = true;
    driver.controllers[1].iocStatus = 3;
    // A refresh returns the same head it built before.
    EXPECT_EQ(do_controller_poll(0), list[0]);
    EXPECT_EQ(list[0]->fw_version, 0x01050000u);
    EXPECT_STREQ(list[0]->driver_version, "3.04.22");
    EXPECT_EQ(list[0]->ioc_status, 3u);
    EXPECT_STREQ(list[0]->serial_number, "NEW");
    // A refresh never touches reported_status.
    EXPECT_EQ(list[0]->reported_status, 2u); // the provider's to change
    EXPECT_EQ(list[1]->fw_version, 0x01032300u);
    EXPECT_STREQ(list[1]->serial_number, "SER1");
    EXPECT_EQ(list[1]->ioc_status, 2u);

    // An adapter type that changed is no controller information for the record.
    first.adapterType = 1;
    first.firmware = 0x09000000;
    do_controller_poll(0);
    // The firmware from the changed controller is not taken.
    EXPECT_EQ(list[0]->fw_version, 0x01050000u);

    // Without the control device every value stays.
    driver.controlDevicePresent = false;
    // With the control device gone, the refresh leaves ioc_status at 3.
    first.iocStatus = 1;
    do_controller_poll(0);
    EXPECT_EQ(list[0]->ioc_status, 3u);
}

TEST(ScsiRecords, BadIndexOrRecordIsRefused)
{
    scsi_ctlr_info_t record{};
    // Indexes outside 0 to SCSI_MAX_CONTROLLERS - 1 and a null record are refused, and a refused
    // build creates no list.
    EXPECT_EQ(update_SCSI_controller_info(-1, &record), -1);
    EXPECT_EQ(update_SCSI_controller_info(SCSI_MAX_CONTROLLERS, &record), -1);
    EXPECT_EQ(update_SCSI_controller_info(0, nullptr), -1);
    EXPECT_EQ(build_SCSI_controller_list(SCSI_MAX_CONTROLLERS), -1);
    EXPECT_EQ(start_ptr, nullptr);
}

TEST(ScsiRecords, ModelTableOfTheOtherFamilies)
{
    struct Case {
        uint8_t model;
        uint32_t type;
        const char* driverName;
        const char* module;
        const char* key;
    };
    // The module name follows the model code and driver_name: model 8 with "sym53c8xx" gives
    // "sym53c8xx", model 8 with "other" gives "unknown", and the MPT type gives "mptscsih"
    // whatever the model; only model 15 gets a model key.
    const Case cases[] = {
        {8, 0, "sym53c8xx", "sym53c8xx", ""},   {11, 0, "ncr53c8xx", "ncr53c8xx", ""},
        {8, 0, "other", "unknown", ""},         {12, 0, "", "aic7xxx", ""},
        {15, 0, "", "", "SCSI_CNTRL_MODEL_LSI_U320R"}, {99, 0, "", "unknown", ""},
        {12, SCSI_CTLR_TYPE_MPT, "", "mptscsih", ""},
    };
    for (const Case& c : cases) {
        // The entry is cleared for each case so that no earlier case's fields leak into the next
        // one.
        std::memset(&scsi_cntrl[0], 0, sizeof scsi_cntrl[0]);
        scsi_cntrl[0].model_code = c.model;
        scsi_cntrl[0].ctlr_type = static_cast<int32_t>(c.type);
        std::snprintf(driver_name, sizeof driver_name, "%s", c.driverName);
        scsi_ctlr_info_t record{};
        ASSERT_EQ(update_SCSI_controller_info(0, &record), 0);
        EXPECT_STREQ(record.drv_name, c.module) << int(c.model) << " " << c.driverName;
        EXPECT_STREQ(record.model_name, c.key);
    }
    // Clears the global driver_name so that later tests start with it empty.
    driver_name[0] = '\0';
}

// ---- pci.ids lookups ----

const char* kPciIds = "# comment\n"
                      "0ff0  Other Vendor\n"
                      "\t0030  Other device\n"
                      "1000  LSI Logic / Symbios Logic\n"
                      "\t0020  53c1010 Ultra3 SCSI Adapter\n"
                      "# between\n"
                      "\t0030  53c1030 PCI-X Fusion-MPT Dual Ultra320 SCSI\n"
                      "\t\t1d5a 00da  QK Server 350\n"
                      "\t0040  53c1035 PCI-X Fusion-MPT Dual Ultra320 SCSI\n"
                      "\t\t1000 0033  MegaRAID SCSI 320-2XR\n"
                      "1001  Kolter Electronic\n"
                      "\t0030  Not ours\n";

class PciIds : public ::testing::Test {
protected:
    FILE* open(const std::string& text)
    {
        // The text is kept in a member so that the buffer fmemopen reads from outlives the stream.
        _text = text;
        _file = fmemopen(_text.data(), _text.size(), "r");
        return _file;
    }
    void TearDown() override
    {
        if (_file)
            std::fclose(_file);
    }

    // The vendor's name, then the product's, or "-" for a failed lookup.
    std::pair<std::string, std::string> lookup(int vendor, int device, int subVendor, int subDevice)
    {
        FILE* file = open(kPciIds);
        char* name = nullptr;
        std::pair<std::string, std::string> found{"-", "-"};
        // Both lookups share one stream, so the product search continues from the line after the
        // vendor line it matched.
        if (iscsi_get_vendor_name(file, vendor, &name) == 0) {
            found.first = name;
            std::free(name);
        }
        if (iscsi_get_product_name(file, device, subVendor, subDevice, &name) == 0) {
            found.second = name;
            std::free(name);
        }
        std::fclose(file);
        // Cleared so that TearDown does not close the stream a second time.
        _file = nullptr;
        return found;
    }

    std::string _text;
    FILE* _file = nullptr;
};

TEST_F(PciIds, VendorAndProductNames)
{
    using Names = std::pair<std::string, std::string>;
    // Names keep their trailing newline, because getline keeps the line end.
    const Names lsi{"LSI Logic / Symbios Logic\n", "-"};
    EXPECT_EQ(lookup(0x1000, 0x0030, 0x1d5a, 0x00da),
              Names(lsi.first, "QK Server 350\n")); // subsystem line found
    // The line after the device does not match the subsystem key, so the device's own name is
    // given.
    EXPECT_EQ(lookup(0x1000, 0x0030, 0x1000, 0x1234),
              Names(lsi.first, "53c1030 PCI-X Fusion-MPT Dual Ultra320 SCSI\n")); // the device's own name
    EXPECT_EQ(lookup(0x1000, 0x0030, -1, 0), lsi); // no subsystem key: no name
    // Device 0x0050 is not found before the "1001" vendor line, which ends the search.
    EXPECT_EQ(lookup(0x1000, 0x0050, 0x1000, 0x0033), lsi); // not in the vendor's block
    EXPECT_EQ(lookup(0x1000, 0x0040, 0x1000, 0x0033), Names(lsi.first, "MegaRAID SCSI 320-2XR\n"));
    // The search starts after the "0ff0" line, so it finds that vendor's 0030 and not the one in
    // the 1000 block.
    EXPECT_EQ(lookup(0x0ff0, 0x0030, 0x1000, 0x0033), Names("Other Vendor\n", "Other device\n"));
    // An unknown vendor reads the stream to its end, leaving the product lookup nothing to read.
    EXPECT_EQ(lookup(0x2000, 0x0030, 0x1000, 0x0033), Names("-", "-"));

    char* name = nullptr;
    EXPECT_EQ(iscsi_get_vendor_name(nullptr, 0x1000, &name), -1);
    EXPECT_EQ(iscsi_get_product_name(nullptr, 0x30, 0, 0, &name), -1);
    // A null file leaves name untouched.
    EXPECT_EQ(name, nullptr);
}

TEST_F(PciIds, OverLongWordsAndLines)
{
    const std::string word(5000, 'W');
    // The 5000-character words exceed the 255-character scanf word, but the name is copied from
    // the line itself, so it comes back whole with its tail.
    FILE* file = open("1000  " + word + " tail\n\t0030  " + word + "\n\t\t1000 0033  " + word + "\n");
    char* name = nullptr;
    ASSERT_EQ(iscsi_get_vendor_name(file, 0x1000, &name), 0);
    EXPECT_EQ(std::string(name), word + " tail\n");
    std::free(name);
    ASSERT_EQ(iscsi_get_product_name(file, 0x0030, 0x1000, 0x0033, &name), 0);
    EXPECT_EQ(std::string(name), word + "\n");
    std::free(name);
}

TEST(IsIscsi, UpperCasesInPlace)
{
    // The text is upper-cased in place whether or not it matches.
    char text[] = "QLogic iScsi HBA";
    EXPECT_EQ(IsISCSI(text), 1);
    EXPECT_STREQ(text, "QLOGIC ISCSI HBA");
    char other[] = "Fusion-MPT scsi";
    EXPECT_EQ(IsISCSI(other), 0);
    EXPECT_STREQ(other, "FUSION-MPT SCSI");
    EXPECT_EQ(IsISCSI(nullptr), 0);
}

} // namespace
