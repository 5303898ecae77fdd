/*
 * Tests the BMC-library adapter against a simulated controller. Each test seeds the simulation
 * with a controller identity, firmware images and NIC entries, gathers through getFirstData, and
 * checks the records the adapter built, one per NIC. The fixture's gather also checks that no
 * session is left open afterwards. Table tests cover NIC labels by NIC count and product, the
 * processor type and protocols from the identity, and which firmware image gives the version.
 * Other tests cover short and over-long texts, values the controller left unanswered, the refresh
 * calls, and a controller that does not open.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CapturedLog.h"
#include "MPMRAKaBMC.h"
#include "SimulatedBmc.h"

namespace {

// The adapter with its records in view: the NIC label has no getter.
class InspectedKaBMC : public MPMRAKaBMC {
public:
    using MPMRAKaBMC::MPMRAKaBMC;
    const std::vector<mpData>& records() { return _records.items(); }
};

BMC_nic_entry_t nic(uint8_t last, const std::string& hostName = "", const std::string& url = "",
                    int32_t enabled = BMC_NIC_ENABLED)
{
    // Zero-initialised, so the fields not set here, such as the unanswered mask and the IPv6 list,
    // read as zero.
    BMC_nic_entry_t entry{};
    const uint8_t address[4] = {10, 2, 3, last};
    memcpy(entry.ipv4, address, 4);
    const uint8_t mask[4] = {255, 255, 255, 0};
    memcpy(entry.subnet_mask, mask, 4);
    const uint8_t gateway[4] = {10, 2, 3, 1};
    memcpy(entry.gateway, gateway, 4);
    const uint8_t mac[6] = {0x00, 0x1a, 0x2b, 0x3c, 0x4d, last};
    memcpy(entry.mac, mac, 6);
    entry.enabled = enabled;
    snprintf(entry.address, sizeof entry.address, "10.2.3.%u", last);
    // snprintf with %s copies no more than the field holds and always terminates it, so a long
    // name is cut short rather than overrunning.
    snprintf(entry.host_name, sizeof entry.host_name, "%s", hostName.c_str());
    snprintf(entry.url, sizeof entry.url, "%s", url.c_str());
    return entry;
}

class MPMRAKaBMCTest : public ::testing::Test {
protected:
    // Checks the return code (0 by default, 2 when there is nothing to report) and that no session
    // is still open, then hands back the adapter's records.
    const std::vector<mpData>& gather(int expected = 0)
    {
        MPMRADataObject data(log.logger);
        EXPECT_EQ(adapter.getFirstData(&data), expected);
        EXPECT_EQ(bmc->openSessions(), 0);
        return adapter.records();
    }

    // Declared first, so the simulation is built before the adapter and destroyed after it.
    BmcSimulation bmc;
    CapturedLog log;
    // Built from log.logger, so log must be declared above it.
    InspectedKaBMC adapter{log.logger};
};

TEST_F(MPMRAKaBMCTest, OneRecordPerNic)
{
    // The arguments are device kind 0, manufacturer 12 and product 0x2000. The kinds table below
    // shows that manufacturer 12 gives the same type for any device kind or product.
    bmc->setIdentity(0, 12, 0x2000);
    bmc->addFirmware("Pym", "2.55", 0, 0);
    bmc->addNic(nic(4, "mp-one", "https://mp-one.example/"));
    // Passes an enabled value of 1 rather than BMC_NIC_ENABLED, and this second record is expected
    // to come out disabled.
    bmc->addNic(nic(5, "", "", 1));

    const std::vector<mpData>& records = gather();
    // The adapter is expected to open its session with option 2.
    EXPECT_EQ(bmc->lastOpenOption(), 2u);
    ASSERT_EQ(records.size(), 2u);
    const mpData& first = records[0];
    EXPECT_EQ(first.mpEnabled, mpEnabled);
    EXPECT_EQ(first.mpNICCondition, mpNICOK);
    // The UID and the permanent address are both the MAC as twelve upper-case hex digits with no
    // separators.
    EXPECT_EQ(first.mpUID, "001A2B3C4D04");
    EXPECT_EQ(first.mpPermanentAddr, "001A2B3C4D04");
    EXPECT_EQ(first.mpIPv4Addr, "10.2.3.4");
    EXPECT_EQ(first.mpIPv4SubnetMask, "255.255.255.0");
    EXPECT_EQ(first.mpIPv4GatewayAddr, "10.2.3.1");
    EXPECT_EQ(first.mpHostName, "mp-one");
    EXPECT_EQ(first.mpURL, "https://mp-one.example/");
    EXPECT_EQ(first.mpFWVer, "2.55");
    EXPECT_EQ(first.mpType, mpTypeCorvanePym);
    // This type reports protocols 0 and 2 in that order. The newer type in the kinds table adds 1
    // after them.
    EXPECT_EQ(first.mpProtocols, (std::vector<mpProtoEnum>{mpProtoEnum(0), mpProtoEnum(2)}));

    // Nothing of the first NIC shows on the second.
    const mpData& second = records[1];
    EXPECT_EQ(second.mpEnabled, mpDisabled);
    EXPECT_EQ(second.mpHostName, "");
    EXPECT_EQ(second.mpURL, "https://10.2.3.5");
    EXPECT_EQ(second.mpFWVer, "2.55");
    EXPECT_EQ(second.mpType, mpTypeCorvanePym);

    // A fresh walk: the first record, then the second, whose empty host name makes its getter
    // answer 1, then 2 once past the last record.
    MPMRADataObject data(log.logger);
    ASSERT_EQ(adapter.getFirstData(&data), 0);
    ASSERT_EQ(adapter.getNextData(&data), 0);
    std::string name;
    EXPECT_EQ(data.getMPHostName(name), 1);
    EXPECT_EQ(adapter.getNextData(&data), 2);
}

// Labels depend on both product and NIC count. With three NICs, product 0x2000 labels the first
// NIC Private and the rest Customer, while 0x8110 leaves the first unlabelled and marks the rest
// VM Host. A single NIC gets no label.
TEST(MPMRAKaBMCLabels, ByNicCountAndProduct)
{
    struct Case {
        uint16_t product;
        int nics;
        std::vector<std::string> labels;
    } cases[] = {
        {0x2000, 3, {"Private", "Customer", "Customer"}},
        {0x8110, 3, {"", "VM Host", "VM Host"}},
        {0x2000, 1, {""}},
    };
    for (const Case& c : cases) {
        BmcSimulation bmc;
        bmc->setIdentity(0, 11, c.product);
        for (int i = 0; i < c.nics; ++i)
            bmc->addNic(nic(static_cast<uint8_t>(10 + i)));
        CapturedLog log;
        InspectedKaBMC adapter(log.logger);
        MPMRADataObject data(log.logger);
        ASSERT_EQ(adapter.getFirstData(&data), 0);
        std::vector<std::string> labels;
        for (const mpData& record : adapter.records())
            labels.push_back(record.mpNICLabel);
        // On failure the product is printed in hex to name the case.
        EXPECT_EQ(labels, c.labels) << std::hex << c.product;
    }
}

// With manufacturer 11, device kind 18 selects the low-end type, which takes its version from the
// BMC image and its URL from the address text even when the entry has a URL. Also with
// manufacturer 11, products 0x1201 and 0x1202 select the newer type with three protocols, and
// other products the older type. Manufacturer 12 keeps one type throughout, and no image in this
// table matches for it.
TEST(MPMRAKaBMCKinds, FromTheControllerIdentity)
{
    using P = std::vector<mpProtoEnum>;
    const P pym2 = {mpProtoEnum(0), mpProtoEnum(2), mpProtoEnum(1)};
    struct Case {
        uint8_t deviceKind;
        uint32_t manufacturer;
        uint16_t product;
        mpTypeEnum kind;
        P protocols;
        const char* url;
        const char* firmware;
    } cases[] = {
        {0, 11, 0x1202, mpTypeCorvanePym2, pym2, "https://mp.example/", "1.20"},
        {0, 11, 0x1201, mpTypeCorvanePym2, pym2, "https://mp.example/", "1.20"},
        {0, 11, 0x1000, mpTypeCorvaneMP, P{mpProtoEnum(0), mpProtoEnum(2)}, "https://mp.example/", "1.20"},
        {18, 11, 0x1234, mpTypeVL100, P{mpProtoEnum(0), mpProtoEnum(2)}, "https://10.2.3.7", "0.9"},
        {18, 12, 0x1234, mpTypeCorvanePym, P{mpProtoEnum(0), mpProtoEnum(2)}, "https://mp.example/", ""},
        {0, 12, 0x1202, mpTypeCorvanePym, P{mpProtoEnum(0), mpProtoEnum(2)}, "https://mp.example/", ""},
    };
    for (const Case& c : cases) {
        BmcSimulation bmc;
        bmc->setIdentity(c.deviceKind, c.manufacturer, c.product);
        // "BMC" names the processor's firmware on the low-end processor only.
        bmc->addFirmware("BMC", "0.9", 0, 0);
        // Names the second image so that it is the expected match for manufacturer 11 outside
        // device kind 18. In every other case, neither image is expected to supply the version
        // except BMC for kind 18.
        bmc->addFirmware(c.manufacturer == 11 && c.deviceKind != 18 ? "MP" : "System ROM", "1.20", 0, 0);
        bmc->addNic(nic(7, "", "https://mp.example/"));
        CapturedLog log;
        InspectedKaBMC adapter(log.logger);
        MPMRADataObject data(log.logger);
        ASSERT_EQ(adapter.getFirstData(&data), 0);
        const mpData& record = adapter.records().at(0);
        const std::string what = std::to_string(c.manufacturer) + "/" + std::to_string(c.product);
        EXPECT_EQ(record.mpType, c.kind) << what;
        EXPECT_EQ(record.mpProtocols, c.protocols) << what;
        EXPECT_EQ(record.mpURL, c.url) << what;
        EXPECT_EQ(record.mpFWVer, c.firmware) << what;
        // For every kind this source gives no date and leaves the licence undetermined.
        EXPECT_EQ(record.mpDate, 0) << what;
        EXPECT_EQ(record.mpLicense, mpLicenseUndetermined) << what;
    }
}

// The version comes from the first image, in list order, whose name and flags are accepted. Flags
// (0,1) are passed over for a later image; (1,0), (1,1) and (0,0) are taken; (2,2) is not. The
// name MPX is accepted, while Py and M are not. With no accepted image, or no images at all, the
// version is empty.
TEST(MPMRAKaBMCFirmware, FirstMarkedImageThatIsRunning)
{
    struct Image {
        const char* name;
        const char* version;
        uint8_t flag1;
        uint8_t flag2;
    };
    struct Case {
        std::vector<Image> images;
        const char* selected;
    } cases[] = {
        {{{"MP", "1.00", 0, 1}, {"Pym", "2.00", 1, 0}}, "2.00"},
        {{{"MP", "1.00", 1, 1}, {"Pym", "2.00", 0, 0}}, "1.00"},
        {{{"MPX", "3.00", 0, 0}}, "3.00"},
        {{{"Py", "1.00", 0, 0}, {"M", "1.00", 0, 0}, {"BMC", "1.00", 0, 0}, {"Pym", "4.00", 2, 2}}, ""},
        {{}, ""},
    };
    for (const Case& c : cases) {
        BmcSimulation bmc;
        bmc->setIdentity(0, 11, 0x2000);
        for (const Image& image : c.images)
            bmc->addFirmware(image.name, image.version, image.flag1, image.flag2);
        bmc->addNic(nic(4));
        CapturedLog log;
        InspectedKaBMC adapter(log.logger);
        MPMRADataObject data(log.logger);
        ASSERT_EQ(adapter.getFirstData(&data), 0);
        EXPECT_EQ(adapter.records().at(0).mpFWVer, c.selected);
    }
}

// Texts below a length threshold count as absent. A one-character host name is dropped and a
// one-character URL falls back to the address, while two-character texts are kept as given.
TEST_F(MPMRAKaBMCTest, ShortTextsAreNoValue)
{
    bmc->addNic(nic(4, "h", "x"));
    bmc->addNic(nic(5, "ab", "ht"));
    const std::vector<mpData>& records = gather();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].mpHostName, "");
    EXPECT_EQ(records[0].mpURL, "https://10.2.3.4");
    EXPECT_EQ(records[1].mpHostName, "ab");
    EXPECT_EQ(records[1].mpURL, "ht");
}

// Fields flagged in the unanswered mask come out empty even where bytes are present. The first NIC
// loses its gateway, MAC and therefore its UID. The second loses its IPv4 address and mask but
// keeps its gateway, and its IPv6 address and prefix come through.
TEST_F(MPMRAKaBMCTest, ValuesAStandardControllerDidNotGiveStayEmpty)
{
    BMC_nic_entry_t refused = nic(4);
    refused.unanswered = BMC_NIC_NO_GATEWAY | BMC_NIC_NO_MAC;
    memset(refused.gateway, 0, 4);
    memset(refused.mac, 0, 6);
    bmc->addNic(refused);
    BMC_nic_entry_t ipv6Only = nic(5);
    ipv6Only.unanswered = BMC_NIC_NO_IPV4 | BMC_NIC_NO_SUBNET_MASK;
    const uint8_t address[16] = {0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5};
    memcpy(ipv6Only.ipv6[0].address, address, 16);
    ipv6Only.ipv6[0].prefix_length = 64;
    ipv6Only.ipv6_count = 1;
    snprintf(ipv6Only.address, sizeof ipv6Only.address, "[2001:db8::5]");
    bmc->addNic(ipv6Only);
    // Zero apart from the flag: with no address text there is nothing for a URL to fall back to.
    BMC_nic_entry_t nothing{};
    nothing.unanswered = BMC_NIC_NO_IPV4;
    bmc->addNic(nothing);

    const std::vector<mpData>& records = gather();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].mpIPv4Addr, "10.2.3.4");
    EXPECT_EQ(records[0].mpIPv4GatewayAddr, "");
    EXPECT_EQ(records[0].mpPermanentAddr, "");
    EXPECT_EQ(records[0].mpUID, "");
    EXPECT_EQ(records[0].mpIPv6Addr, "");
    EXPECT_EQ(records[1].mpIPv4Addr, "");
    EXPECT_EQ(records[1].mpIPv4SubnetMask, "");
    EXPECT_EQ(records[1].mpIPv4GatewayAddr, "10.2.3.1");
    EXPECT_EQ(records[1].mpIPv6Addr, "2001:db8::5");
    EXPECT_EQ(records[1].mpIPv6SubnetPrefixLength, 64);
    EXPECT_EQ(records[1].mpURL, "https://[2001:db8::5]");
    EXPECT_EQ(records[2].mpURL, "") << "no address, no page";
}

// Host name and URL fill their whole fields with no NUL. Each record field must still come out one
// byte shorter and hold nothing read past the field.
TEST_F(MPMRAKaBMCTest, TextsFillingTheirFieldsStayBounded)
{
    BMC_nic_entry_t entry = nic(4);
    memset(entry.host_name, 'h', sizeof entry.host_name);
    memset(entry.url, 'u', sizeof entry.url);
    bmc->addNic(entry);
    const std::vector<mpData>& records = gather();
    // The library ends each text within its field.
    EXPECT_EQ(records.at(0).mpHostName, std::string(sizeof entry.host_name - 1, 'h'));
    EXPECT_EQ(records.at(0).mpURL, std::string(sizeof entry.url - 1, 'u'));
}

// Covers walking records and the refresh calls: the walk before and after a gathering, the NIC
// condition and firmware refreshes, and setting the host name.
TEST_F(MPMRAKaBMCTest, WalkAndRefreshes)
{
    MPMRADataObject data(log.logger);
    EXPECT_EQ(adapter.getNextData(&data), 2) << "nothing gathered yet";
    // With no NICs the gathering yields no record and answers 2, the same as a walk before any
    // gathering.
    EXPECT_EQ(gather(2).size(), 0u) << "a controller without NICs has no processor to report";

    bmc->addFirmware("MP", "3.10", 0, 0);
    bmc->addNic(nic(4));
    // The same adapter gathers again after a NIC is added, and this time yields one record.
    ASSERT_EQ(adapter.getFirstData(&data), 0);
    // Seeds a condition and a date, so the refreshes below can be seen to keep or clear them.
    data.setMPNICCondition(mpNICDisconnected);
    data.setMPDate(12345);
    // This source has no fresh NIC reading, so the condition passed in comes back unchanged.
    EXPECT_EQ(adapter.getUpdatedNicStatus(&data), mpNICDisconnected);
    const int opens = bmc->calls(SimulatedBmc::Call::Open);

    // The firmware refresh opens exactly one session, reads version 3.10 and logs it.
    EXPECT_EQ(adapter.getUpdatedMPFW(&data), 0);
    std::string version;
    data.getMPFWVer(version);
    EXPECT_EQ(version, "3.10");
    long date = 1;
    EXPECT_EQ(data.getMPDate(date), 1) << "this source has no date: the one held is cleared";
    EXPECT_EQ(bmc->calls(SimulatedBmc::Call::Open), opens + 1);
    EXPECT_NE(log.text().find("updateMPFW():  MPFWVer is 3.10"), std::string::npos);

    // A session that does not open leaves the object as it was.
    data.setMPFWVer("kept");
    // With every open failing, the refresh answers 3 and the version set just before stays.
    bmc->failCall(SimulatedBmc::Call::Open, BMC_E_TIMEOUT);
    EXPECT_EQ(adapter.getUpdatedMPFW(&data), 3);
    data.getMPFWVer(version);
    EXPECT_EQ(version, "kept");

    // Answers 0 even though nothing can take the name. The open count shows that one session is
    // still opened, and the check below shows it is closed again.
    EXPECT_EQ(adapter.setOSHostNameInMP("host"), 0);
    EXPECT_EQ(bmc->calls(SimulatedBmc::Call::Open), opens + 2) << "the host name goes nowhere";
    EXPECT_EQ(bmc->openSessions(), 0);
}

TEST_F(MPMRAKaBMCTest, ControllerThatDoesNotOpenGivesThePlaceholder)
{
    bmc->addNic(nic(4));
    bmc->failCall(SimulatedBmc::Call::Open, BMC_E_TIMEOUT);
    const std::vector<mpData>& records = gather();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].mpFWVer, "0.0");
    EXPECT_EQ(records[0].mpURL, "https://0.0.0.0");
    EXPECT_EQ(records[0].mpNICCondition, mpNICDisabled);
    EXPECT_NE(log.text().find("[:MPMRA][Error] BMC_open failed: "), std::string::npos);

    // No controller at all: no processor, and no error.
    CapturedLog quiet;
    // A second adapter with its own log, so the first adapter's error text cannot reach this
    // check.
    InspectedKaBMC absent(quiet.logger);
    bmc->failCall(SimulatedBmc::Call::Open, BMC_E_NO_DEVICE);
    MPMRADataObject data(quiet.logger);
    // Only BMC_E_NO_DEVICE is treated as no processor at all: it gives no record, answers 2 and
    // logs no error.
    EXPECT_EQ(absent.getFirstData(&data), 2);
    EXPECT_EQ(quiet.text().find("[Error]"), std::string::npos);
}

}  // namespace
