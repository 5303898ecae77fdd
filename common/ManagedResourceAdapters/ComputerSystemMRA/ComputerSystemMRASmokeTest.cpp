// The adapter against the running system, without fixtures. Absent hardware
// is logged once per process, so this runs in a process of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/stat.h>
#include <sys/utsname.h>

#include "CapturedLog.h"
#include "ComputerSystemMRA.h"

namespace {

// True when stat succeeds, so an entry that exists but cannot be read still counts.
bool exists(const char* path)
{
    struct stat st;
    return stat(path, &st) == 0;
}

// Searches again from one past each hit, so overlapping occurrences are all counted.
size_t count(const std::string& log, const std::string& line)
{
    size_t n = 0;
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
        ++n;
    return n;
}

// The hardware address of the first non-loopback interface with an IPv4
// address, in upper case, or empty.
std::string firstInterfaceMac()
{
    struct ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return "";
    std::string name;
    // The loop stops at the first IPv4 entry that is not loopback. That interface's MAC address is
    // then read from sysfs.
    for (struct ifaddrs* a = list; a && name.empty(); a = a->ifa_next)
        if (a->ifa_addr && a->ifa_addr->sa_family == AF_INET && !(a->ifa_flags & IFF_LOOPBACK))
            name = a->ifa_name;
    freeifaddrs(list);
    std::string mac;
    if (!name.empty())
        std::ifstream("/sys/class/net/" + name + "/address") >> mac;
    // Converted to upper case to match the adapter's text form.
    std::transform(mac.begin(), mac.end(), mac.begin(), [](unsigned char c) { return char(toupper(c)); });
    return mac;
}

TEST(ComputerSystemSmoke, RunningSystemWithoutSmBiosOrBmc)
{
    // Either of these paths may give the adapter real SMBIOS data, which would break the defaults
    // checked below.
    if (exists("/sys/firmware/dmi/tables/DMI") || exists("/dev/mem"))
        GTEST_SKIP() << "this machine may have SMBIOS tables";

    CapturedLog log;
    std::unique_ptr<ComputerSystemMRA> adapter(computerSystemMRAFactory(log.logger));
    ASSERT_NE(adapter, nullptr);
    ComputerSystemMRADataObject data(log.logger);
    ASSERT_EQ(adapter->getFirstData(false, data), 0);
    const auto problems = [&] { return count(log.text(), "[Warn]") + count(log.text(), "[Error]"); };
    // The three extra adapters built in this process must add no warning or error lines. Each
    // hardware-absence message appears exactly once.
    const size_t firstProblems = problems();
    for (int i = 0; i < 3; ++i) {
        std::unique_ptr<ComputerSystemMRA> again(computerSystemMRAFactory(log.logger));
        ComputerSystemMRADataObject more(log.logger);
        ASSERT_EQ(again->getFirstData(false, more), 0);
    }
    EXPECT_EQ(problems(), firstProblems) << log.text();
    EXPECT_EQ(count(log.text(), "[Warn] could not find SMBios, ensure root permission"), 1u);
    EXPECT_EQ(count(log.text(), "[Info] Couldn't open BMC for system partition number"), 1u);
    // On this path no TPMStatus line is logged at all.
    EXPECT_EQ(count(log.text(), "TPMStatus"), 0u);

    struct utsname names;
    ASSERT_EQ(uname(&names), 0);
    std::string value;
    data.getHostOSName(value);
    EXPECT_EQ(value, "Linux");
    data.getHostOSVersion(value);
    EXPECT_EQ(value, names.release);
    data.getHostOSDescription(value);
    EXPECT_EQ(value, names.version);

    const std::string mac = firstInterfaceMac();
    // Checked only when the machine has such an interface.
    if (!mac.empty()) {
        data.getSystemMACAddress(value);
        EXPECT_EQ(value, mac);
    }
    // The correlatable ID keeps its default here.
    data.getSystemCorrelatableId(value);
    EXPECT_EQ(value, "Correlatable ID Not Defined");

    // SMBIOS values at their defaults.
    for (auto getter : {&ComputerSystemMRADataObject::getSystemSerialNumber, &ComputerSystemMRADataObject::getSystemUUID,
                        &ComputerSystemMRADataObject::getBiosVersion, &ComputerSystemMRADataObject::getManufacturer,
                        &ComputerSystemMRADataObject::getSystemProductID}) {
        value = "x";
        (data.*getter)(value);
        EXPECT_EQ(value, "");
    }
    data.getPartitionNumber(value);
    EXPECT_EQ(value, "0");
    data.getSystemAssetTag(value);
    EXPECT_EQ(value, "not set");
    TPMStatusEnum tpm;
    data.getTPMStatus(tpm);
    EXPECT_EQ(tpm, 1);

    // Checked only when neither release file exists: the call returns status 3, leaves the value
    // alone, and warns once.
    if (!exists("/etc/redhat-release") && !exists("/etc/SuSE-release")) {
        value = "before";
        EXPECT_EQ(data.getHostOSCaption(value), 3);
        EXPECT_EQ(value, "before");
        EXPECT_EQ(count(log.text(), "[Warn] Unable to determine OS type for getHostOSCaption()"), 1u);
    }
    // Checked only without utmp: the call returns 1, leaves boot at 7, and logs the open error
    // once.
    if (!exists("/var/run/utmp")) {
        long boot = 7;
        EXPECT_EQ(data.getLastBootUpTime(boot), 1);
        EXPECT_EQ(boot, 7);
        EXPECT_EQ(count(log.text(), "[Error] Error opening /var/run/utmp: No such file or directory"), 1u);
    }
}

}  // namespace
