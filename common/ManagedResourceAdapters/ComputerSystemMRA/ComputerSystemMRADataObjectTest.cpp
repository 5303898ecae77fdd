/*
 * Tests ComputerSystemMRADataObject on its own, with no adapter involved. It checks the values a
 * newly built object reports, and that setter values survive a copy. It then checks two host
 * readers, getHostOSCaption and getLastBootUpTime. For those, each test builds a HostTree, writes
 * only the files the case needs, and passes host.root() to the constructor so the object reads
 * that tree instead of the real system. CapturedLog collects the object's log output so its
 * warning and error lines can be checked.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "CapturedLog.h"
#include "ComputerSystemMRADataObject.h"
#include "testing/HostTree.h"

namespace {

// Each string getter must return 0 and overwrite the "unread" sentinel. An expected "" therefore
// proves that the getter really wrote an empty value rather than leaving the argument alone.
TEST(ComputerSystemMRADataObject, StartsFromItsDefaults)
{
    Logger logger;
    ComputerSystemMRADataObject data(logger);
    using Getter = int (ComputerSystemMRADataObject::*)(std::string&) const;
    // These string getters share one signature and are paired with their defaults. The owner
    // fields and the asset tag start as "not set", the correlatable ID as its own text, the
    // partition number as "0", and every other field as empty.
    const std::pair<Getter, const char*> texts[] = {
        {&ComputerSystemMRADataObject::getPrimaryOwnerName, "not set"},
        {&ComputerSystemMRADataObject::getPrimaryOwnerContact, "not set"},
        {&ComputerSystemMRADataObject::getPrimaryOwnerPager, "not set"},
        {&ComputerSystemMRADataObject::getSecondaryOwnerName, "not set"},
        {&ComputerSystemMRADataObject::getSecondaryOwnerContact, "not set"},
        {&ComputerSystemMRADataObject::getSecondaryOwnerPager, "not set"},
        {&ComputerSystemMRADataObject::getSystemAssetTag, "not set"},
        {&ComputerSystemMRADataObject::getSystemCorrelatableId, "Correlatable ID Not Defined"},
        {&ComputerSystemMRADataObject::getPartitionNumber, "0"},
        {&ComputerSystemMRADataObject::getSystemUUID, ""},
        {&ComputerSystemMRADataObject::getSystemSerialNumber, ""},
        {&ComputerSystemMRADataObject::getSystemVirtualUUID, ""},
        {&ComputerSystemMRADataObject::getSystemVirtualSerialNumber, ""},
        {&ComputerSystemMRADataObject::getSystemProductName, ""},
        {&ComputerSystemMRADataObject::getSystemProductID, ""},
        {&ComputerSystemMRADataObject::getSystemHWVersion, ""},
        {&ComputerSystemMRADataObject::getSystemMACAddress, ""},
        {&ComputerSystemMRADataObject::getManufacturer, ""},
        {&ComputerSystemMRADataObject::getHostOSName, ""},
        {&ComputerSystemMRADataObject::getHostOSDescription, ""},
        {&ComputerSystemMRADataObject::getHostOSVersion, ""},
        {&ComputerSystemMRADataObject::getBiosVersion, ""},
        {&ComputerSystemMRADataObject::getBiosReleaseDate, ""},
        {&ComputerSystemMRADataObject::getFamilyName, ""},
        {&ComputerSystemMRADataObject::getChassisSerialNumber, ""},
        {&ComputerSystemMRADataObject::getSystemSKUNumber, ""},
    };
    for (const auto& [getter, expected] : texts) {
        std::string value = "unread";
        EXPECT_EQ((data.*getter)(value), 0);
        EXPECT_EQ(value, expected);
    }
    // getChassisType has a string overload and an int overload, and each keeps its own value. The
    // string form defaults to empty.
    std::string chassisText = "unread";
    data.getChassisType(chassisText);
    EXPECT_EQ(chassisText, "");

    TPMStatusEnum tpm;
    data.getTPMStatus(tpm);
    // A fresh object reports TPM status 1, shutdown cause 0 and chassis type 0.
    EXPECT_EQ(tpm, 1);
    shutdownCauseEnum cause;
    data.getShutdownCause(cause);
    EXPECT_EQ(cause, 0);
    int chassisType = -1;
    data.getChassisType(chassisType);
    EXPECT_EQ(chassisType, 0);
    bool flag = true;
    // Each flag is set to true before the call, so a false result proves the getter wrote it.
    for (auto getter : {&ComputerSystemMRADataObject::canSystemBeReset, &ComputerSystemMRADataObject::getPostErrOccurred,
                        &ComputerSystemMRADataObject::get_isTalvoren, &ComputerSystemMRADataObject::get_isBrisvale}) {
        flag = true;
        (data.*getter)(flag);
        EXPECT_FALSE(flag);
    }
    // The vectors start non-empty to show that the getters replace the caller's contents rather
    // than append to them.
    std::vector<unsigned char> codes{1};
    std::vector<std::string> messages{"x"};
    data.getPostErrorCodes(codes);
    data.getPostErrorMessages(messages);
    EXPECT_TRUE(codes.empty());
    EXPECT_TRUE(messages.empty());

    operatingSystemEnum os;
    // getOSType returns 0 and gives 2. getOtherTypeDescription returns 1 but still empties its
    // argument.
    EXPECT_EQ(data.getOSType(os), 0);
    EXPECT_EQ(os, 2);
    std::string description = "x";
    EXPECT_EQ(data.getOtherTypeDescription(description), 1);
    EXPECT_EQ(description, "");
}

// Values are set on one object and read back from a copy, so the copy constructor must carry every
// field shown here.
TEST(ComputerSystemMRADataObject, SettersStoreWhatGettersGive)
{
    Logger logger;
    ComputerSystemMRADataObject data(logger);
    data.setPrimaryOwnerName("Ops");
    data.setChassisType(17);
    // The string chassis type is stored separately from the int set on the line before. Reading
    // the int afterwards still gives 17.
    data.setChassisType(std::string("Main Server Chassis"));
    data.setTPMStatus(static_cast<TPMStatusEnum>(3));
    std::string sku = "SKU-1";
    data.setSystemSKUNumber(sku);
    data.setPostErrorCodes({1, 2});

    ComputerSystemMRADataObject copy(data);
    std::string text;
    copy.getPrimaryOwnerName(text);
    EXPECT_EQ(text, "Ops");
    int number = 0;
    copy.getChassisType(number);
    EXPECT_EQ(number, 17);
    copy.getChassisType(text);
    EXPECT_EQ(text, "Main Server Chassis");
    copy.getSystemSKUNumber(text);
    EXPECT_EQ(text, "SKU-1");
    TPMStatusEnum tpm;
    copy.getTPMStatus(tpm);
    EXPECT_EQ(tpm, 3);
    std::vector<unsigned char> codes;
    copy.getPostErrorCodes(codes);
    EXPECT_EQ(codes, (std::vector<unsigned char>{1, 2}));
}

// ---- Operating-system caption ----

struct CaptionCase {
    // Becomes the test-name suffix through the name generator at the end of the instantiation.
    const char* what;
    const char* redHat;  // null: no such file
    const char* suse;
    int status;
    std::string caption;  // "before" when unchanged
    const char* logLine;  // null: none expected
};

// At 200 characters this is longer than the 127 characters a single line read keeps.
const std::string LongLine(200, 'R');

class Caption : public ::testing::TestWithParam<CaptionCase> {};

// Only the files a case names are written. The object is rooted at the tree, so it reads those
// files and nothing else.
TEST_P(Caption, ComesFromTheFirstReadableReleaseFile)
{
    const CaptionCase& c = GetParam();
    HostTree host;
    if (c.redHat)
        host.write("etc/redhat-release", c.redHat);
    if (c.suse)
        host.write("etc/SuSE-release", c.suse);
    CapturedLog log;
    ComputerSystemMRADataObject data(log.logger, host.root());
    // The "before" sentinel shows that a failing read leaves the caller's caption untouched.
    std::string caption = "before";
    EXPECT_EQ(data.getHostOSCaption(caption), c.status);
    EXPECT_EQ(caption, c.caption);
    // When a case expects no log line, it must also produce no error line at all.
    if (c.logLine)
        EXPECT_NE(log.text().find(c.logLine), std::string::npos) << log.text();
    else
        EXPECT_EQ(log.text().find("[Error]"), std::string::npos) << log.text();
}

const char SuSEName[] = "SUSE Linux Enterprise Server 10 (x86_64)";

// Worked cases: "PATCHLEVEL = 3" appends " Service Pack 3", while level 0 leaves the name alone. A
// missing " = " (as in "PATCHLEVEL 3", or an empty third line) gives status 3. With both files
// readable, Red Hat wins because it is checked first. An empty Red Hat file falls through to SuSE,
// and if that file is missing too the object warns.
INSTANTIATE_TEST_SUITE_P(
    ReleaseFiles, Caption,
    ::testing::Values(
        CaptionCase{"redhat", "Red Hat Enterprise Linux Server release 5.3 (Tikanga)\nmore\n", nullptr, 0,
                    "Red Hat Enterprise Linux Server release 5.3 (Tikanga)", nullptr},
        CaptionCase{"suse_patch_0", nullptr, "SUSE Linux Enterprise Server 10 (x86_64)\nVERSION = 10\nPATCHLEVEL = 0\n",
                    0, SuSEName, nullptr},
        CaptionCase{"suse_patch_3", nullptr, "SUSE Linux Enterprise Server 10 (x86_64)\nVERSION = 10\nPATCHLEVEL = 3\n",
                    0, std::string(SuSEName) + " Service Pack 3", nullptr},
        CaptionCase{"suse_no_equals", nullptr, "SUSE Linux Enterprise Server 10 (x86_64)\nVERSION = 10\nPATCHLEVEL 3\n",
                    3, "before", "[Error] Error parsing patchlevel in /etc/SuSE-release"},
        CaptionCase{"suse_no_number", nullptr, "SUSE Linux Enterprise Server 10 (x86_64)\nVERSION = 10\nPATCHLEVEL = x\n",
                    3, "before", "[Error] Error parsing patchlevel_num in /etc/SuSE-release"},
        CaptionCase{"suse_two_lines", nullptr, "SUSE Linux\nVERSION = 10\n", 3, "before",
                    "[Error] Error parsing patchlevel in /etc/SuSE-release"},
        // Cut at 127 characters; no newline is left to remove.
        CaptionCase{"long_first_line", LongLine.c_str(), nullptr, 0, std::string(127, 'R'), nullptr},
        CaptionCase{"both_readable", "Red Hat\n", "SUSE\nVERSION = 10\nPATCHLEVEL = 1\n", 0, "Red Hat", nullptr},
        CaptionCase{"neither", nullptr, nullptr, 3, "before",
                    "[Warn] Unable to determine OS type for getHostOSCaption()"},
        // A file without a first line names no distribution; the next is asked.
        CaptionCase{"empty_redhat", "", nullptr, 3, "before",
                    "[Warn] Unable to determine OS type for getHostOSCaption()"},
        CaptionCase{"empty_redhat_then_suse", "", "SUSE\nVERSION = 10\nPATCHLEVEL = 2\n", 0, "SUSE Service Pack 2",
                    nullptr},
        CaptionCase{"empty_suse", nullptr, "", 3, "before",
                    "[Warn] Unable to determine OS type for getHostOSCaption()"}),
    [](const ::testing::TestParamInfo<CaptionCase>& info) { return std::string(info.param.what); });

// ---- Last boot time ----

TEST(BootTime, IsTheFirstBootRecordAndThenKept)
{
    HostTree host;
    // Records are given as {type, seconds}. The type 7 record is skipped, the first type 2 record
    // supplies 1000, and the later 2000 is never reached.
    host.writeUtmp({{7, 500}, {2, 1000}, {2, 2000}});
    CapturedLog log;
    ComputerSystemMRADataObject data(log.logger, host.root());
    long seconds = 0;
    ASSERT_EQ(data.getLastBootUpTime(seconds), 0);
    EXPECT_EQ(seconds, 1000);
    EXPECT_NE(log.text().find("[Info] Last Boot Up Time: "), std::string::npos);

    // After the first success the value is cached. setLastBootUpTime returns 3, and the rewritten
    // utmp is ignored, so 1000 stays.
    host.writeUtmp({{2, 3000}});
    EXPECT_EQ(data.setLastBootUpTime(5000), 3);
    seconds = 0;
    ASSERT_EQ(data.getLastBootUpTime(seconds), 0);
    EXPECT_EQ(seconds, 1000);
}

TEST(BootTime, WithoutABootRecordIsReadAgainNextTime)
{
    HostTree host;
    // With no type 2 record the call returns 1 and leaves seconds alone. It logs nothing and
    // caches nothing, so the next call reads the file again.
    host.writeUtmp({{7, 500}, {8, 600}});
    CapturedLog log;
    ComputerSystemMRADataObject data(log.logger, host.root());
    long seconds = 42;
    EXPECT_EQ(data.getLastBootUpTime(seconds), 1);
    EXPECT_EQ(seconds, 42);
    EXPECT_EQ(log.text().find("Boot"), std::string::npos);
    EXPECT_EQ(log.text().find("[Error]"), std::string::npos);

    // A record cut short is not a record.
    host.write("var/run/utmp", std::string(100, '\2'));
    // 100 bytes is less than one 384-byte record, so the first read comes up short and no record
    // is seen.
    EXPECT_EQ(data.getLastBootUpTime(seconds), 1);

    // The earlier failures cached nothing, so a valid record written now is picked up.
    host.writeUtmp({{2, 1234}});
    EXPECT_EQ(data.getLastBootUpTime(seconds), 0);
    EXPECT_EQ(seconds, 1234);
}

TEST(BootTime, UnreadableFileIsAnError)
{
    HostTree host;
    CapturedLog log;
    ComputerSystemMRADataObject data(log.logger, host.root());
    long seconds = 42;
    EXPECT_EQ(data.getLastBootUpTime(seconds), 1);
    EXPECT_EQ(seconds, 42);
    // The error line carries strerror's text for the failed open.
    EXPECT_NE(log.text().find("[Error] Error opening /var/run/utmp: No such file or directory"),
              std::string::npos);

    // A directory opens but gives no record.
    std::filesystem::create_directories(host.root() + "/var/run/utmp");
    EXPECT_EQ(data.getLastBootUpTime(seconds), 1);
    EXPECT_EQ(seconds, 42);
}

}  // namespace
