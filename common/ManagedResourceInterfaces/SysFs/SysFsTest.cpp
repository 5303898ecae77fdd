/*
 * Tests SysFs over throw-away trees that FixtureTree lays out like sysfs, with relative links the
 * way the kernel makes them. The fixture holds one NIC reached through two links, a loopback link
 * and a bond that is a real directory. Each test synchronizes over part of it and checks values,
 * link following and its limits, text folding, listing, name searches, the empty state and
 * printing. The two smoke tests read this machine's /sys/class/net and adapt to, or skip on, what
 * it holds.
 */
#include "SysFs.h"
#include "CapturedLog.h"
#include "ScratchDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <iterator>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// A throw-away directory tree laid out like sysfs, built by the test.
class FixtureTree {
public:
    const std::string& root() const { return _root.path(); }
    std::string path(const std::string& relative) const { return _root.path(relative); }

    void dir(const std::string& relative, mode_t mode = 0755)
    {
        // Every prefix of relative is created in turn; mkdir failing on an existing directory is
        // ignored, so calling dir again is harmless.
        std::string full = _root.path();
        size_t start = 0;
        while (start < relative.size()) {
            size_t end = relative.find('/', start);
            if (end == std::string::npos)
                end = relative.size();
            full += "/" + relative.substr(start, end - start);
            mkdir(full.c_str(), mode);
            start = end + 1;
        }
    }
    void file(const std::string& relative, const std::string& text, mode_t mode = 0644)
    {
        makeParent(relative);
        // Binary mode keeps an embedded NUL in the text; chmod afterwards sets the exact mode
        // whatever the umask.
        std::ofstream(path(relative), std::ios::binary) << text;
        chmod(path(relative).c_str(), mode);
    }
    void link(const std::string& relative, const std::string& target)
    {
        makeParent(relative);
        // Removing the old entry first lets a test point an existing link somewhere else.
        unlink(path(relative).c_str());
        ASSERT_EQ(0, symlink(target.c_str(), path(relative).c_str()));
    }

private:
    void makeParent(const std::string& relative)
    {
        size_t slash = relative.rfind('/');
        if (slash != std::string::npos)
            dir(relative.substr(0, slash));
    }

    ScratchDirectory _root{"sysfs-test"};
};

// A machine with one PCI NIC (eth0), the loopback (lo) and a bond whose entry
// is a real directory, linked the way the kernel links them.
class SysFsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Relative targets resolve from sys/class/net: "../../devices" reaches sys/devices.
        tree.link("sys/class/net/eth0", "../../devices/pci0000:00/0000:00:19.0/net/eth0");
        tree.link("sys/class/net/lo", "../../devices/virtual/net/lo");
        tree.file("sys/class/net/bond0/address", "00:11:22:33:44:55\n");
        tree.file("sys/class/net/bond0/mtu", "1500\n");
        tree.file("sys/devices/pci0000:00/0000:00:19.0/net/eth0/address", "aa:bb:cc:dd:ee:ff\n");
        tree.file("sys/devices/pci0000:00/0000:00:19.0/net/eth0/mtu", "9000\n");
        // From .../net/eth0 three ".." climb to pci0000:00, so device names the PCI function
        // directory holding vendor and class.
        tree.link("sys/devices/pci0000:00/0000:00:19.0/net/eth0/device", "../../../0000:00:19.0");
        tree.file("sys/devices/pci0000:00/0000:00:19.0/vendor", "0x8086\n");
        tree.file("sys/devices/pci0000:00/0000:00:19.0/class", "0x020000\n");
        tree.file("sys/devices/virtual/net/lo/address", "00:00:00:00:00:00\n");
        // Lets tests check that the debug subtree is never entered.
        tree.file("sys/kernel/debug/secret", "never read\n");
    }

    std::string net(const std::string& rest = "") const
    {
        return tree.path("sys/class/net") + (rest.empty() ? "" : "/" + rest);
    }

    FixtureTree tree;
    Logger logger;
    SysFs sysfs{logger};
};

TEST_F(SysFsTest, NetworkTreeAnswersWhatTheEthernetAdapterAsks)
{
    sysfs.synchronize(net());

    std::vector<std::string> names;
    // Five is the three entries plus "." and "..".
    EXPECT_EQ(5, sysfs.dirList(net(), names));
    EXPECT_EQ((std::vector<std::string>{"bond0", "eth0", "lo"}), names);

    // A link answers its target made absolute, with the final slash callers drop.
    EXPECT_EQ(tree.path("sys/devices/virtual/net/lo/"), sysfs.getValue(net("lo")));
    EXPECT_EQ(tree.path("sys/devices/pci0000:00/0000:00:19.0/net/eth0/"), sysfs.getValue(net("eth0")));
    // A real directory has no value; its attribute has its text without the line feed.
    EXPECT_EQ("", sysfs.getValue(net("bond0")));
    EXPECT_EQ("00:11:22:33:44:55", sysfs.getValue(net("bond0/address")));
    // The doubled slash makes an empty token, which tokenizing drops.
    EXPECT_EQ("1500", sysfs.getValue(net("bond0//mtu")));

    EXPECT_TRUE(sysfs.existsPath(net()));
    EXPECT_TRUE(sysfs.existsPath(net("bond0/address")));
    EXPECT_FALSE(sysfs.existsPath(net("bond0/device")));
    // Links are not followed while building, so nothing lies below them.
    EXPECT_TRUE(sysfs.existsPath(net("eth0")));
    EXPECT_FALSE(sysfs.existsPath(net("eth0/device")));
}

TEST_F(SysFsTest, PathsOutsideTheTreeAnswerNothing)
{
    sysfs.synchronize(net());
    // eth0 leads to sys/devices, outside this tree.
    EXPECT_EQ("", sysfs.getValue(net("eth0/address")));
    EXPECT_EQ("", sysfs.getValue(net("eth0/device/vendor")));
    // The root's own ancestors, an unrelated path and the empty path all fail the root-prefix
    // test.
    for (const std::string& outside : {tree.path("sys"), tree.path("sys/class"), std::string("/elsewhere/net"),
                                       std::string("")}) {
        EXPECT_EQ("", sysfs.getValue(outside)) << outside;
        EXPECT_FALSE(sysfs.existsPath(outside)) << outside;
    }
}

TEST_F(SysFsTest, LinksInTheMiddleOfAPathAreFollowedInsideTheTree)
{
    sysfs.synchronize(tree.path("sys"));
    // Rooted at sys, the eth0 link's target lies inside the tree, so the rest of the path is
    // looked up from there.
    EXPECT_EQ("aa:bb:cc:dd:ee:ff", sysfs.getValue(net("eth0/address")));
    // Two links in a row: the interface, then its device.
    EXPECT_EQ("0x8086", sysfs.getValue(net("eth0/device/vendor")));
    EXPECT_EQ("", sysfs.getValue(net("eth0/missing")));
    // The debug directory is listed but nothing under it is kept.
    EXPECT_FALSE(sysfs.existsPath(tree.path("sys/kernel/debug/secret")));

    // A link at the end is read again at question time; one in the middle
    // keeps the target read while building.
    tree.link("sys/class/net/lo", "../../devices/pci0000:00/0000:00:19.0/net/eth0");
    tree.link("sys/class/net/eth0", "../../devices/virtual/net/lo");
    // lo is the last token, so its link is read anew and shows the new target.
    EXPECT_EQ(tree.path("sys/devices/pci0000:00/0000:00:19.0/net/eth0/"), sysfs.getValue(net("lo")));
    // eth0 sits mid-path, so the target stored while building still leads to the NIC's address.
    EXPECT_EQ("aa:bb:cc:dd:ee:ff", sysfs.getValue(net("eth0/address")));
}

TEST_F(SysFsTest, LoopsOfLinksEndWithoutAnAnswer)
{
    // ping and pong point at each other and self at itself; each pass through a link adds a hop
    // until the limit ends the lookup empty.
    tree.link("sys/class/net/ping", "pong");
    tree.link("sys/class/net/pong", "ping");
    tree.link("sys/class/net/self", "../net/self");
    sysfs.synchronize(tree.path("sys"));
    EXPECT_EQ("", sysfs.getValue(net("ping/address")));
    EXPECT_EQ("", sysfs.getValue(net("self/address")));
}

TEST_F(SysFsTest, RootThatIsALinkHoldsOnlyItself)
{
    // Nothing is listed below a link, so the tree holds only the root element, whose value is read
    // again when asked.
    sysfs.synchronize(net("lo"));
    EXPECT_EQ(tree.path("sys/devices/virtual/net/lo/"), sysfs.getValue(net("lo")));
    EXPECT_TRUE(sysfs.existsPath(net("lo")));
    EXPECT_FALSE(sysfs.existsPath(net("lo/address")));
}

TEST_F(SysFsTest, AttributeTextsAreFoldedAndBounded)
{
    const std::string big = std::string(4000, 'a') + std::string(200, 'b');
    // Traced: in "x\n\ny" each line feed has a non-blank after it and becomes one blank; in "a  b"
    // the first blank is followed by a blank and dropped; in "a \n" the blank stays and the final
    // line feed has nothing after it; tabs stay; a NUL ends the text; the 4200-byte file keeps the
    // 4096 bytes read, 4000 'a' and 96 'b'.
    struct Case {
        std::string content;
        std::string value;
    } cases[] = {
        {"a b\n", "a b"},
        {"x\n\ny", "x  y"},
        {"1\n2\n", "1 2"},
        {"a  b", "a b"},
        {" lead", " lead"},
        {"a \n", "a "},
        {"t\tab\n", "t\tab"},
        {"", ""},
        {std::string("cut\0here", 8), "cut"},
        {big, std::string(4000, 'a') + std::string(96, 'b')},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        tree.file("sys/class/net/bond0/attr" + std::to_string(i), cases[i].content);
    sysfs.synchronize(net());
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].value, sysfs.getValue(net("bond0/attr" + std::to_string(i)))) << "case " << i;
}

TEST_F(SysFsTest, DirListReadsTheFileSystem)
{
    std::vector<std::string> names{"old"};
    // Without the leading slash the path is taken from the file-system root.
    EXPECT_EQ(5, sysfs.dirList(net().substr(1), names));
    EXPECT_EQ((std::vector<std::string>{"bond0", "eth0", "lo", "old"}), names);

    names.clear();
    // lo is a link, so it is not listed and 0 comes back; the missing directory gives -1 and
    // leaves names empty.
    EXPECT_EQ(0, sysfs.dirList(net("lo"), names));
    EXPECT_EQ(-1, sysfs.dirList(net("missing"), names));
    EXPECT_TRUE(names.empty());
}

TEST_F(SysFsTest, NameSearches)
{
    // A devices directory below another one shows that getPaths stops at the outer match.
    tree.dir("sys/devices/virtual/devices");
    sysfs.synchronize(tree.path("sys"));
    EXPECT_TRUE(sysfs.exists("address"));
    EXPECT_TRUE(sysfs.exists("mtu", "9000"));
    EXPECT_FALSE(sysfs.exists("mtu", "42"));
    EXPECT_FALSE(sysfs.exists(""));
    EXPECT_TRUE(sysfs.existsDeviceClass(0x0200));
    EXPECT_FALSE(sysfs.existsDeviceClass(0x0100));

    // Order follows the tree: class before devices at the sys level, alphasort within each
    // directory; the eth0 and lo links under class/net hold nothing below them.
    EXPECT_EQ((std::vector<std::string>{net("bond0/address"),
                                        tree.path("sys/devices/pci0000:00/0000:00:19.0/net/eth0/address"),
                                        tree.path("sys/devices/virtual/net/lo/address")}),
              sysfs.getPaths("address", "notset"));
    EXPECT_EQ(std::vector<std::string>{net("bond0/mtu")}, sysfs.getPaths("mtu", "1500"));
    // A match is not searched below.
    EXPECT_EQ(std::vector<std::string>{tree.path("sys/devices")}, sysfs.getPaths("devices", ""));
}

TEST_F(SysFsTest, WithoutATreeNothingIsFound)
{
    // Before synchronize and after deleteAll the root has no element, so every question answers
    // nothing and printing writes nothing.
    auto checkEmpty = [&] {
        EXPECT_EQ("", sysfs.getValue(net("bond0/address")));
        EXPECT_FALSE(sysfs.existsPath(net()));
        EXPECT_FALSE(sysfs.exists("address"));
        EXPECT_FALSE(sysfs.existsDeviceClass(0x0200));
        EXPECT_TRUE(sysfs.getPaths("address", "notset").empty());
        testing::internal::CaptureStdout();
        sysfs.toCout(true, true, 2);
        EXPECT_EQ("", testing::internal::GetCapturedStdout());
    };
    checkEmpty();
    sysfs.synchronize(net());
    sysfs.deleteAll();
    checkEmpty();
}

TEST_F(SysFsTest, PermissionsText)
{
    tree.file("ro", "x", 0444);
    EXPECT_EQ("[drwxr-xr-x]", SysFsDirectory("d", net()).getPermissions());
    EXPECT_EQ("[lrwxrwxrwx]", SysFsLink("lo", net("lo")).getPermissions());
    EXPECT_EQ("[-r--r--r--]", SysFsAttrib(logger, "ro", tree.path("ro")).getPermissions());
    // lstat fails on a missing path, so the stat data is zeroed and every position shows '-'.
    EXPECT_EQ("[----------]", SysFsDirectory("none", tree.path("none")).getPermissions());
}

TEST_F(SysFsTest, PrintsTheTreeDepthFirst)
{
    FixtureTree small;
    small.file("top/mtu", "1500\n", 0644);
    small.link("top/lo", "../x");
    // dir made the directory under the umask; chmod makes the root's permission text exact.
    chmod(small.path("top").c_str(), 0755);
    sysfs.synchronize(small.path("top"));

    testing::internal::CaptureStdout();
    sysfs.toCout(false, false, 2);
    sysfs.stats();
    // The root at level 0 prints its path, a blank and an empty separator and value; children at
    // level 1 get two blanks, lo before mtu, the link showing its raw target; the separators carry
    // their own blanks, hence the doubled spaces.
    EXPECT_EQ(small.path("top") + " \n"
                                  "  lo  -> ../x\n"
                                  "  mtu  = 1500\n"
                                  "Internal Stats:\n"
                                  "Max Tree Depth= 1\n",
              testing::internal::GetCapturedStdout());

    testing::internal::CaptureStdout();
    // Width 0 drops the indent, paths replace names and permissions follow each with one blank.
    sysfs.toCout(true, true, 0);
    EXPECT_EQ(small.path("top") + " [drwxr-xr-x] \n" + small.path("top/lo") + " [lrwxrwxrwx]  -> ../x\n" +
                  small.path("top/mtu") + " [-rw-r--r--]  = 1500\n",
              testing::internal::GetCapturedStdout());
}

// This machine's own interfaces, read as the Ethernet adapter reads them.
TEST(SysFsSmokeTest, ReadsThisMachinesNetworkInterfaces)
{
    Logger logger;
    SysFs sysfs(logger);
    sysfs.synchronize(SysFs::networkPath);

    std::vector<std::string> names;
    // More than 2 means at least one interface besides "." and "..".
    ASSERT_GT(sysfs.dirList(SysFs::networkPath, names), 2);
    ASSERT_FALSE(names.empty());
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    for (const auto& name : names) {
        std::string entry = SysFs::networkPath + "/" + name;
        std::string target = sysfs.getValue(entry);
        if (target.empty())
            continue; // a real directory (older kernels)
        ASSERT_EQ('/', target.back()) << name;
        target.pop_back();
        // realpath resolves the link on disk, the reference for the path getValue built from text
        // alone.
        char* real = realpath(entry.c_str(), nullptr);
        ASSERT_NE(nullptr, real) << name;
        EXPECT_EQ(std::string(real), target) << name;
        free(real);

        // A tree over the device directory gives its MAC address as the file holds it.
        SysFs device(logger);
        device.synchronize(target);
        // getline drops the line feed, as folding does, so both sides hold the same text.
        std::ifstream file(target + "/address");
        std::string address;
        std::getline(file, address);
        EXPECT_EQ(address, device.getValue(target + "/address")) << name;
    }
}

// The kernel lists some attributes for every network device and refuses to
// read them when the driver does not offer them (virtio-net's phys_port_name,
// a single queue's traffic_class): reading such a device is no error.
TEST(SysFsSmokeTest, AttributesTheDriverDoesNotOfferAreNoError)
{
    namespace fs = std::filesystem;
    std::vector<std::string> refused;
    std::string device;
    // Finds the first interface device with an attribute whose read fails with EOPNOTSUPP or
    // ENOENT; links are skipped because the reader lists them as links, not attributes.
    for (const auto& entry : fs::directory_iterator(SysFs::networkPath)) {
        std::error_code error;
        const fs::path target = fs::canonical(entry.path(), error);
        if (error)
            continue;
        for (const auto& file : fs::recursive_directory_iterator(target, error)) {
            if (!file.is_regular_file() || file.is_symlink())
                continue;
            const int fd = open(file.path().c_str(), O_RDONLY | O_NONBLOCK);
            char buffer[64];
            if (fd >= 0 && read(fd, buffer, sizeof buffer) < 0 && (errno == EOPNOTSUPP || errno == ENOENT))
                refused.push_back(file.path().string());
            if (fd >= 0)
                close(fd);
        }
        if (!refused.empty()) {
            device = target.string();
            break;
        }
    }
    if (refused.empty())
        GTEST_SKIP() << "every attribute of this machine's network devices can be read";
    CapturedLog log;
    SysFs sysfs(log.logger);
    sysfs.synchronize(device);
    for (const std::string& path : refused) {
        EXPECT_EQ(sysfs.getValue(path), "") << path;
        // Each refused attribute answers empty and is logged as not offered by the driver.
        EXPECT_NE(log.text().find(path + ": not offered by the driver"), std::string::npos) << path;
    }
    // No refusal may be logged as a read error.
    EXPECT_EQ(log.text().find("Can't read"), std::string::npos) << log.text();
}

} // namespace
