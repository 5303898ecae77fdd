/*
 * Tests SMIFMRI against FakeQkpym, a simulated driver serving the channel-count parameter,
 * numbered channel nodes of which some may be busy, and the same scripted reply on every read. The
 * fake records each channel path opened, the flags used, the bytes of the last write and the
 * channel descriptors closed. The cases cover how many channels openMP tries for each parameter
 * text, skipping a busy channel, keeping and then releasing the one channel held, the header bytes
 * a request carries and the ways getResponse refuses or fails.
 */
#include "SMIFMRI.h"

#include "CapturedLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The qkpym driver as SMIFMRI sees it: a parameter file, numbered channel
// nodes (some busy) and one reply per read.
class FakeQkpym : public MPChannelIo {
public:
    // Kept apart from the channel descriptors so that read knows which text to serve and close
    // leaves it out of closed.
    static constexpr int ParameterFd = 50;
    // Channel n gets descriptor 100 + n, so closed shows which channel was released.
    static constexpr int ChannelFdBase = 100;

    int open(const char* path, int flags) override
    {
        std::string name = path;
        if (name == max_ccb_para) {
            // An unset maxCcb makes the parameter file absent.
            if (!maxCcb) {
                errno = ENOENT;
                return -1;
            }
            return ParameterFd;
        }
        opened.push_back(name);
        openFlags.push_back(flags);
        const std::string prefix = "/dev/qkpym/d0ccb";
        // The number after the prefix picks the channel, e.g. "/dev/qkpym/d0ccb12" gives 12; a
        // number at or past channels is absent (ENOENT), a busy one answers EBUSY as an exclusive
        // open of a held channel would.
        int channel = std::stoi(name.substr(prefix.size()));
        if (channel >= channels) {
            errno = ENOENT;
            return -1;
        }
        if (busy.count(channel)) {
            errno = EBUSY;
            return -1;
        }
        return ChannelFdBase + channel;
    }
    ssize_t read(int fd, void* buffer, size_t size) override
    {
        // maxCcb is only reached through ParameterFd, which open hands out only when maxCcb is
        // set.
        const std::string& source = fd == ParameterFd ? *maxCcb : reply;
        if (fd != ParameterFd && failRead) {
            errno = EIO;
            return -1;
        }
        // No file position is kept: each read copies from the start of its text, cut to size.
        size_t length = std::min(size, source.size());
        std::memcpy(buffer, source.data(), length);
        return static_cast<ssize_t>(length);
    }
    ssize_t write(int, const void* buffer, size_t size) override
    {
        if (failWrite) {
            errno = EIO;
            return -1;
        }
        auto bytes = static_cast<const uint8_t*>(buffer);
        // Only the last write is kept.
        written.assign(bytes, bytes + size);
        return static_cast<ssize_t>(size);
    }
    int close(int fd) override
    {
        // Parameter closes are left out, so closed lists channel descriptors only.
        if (fd != ParameterFd)
            closed.push_back(fd);
        return 0;
    }
    int stat(const char*, struct stat*) override
    {
        errno = ENOENT;
        return -1;
    }

    // Fields above the blank line script the driver; the ones below record what SMIFMRI did.
    std::optional<std::string> maxCcb;
    int channels = 16;
    std::set<int> busy;
    bool failWrite = false;
    bool failRead = false;
    std::string reply;

    std::vector<std::string> opened;
    std::vector<int> openFlags;
    std::vector<uint8_t> written;
    std::vector<int> closed;
};

// With no channels every open fails, so opened counts exactly the channels tried: no file 16,
// "4\n" 4, "garbage" 16, "" 16 (the read returns 0), "-3" 0 and a 20-digit count 1024.
TEST(SMIFMRITest, TriesAsManyChannelsAsTheDriverHas)
{
    struct Case {
        std::optional<std::string> maxCcb;
        size_t tried;
    } cases[] = {
        {std::nullopt, 16}, {"4\n", 4}, {"garbage", 16}, {"", 16}, {"-3", 0}, {"99999999999999999999", 1024},
    };
    for (const auto& c : cases) {
        FakeQkpym driver;
        driver.channels = 0;
        driver.maxCcb = c.maxCcb;
        CapturedLog log;
        SMIFMRI mp(log.logger, driver);
        EXPECT_FALSE(mp.openMP());
        ASSERT_EQ(c.tried, driver.opened.size()) << c.maxCcb.value_or("(no file)");
        for (size_t i = 0; i < driver.opened.size(); ++i)
            EXPECT_EQ("/dev/qkpym/d0ccb" + std::to_string(i), driver.opened[i]);
        EXPECT_NE(std::string::npos, log.text().find("[Error] MP could not be initialized"));
    }
}

TEST(SMIFMRITest, BusyChannelIsSkippedAndTheHeldChannelClosedAtTheEnd)
{
    FakeQkpym driver;
    driver.maxCcb = "4\n";
    // Channel 0 answers EBUSY, so channel 1 is the second open and the one kept.
    driver.busy = {0};
    CapturedLog log;
    {
        SMIFMRI mp(log.logger, driver);
        ASSERT_TRUE(mp.openMP());
        ASSERT_EQ(2u, driver.opened.size());
        EXPECT_EQ("/dev/qkpym/d0ccb1", driver.opened[1]);
        // Only the access mode and O_EXCL are compared, so O_CLOEXEC does not matter here.
        EXPECT_EQ(O_RDWR | O_EXCL, driver.openFlags[1] & (O_ACCMODE | O_EXCL));
        // A second open keeps the channel it holds.
        EXPECT_TRUE(mp.openMP());
        EXPECT_EQ(2u, driver.opened.size());
        EXPECT_TRUE(driver.closed.empty());
    }
    // Leaving the scope ran the destructor, which closed descriptor 101 once.
    EXPECT_EQ(std::vector<int>{FakeQkpym::ChannelFdBase + 1}, driver.closed);
    EXPECT_NE(std::string::npos, log.text().find("max ccb is 4"));
    EXPECT_NE(std::string::npos, log.text().find("[:SMIFMRI][Info] dxtor()"));
}

// No parameter file means 16 channels and channel 0 free, so descriptor 100 is held; two closeMP
// calls and the destructor must release it exactly once.
TEST(SMIFMRITest, CloseReleasesTheChannelOnce)
{
    FakeQkpym driver;
    CapturedLog log;
    {
        SMIFMRI mp(log.logger, driver);
        ASSERT_TRUE(mp.openMP());
        mp.closeMP();
        mp.closeMP();
    }
    EXPECT_EQ(std::vector<int>{FakeQkpym::ChannelFdBase}, driver.closed);
}

// The expected bytes assume a little-endian host, as the header is written in host order: 8 bytes
// gives 08 00, 386 (0x182) gives 82 01.
TEST(SMIFMRITest, RequestCarriesTheHeaderAndTheReplyIsRead)
{
    struct Case {
        unsigned short command;
        size_t length;
        std::vector<uint8_t> header;
    } cases[] = {
        {0x32, 8, {0x08, 0x00, 0xAD, 0xDE, 0x32, 0x00, 0x00, 0x00}},
        {5, 386, {0x82, 0x01, 0xAD, 0xDE, 0x05, 0x00, 0x00, 0x00}},
    };
    for (const auto& c : cases) {
        FakeQkpym driver;
        // Three bytes; reply[2] == 3 afterwards shows the read reached the caller's buffer.
        driver.reply = std::string("\x01\x02\x03", 3);
        CapturedLog log;
        SMIFMRI mp(log.logger, driver);
        ASSERT_TRUE(mp.openMP());

        // Filled with 0x5A so the bytes after the header show the body was sent as given.
        std::vector<uint8_t> request(c.length, 0x5A);
        uint8_t reply[386] = {};
        ASSERT_TRUE(mp.getResponse(c.command, request.data(), request.size(), reply, sizeof(reply)));
        ASSERT_EQ(c.length, driver.written.size());
        EXPECT_EQ(c.header, std::vector<uint8_t>(driver.written.begin(), driver.written.begin() + 8));
        EXPECT_TRUE(std::all_of(driver.written.begin() + 8, driver.written.end(), [](uint8_t b) { return b == 0x5A; }));
        EXPECT_EQ(0x03, reply[2]);
        std::ostringstream line;
        line << "Getting SMIF cmd 0x" << std::hex << c.command;
        EXPECT_NE(std::string::npos, log.text().find(line.str()));
    }
}

TEST(SMIFMRITest, FailuresAndRefusalsAnswerFalseWithOneErrorLine)
{
    struct Case {
        const char* what;
        bool open;
        size_t requestLength;
        bool failWrite;
        bool failRead;
        const char* error;
        bool refused;
    } cases[] = {
        {"short request", true, 7, false, false, "[Error] MP request refused", true},
        {"empty request", true, 0, false, false, "[Error] MP request refused", true},
        {"oversized request", true, 65536, false, false, "[Error] MP request refused", true},
        {"no channel", false, 8, false, false, "[Error] MP request refused", true},
        {"write fails", true, 8, true, false, "[Error] MP write failed", false},
        {"read fails", true, 8, false, true, "[Error] MP read failed", false},
    };
    for (const auto& c : cases) {
        FakeQkpym driver;
        driver.failWrite = c.failWrite;
        driver.failRead = c.failRead;
        CapturedLog log;
        SMIFMRI mp(log.logger, driver);
        if (c.open) {
            ASSERT_TRUE(mp.openMP());
        }
        // At least one byte, so data() points at real storage even for length 0 and the refusal
        // comes from the length check alone.
        std::vector<uint8_t> request(std::max<size_t>(c.requestLength, 1), 0x11);
        uint8_t reply[16];
        EXPECT_FALSE(mp.getResponse(2, request.data(), c.requestLength, reply, sizeof(reply))) << c.what;
        // Only the read-fails case has a successful write; refusals and the failing write leave
        // written empty.
        EXPECT_EQ(c.failRead, !driver.written.empty()) << c.what;
        EXPECT_NE(std::string::npos, log.text().find(c.error)) << c.what;
        if (c.refused) {
            // A refused request must not have its header stamped.
            EXPECT_EQ(0x11, request[0]) << c.what << ": the caller's request is left as it was";
        }
    }
}

} // namespace
