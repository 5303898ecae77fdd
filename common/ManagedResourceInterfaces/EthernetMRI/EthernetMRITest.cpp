/*
 * Tests EthernetMRI's partition query against FakeNetXen, a simulated NetXen driver handed in
 * through the NicIoctl reference the constructor takes, plus one test against the real kernel. The
 * fake can fail the socket, fail the ioctl with a chosen errno, or answer with a chosen
 * returnValue and partition word, and it records the ioctl number, interface name and private
 * request it received. The checks cover the return code, the output word, the logged line, the
 * layout of the request and that every opened socket is closed.
 */
#include "EthernetMRI.h"

#include "CapturedLog.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// A NetXen driver answering the private request with a chosen return value
// and partition word, or a socket layer that fails.
class FakeNetXen : public NicIoctl {
public:
    // Descriptor handed out for every socket; nothing stands behind it, and closeSocket only
    // records it.
    static constexpr int Socket = 7;

    int openSocket() override
    {
        // EMFILE is how socket(2) reports that the process has no free descriptor.
        if (socketFails) {
            errno = EMFILE;
            return -1;
        }
        ++socketsOpened;
        return Socket;
    }
    int ioctl(int, unsigned long number, struct ifreq& interface) override
    {
        // The number, name and a copy of the request are recorded before any answer is written, so
        // they show what was sent even when the ioctl fails.
        request = number;
        name = interface.ifr_name;
        // ifr_data points at the caller's NetXenPrivateRequest; the fake reads and writes through
        // it as the driver would.
        auto* privateRequest = reinterpret_cast<NetXenPrivateRequest*>(interface.ifr_data);
        received = *privateRequest;
        // A failing ioctl leaves returnValue and data as the caller sent them.
        if (ioctlErrno) {
            errno = ioctlErrno;
            return -1;
        }
        privateRequest->returnValue = returnValue;
        // The word lands in the first four bytes of data in host byte order.
        std::memcpy(privateRequest->data, &word, sizeof(word));
        return 0;
    }
    void closeSocket(int socket) override { closed.push_back(socket); }

    bool socketFails = false;
    int ioctlErrno = 0;
    uint32_t returnValue = 0;
    uint32_t word = 0;

    int socketsOpened = 0;
    unsigned long request = 0;
    std::string name;
    std::optional<NetXenPrivateRequest> received;
    std::vector<int> closed;
};

// The "driver refuses" case shows that a successful ioctl with returnValue 5 still gives result 0,
// while the word stays 0.
TEST(EthernetMRITest, ResultAndWordFollowTheDriversAnswer)
{
    struct Case {
        const char* what;
        bool socketFails;
        int ioctlErrno;
        uint32_t returnValue;
        int result;
        unsigned int word;
        const char* line;
    } cases[] = {
        {"no socket", true, 0, 0, 1, 0, "ERROR opening socket for NetXen ioctl!"},
        {"unknown ioctl", false, EOPNOTSUPP, 0, 1, 0, "NetXen ioctl failed: Operation not supported"},
        {"driver refuses", false, 0, 5, 0, 0, "NetXen ioctl rv returns ERROR (0x5)."},
        {"driver answers", false, 0, 0, 0, 0x00120034, "NetXen partitionInfo is 1179700"},
    };
    for (const auto& c : cases) {
        FakeNetXen driver;
        driver.socketFails = c.socketFails;
        driver.ioctlErrno = c.ioctlErrno;
        driver.returnValue = c.returnValue;
        // The word is always offered, so only the driver's answer decides whether it reaches the
        // caller.
        driver.word = 0x00120034;
        CapturedLog log;
        EthernetMRI nic(log.logger, driver);
        // A start value the call must overwrite: every case expects 0 or the driver's word, never
        // this.
        unsigned int word = 0xDEADBEEF;
        EXPECT_EQ(c.result, nic._getNtXnPartitionInfo("eth3", word)) << c.what;
        EXPECT_EQ(c.word, word) << c.what;
        // The "driver answers" line expects 0x00120034 printed in decimal: 18 * 65536 + 52 =
        // 1179700.
        EXPECT_NE(std::string::npos, log.text().find(std::string("[:EthernetMRI][Info] ") + c.line)) << c.what;
        // Every socket opened is closed again.
        EXPECT_EQ(static_cast<size_t>(driver.socketsOpened), driver.closed.size()) << c.what;
    }
}

// "eth15-partname" is 14 characters, short enough for ifr_name, so it must reach the driver
// unchanged.
TEST(EthernetMRITest, PrivateRequestAsTheDriverExpectsIt)
{
    FakeNetXen driver;
    Logger logger;
    EthernetMRI nic(logger, driver);
    unsigned int word = 0;
    ASSERT_EQ(0, nic._getNtXnPartitionInfo("eth15-partname", word));
    EXPECT_EQ(0x89F1u, driver.request);
    EXPECT_EQ("eth15-partname", driver.name);
    ASSERT_TRUE(driver.received);
    EXPECT_EQ(1u, driver.received->command);
    EXPECT_EQ(0x82020E0u, driver.received->address);
    EXPECT_EQ(4u, driver.received->length);
    EXPECT_EQ(0u, driver.received->returnValue);
}

// The name is 16 characters; with its terminator it needs 17 bytes, one more than ifr_name's 16,
// so the query must fail and zero the word before any socket is opened.
TEST(EthernetMRITest, NameNoInterfaceCanCarryIsRefused)
{
    FakeNetXen driver;
    Logger logger;
    EthernetMRI nic(logger, driver);
    unsigned int word = 9;
    EXPECT_EQ(1, nic._getNtXnPartitionInfo("a-name-of-16-chr", word));
    EXPECT_EQ(0u, word);
    EXPECT_EQ(0, driver.socketsOpened);
}

// On this machine no NIC knows the NetXen request, so the query fails for real.
TEST(EthernetMRITest, RealInterfaceWithoutTheRequestFails)
{
    struct stat status;
    // Uses eth0 when the system has it, else the loopback interface.
    std::string name = lstat("/sys/class/net/eth0", &status) == 0 ? "eth0" : "lo";
    Logger logger;
    // No NicIoctl given, so the real kernel calls are used.
    EthernetMRI nic(logger);
    // "qdtnosuch0" is a name no interface is expected to have.
    for (const std::string& interface : {name, std::string("qdtnosuch0")}) {
        unsigned int word = 7;
        EXPECT_EQ(1, nic._getNtXnPartitionInfo(interface, word)) << interface;
        EXPECT_EQ(0u, word) << interface;
    }
}

} // namespace
