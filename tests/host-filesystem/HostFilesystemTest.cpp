// The host file-system plug-in through the small CIMOM: the production
// provider on fixture mount tables with a stub statfs (the fixture plug-in),
// and the production plug-in on this machine's own mounts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mntent.h>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <unistd.h>

#include "CimText.h"
#include "Host.h"
#include "MountStage.h"
#include "PluginDirectory.h"
#include "PluginTestEnvironment.h"
#include "ProviderLog.h"
#include "QDTUtil.h"

using namespace Cimom;
using HostFilesystemTest::MountStage;
using QDT::testing::PluginDirectory;
using QDT::testing::PluginTestEnvironment;
using QDT::testing::ProviderLog;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

namespace {

// Loggers write text files "<source>.log" into a scratch directory, made once for the run.
[[maybe_unused]] const auto& scratch =
    PluginTestEnvironment::install("qdt-host-filesystem-test", PluginTestEnvironment::LogFiles);

// The provider's log file.
const char* const LogName = "QDTHostFilesystem";

// The four classes the provider serves; AllClasses lets a test run the same check over every
// class, such as an empty enumeration or a refused method call.
const char* const FileSystemClass = "QDT_LocalFileSystem";
const char* const DiskClass = "QDT_LocalLogicalDisk";
const char* const ResidesClass = "QDT_LocalFSResidesOnExtent";
const char* const HostedClass = "QDT_HostedLocalFileSystem";
const char* const AllClasses[] = {FileSystemClass, DiskClass, ResidesClass, HostedClass};

// A string as the CIMOM prints it, in a key or a property.
std::string cimString(const std::string& text)
{
    // Opening quote first, then each character, with a backslash before every quote or backslash,
    // then the closing quote: a"b\c prints as "a\"b\\c". Wrapping a whole object path this way
    // gives the text of a reference property, whose embedded key quotes come out escaped.
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// The paths the classes are named by; the host name is the machine's.
std::string fileSystemPath(const std::string& mountPoint)
{
    // Keys in the order and quoting pathText prints them, because tests compare these texts
    // character for character; the host name is read on each call, so it must match what the
    // provider puts in CSName.
    return std::string("root/qkz:QDT_LocalFileSystem.CSCreationClassName=\"QDT_ComputerSystem\",CSName=") +
           cimString(QDT::QDTUtil::getHostName()) + ",CreationClassName=\"QDT_LocalFileSystem\",Name=" +
           cimString(mountPoint);
}

std::string diskPath(const std::string& device)
{
    // The disk's keys: the system it belongs to, then the device text exactly as the mount table's
    // first field gives it.
    return std::string("root/qkz:QDT_LocalLogicalDisk.SystemCreationClassName=\"QDT_ComputerSystem\",SystemName=") +
           cimString(QDT::QDTUtil::getHostName()) + ",CreationClassName=\"QDT_LocalLogicalDisk\",DeviceID=" +
           cimString(device);
}

std::string computerSystemPath()
{
    // The system end of the hosted association, and one of the two associators a file system has.
    return "root/qkz:QDT_ComputerSystem.CreationClassName=\"QDT_ComputerSystem\",Name=" +
           cimString(QDT::QDTUtil::getHostName());
}

// A property as the CIMOM prints it ("" when absent), with its CIM type.
struct Property {
    // Empty text for an absent property, so a case can expect "" for a value the provider leaves
    // out.
    std::string text;
    // CMPI_null stays only when the property is absent, so a check of the type also tells an
    // absent property from a present one.
    CMPIType type = CMPI_null;
};

Property property(const CimInstance& instance, const std::string& name)
{
    // The CIMOM's printed form (arrays as {"a", "b"}, numbers in decimal) and the property's own
    // type, both taken from the value found.
    const CimValue* value = instance.properties().find(name);
    return value ? Property{valueText(*value), value->type()} : Property{};
}

std::string text(const CimInstance& instance, const std::string& name)
{
    return property(instance, name).text;
}

// Names in the order the instance holds them; tests compare with ElementsAre, so the provider's
// order of setting properties is part of what they check.
std::vector<std::string> propertyNames(const CimInstance& instance)
{
    std::vector<std::string> names;
    for (const auto& entry : instance.properties().entries())
        names.push_back(entry.name);
    return names;
}

// Every class of this provider lives in the root/qkz namespace.
CimObjectPath classPath(const char* className)
{
    return CimObjectPath("root/qkz", className);
}

// Printed paths, so results can be compared with the strings fileSystemPath and diskPath build.
std::vector<std::string> pathTexts(const Answer& answer)
{
    std::vector<std::string> out;
    for (const CimObjectPath* path : answer.paths())
        out.push_back(pathText(*path));
    return out;
}

// ---- the fixture plug-in on the mount stage ----

class HostFilesystem : public ::testing::Test {
protected:
    // MountStage is one object for the whole process, so the last test's table, statistics,
    // failures and call count are cleared before the CIMOM starts.
    void SetUp() override
    {
        MountStage::instance().reset();
        ASSERT_TRUE(host.start(QDT_FIXTURE_PLUGINS));
        ASSERT_THAT(host.errors(), IsEmpty());
    }
    void TearDown() override { host.stop(); }

    // The provider reads the table again on each request, so a test may write it after the host
    // has started and see it on the next request.
    static void mounts(const std::string& table) { MountStage::instance().writeMountTable(table); }
    static MountStage& stage() { return MountStage::instance(); }

    // EXPECT rather than ASSERT: a failed enumeration yields an empty list and the test goes on to
    // report what else differs.
    std::vector<std::string> names(const char* className)
    {
        const Answer answer = host.enumerateInstanceNames(classPath(className));
        EXPECT_TRUE(answer.ok()) << answer.status.message;
        return pathTexts(answer);
    }
    // The instances of a class in delivery order.
    std::vector<CimInstance> instances(const char* className)
    {
        // The Answer is local and its instance pointers point into it, so each instance is copied
        // out before it goes out of scope.
        const Answer answer = host.enumerateInstances(classPath(className));
        EXPECT_TRUE(answer.ok()) << answer.status.message;
        std::vector<CimInstance> out;
        for (const CimInstance* instance : answer.instances())
            out.push_back(*instance);
        return out;
    }
    // The file systems by mount point.
    std::map<std::string, CimInstance> fileSystems()
    {
        // Keyed by the quoted Name text, so lookups need cimString(mountPoint); emplace keeps the
        // first instance if two ever share a Name.
        std::map<std::string, CimInstance> out;
        for (const CimInstance& instance : instances(FileSystemClass))
            out.emplace(text(instance, "Name"), instance);
        return out;
    }

    Host host;
};

// Thirteen entries, seven served: type names are matched exactly, so EXT4 is dropped as well as
// xfs, btrfs, tmpfs, nfs and proc.
TEST_F(HostFilesystem, OnlyTheSevenDiskTypesAreServedInTableOrder)
{
    mounts("/dev/sda1 /m/ext2 ext2 rw 0 0\n"
           "proc /proc proc rw,relatime 0 0\n"
           "/dev/sda2 /m/ext3 ext3 rw 0 0\n"
           "/dev/sdb1 /m/EXT4 EXT4 rw 0 0\n"
           "/dev/sda3 /m/ext4 ext4 rw 0 0\n"
           "/dev/sdb2 /m/xfs xfs rw 0 0\n"
           "/dev/sda4 /m/vfat vfat rw 0 0\n"
           "/dev/sdb3 /m/btrfs btrfs rw 0 0\n"
           "/dev/sda5 /m/msdos msdos rw 0 0\n"
           "tmpfs /m/tmpfs tmpfs rw 0 0\n"
           "/dev/sr0 /m/iso9660 iso9660 ro 0 0\n"
           "server:/export /m/nfs nfs rw 0 0\n"
           "/dev/sda6 /m/reiserfs reiserfs rw 0 0\n");
    // Listed in the order those seven appear in the table, since ElementsAreArray checks order as
    // well as content.
    const std::vector<std::string> types{"ext2", "ext3", "ext4", "vfat", "msdos", "iso9660", "reiserfs"};
    std::vector<std::string> expectedNames, expectedTypes, expectedDisks;
    for (const std::string& type : types) {
        expectedNames.push_back(cimString("/m/" + type));
        expectedTypes.push_back(cimString(type));
    }
    // Each served entry here has a device of its own, so the disks also come one per entry in
    // table order, /dev/sr0 included for iso9660.
    for (const char* device : {"/dev/sda1", "/dev/sda2", "/dev/sda3", "/dev/sda4", "/dev/sda5", "/dev/sr0",
                               "/dev/sda6"})
        expectedDisks.push_back(cimString(device));

    std::vector<std::string> served, servedTypes, disks;
    for (const CimInstance& instance : instances(FileSystemClass)) {
        served.push_back(text(instance, "Name"));
        servedTypes.push_back(text(instance, "FileSystemType"));
    }
    for (const CimInstance& instance : instances(DiskClass))
        disks.push_back(text(instance, "DeviceID"));
    EXPECT_THAT(served, ElementsAreArray(expectedNames));
    EXPECT_THAT(servedTypes, ElementsAreArray(expectedTypes));
    EXPECT_THAT(disks, ElementsAreArray(expectedDisks));
    // Both associations give one instance per served file system: its disk and its hosting system.
    EXPECT_EQ(names(ResidesClass).size(), 7u);
    EXPECT_EQ(names(HostedClass).size(), 7u);
}

TEST_F(HostFilesystem, TableOfOtherTypesOnlyGivesNoInstanceAtAll)
{
    // xfs on a real device is still not one of the seven types, so no class has anything to
    // deliver, associations included.
    mounts("proc /proc proc rw 0 0\nsysfs /sys sysfs rw 0 0\ntmpfs /run tmpfs rw 0 0\n"
           "server:/export /home nfs rw 0 0\n/dev/sdb1 /srv xfs rw 0 0\n");
    for (const char* className : AllClasses)
        EXPECT_THAT(names(className), IsEmpty()) << className;
}

TEST_F(HostFilesystem, OneExt4EntryGivesItsDiskFileSystemAndTwoAssociations)
{
    mounts("/dev/sda1 / ext4 rw,relatime 0 0\n");
    // Taken before the first request, so its lines are the ones these requests write.
    ProviderLog log(LogName);

    const std::vector<CimInstance> disks = instances(DiskClass);
    ASSERT_EQ(disks.size(), 1u);
    EXPECT_EQ(pathText(disks[0].path()), diskPath("/dev/sda1"));
    // The disk's keys come first, then its three measured properties.
    EXPECT_THAT(propertyNames(disks[0]), ElementsAre("SystemCreationClassName", "SystemName", "CreationClassName",
                                                     "DeviceID", "DataOrganization", "BlockSize", "NumberOfBlocks"));
    EXPECT_EQ(text(disks[0], "DeviceID"), cimString("/dev/sda1"));
    EXPECT_EQ(text(disks[0], "SystemName"), cimString(QDT::QDTUtil::getHostName()));

    const std::vector<CimInstance> fileSystems = instances(FileSystemClass);
    ASSERT_EQ(fileSystems.size(), 1u);
    EXPECT_EQ(pathText(fileSystems[0].path()), fileSystemPath("/"));
    EXPECT_THAT(propertyNames(fileSystems[0]),
                ElementsAre("CSCreationClassName", "CSName", "CreationClassName", "Name", "Root", "MountOptions",
                            "BlockSize", "FileSystemSize", "AvailableSpace", "MaxFileNameLength", "FileSystemType",
                            "NumberOfFiles"));
    EXPECT_EQ(text(fileSystems[0], "Root"), cimString("/"));
    EXPECT_EQ(text(fileSystems[0], "CSCreationClassName"), cimString("QDT_ComputerSystem"));

    const std::vector<CimInstance> resides = instances(ResidesClass);
    ASSERT_EQ(resides.size(), 1u);
    EXPECT_THAT(propertyNames(resides[0]), ElementsAre("Antecedent", "Dependent"));
    EXPECT_EQ(text(resides[0], "Antecedent"), cimString(diskPath("/dev/sda1")));
    EXPECT_EQ(text(resides[0], "Dependent"), cimString(fileSystemPath("/")));
    // The association ends are references, printed as quoted paths.
    EXPECT_EQ(property(resides[0], "Antecedent").type, CMPI_ref);

    const std::vector<CimInstance> hosted = instances(HostedClass);
    ASSERT_EQ(hosted.size(), 1u);
    EXPECT_THAT(propertyNames(hosted[0]), ElementsAre("GroupComponent", "PartComponent"));
    EXPECT_EQ(text(hosted[0], "GroupComponent"), cimString(computerSystemPath()));
    EXPECT_EQ(text(hosted[0], "PartComponent"), cimString(fileSystemPath("/")));

    // Every request builds the disk before the file system on it.
    std::vector<std::string> built;
    // Constructor lines of the provider's class objects; cutting at the first "]" leaves
    // "[QDTHostFilesystem:QDT_LocalLogicalDisk" and the like.
    for (const std::string& line : log.untimed())
        if (line.find("cxtor()") != std::string::npos && line.find(":QDT_Local") != std::string::npos)
            built.push_back(line.substr(0, line.find("]")));
    ASSERT_FALSE(built.empty());
    // Read in pairs: each even position must be a disk and the next one the file system, whatever
    // the number of requests made above.
    for (size_t i = 0; i < built.size(); i += 2) {
        EXPECT_EQ(built[i], "[QDTHostFilesystem:QDT_LocalLogicalDisk") << i;
        EXPECT_EQ(built[i + 1], "[QDTHostFilesystem:QDT_LocalFileSystem") << i;
    }

    // Walked from either end.
    const Answer fromFileSystem = host.associatorNames(parseObjectPath(fileSystemPath("/")));
    // From the file system both associations lead out: to its disk through the residence and to
    // the computer system through the hosting.
    ASSERT_TRUE(fromFileSystem.ok()) << fromFileSystem.status.message;
    EXPECT_THAT(pathTexts(fromFileSystem), UnorderedElementsAreArray({diskPath("/dev/sda1"), computerSystemPath()}));
    const Answer fromDisk = host.referenceNames(parseObjectPath(diskPath("/dev/sda1")));
    ASSERT_TRUE(fromDisk.ok()) << fromDisk.status.message;
    // A disk takes part only in the residence association, so its references are that one
    // instance.
    EXPECT_THAT(pathTexts(fromDisk), ElementsAre(pathText(resides[0].path())));
}

TEST_F(HostFilesystem, MountOptionsAreTheNonEmptyTokensInOrder)
{
    // Empty tokens between commas are dropped, repeated tokens are kept, and a line without the
    // options field gives an empty array.
    mounts("/dev/sda1 /o1 ext4 rw,relatime,,data=ordered 0 0\n"
           "/dev/sda2 /o2 ext4 ,rw, 0 0\n"
           "/dev/sda3 /o3 ext4\n"  // no options field: an empty text
           "/dev/sda4 /o4 ext4 ro,,ro,user_xattr 0 0\n");
    std::map<std::string, CimInstance> served = fileSystems();
    const std::pair<const char*, const char*> cases[] = {
        {"/o1", R"({"rw", "relatime", "data=ordered"})"},
        {"/o2", R"({"rw"})"},
        {"/o3", "{}"},
        {"/o4", R"({"ro", "ro", "user_xattr"})"},
    };
    for (const auto& [mountPoint, options] : cases) {
        const auto found = served.find(cimString(mountPoint));
        ASSERT_NE(found, served.end()) << mountPoint;
        const Property mountOptions = property(found->second, "MountOptions");
        EXPECT_EQ(mountOptions.text, options) << mountPoint;
        // Still a string array when empty, printed as {}.
        EXPECT_EQ(mountOptions.type, CMPI_stringA) << mountPoint;
    }
}

TEST_F(HostFilesystem, SizesAndCountsFollowStatfsOfTheMountPoint)
{
    // Each case starts from the stage's default statistics and changes only what its adjust
    // function touches; capture-free lambdas convert to this function pointer.
    struct Case {
        const char* mountPoint;
        void (*adjust)(struct statfs&);
        const char* size;
        const char* available;
        const char* files;  // "" when absent
        const char* nameLength;
    };
    // FileSystemSize is 262144 x 4096 = 1073741824 and AvailableSpace 1000 x 4096 = 4096000, the
    // free block count rather than the 500 left to users; NumberOfFiles is 100 - 40 = 60 used
    // inodes. With as many free inodes as total, none, or more free than total, NumberOfFiles is
    // absent; 2^62 blocks of 4096 bytes pass 2^64 and show as 18446744073709551615; a name length
    // of 2^32 + 255 shows as 255, its low 32 bits.
    const Case cases[] = {
        // 262144 blocks of 4096 bytes; 1000 free, of them 500 for ordinary users; 100 inodes, 40 free.
        {"/plain", [](struct statfs&) {}, "1073741824", "4096000", "60", "255"},
        {"/all-inodes-free", [](struct statfs& s) { s.f_files = s.f_ffree = 7; }, "1073741824", "4096000", "", "255"},
        {"/no-inodes", [](struct statfs& s) { s.f_files = s.f_ffree = 0; }, "1073741824", "4096000", "", "255"},
        {"/more-free-than-total", [](struct statfs& s) { s.f_ffree = s.f_files + 1; }, "1073741824", "4096000", "",
         "255"},
        {"/huge", [](struct statfs& s) { s.f_blocks = s.f_bfree = 1ull << 62; }, "18446744073709551615",
         "18446744073709551615", "60", "255"},
        {"/wide-names", [](struct statfs& s) { s.f_namelen = (1L << 32) + 255; }, "1073741824", "4096000", "60",
         "255"},
    };
    std::string table;
    for (const Case& c : cases) {
        struct statfs statistics = MountStage::defaultStatistics();
        c.adjust(statistics);
        stage().setStatistics(c.mountPoint, statistics);
        // Each entry gets its own device, named after its mount point, as in /dev/disk/plain,
        // which the disk checks below look up.
        table += std::string("/dev/disk") + c.mountPoint + " " + c.mountPoint + " ext4 rw 0 0\n";
    }
    // The statistics are set before the table is written, so every mount point already has its
    // answer when the first request reads the table.
    mounts(table);

    std::map<std::string, CimInstance> served = fileSystems();
    for (const Case& c : cases) {
        const auto found = served.find(cimString(c.mountPoint));
        ASSERT_NE(found, served.end()) << c.mountPoint;
        const CimInstance& instance = found->second;
        EXPECT_EQ(property(instance, "BlockSize").text, "4096") << c.mountPoint;
        EXPECT_EQ(property(instance, "BlockSize").type, CMPI_uint64) << c.mountPoint;
        EXPECT_EQ(property(instance, "FileSystemSize").text, c.size) << c.mountPoint;
        EXPECT_EQ(property(instance, "FileSystemSize").type, CMPI_uint64) << c.mountPoint;
        EXPECT_EQ(property(instance, "AvailableSpace").text, c.available) << c.mountPoint;
        EXPECT_EQ(property(instance, "NumberOfFiles").text, c.files) << c.mountPoint;
        EXPECT_EQ(property(instance, "MaxFileNameLength").text, c.nameLength) << c.mountPoint;
        EXPECT_EQ(property(instance, "MaxFileNameLength").type, CMPI_uint32) << c.mountPoint;
    }

    // The disk is measured through the same mount point.
    for (const CimInstance& disk : instances(DiskClass)) {
        if (text(disk, "DeviceID") == cimString("/dev/disk/plain")) {
            EXPECT_EQ(property(disk, "NumberOfBlocks").text, "262144");
            EXPECT_EQ(property(disk, "BlockSize").text, "4096");
            EXPECT_EQ(property(disk, "DataOrganization").text, "2");
            EXPECT_EQ(property(disk, "DataOrganization").type, CMPI_uint16);
        }
        if (text(disk, "DeviceID") == cimString("/dev/disk/huge")) {
            EXPECT_EQ(property(disk, "NumberOfBlocks").text, "4611686018427387904");
        }
    }
}

TEST_F(HostFilesystem, DeviceTextsAndMountPointsAreKeptAsTheTableWritesThem)
{
    // A mount point longer than the 2048 bytes a line was once read into,
    // with blanks the table escapes (\040).
    std::string longPoint = "/srv";
    // About 3900 bytes of path; each blank becomes the four bytes \040, which takes the written
    // field past 4096, as the assertion makes sure.
    while (longPoint.size() < 3900)
        longPoint += "/a long directory name";
    std::string escaped;
    for (char c : longPoint)
        escaped += c == ' ' ? std::string("\\040") : std::string(1, c);
    ASSERT_GT(escaped.size(), 4096u);

    // UUID= and LABEL= sources are kept as written; the \040 in /mnt/my\040disk comes back as a
    // blank in the Name.
    mounts("UUID=1234-ABCD /data ext4 rw 0 0\n"
           "LABEL=backup /mnt/my\\040disk vfat rw 0 0\n"
           "/dev/sdc1 " + escaped + " ext4 rw,noatime 0 0\n");
    std::map<std::string, CimInstance> served = fileSystems();
    EXPECT_EQ(served.count(cimString("/data")), 1u);
    EXPECT_EQ(served.count(cimString("/mnt/my disk")), 1u);
    ASSERT_EQ(served.count(cimString(longPoint)), 1u);
    EXPECT_EQ(text(served.at(cimString(longPoint)), "MountOptions"), R"({"rw", "noatime"})");

    std::vector<std::string> devices;
    for (const CimInstance& disk : instances(DiskClass))
        devices.push_back(text(disk, "DeviceID"));
    EXPECT_THAT(devices, ElementsAre(cimString("UUID=1234-ABCD"), cimString("LABEL=backup"), cimString("/dev/sdc1")));

    // A get finds each by the path an enumeration gave.
    for (const std::string& path : names(FileSystemClass)) {
        const Answer answer = host.getInstance(parseObjectPath(path));
        EXPECT_TRUE(answer.ok()) << path << ": " << answer.status.message;
    }
}

TEST_F(HostFilesystem, LineLongerThanTheBufferIsSkippedWithAClearLineAndTheNextIsRead)
{
    // Taken before the table is written and read, so the error line for the overlong entry is
    // among its lines.
    ProviderLog log(LogName);
    // The middle entry's options run to 40000 bytes; only that entry is dropped, and /after shows
    // that reading goes on at the next line.
    mounts("/dev/sda1 /first ext4 rw 0 0\n"
           "/dev/sda2 /overlong ext4 rw," + std::string(40000, 'x') + " 0 0\n"
           "/dev/sda3 /after ext4 rw 0 0\n");
    std::vector<std::string> served;
    for (const CimInstance& instance : instances(FileSystemClass))
        served.push_back(text(instance, "Name"));
    EXPECT_THAT(served, ElementsAre(cimString("/first"), cimString("/after")));
    const std::vector<std::string> lines = log.untimed();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("[Error] mount table line longer than") != std::string::npos;
    }));
}

TEST_F(HostFilesystem, OneDiskPerDeviceAndOneFileSystemPerMountPoint)
{
    // Different block counts per mount point show which one a disk is measured through: 111 means
    // /a, 222 would mean /b.
    struct statfs first = MountStage::defaultStatistics(), second = first;
    first.f_blocks = 111;
    second.f_blocks = 222;
    stage().setStatistics("/a", first);
    stage().setStatistics("/b", second);
    // /dev/sdb1 is mounted twice, so one disk and two file systems; /c is mounted twice, so only
    // the later vfat entry counts and /dev/sdc1 gets no disk at all.
    mounts("/dev/sdb1 /a ext4 rw 0 0\n"
           "/dev/sdb1 /b ext4 ro 0 0\n"
           "/dev/sdc1 /c ext4 rw 0 0\n"
           "/dev/sdd1 /c vfat ro 0 0\n");  // over /dev/sdc1: only this one is seen at /c

    const std::vector<CimInstance> disks = instances(DiskClass);
    ASSERT_EQ(disks.size(), 2u);
    EXPECT_EQ(text(disks[0], "DeviceID"), cimString("/dev/sdb1"));
    EXPECT_EQ(text(disks[0], "NumberOfBlocks"), "111");  // through its first mount point
    EXPECT_EQ(text(disks[1], "DeviceID"), cimString("/dev/sdd1"));

    std::vector<std::string> served, types;
    for (const CimInstance& instance : instances(FileSystemClass)) {
        served.push_back(text(instance, "Name"));
        types.push_back(text(instance, "FileSystemType"));
    }
    EXPECT_THAT(served, ElementsAre(cimString("/a"), cimString("/b"), cimString("/c")));
    EXPECT_THAT(types, ElementsAre(cimString("ext4"), cimString("ext4"), cimString("vfat")));

    // One residence per file system, in table order, with both of /dev/sdb1's mounts pointing at
    // its single disk.
    std::vector<std::pair<std::string, std::string>> resides;
    for (const CimInstance& instance : instances(ResidesClass))
        resides.emplace_back(text(instance, "Antecedent"), text(instance, "Dependent"));
    EXPECT_THAT(resides, ElementsAre(std::pair(cimString(diskPath("/dev/sdb1")), cimString(fileSystemPath("/a"))),
                                     std::pair(cimString(diskPath("/dev/sdb1")), cimString(fileSystemPath("/b"))),
                                     std::pair(cimString(diskPath("/dev/sdd1")), cimString(fileSystemPath("/c")))));
    EXPECT_EQ(names(HostedClass).size(), 3u);

    // The disk's associators are its file systems only, in table order.
    const Answer onDisk = host.associatorNames(parseObjectPath(diskPath("/dev/sdb1")));
    ASSERT_TRUE(onDisk.ok()) << onDisk.status.message;
    EXPECT_THAT(pathTexts(onDisk), ElementsAre(fileSystemPath("/a"), fileSystemPath("/b")));
    // A get on /c finds the later mount's file system, vfat, not the ext4 it covers.
    const Answer mounted = host.getInstance(parseObjectPath(fileSystemPath("/c")));
    ASSERT_EQ(mounted.instances().size(), 1u);
    EXPECT_EQ(text(*mounted.instances()[0], "FileSystemType"), cimString("vfat"));

    // No two instances share a path.
    for (const char* className : AllClasses) {
        const std::vector<std::string> paths = names(className);
        EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()).size(), paths.size()) << className;
    }
}

// What is served is what the kernel shows: a mount hidden by a later mount
// of any type on its point or on a directory above it is left out.
TEST_F(HostFilesystem, MountsHiddenByLaterMountsAreNotServed)
{
    // served lists mount points in the order their names are expected; hidden lists those that
    // must be missing from every class and fail a get.
    struct Case {
        const char* name;
        const char* table;
        std::vector<std::string> served;
        std::vector<std::string> hidden;
    };
    // The last case keeps /run/live though / is mounted later on a directory above it: the root
    // mounted last does not hide what was listed before it.
    const Case cases[] = {
        {"hidden by a later mount on a parent",
         "/dev/sda1 / ext4 rw 0 0\n/dev/sdb1 /data/x ext4 rw 0 0\n/dev/sdb2 /data/x/y vfat rw 0 0\n"
         "tmpfs /data tmpfs rw 0 0\n",
         {"/"}, {"/data/x", "/data/x/y"}},
        {"hidden by a later mount of another type on the same point",
         "/dev/sda1 / ext4 rw 0 0\n/dev/sda2 /srv ext4 rw 0 0\ntmpfs /srv tmpfs rw,size=1024k 0 0\n", {"/"}, {"/srv"}},
        {"later mounts below or beside do not hide",
         "/dev/sda1 /data ext4 rw 0 0\n/dev/sdb1 /database ext4 rw 0 0\ntmpfs /data/cache tmpfs rw 0 0\n"
         "tmpfs /dat tmpfs rw 0 0\n",
         {"/data", "/database"}, {}},
        // The early boot moves its mounts under the new root, which the table lists after them.
        {"mounts listed before the root stay",
         "proc /proc proc rw 0 0\n/dev/sr0 /run/live iso9660 ro 0 0\n/dev/sda1 / ext4 rw 0 0\n",
         {"/run/live", "/"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case so one case's failures and statistics don't reach the next.
        stage().reset();
        // Each hidden mount point answers statfs with ENOENT, as the stage is set up for it here.
        for (const std::string& mountPoint : c.hidden)
            stage().setFailure(mountPoint, ENOENT);  // what statfs says under a parent's later mount
        mounts(c.table);
        std::vector<std::string> expected;
        for (const std::string& mountPoint : c.served)
            expected.push_back(fileSystemPath(mountPoint));
        EXPECT_THAT(names(FileSystemClass), ElementsAreArray(expected));
        EXPECT_EQ(instances(FileSystemClass).size(), c.served.size());
        // In these tables every served file system has a device of its own, so disks and
        // residences come one per served mount.
        EXPECT_EQ(names(DiskClass).size(), c.served.size());
        EXPECT_EQ(names(ResidesClass).size(), c.served.size());
        // Hidden mounts give not found, not the failure an unmeasurable file system gives.
        for (const std::string& mountPoint : c.hidden)
            EXPECT_EQ(host.getInstance(parseObjectPath(fileSystemPath(mountPoint))).status.rc, CMPI_RC_ERR_NOT_FOUND)
                << mountPoint;
    }
}

TEST_F(HostFilesystem, MissingMountTableGivesNoInstancesAndLogsWhyAndAMountShowsInTheNextRequest)
{
    // The stage's mount table file is gone, so opening it fails with ENOENT on every request.
    stage().removeMountTable();
    ProviderLog log(LogName);
    for (const char* className : AllClasses)
        EXPECT_THAT(names(className), IsEmpty()) << className;
    const Answer get = host.getInstance(parseObjectPath(fileSystemPath("/")));
    EXPECT_EQ(get.status.rc, CMPI_RC_ERR_NOT_FOUND) << get.status.message;
    const std::vector<std::string> lines = log.untimed();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        // Matched at position 0: with the timestamp gone, the line starts with the source and
        // level.
        return line.find("[QDTHostFilesystem][Error] Cannot open mtab: No such file or directory") == 0;
    })) << ::testing::PrintToString(lines);

    // Nothing is cached between requests: the first table written shows at once, and an empty one
    // makes the same get not found again.
    mounts("/dev/sda1 / ext4 rw 0 0\n");
    EXPECT_THAT(names(FileSystemClass), ElementsAre(fileSystemPath("/")));
    EXPECT_TRUE(host.getInstance(parseObjectPath(fileSystemPath("/"))).ok());
    mounts("");
    EXPECT_EQ(host.getInstance(parseObjectPath(fileSystemPath("/"))).status.rc, CMPI_RC_ERR_NOT_FOUND);
}

// A file system statfs cannot measure is left out of instance enumerations
// (logged once per request) and the others are served; its name is still
// listed, and a get of it fails with the reason.
TEST_F(HostFilesystem, FileSystemThatCannotBeMeasuredIsLeftOutAndItsGetFails)
{
    std::string tooLong = "/srv";
    // Grown in ten-byte steps until it reaches PATH_MAX; with error 0 the stage's own statfs
    // answers for it, with ENAMETOOLONG as the expected text below shows.
    while (tooLong.size() < PATH_MAX)
        tooLong += "/directory";
    struct Case {
        const char* name;
        std::string mountPoint;
        int error;  // what statfs reports; 0: the stage's own answer
    };
    const Case cases[] = {
        {"refused", "/bad", EACCES},
        {"longer than PATH_MAX", tooLong, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stage().reset();
        if (c.error)
            stage().setFailure(c.mountPoint, c.error);
        // The unmeasurable mount point sits between two good ones, so the checks show that the
        // ones after it are still served.
        mounts("/dev/sda1 /good ext4 rw 0 0\n/dev/sda2 " + c.mountPoint + " ext4 rw 0 0\n/dev/sda3 /after ext4 rw 0 0\n");
        const std::string expected =
            std::string("Error reading filesystem statistics: ") + strerror(c.error ? c.error : ENAMETOOLONG);

        // Taken after the table is written, so only the two enumerations below count.
        ProviderLog log(LogName);
        std::vector<std::string> served;
        for (const CimInstance& instance : instances(FileSystemClass))
            served.push_back(text(instance, "Name"));
        EXPECT_THAT(served, ElementsAre(cimString("/good"), cimString("/after")));
        std::vector<std::string> disks;
        // The disk on the unmeasurable mount point is left out too, since a disk is measured
        // through its mount point.
        for (const CimInstance& instance : instances(DiskClass))
            disks.push_back(text(instance, "DeviceID"));
        EXPECT_THAT(disks, ElementsAre(cimString("/dev/sda1"), cimString("/dev/sda3")));
        const std::vector<std::string> lines = log.untimed();
        // Exactly two lines: one for the file-system enumeration and one for the disk enumeration,
        // each naming one left-out instance and the statfs error.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& line) {
                                    return line.find("[Error] enumInstances() left out 1 instance(s)") !=
                                               std::string::npos &&
                                           line.find(expected) != std::string::npos;
                                }),
                  2)  // one line per request, one request per class
            << ::testing::PrintToString(lines);

        // Reset again to zero the stage's call count before the name requests; reset also clears
        // the failure, so it is set once more.
        stage().reset();
        if (c.error)
            stage().setFailure(c.mountPoint, c.error);
        EXPECT_THAT(names(FileSystemClass),
                    ElementsAre(fileSystemPath("/good"), fileSystemPath(c.mountPoint), fileSystemPath("/after")));
        EXPECT_EQ(names(DiskClass).size(), 3u);
        // Neither name enumeration calls statfs, so the unmeasurable one is listed with the rest
        // and the count stays 0.
        EXPECT_EQ(stage().calls(), 0);  // names are never measured

        EXPECT_TRUE(host.getInstance(parseObjectPath(fileSystemPath("/good"))).ok());
        // A get of the file system and of its disk both fail with CMPI_RC_ERR_FAILED and carry the
        // statfs error as their message.
        for (const std::string& path : {fileSystemPath(c.mountPoint), diskPath("/dev/sda2")}) {
            const Answer bad = host.getInstance(parseObjectPath(path));
            EXPECT_EQ(bad.status.rc, CMPI_RC_ERR_FAILED) << path;
            EXPECT_EQ(bad.status.message, expected) << path;
        }
        // The associations name their ends without measuring them.
        EXPECT_EQ(instances(ResidesClass).size(), 3u);
    }
}

// Associators leave out a file system that cannot be measured, as an
// enumeration does (logged once per request), and deliver the others.
TEST_F(HostFilesystem, AssociatorsLeaveOutAFileSystemThatCannotBeMeasured)
{
    stage().setFailure("/bad", EACCES);
    // /dev/sda1 is mounted at /good first and /bad second, so the disk itself is measured through
    // /good and can be served.
    mounts("/dev/sda1 /good ext4 rw 0 0\n/dev/sda1 /bad ext4 rw 0 0\n/dev/sda2 /after ext4 rw 0 0\n");
    const std::string expected = std::string("Error reading filesystem statistics: ") + strerror(EACCES);

    struct Case {
        std::string from;
        std::vector<std::string> served;  // the Name of each file system delivered
        long leftOutLines;
    };
    // From /dev/sda1 the associators give /good and log /bad left out once; from /dev/sda2 they
    // give /after and log nothing.
    const Case cases[] = {
        {diskPath("/dev/sda1"), {cimString("/good")}, 1},
        {diskPath("/dev/sda2"), {cimString("/after")}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        ProviderLog log(LogName);
        const Answer answer = host.associators(parseObjectPath(c.from));
        ASSERT_TRUE(answer.ok()) << answer.status.message;
        std::vector<std::string> served;
        for (const CimInstance* instance : answer.instances())
            served.push_back(text(*instance, "Name"));
        EXPECT_EQ(served, c.served);
        const std::vector<std::string> lines = log.untimed();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& line) {
                                    return line.find("[Error] associators() left out 1 instance(s)") !=
                                               std::string::npos &&
                                           line.find(expected) != std::string::npos;
                                }),
                  c.leftOutLines)
            << ::testing::PrintToString(lines);
    }
    // The references name the file system without measuring it.
    EXPECT_EQ(host.references(parseObjectPath(diskPath("/dev/sda1"))).instances().size(), 2u);
}

TEST_F(HostFilesystem, MethodCallsAreRefusedOnEveryClass)
{
    mounts("/dev/sda1 / ext4 rw 0 0\n");
    for (const char* className : AllClasses) {
        // One mount gives exactly one instance per class, so there is a path to call a method on.
        const std::vector<std::string> paths = names(className);
        ASSERT_EQ(paths.size(), 1u) << className;
        const Answer answer = host.invokeMethod(parseObjectPath(paths[0]), "RequestStateChange");
        // Every class answers with the same status and message.
        EXPECT_EQ(answer.status.rc, CMPI_RC_ERROR_SYSTEM) << className;
        EXPECT_EQ(answer.status.message, "Not a method provider") << className;
    }
}

// ---- the production plug-in on this machine ----

// The kernel's mounts, read here without the plug-in's code from
// "/proc/self/mountinfo", which also gives each mount's device number.
struct KernelMount {
    // The source, mount point and type of one mountinfo line, with its device number rebuilt from
    // the major:minor field.
    std::string device, mountPoint, type;
    dev_t number = 0;
};

// Turns octal escapes such as \040 into their byte (stoi of "040" in base 8 is 32, a blank); a
// backslash without a digit after it, or too near the end, is copied as is.
std::string unescaped(const std::string& field)
{
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && std::isdigit(static_cast<unsigned char>(field[i + 1]))) {
            out += static_cast<char>(std::stoi(field.substr(i + 1, 3), nullptr, 8));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

std::vector<KernelMount> kernelMounts()
{
    std::vector<KernelMount> mounts;
    std::ifstream in("/proc/self/mountinfo");
    // Fields before "-" are fixed but the optional ones vary in number, so they are skipped up to
    // the separator, after which type and source follow.
    for (std::string line; std::getline(in, line);) {
        // id parent major:minor root mount-point options [optional fields] - type source super-options
        std::istringstream fields(line);
        std::string id, parent, numbers, root, mountPoint, field;
        fields >> id >> parent >> numbers >> root >> mountPoint;
        while (fields >> field && field != "-") {
        }
        KernelMount mount;
        fields >> mount.type >> mount.device;
        mount.device = unescaped(mount.device);
        mount.mountPoint = unescaped(mountPoint);
        unsigned major = 0, minor = 0;
        std::sscanf(numbers.c_str(), "%u:%u", &major, &minor);
        mount.number = makedev(major, minor);
        mounts.push_back(mount);
    }
    return mounts;
}

// A mount shows when it is the last on its point and its point, looked at
// now, lies on its device: a later mount on a directory above would hide it.
bool shows(const KernelMount& mount, const std::vector<KernelMount>& all)
{
    // Finds the mount's own place by address, so mount must be an element of all; any later entry
    // on the same point hides it.
    for (auto later = std::find_if(all.begin(), all.end(), [&](const KernelMount& m) { return &m == &mount; }) + 1;
         later != all.end(); ++later)
        if (later->mountPoint == mount.mountPoint)
            return false;
    struct stat status;
    // A later mount on a directory above leaves the point on another device, so its st_dev no
    // longer matches; a failed stat also counts as not shown.
    return stat(mount.mountPoint.c_str(), &status) == 0 && status.st_dev == mount.number;
}

class HostFilesystemOnThisMachine : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.start(_plugins.path()));
        ASSERT_THAT(host.errors(), IsEmpty());
    }
    void TearDown() override { host.stop(); }

    Host host;

private:
    // The build's production plug-in and its registration, so this fixture sees the machine's real
    // mounts and statfs.
    PluginDirectory _plugins{{QDT_HOST_FILESYSTEM_PLUGIN, QDT_HOST_FILESYSTEM_REGISTRATION},
                             "qdt-host-filesystem-plugins"};
};

TEST_F(HostFilesystemOnThisMachine, ServesExactlyTheKernelsDiskFileSystemsWithTheirSizes)
{
    // The seven types served in the fixture tests above.
    const std::set<std::string> diskTypes{"ext2", "ext3", "ext4", "vfat", "msdos", "iso9660", "reiserfs"};
    // Keyed by mount point, so the served Names, stripped of their quotes, can be looked up.
    std::map<std::string, KernelMount> visible;  // the disk file systems the kernel shows
    const std::vector<KernelMount> all = kernelMounts();
    for (const KernelMount& mount : all)
        if (diskTypes.count(mount.type) && shows(mount, all))
            visible[mount.mountPoint] = mount;
    ASSERT_FALSE(visible.empty()) << "this machine mounts no disk file system";

    const Answer fileSystems = host.enumerateInstances(classPath(FileSystemClass));
    ASSERT_TRUE(fileSystems.ok()) << fileSystems.status.message;
    std::set<std::string> served, devices;
    for (const CimInstance* instance : fileSystems.instances()) {
        const std::string name = text(*instance, "Name");
        served.insert(name);
        // Strips the two quotes cimString put on, which assumes a mount point with no quote or
        // backslash to escape.
        const std::string mountPoint = name.substr(1, name.size() - 2);
        if (!visible.count(mountPoint))
            ADD_FAILURE() << "served " << name << ", which is no disk file system of this machine";
        struct statfs measured;
        ASSERT_EQ(statfs(mountPoint.c_str(), &measured), 0) << mountPoint;
        const uint64_t blockSize = static_cast<uint64_t>(measured.f_bsize);
        EXPECT_EQ(text(*instance, "BlockSize"), std::to_string(blockSize)) << name;
        // Size is the block count times the block size, as statfs reports them to the test.
        EXPECT_EQ(text(*instance, "FileSystemSize"), std::to_string(measured.f_blocks * blockSize)) << name;
        // Free space moves while other programs write: near the test's own reading.
        const double available = std::stod(text(*instance, "AvailableSpace"));
        // Free space may change between the provider's statfs and the test's, so it is allowed to
        // be off by up to 1e9 bytes.
        EXPECT_NEAR(available, static_cast<double>(measured.f_bfree * blockSize), 1e9) << name;
        EXPECT_EQ(text(*instance, "FileSystemType"), cimString(visible[mountPoint].type)) << name;
    }
    std::set<std::string> expected;
    // A device mounted at several points goes in once, matching one disk per device.
    for (const auto& [mountPoint, mount] : visible) {
        expected.insert(cimString(mountPoint));
        devices.insert(cimString(mount.device));
    }
    EXPECT_EQ(served, expected);

    const Answer disks = host.enumerateInstances(classPath(DiskClass));
    ASSERT_TRUE(disks.ok()) << disks.status.message;
    std::set<std::string> servedDevices;
    for (const CimInstance* instance : disks.instances())
        servedDevices.insert(text(*instance, "DeviceID"));
    EXPECT_EQ(servedDevices, devices);

    const Answer hosted = host.enumerateInstanceNames(classPath(HostedClass));
    ASSERT_TRUE(hosted.ok()) << hosted.status.message;
    // One hosted association per visible disk file system.
    EXPECT_EQ(hosted.paths().size(), visible.size());
}

}  // namespace
