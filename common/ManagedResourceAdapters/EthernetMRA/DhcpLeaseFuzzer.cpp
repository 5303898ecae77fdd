// Feeds the DHCP lease scan any lease files: dhclient's and dhcpcd's, at any
// depth of a fixture lease root, beside files it must pass over, and asks it
// where addresses from the input came from.
#include <string>

#include "AddressOrigin.h"
#include "FuzzSupport.h"

namespace {

using qdt::fuzz::Bytes;
using qdt::fuzz::ChunkReader;
using qdt::fuzz::Chunks;

enum Tag : uint8_t {
    Address,  // an address of the interface
    LeaseFile,  // where (a byte: one of Places), then the content
    TagCount
};

const char* const Places[] = {"dhcp/dhclient.eth0.leases", "dhcpcd/dhcpcd-eth0.info", "a/b/c/d/old.leases",
                              "dhcp/dhclient.conf", "dhclient6.leases"};

std::vector<Bytes> seeds()
{
    const std::string dhclient = "lease {\n  interface \"eth0\";\n  fixed-address 192.0.2.7;\n"
                                 "  option subnet-mask 255.255.255.0;\n  renew 2 2024/01/02 03:04:05;\n}\n";
    const std::string dhcpcd = "IPADDR='192.0.2.8'\nNETMASK='255.255.255.0'\nINTERFACE='eth0'\n";
    return {Chunks().add(Address, "192.0.2.7").add(LeaseFile, std::string(1, '\0') + dhclient),
            Chunks().add(Address, "198.51.100.1").add(Address, "192.0.2.8").add(LeaseFile, std::string(1, '\1') + dhcpcd)
                .add(LeaseFile, "\x03" "fixed-address 198.51.100.1;\n")};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qdt::fuzz::initialize(*argc, *argv, seeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const qdt::fuzz::FixtureDirectory root;
    root.clear();
    std::vector<ipv4alias_t> addresses;
    ChunkReader input(data, size);
    uint8_t tag;
    std::string_view chunk;
    while (input.next(tag, chunk)) {
        if (tag % TagCount == Address) {
            addresses.push_back({"eth0", {std::string(chunk), "255.255.255.0", ""}});
        } else if (!chunk.empty()) {
            const char* place = Places[static_cast<uint8_t>(chunk[0]) % (sizeof Places / sizeof Places[0])];
            root.write(place, chunk.substr(1));
        }
    }
    findAddressOrigin(addresses, root.path());
    return 0;
}
