/*
 * Tests the driver-channel adapter against a simulated processor, and the factory's choice between
 * the two adapters. The fixture gathers through getFirstData, checks that exactly one record comes
 * out and that every channel was closed, and reads fields back through the data object's getters.
 * Further tests cover the four queries and their headers, and the type chosen by hardware version,
 * level and generation. They also cover NIC conditions in gathering and refresh, failed and short
 * replies, text cleaning and bounds, the packed firmware date, licence key grouping, and writing
 * the host name back into the server information.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "CapturedLog.h"
#include "MPMRAKaBMC.h"
#include "MPMRASMIF.h"
#include "SimulatedMP.h"

namespace {

using Commands = std::vector<uint16_t>;
// The four gathering commands, in the order the adapter sends them.
const Commands Queries = {0x02, 0x32, 0x67, 0x6E};

class MPMRASMIFTest : public ::testing::Test {
protected:
    // Gathers and gives the one record, which the source always yields.
    void gather()
    {
        ASSERT_EQ(adapter.getFirstData(&data), 0);
        MPMRADataObject more(log.logger);
        // A second record is never there, so getNextData answers 2.
        EXPECT_EQ(adapter.getNextData(&more), 2);
        EXPECT_EQ(mp.openChannels(), 0) << "every operation closes its channel";
    }
    // Reads one text field through a getter pointer and checks its return code, 0 when the field
    // is set and 1 when it is not. Hands back the value.
    std::string text(int (MPMRADataObject::*getter)(std::string&) const, int expected = 0)
    {
        std::string value;
        EXPECT_EQ((data.*getter)(value), expected);
        return value;
    }
    mpNICCondEnum condition()
    {
        mpNICCondEnum value = mpNICUnknown;
        data.getMPNICCondition(value);
        return value;
    }
    mpTypeEnum kind()
    {
        mpTypeEnum value = mpTypeUnknown;
        data.getMPType(value);
        return value;
    }
    std::vector<mpProtoEnum> protocols()
    {
        std::vector<mpProtoEnum> value;
        data.getMPProtocols(value);
        return value;
    }
    // The record every failure path yields. The date getter answering 1 shows that the placeholder
    // sets no date.
    void expectPlaceholder()
    {
        mpEnabledEnum enabled = mpEnabledUnset;
        data.getMPEnabled(enabled);
        EXPECT_EQ(enabled, mpDisabled);
        EXPECT_EQ(kind(), mpTypeUnknown);
        EXPECT_EQ(condition(), mpNICDisabled);
        EXPECT_EQ(text(&MPMRADataObject::getMPFWVer), "0.0");
        EXPECT_EQ(text(&MPMRADataObject::getMPIPv4Addr), "0.0.0.0");
        EXPECT_EQ(text(&MPMRADataObject::getMPURL), "https://0.0.0.0");
        long date = 0;
        EXPECT_EQ(data.getMPDate(date), 1);
    }

    // Declared in order of use: the adapter and data take log, and the adapter takes mp. So both
    // are built after what they use and destroyed before it.
    CapturedLog log;
    SimulatedMP mp;
    MPMRASMIF adapter{log.logger, mp};
    MPMRADataObject data{log.logger};
};

// The factory picks the channel adapter whenever the first device exists, even one that cannot be
// opened. It picks the BMC adapter when there are no channels, and it opens nothing while
// choosing.
TEST(MPMRAFactory, ChannelSourceWhenTheFirstDeviceExists)
{
    struct Case {
        int channels;
        bool openable;
        bool channelSource;
    } cases[] = {{1, true, true}, {1, false, true}, {0, true, false}};
    for (const Case& c : cases) {
        CapturedLog log;
        SimulatedMP mp;
        mp.setChannelCount(c.channels);
        mp.setOpenable(c.openable);
        std::unique_ptr<MPMRA> adapter(mpMRAFactory(log.logger, mp));
        ASSERT_NE(adapter, nullptr);
        EXPECT_EQ(qkpym_device_exists(mp), c.channels > 0);
        EXPECT_EQ(dynamic_cast<MPMRASMIF*>(adapter.get()) != nullptr, c.channelSource);
        EXPECT_EQ(dynamic_cast<MPMRAKaBMC*>(adapter.get()) != nullptr, !c.channelSource);
        EXPECT_NE(log.text().find(c.channelSource ? "Creating MPMRASMIF from factory"
                                                  : "Creating MPMRAKaBMC from factory"),
                  std::string::npos);
        EXPECT_EQ(mp.opens(), 0) << "nothing is read before the first request";
    }
}

// A device that exists but cannot be opened gets no commands sent. It logs the initialization
// error and still gathers the placeholder.
TEST_F(MPMRASMIFTest, PresentButUnopenableDeviceGivesThePlaceholder)
{
    mp.setOpenable(false);
    gather();
    expectPlaceholder();
    EXPECT_TRUE(mp.commands().empty());
    EXPECT_NE(log.text().find("[:MPMRA:SMIFMRI][Error] MP could not be initialized"), std::string::npos);
}

TEST_F(MPMRASMIFTest, WorkingProcessorGivesOneRecordFromFourQueries)
{
    mp.setBytes(SimulatedMP::NicCommand, 32, {0x04, 0x03, 0x02, 0x0A});
    mp.setAddresses({10, 2, 3, 4}, {255, 255, 252, 0}, {10, 2, 0, 1});
    mp.setMac({0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e});
    mp.setHostName("mp-north");
    mp.setHardwareVersion(2);
    gather();

    EXPECT_EQ(mp.commands(), Queries);
    // Each request is the 8-byte header alone, carrying its command number in byte 4.
    for (const SimulatedMP::Request& request : mp.requests()) {
        const std::vector<uint8_t> header = {0x08, 0x00, 0xAD, 0xDE, static_cast<uint8_t>(request.command), 0, 0, 0};
        EXPECT_EQ(request.bytes, header);
    }
    mpEnabledEnum enabled = mpEnabledUnset;
    data.getMPEnabled(enabled);
    EXPECT_EQ(enabled, mpEnabled);
    EXPECT_EQ(kind(), mpTypePym2);
    EXPECT_EQ(condition(), mpNICOK);
    EXPECT_EQ(protocols(), std::vector<mpProtoEnum>{mpProtoEnum(0)});
    EXPECT_EQ(text(&MPMRADataObject::getMPIPv4Addr), "10.2.3.4");
    EXPECT_EQ(text(&MPMRADataObject::getMPIPv4SubnetMask), "255.255.252.0");
    EXPECT_EQ(text(&MPMRADataObject::getMPIPv4GatewayAddr), "10.2.0.1");
    EXPECT_EQ(text(&MPMRADataObject::getMPURL), "https://10.2.3.4");
    EXPECT_EQ(text(&MPMRADataObject::getMPPermanentAddr), "001A2B3C4D5E");
    EXPECT_EQ(text(&MPMRADataObject::getMPHostName), "mp-north");
    EXPECT_EQ(text(&MPMRADataObject::getMPUID), "MP-SIM-0001");
    EXPECT_EQ(text(&MPMRADataObject::getMPFWVer), "1.05");
    // No IPv6 address is set, so its getter answers 1.
    text(&MPMRADataObject::getMPIPv6Addr, 1);
    unsigned int hardware = 0;
    data.getMPHWVer(hardware);
    EXPECT_EQ(hardware, 2u);
    mpActivLicenseEnum license = mpLicenseUndetermined;
    data.getMPLicense(license);
    // The default licence reply is not valid, so the licence comes out as none.
    EXPECT_EQ(license, mpLicenseNone);
    EXPECT_NE(log.text().find("[:MPMRA][Info] Filling Pym MP"), std::string::npos);
}

TEST_F(MPMRASMIFTest, AddressWordsReadMostSignificantOctetLast)
{
    mp.setBytes(SimulatedMP::NicCommand, 32, {0x04, 0x03, 0x02, 0x0A});
    gather();
    EXPECT_EQ(text(&MPMRADataObject::getMPIPv4Addr), "10.2.3.4");
    EXPECT_EQ(text(&MPMRADataObject::getMPURL), "https://10.2.3.4");
}

// Hardware 2 gives one type whatever the generation. Hardware 3 needs generation 3 or 4, and
// generation 5 keeps real data but an unknown type. Hardware 1, or level 3, gives the placeholder.
// An unknown type also has no product name, so that getter answers 1.
TEST(MPMRASMIFKinds, HardwareVersionLevelAndGeneration)
{
    struct Case {
        uint32_t hardware;
        uint8_t level;
        uint8_t generation;
        mpTypeEnum kind;
        bool placeholder;
    } cases[] = {
        {2, 4, 0, mpTypePym2, false}, {3, 4, 3, mpTypePym3, false}, {3, 4, 4, mpTypePym4, false},
        {3, 4, 5, mpTypeUnknown, false}, {1, 4, 0, mpTypeUnknown, true}, {2, 3, 0, mpTypeUnknown, true},
    };
    for (const Case& c : cases) {
        CapturedLog log;
        SimulatedMP mp;
        mp.setHardwareVersion(c.hardware);
        mp.setLevel(c.level);
        mp.setGeneration(c.generation);
        MPMRASMIF adapter(log.logger, mp);
        MPMRADataObject data(log.logger);
        ASSERT_EQ(adapter.getFirstData(&data), 0);
        mpTypeEnum kind = mpTypePym;
        data.getMPType(kind);
        EXPECT_EQ(kind, c.kind) << c.hardware << "/" << int(c.level) << "/" << int(c.generation);
        std::string firmware, product;
        data.getMPFWVer(firmware);
        EXPECT_EQ(firmware, c.placeholder ? "0.0" : "1.05");
        EXPECT_EQ(data.getMPProductName(product), c.kind == mpTypeUnknown ? 1 : 0);
    }
}

// The gathered condition takes in the processor's enabled word and the failure flag 0x800. The
// refresh reads the NIC reply alone, so those two cases refresh to OK.
TEST(MPMRASMIFNic, ConditionFromProcessorAndNicState)
{
    struct Case {
        const char* what;
        uint32_t enabledWord;
        uint32_t nicFlags;
        uint32_t statusFlags;
        uint8_t link;
        mpNICCondEnum gathered;
        mpNICCondEnum refreshed;  // the refresh reads the NIC alone
    } cases[] = {
        {"processor disabled", 0, 0x1, 0, 2, mpNICDisabled, mpNICOK},
        {"NIC flag bit 0 clear", 1, 0x0, 0, 2, mpNICDisabled, mpNICDisabled},
        {"shared with the host", 1, 0x21, 0, 2, mpNICSharedWithHost, mpNICSharedWithHost},
        {"failure flag", 1, 0x1, 0x800, 2, mpNICFailed, mpNICOK},
        {"link 2", 1, 0x1, 0, 2, mpNICOK, mpNICOK},
        {"link 3", 1, 0x1, 0, 3, mpNICFailed, mpNICFailed},
        {"link 4", 1, 0x1, 0, 4, mpNICDisconnected, mpNICDisconnected},
        {"link 0", 1, 0x1, 0, 0, mpNICUnknown, mpNICUnknown},
    };
    for (const Case& c : cases) {
        CapturedLog log;
        SimulatedMP mp;
        mp.setEnabledWord(c.enabledWord);
        mp.setNicFlags(c.nicFlags);
        mp.setStatusFlags(c.statusFlags);
        mp.setLinkState(c.link);
        MPMRASMIF adapter(log.logger, mp);
        MPMRADataObject data(log.logger);
        ASSERT_EQ(adapter.getFirstData(&data), 0);
        mpNICCondEnum condition = mpNICUnknown;
        data.getMPNICCondition(condition);
        EXPECT_EQ(condition, c.gathered) << c.what;

        std::vector<mpProtoEnum> protocols;
        data.getMPProtocols(protocols);
        std::string address, url, mask;
        data.getMPIPv4Addr(address);
        data.getMPURL(url);
        if (c.gathered == mpNICOK) {
            EXPECT_EQ(protocols, std::vector<mpProtoEnum>{mpProtoEnum(0)}) << c.what;
            EXPECT_EQ(address, "192.0.2.10") << c.what;
        } else {
            EXPECT_TRUE(protocols.empty()) << c.what;
            EXPECT_EQ(address, "0.0.0.0") << c.what;
            EXPECT_EQ(data.getMPIPv4SubnetMask(mask), 1) << c.what;
            EXPECT_EQ(data.getMPIPv4GatewayAddr(mask), 1) << c.what;
        }
        EXPECT_EQ(url, "https://" + address) << c.what;

        // The refresh starts from a value the NIC cannot give.
        data.setMPNICCondition(mpNICCondEnum(1));
        EXPECT_EQ(adapter.getUpdatedNicStatus(&data), c.refreshed) << c.what;
        data.getMPNICCondition(condition);
        EXPECT_EQ(condition, c.refreshed) << c.what;
        // The refresh sends only the NIC query.
        EXPECT_EQ(mp.commands().back(), 0x32);
    }
}

// A refresh whose read fails, or whose channel does not open, returns the condition passed in and
// leaves the object's value as it was. The log shows the same value being returned.
TEST_F(MPMRASMIFTest, UnansweredNicRefreshKeepsTheValuePassedIn)
{
    data.setMPNICCondition(mpNICDisconnected);
    mp.failCommand(SimulatedMP::NicCommand, SimulatedMP::Failure::Read);
    EXPECT_EQ(adapter.getUpdatedNicStatus(&data), mpNICDisconnected);
    mp.setOpenable(false);
    EXPECT_EQ(adapter.getUpdatedNicStatus(&data), mpNICDisconnected);
    EXPECT_EQ(condition(), mpNICDisconnected);
    EXPECT_NE(log.text().find("Returning NIC Condition 5"), std::string::npos);
    EXPECT_EQ(mp.openChannels(), 0);
}

// A failure on write or on read for any one of the four queries still lets the rest be sent, and
// the record is the placeholder.
TEST(MPMRASMIFGathering, AnyQueryUnansweredGivesThePlaceholderAfterAllFour)
{
    for (uint16_t command : Queries) {
        for (SimulatedMP::Failure failure : {SimulatedMP::Failure::Write, SimulatedMP::Failure::Read}) {
            CapturedLog log;
            SimulatedMP mp;
            mp.failCommand(command, failure);
            MPMRASMIF adapter(log.logger, mp);
            MPMRADataObject data(log.logger);
            ASSERT_EQ(adapter.getFirstData(&data), 0);
            std::string firmware;
            data.getMPFWVer(firmware);
            EXPECT_EQ(firmware, "0.0") << std::hex << command;
            EXPECT_EQ(mp.commands(), Queries);
            EXPECT_EQ(mp.openChannels(), 0);
        }
    }
}

TEST_F(MPMRASMIFTest, ShortReplyReadsAsZerosPastItsEnd)
{
    // The level byte at 68 is not in a 60-byte reply.
    mp.setReplyLength(SimulatedMP::IdentityCommand, 60);
    // The missing level reads as zero, which is below 4, so the placeholder follows.
    gather();
    expectPlaceholder();
}

TEST(MPMRASMIFText, CleanStrKeepsPrintableAsciiInOrder)
{
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {"AB-12", "AB-12"},
        {"\tID\xE9 7\r\n", "ID 7"},
        {"\x7F\x01~ ", "~ "},
        {"\xFF\x80", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        // Copied into a writable buffer with its terminator, because cleanStr works in place.
        std::vector<char> buffer(c.in.begin(), c.in.end());
        buffer.push_back('\0');
        MPMRASMIF::cleanStr(buffer.data());
        EXPECT_EQ(std::string(buffer.data()), c.out);
        // Every byte past the kept text, the old terminator included, must be NUL.
        for (size_t i = c.out.size(); i < buffer.size(); ++i)
            EXPECT_EQ(buffer[i], '\0') << "freed bytes become NUL";
    }
}

TEST_F(MPMRASMIFTest, IdentifierIsCleanedAndBoundedByItsField)
{
    mp.setIdentifier("\tSER\xE9IAL 9\r\n");
    gather();
    EXPECT_EQ(text(&MPMRADataObject::getMPUID), "SERIAL 9");

    // A field without a NUL ends at offset 67: the level byte after it is not text.
    mp.setIdentifier(std::string(34, 'Q'));
    // The character '4' at offset 68 is a level of at least 4, so the gathering succeeds. Any
    // spill-over from the identifier field would then show as trailing characters in the UID.
    mp.setBytes(SimulatedMP::IdentityCommand, 68, {'4', 'Z', 'Z', 'Z'});
    gather();
    EXPECT_EQ(text(&MPMRADataObject::getMPUID), std::string(34, 'Q'));
}

TEST_F(MPMRASMIFTest, HostNameRunsToTheEndOfTheReply)
{
    // 276 - 48 = 228 bytes fill the reply from offset 48 to its end with no NUL, and the name must
    // come back whole without reading past the reply.
    mp.setHostName(std::string(276 - 48, 'h'));
    gather();
    EXPECT_EQ(text(&MPMRADataObject::getMPHostName), std::string(228, 'h'));
}

TEST_F(MPMRASMIFTest, FirmwareVersionAndPackedDate)
{
    mp.setFirmwareDate(SimulatedMP::packDate(2011, 3, 14, 9, 45, 30));
    gather();
    long date = 0;
    ASSERT_EQ(data.getMPDate(date), 0);
    const time_t seconds = date;
    struct tm local;
    // localtime_r reads the seconds back in local time, the same zone mktime used, so every field
    // matches.
    ASSERT_NE(localtime_r(&seconds, &local), nullptr);
    EXPECT_EQ(local.tm_year + 1900, 2011);
    EXPECT_EQ(local.tm_mon + 1, 3);
    EXPECT_EQ(local.tm_mday, 14);
    EXPECT_EQ(local.tm_hour, 9);
    EXPECT_EQ(local.tm_min, 45);
    EXPECT_EQ(local.tm_sec, 30);

    // The high byte is the major number and the low byte the minor in two digits, so 0xFF00 gives
    // 255.00.
    for (auto c : {std::make_pair(0x0105, "1.05"), std::make_pair(0x020A, "2.10"), std::make_pair(0xFF00, "255.00")}) {
        mp.setFirmwareVersion(static_cast<uint16_t>(c.first));
        gather();
        EXPECT_EQ(text(&MPMRADataObject::getMPFWVer), c.second);
    }
}

TEST_F(MPMRASMIFTest, FirmwareRefresh)
{
    // After a gathering, a changed version and date are picked up by the refresh through a single
    // identity query.
    gather();
    mp.setFirmwareVersion(0x020A);
    mp.setFirmwareDate(SimulatedMP::packDate(2012, 1, 2, 3, 4, 5));
    long before = 0;
    data.getMPDate(before);
    EXPECT_EQ(adapter.getUpdatedMPFW(&data), 0);
    EXPECT_EQ(text(&MPMRADataObject::getMPFWVer), "2.10");
    long after = 0;
    data.getMPDate(after);
    EXPECT_NE(after, before);
    EXPECT_EQ(mp.commands().back(), 0x02);

    // Unanswered: the object keeps what it held.
    for (bool openable : {true, false}) {
        mp.setOpenable(openable);
        mp.failCommand(SimulatedMP::IdentityCommand, SimulatedMP::Failure::Read);
        EXPECT_EQ(adapter.getUpdatedMPFW(&data), 3);
        EXPECT_EQ(text(&MPMRADataObject::getMPFWVer), "2.10");
        long kept = 0;
        data.getMPDate(kept);
        EXPECT_EQ(kept, after);
    }
    // A null object also answers 3.
    EXPECT_EQ(adapter.getUpdatedMPFW(nullptr), 3);
    EXPECT_EQ(mp.openChannels(), 0);
}

// Flags 0x6 give kind 3 from the lowest set bit, 0x8 gives 5, and 0x0 gives undetermined. A valid
// licence with an empty key still has a kind, but its key getter answers 1. An invalid reply gives
// none and no key.
TEST(MPMRASMIFLicense, KindAndKeyGroupedInFivesNeverLogged)
{
    struct Case {
        uint32_t valid;
        uint32_t flags;
        std::string key;
        mpActivLicenseEnum license;
        std::string grouped;  // empty: getMPLicenseKey answers 1
    } cases[] = {
        {1, 0x6, "QKZLAVMTRB", mpActivLicenseEnum(3), "QKZLA-VMTRB"},
        {1, 0x1, "QKZLA", mpActivLicenseEnum(2), "QKZLA"},
        {1, 0x8, "QKZLAV", mpActivLicenseEnum(5), "QKZLA-V"},
        {1, 0x0, "QKZLAVMTRBXCWPDNFGHJSYUEO", mpLicenseUndetermined, "QKZLA-VMTRB-XCWPD-NFGHJ-SYUEO"},
        {1, 0x4, "", mpActivLicenseEnum(4), ""},
        {0, 0x1, "QKZLAVMTRB", mpLicenseNone, ""},
    };
    for (const Case& c : cases) {
        CapturedLog log;
        SimulatedMP mp;
        mp.setLicense(c.valid, c.flags, c.key);
        MPMRASMIF adapter(log.logger, mp);
        MPMRADataObject data(log.logger);
        ASSERT_EQ(adapter.getFirstData(&data), 0);
        mpActivLicenseEnum license = mpLicenseUndetermined;
        data.getMPLicense(license);
        EXPECT_EQ(license, c.license) << c.key;
        std::string key;
        EXPECT_EQ(data.getMPLicenseKey(key), c.grouped.empty() ? 1 : 0) << c.key;
        EXPECT_EQ(key, c.grouped);
        // No five-character run of the key may appear anywhere in the log.
        for (size_t at = 0; at + 5 <= c.key.size(); at += 5)
            EXPECT_EQ(log.text().find(c.key.substr(at, 5)), std::string::npos) << "the key is not logged";
    }
}

TEST_F(MPMRASMIFTest, KeyFillingItsFieldIsBoundedByTheReply)
{
    // A 100-character key gains (100-1)/5 = 19 dashes, because the last group ends the key with no
    // dash after it.
    mp.setLicense(1, 1, std::string(100, 'K'));
    gather();
    std::string key;
    ASSERT_EQ(data.getMPLicenseKey(key), 0);
    EXPECT_EQ(key.size(), 100u + 19u);
}

// The server information is read with command 0x04 and written back with 0x05. The 60-character
// name is cut to 49 characters followed by a NUL at offset 12. The byte seeded at 300 comes back
// unchanged in the 386-byte write, whose first 8 bytes are the write header.
TEST_F(MPMRASMIFTest, HostNameIsWrittenBackIntoTheServerInformation)
{
    mp.setServerHostName("old-name");
    mp.setBytes(SimulatedMP::ReadServerInformation, 300, {0x77});
    const std::string name(60, 'n');
    EXPECT_EQ(adapter.setOSHostNameInMP(name), 0);

    EXPECT_EQ(mp.serverHostName(), name.substr(0, 49));
    EXPECT_EQ(mp.commands(), (Commands{0x04, 0x05}));
    const std::vector<uint8_t> sent = mp.requests()[1].bytes;
    ASSERT_EQ(sent.size(), 386u);
    EXPECT_EQ(std::vector<uint8_t>(sent.begin(), sent.begin() + 8),
              (std::vector<uint8_t>{0x82, 0x01, 0xAD, 0xDE, 0x05, 0x00, 0x00, 0x00}));
    EXPECT_EQ(sent[12 + 48], 'n');
    EXPECT_EQ(sent[12 + 49], 0);
    EXPECT_EQ(sent[300], 0x77) << "the rest goes back as read";
    EXPECT_EQ(mp.openChannels(), 0);
    EXPECT_NE(log.text().find("Setting host name to " + name + " in MP"), std::string::npos);
}

// Each failure answers 3, sends only the commands listed, leaves the stored name as it was, logs
// the matching error and closes the channel.
TEST(MPMRASMIFHostName, FailuresAnswerThree)
{
    struct Case {
        const char* what;
        bool openable;
        uint32_t readStatus;
        uint32_t writeStatus;
        uint16_t failing;  // 0: none
        Commands sent;
        const char* error;
    } cases[] = {
        {"no channel", false, 0, 0, 0, {}, "MP could not be initialized"},
        {"read status 1", true, 1, 0, 0, {0x04}, "[Error] Failed to get server info"},
        {"read unanswered", true, 0, 0, 0x04, {0x04}, "[Error] Failed to get server info"},
        {"write refused", true, 0, 2, 0, {0x04, 0x05}, "[Error] Failed to set server info"},
        {"write unanswered", true, 0, 0, 0x05, {0x04, 0x05}, "[Error] Failed to set server info"},
    };
    for (const Case& c : cases) {
        CapturedLog log;
        SimulatedMP mp;
        mp.setOpenable(c.openable);
        mp.setServerInformationStatus(c.readStatus);
        mp.setWriteStatus(c.writeStatus);
        mp.setServerHostName("kept");
        if (c.failing)
            mp.failCommand(c.failing, SimulatedMP::Failure::Write);
        MPMRASMIF adapter(log.logger, mp);
        EXPECT_EQ(adapter.setOSHostNameInMP("new-name"), 3) << c.what;
        EXPECT_EQ(mp.commands(), c.sent) << c.what;
        EXPECT_EQ(mp.serverHostName(), "kept") << c.what;
        EXPECT_NE(log.text().find(c.error), std::string::npos) << c.what;
        EXPECT_EQ(mp.openChannels(), 0) << c.what;
    }
}

// A null object answers 3 and logs a type error, and the walk's position is left where it was.
TEST_F(MPMRASMIFTest, NullObjectAnswersThree)
{
    EXPECT_EQ(adapter.getFirstData(nullptr), 3);
    EXPECT_EQ(adapter.getNextData(&data), 0) << "the cursor did not move";
    EXPECT_NE(log.text().find("[:MPMRA][Error] Passed in object is not expected type"), std::string::npos);
}

}  // namespace
