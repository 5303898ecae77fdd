/*
 * Drives the library's C entry points against a fixture sysfs tree built by FcHostTree, with each
 * test declaring its hosts and reading back what the API reports. The fixture points the library
 * at that tree before each test, then gives back every outstanding load and restores the default
 * root. The last group calls the parsers of FcHostReader directly. The expected names show that a
 * default FcHost is host0 with the qla2xxx driver.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "FcHostReader.h"
#include "FcHostTree.h"
#include "QDTFcHbaApi.h"

namespace {

using FcHbaTesting::FcHost;
using FcHbaTesting::FcHostTree;

// A fixture tree installed as sysfs; every load the test takes is given back.
class FcHbaApiTest : public ::testing::Test {
protected:
    // The tree member is built before SetUp runs, so its root already exists when the library is
    // pointed at it.
    void SetUp() override { HBA_SetSysfsRootForTests(tree.root().c_str()); }
    void TearDown() override
    {
        // HBA_FreeLibrary returns an error only once the load count is zero. Looping until then
        // undoes every load a test left, even one that stopped at a failed ASSERT, and the last
        // free clears the adapters and handles before the next test.
        while (HBA_FreeLibrary() == HBA_STATUS_OK) {
        }
        // A null root sets the library back to "/".
        HBA_SetSysfsRootForTests(nullptr);
    }

    // The sentinel makes a failed lookup show up as a mismatch in EXPECT_EQ instead of as an empty
    // name.
    std::string name(HBA_UINT32 index)
    {
        char text[256] = {};
        return HBA_GetAdapterName(index, text) == HBA_STATUS_OK ? text : "(failed)";
    }
    // HBA_OpenAdapter takes a name, not an index, so the name is fetched first, just as an API
    // caller must do.
    HBA_HANDLE open(HBA_UINT32 index)
    {
        char text[256] = {};
        HBA_GetAdapterName(index, text);
        return HBA_OpenAdapter(text);
    }

    FcHostTree tree;
};

// A host exists, but with no load every call answers as if unloaded. Only HBA_GetVersion ignores
// the load count.
TEST_F(FcHbaApiTest, NothingAnswersBeforeTheLibraryIsLoaded)
{
    tree.addHost(FcHost{});
    EXPECT_EQ(HBA_GetVersion(), 2u);
    EXPECT_EQ(HBA_GetNumberOfAdapters(), 0u);
    char text[256] = "qlogic-qla2xxx-host0";
    EXPECT_EQ(HBA_GetAdapterName(0, text), HBA_STATUS_ERROR);
    EXPECT_EQ(HBA_OpenAdapter(text), HBA_HANDLE_INVALID);
    EXPECT_EQ(HBA_FreeLibrary(), HBA_STATUS_ERROR);  // no load outstanding: nothing happens
}

TEST_F(FcHbaApiTest, AMachineWithoutFibreChannelHasNoAdapters)
{
    // opendir fails on the missing directory, so the scan finds no hosts and the load still
    // succeeds. HBA_GetLibraryPath clears the buffer before it checks the index, so "x" becomes
    // "".
    HBA_SetSysfsRootForTests((tree.root() + "/no-sysfs-here").c_str());
    ASSERT_EQ(HBA_LoadLibrary(), HBA_STATUS_OK);
    EXPECT_EQ(HBA_GetNumberOfAdapters(), 0u);
    char path[256] = "x";
    EXPECT_EQ(HBA_GetLibraryPath(0, path, sizeof path), nullptr);
    EXPECT_STREQ(path, "");
}

// listHosts sorts by host number, so host2 comes before host10. Host11 is a virtual port and is
// skipped. The bfa driver has no vendor entry, so its name is just driver plus host.
TEST_F(FcHbaApiTest, AdaptersAreTheHostsInNumberOrderWithoutVirtualPorts)
{
    FcHost lpfc;
    lpfc.number = 10;
    lpfc.driver = "lpfc";
    FcHost qlogic;
    qlogic.number = 2;
    FcHost virtualPort;
    virtualPort.number = 11;
    virtualPort.portType = "NPIV VPORT";
    FcHost unknownDriver;
    unknownDriver.number = 12;
    unknownDriver.driver = "bfa";
    for (const FcHost& host : {lpfc, qlogic, virtualPort, unknownDriver})
        tree.addHost(host);

    ASSERT_EQ(HBA_LoadLibrary(), HBA_STATUS_OK);
    ASSERT_EQ(HBA_GetNumberOfAdapters(), 3u);
    EXPECT_EQ(name(0), "qlogic-qla2xxx-host2");
    EXPECT_EQ(name(1), "Emulex-lpfc-host10");
    EXPECT_EQ(name(2), "bfa-host12");
    char text[256];
    EXPECT_EQ(HBA_GetAdapterName(3, text), HBA_STATUS_ERROR_ILLEGAL_INDEX);
    // Only names in the last scan's adapter list can be opened, and the virtual port was never
    // added to it.
    char unknown[] = "qlogic-qla2xxx-host11";
    EXPECT_EQ(HBA_OpenAdapter(unknown), HBA_HANDLE_INVALID);

    // A host that comes later is counted at the next count.
    FcHost later;
    // The count rescans, and host1 sorts first, so every index learned before the rescan now
    // points one adapter off.
    later.number = 1;
    tree.addHost(later);
    EXPECT_EQ(HBA_GetNumberOfAdapters(), 4u);
    EXPECT_EQ(name(0), "qlogic-qla2xxx-host1");
}

TEST_F(FcHbaApiTest, AdapterAttributesComeFromTheFcHostThenTheScsiHost)
{
    // The 300-character description is cut to the 255 characters that fit in its field before the
    // terminator.
    FcHost qlogic;
    qlogic.modelDescription = std::string(300, 'd');
    FcHost lpfc;  // an older driver: identity only among its own attributes
    lpfc.number = 1;
    lpfc.driver = "lpfc";
    // Blank fc_host identity files read as empty, so readAdapterAttributes falls back to the SCSI
    // host files. Here "serialnum" and "fwrev" are the second alternatives.
    lpfc.serialNumber = lpfc.model = lpfc.firmwareVersion = lpfc.optionRomVersion = "";
    lpfc.scsiHostFiles = {{"serialnum", "VM12345678"}, {"modelname", "LPe11002"}, {"fwrev", "2.82A4 (Z3D2.82A4)"}};
    tree.addHost(qlogic);
    tree.addHost(lpfc);
    ASSERT_EQ(HBA_LoadLibrary(), HBA_STATUS_OK);
    ASSERT_EQ(HBA_GetNumberOfAdapters(), 2u);

    // One record is reused for both adapters. This only works because readAdapterAttributes zeroes
    // it first, which is why the empty OptionROMVersion of the second adapter means something.
    HBA_ADAPTERATTRIBUTES attributes;
    const HBA_HANDLE first = open(0);
    ASSERT_NE(first, HBA_HANDLE_INVALID);
    ASSERT_EQ(HBA_GetAdapterAttributes(first, &attributes), HBA_STATUS_OK);
    EXPECT_STREQ(attributes.Manufacturer, "QLogic Corporation");
    EXPECT_STREQ(attributes.SerialNumber, "RFC0812K12345");
    EXPECT_STREQ(attributes.Model, "QLE2462");
    EXPECT_EQ(std::string(attributes.ModelDescription), std::string(255, 'd'));  // cut to its field
    // parseWwn stores the most significant byte first.
    const HBA_UINT8 node[8] = {0x20, 0x00, 0x00, 0xE0, 0x8B, 0x12, 0x34, 0x56};
    EXPECT_EQ(std::memcmp(attributes.NodeWWN.wwn, node, 8), 0);
    EXPECT_STREQ(attributes.HardwareVersion, "PR0403");
    EXPECT_STREQ(attributes.DriverVersion, "8.07.00.08-k");
    EXPECT_STREQ(attributes.OptionROMVersion, "2.02");
    EXPECT_STREQ(attributes.FirmwareVersion, "5.06.05 (90d5)");
    EXPECT_STREQ(attributes.DriverName, "qla2xxx");
    EXPECT_EQ(attributes.NumberOfPorts, 1u);

    const HBA_HANDLE second = open(1);
    ASSERT_EQ(HBA_GetAdapterAttributes(second, &attributes), HBA_STATUS_OK);
    EXPECT_STREQ(attributes.SerialNumber, "VM12345678");
    EXPECT_STREQ(attributes.Model, "LPe11002");
    EXPECT_STREQ(attributes.FirmwareVersion, "2.82A4 (Z3D2.82A4)");
    EXPECT_STREQ(attributes.OptionROMVersion, "");
    EXPECT_STREQ(attributes.DriverName, "lpfc");
    HBA_CloseAdapter(first);
    HBA_CloseAdapter(second);
}

TEST_F(FcHbaApiTest, PortAttributes)
{
    FcHost host;
    host.remotePorts = 3;
    tree.addHost(host);
    // Remote ports are counted by the prefix "rport-<number>:", so host1's two ports are not
    // counted for host0.
    FcHost other;  // its remote ports are not this host's
    other.number = 1;
    other.remotePorts = 2;
    tree.addHost(other);
    ASSERT_EQ(HBA_LoadLibrary(), HBA_STATUS_OK);
    ASSERT_EQ(HBA_GetNumberOfAdapters(), 2u);
    const HBA_HANDLE handle = open(0);

    HBA_PORTATTRIBUTES port;
    ASSERT_EQ(HBA_GetAdapterPortAttributes(handle, 0, &port), HBA_STATUS_OK);
    const HBA_UINT8 wwn[8] = {0x21, 0x00, 0x00, 0xE0, 0x8B, 0x12, 0x34, 0x56};
    const HBA_UINT8 fabric[8] = {0x10, 0x00, 0x00, 0x05, 0x1E, 0x34, 0x56, 0x78};
    EXPECT_EQ(std::memcmp(port.PortWWN.wwn, wwn, 8), 0);
    EXPECT_EQ(std::memcmp(port.FabricName.wwn, fabric, 8), 0);
    EXPECT_EQ(port.PortFcId, 0x010200u);
    EXPECT_EQ(port.PortType, HBA_PORTTYPE(HBA_PORTTYPE_NPORT));
    EXPECT_EQ(port.PortState, HBA_PORTSTATE(HBA_PORTSTATE_ONLINE));
    // Each "Class n" sets bit n, so class 3 alone gives 8.
    EXPECT_EQ(port.PortSupportedClassofService, 1u << 3);
    EXPECT_EQ(port.PortSupportedFc4Types.bits[2], 1);
    EXPECT_EQ(port.PortSupportedFc4Types.bits[7], 1);
    EXPECT_EQ(port.PortActiveFc4Types.bits[2], 1);
    EXPECT_STREQ(port.PortSymbolicName, "QLE2462 FW:v5.06.05 DVR:v8.07.00.08-k");
    // The device name is always built under /sys, never under the test root.
    EXPECT_STREQ(port.OSDeviceName, "/sys/class/scsi_host/host0");
    // The speeds table gives 4 Gbit the value 0x8, because 0x4 is taken by 10 Gbit. So 1, 2 and 4
    // Gbit give 0xB.
    EXPECT_EQ(port.PortSupportedSpeed, 0x1u | 0x2u | 0x8u);
    EXPECT_EQ(port.PortSpeed, 0x8u);
    EXPECT_EQ(port.PortMaxFrameSize, 2048u);
    EXPECT_EQ(port.NumberofDiscoveredPorts, 3u);
    // One port per adapter.
    EXPECT_EQ(HBA_GetAdapterPortAttributes(handle, 1, &port), HBA_STATUS_ERROR_ILLEGAL_INDEX);
    HBA_CloseAdapter(handle);
}

// Each pass builds a fresh tree and frees its load. An unparsable port WWN is ignored by the
// adapter attributes, but it fails the port attributes.
TEST_F(FcHbaApiTest, APortWithoutItsWwnIsNotRead)
{
    for (const char* name : {"", "0xnothex"}) {
        FcHbaTesting::FcHostTree hosts;
        HBA_SetSysfsRootForTests(hosts.root().c_str());
        FcHost host;
        host.portName = name;
        hosts.addHost(host);
        ASSERT_EQ(HBA_LoadLibrary(), HBA_STATUS_OK);
        ASSERT_EQ(HBA_GetNumberOfAdapters(), 1u);
        const HBA_HANDLE handle = open(0);
        HBA_ADAPTERATTRIBUTES attributes;
        EXPECT_EQ(HBA_GetAdapterAttributes(handle, &attributes), HBA_STATUS_OK) << name;
        HBA_PORTATTRIBUTES port;
        EXPECT_EQ(HBA_GetAdapterPortAttributes(handle, 0, &port), HBA_STATUS_ERROR_UNAVAILABLE) << name;
        HBA_CloseAdapter(handle);
        ASSERT_EQ(HBA_FreeLibrary(), HBA_STATUS_OK);
    }
}

// The all-ones file parses to the largest unsigned value and becomes -1 when cast to a signed
// counter. So do text that is not a number and a missing file, which makes -1 ambiguous.
TEST_F(FcHbaApiTest, StatisticsKeepAllOnesForCountersNotKept)
{
    FcHost host;
    host.statisticValues = {{"lip_count", "0xffffffffffffffff"}, {"nos_count", "garbage"}, {"tx_words", ""}};
    tree.addHost(host);
    FcHost noStatistics;
    noStatistics.number = 1;
    noStatistics.statistics = false;
    tree.addHost(noStatistics);
    ASSERT_EQ(HBA_LoadLibrary(), HBA_STATUS_OK);
    ASSERT_EQ(HBA_GetNumberOfAdapters(), 2u);

    HBA_PORTSTATISTICS counters;
    const HBA_HANDLE handle = open(0);
    ASSERT_EQ(HBA_GetPortStatistics(handle, 0, &counters), HBA_STATUS_OK);
    EXPECT_EQ(counters.SecondsSinceLastReset, 1);
    EXPECT_EQ(counters.TxFrames, 2);
    EXPECT_EQ(counters.TxWords, -1);  // no file
    EXPECT_EQ(counters.LIPCount, -1);
    EXPECT_EQ(counters.NOSCount, -1);  // not a number
    EXPECT_EQ(counters.InvalidCRCCount, 15);
    // Host1 has no statistics directory but its fc_host exists, so the error is NOT_SUPPORTED
    // rather than UNAVAILABLE. The handle stays open until TearDown frees the library.
    EXPECT_EQ(HBA_GetPortStatistics(open(1), 0, &counters), HBA_STATUS_ERROR_NOT_SUPPORTED);
}

TEST_F(FcHbaApiTest, HandlesOutliveNeitherCloseNorTheirHost)
{
    tree.addHost(FcHost{});
    ASSERT_EQ(HBA_LoadLibrary(), HBA_STATUS_OK);
    ASSERT_EQ(HBA_GetNumberOfAdapters(), 1u);
    HBA_ADAPTERATTRIBUTES attributes;
    const HBA_HANDLE closed = open(0);
    HBA_CloseAdapter(closed);
    EXPECT_EQ(HBA_GetAdapterAttributes(closed, &attributes), HBA_STATUS_ERROR_INVALID_HANDLE);
    // The null record is rejected before the handle is looked up.
    EXPECT_EQ(HBA_GetAdapterAttributes(open(0), nullptr), HBA_STATUS_ERROR_ARG);

    const HBA_HANDLE handle = open(0);
    // Handle numbers only count upward, so the closed handle's number is not handed out again.
    EXPECT_NE(handle, closed);
    // The handle stays open after its host vanishes. Both reads then find no fc_host directory and
    // return UNAVAILABLE.
    tree.removeHost(0);
    EXPECT_EQ(HBA_GetAdapterAttributes(handle, &attributes), HBA_STATUS_ERROR_UNAVAILABLE);
    HBA_PORTSTATISTICS counters;
    EXPECT_EQ(HBA_GetPortStatistics(handle, 0, &counters), HBA_STATUS_ERROR_UNAVAILABLE);
}

TEST_F(FcHbaApiTest, LoadsAreCountedAndTheLastFreeUnloads)
{
    tree.addHost(FcHost{});
    ASSERT_EQ(HBA_LoadLibrary(), HBA_STATUS_OK);
    ASSERT_EQ(HBA_LoadLibrary(), HBA_STATUS_OK);
    ASSERT_EQ(HBA_GetNumberOfAdapters(), 1u);
    const HBA_HANDLE handle = open(0);
    EXPECT_EQ(HBA_FreeLibrary(), HBA_STATUS_OK);
    // One load still outstanding: the adapter and its handle are there.
    EXPECT_EQ(name(0), "qlogic-qla2xxx-host0");
    HBA_ADAPTERATTRIBUTES attributes;
    EXPECT_EQ(HBA_GetAdapterAttributes(handle, &attributes), HBA_STATUS_OK);

    EXPECT_EQ(HBA_FreeLibrary(), HBA_STATUS_OK);
    // At zero loads the count returns 0 without scanning, and the handles were cleared with the
    // last free.
    EXPECT_EQ(HBA_GetNumberOfAdapters(), 0u);
    EXPECT_EQ(HBA_GetAdapterAttributes(handle, &attributes), HBA_STATUS_ERROR_INVALID_HANDLE);
    EXPECT_EQ(HBA_FreeLibrary(), HBA_STATUS_ERROR);

    // Loaded again, the next load finds the adapters again.
    ASSERT_EQ(HBA_LoadLibrary(), HBA_STATUS_OK);
    // The first load after a full unload scans again.
    EXPECT_EQ(name(0), "qlogic-qla2xxx-host0");
}

TEST_F(FcHbaApiTest, TheLibraryPathNamesThisLibrary)
{
    tree.addHost(FcHost{});
    ASSERT_EQ(HBA_LoadLibrary(), HBA_STATUS_OK);
    char path[256] = {};
    // dladdr names the file that holds HBA_GetLibraryPath, so this test needs the library linked
    // in as its shared object.
    EXPECT_NE(HBA_GetLibraryPath(0, path, sizeof path), nullptr);
    EXPECT_NE(std::string(path).find("libQDTFcHbaApi.so"), std::string::npos) << path;
    // Five bytes hold four characters plus the terminator.
    char shortPath[5];
    HBA_GetLibraryPath(0, shortPath, sizeof shortPath);
    EXPECT_EQ(std::strlen(shortPath), 4u);
    // Index 1 is past the single adapter. The call returns null, and the buffer was already
    // emptied.
    EXPECT_EQ(HBA_GetLibraryPath(1, path, sizeof path), nullptr);
    EXPECT_STREQ(path, "");
}

TEST(FcHostTexts, KernelNamesBecomeHbaApiCodes)
{
    using namespace FcHbaApi;
    // Unlisted and empty texts map to the same code as "Unknown".
    const std::pair<const char*, HBA_PORTTYPE> types[] = {
        {"NPort (fabric via point-to-point)", 5}, {"NLPort (fabric via loop)", 6}, {"LPort (private loop)", 20},
        {"Point-To-Point (direct nport connection)", 21}, {"NotPresent", 3}, {"Other", 2}, {"Unknown", 1},
        {"something new", 1}, {"", 1}};
    for (const auto& [text, code] : types)
        EXPECT_EQ(parsePortType(text), code) << text;
    // "Blocked" has no table entry and falls back to the unknown state.
    const std::pair<const char*, HBA_PORTSTATE> states[] = {
        {"Online", 2}, {"Offline", 3}, {"Bypassed", 4}, {"Diagnostics", 5}, {"Linkdown", 6},
        {"Error", 7},  {"Loopback", 8}, {"Blocked", 1}, {"Unknown", 1}};
    for (const auto& [text, code] : states)
        EXPECT_EQ(parsePortState(text), code) << text;
    // The table gives 10 Gbit the value 0x4, so the six speeds fill bits 0x1 to 0x20, giving 0x3F.
    EXPECT_EQ(parseSpeeds("1 Gbit, 2 Gbit, 4 Gbit, 8 Gbit, 10 Gbit, 16 Gbit"), 0x3Fu);
    EXPECT_EQ(parseSpeeds("32 Gbit, 64 Gbit, 128 Gbit"), 0x3040u);
    EXPECT_EQ(parseSpeeds("Not Negotiated"), 0x8000u);
    // Parts that match no table entry add nothing.
    EXPECT_EQ(parseSpeeds("Unknown"), 0u);

    HBA_WWN wwn;
    // The trailing newline is trimmed, and wwn[0] holds the first two hex digits.
    EXPECT_TRUE(parseWwn("0x21000024ff3a1b2c\n", wwn));
    EXPECT_EQ(wwn.wwn[0], 0x21);
    EXPECT_EQ(wwn.wwn[7], 0x2C);
    // Each input is rejected for its own reason: too short, no digits, no "0x", more than 16
    // digits, or not hex. Setting wwn[0] to 9 beforehand checks that parseWwn zeroes the result
    // even when it fails.
    for (const char* bad : {"", "0x", "21000024ff3a1b2c", "0x21000024ff3a1b2c00", "0xzz"}) {
        wwn.wwn[0] = 9;
        EXPECT_FALSE(parseWwn(bad, wwn)) << bad;
        EXPECT_EQ(wwn.wwn[0], 0) << bad;
    }
}

}  // namespace
