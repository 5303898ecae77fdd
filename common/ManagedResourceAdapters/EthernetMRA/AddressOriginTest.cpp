// The origin of an interface's addresses over a tree of lease files.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "AddressOrigin.h"
#include "ScratchDirectory.h"

namespace {

// /tmp/.../root holds the lease files; /tmp/.../outside is reached only by links.
class LeaseTree : public ::testing::Test {
protected:
    // Builds a tree where each case of the test hits one rule: lease files from both clients, a
    // router line that is no lease, a matching line in a file without a lease name, a lease-named
    // file without an address, and a file and a directory reached only through symbolic links.
    void SetUp() override
    {
        root = _top.path() + "/root/";
        for (const char* directory : {"/root", "/root/dhcp", "/root/dhcpcd", "/root/other", "/outside"})
            ASSERT_EQ(::mkdir((_top.path() + directory).c_str(), 0700), 0);
        write("/root/dhcp/dhclient.eth0.leases", "lease {\n  interface \"eth0\";\n  fixed-address 192.0.2.7;\n"
                                                 "  option routers 192.0.2.1;\n}\n");
        write("/root/dhcpcd/dhcpcd-eth1.info",
              std::string(10000, 'x') + " IPADDR=203.0.113.1\nIPADDR='198.51.100.8'\nNETMASK='255.255.255.0'\n");
        write("/root/other/notes.txt", "fixed-address 192.0.2.99;\n");
        write("/root/other/fixed.leases", "fixed-address no-address-here;\n");
        write("/outside/real.leases", "fixed-address 203.0.113.9;\n");
        ASSERT_EQ(::symlink(_top.path("outside/real.leases").c_str(), _top.path("root/dhcp/linked.leases").c_str()), 0);
        ASSERT_EQ(::symlink(_top.path("outside").c_str(), _top.path("root/linked-directory").c_str()), 0);
    }
    void write(const std::string& path, const std::string& text) { std::ofstream(_top.path() + path) << text; }

    std::string root;

private:
    ScratchDirectory _top{"qdt-leases"};
};

// Every address gets the same label and netmask; only the address text affects the origin.
std::vector<ipv4alias_t> addresses(std::initializer_list<const char*> texts)
{
    std::vector<ipv4alias_t> list;
    for (const char* text : texts)
        list.push_back(ipv4alias_t{"eth0", ipv4addr_t{text, "255.255.255.0", ""}});
    return list;
}

}  // namespace

TEST_F(LeaseTree, AddressesFoundInLeaseFilesCameFromDHCP)
{
    const struct {
        const char* what;
        std::vector<ipv4alias_t> list;
        EthPortAddressOriginEnum origin;
    } cases[] = {
        {"dhclient fixed-address", addresses({"192.0.2.7"}), ethAddressOriginDHCP},
        {"dhcpcd IPADDR=", addresses({"198.51.100.8"}), ethAddressOriginDHCP},
        {"any of several", addresses({"10.0.0.1", "198.51.100.8"}), ethAddressOriginDHCP},
        {"a router is no lease", addresses({"192.0.2.1"}), ethAddressOriginStatic},
        {"a file that is no lease file", addresses({"192.0.2.99"}), ethAddressOriginStatic},
        {"behind links not followed", addresses({"203.0.113.9"}), ethAddressOriginStatic},
        {"past the end of a long line", addresses({"203.0.113.1"}), ethAddressOriginStatic},
        {"empty list", {}, ethAddressOriginUnknown},
    };
    // Each call searches the tree again, so the cases do not depend on one another.
    for (const auto& c : cases)
        EXPECT_EQ(findAddressOrigin(c.list, root), c.origin) << c.what;

    // A root that cannot be opened gives unknown even for an address leased under the real root.
    EXPECT_EQ(findAddressOrigin(addresses({"192.0.2.7"}), root + "missing/"), ethAddressOriginUnknown);
}
