/*
 * Tests the SG_IO library through the system-call seam. FakeDevice installs a table whose ioctl
 * records each request and writes back a configured reply, statuses and sense key, and whose root
 * is a scratch tree holding the debug marker's directory. Most tests set the outcome fields, call
 * a library command and check the CDB, header fields, buffer bytes and return value. Others
 * capture stderr to see when diagnostics appear, switch to the send-command transport, or drive
 * the write-then-read path over a socket pair with a peer thread. The destructor installs the real
 * table and passes null to qksgio_set_transport.
 */
#include "qk_system.h"
#include "qksgio.h"
#include "ScratchDirectory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <scsi/scsi_ioctl.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A device behind the system-call seam: records each SG_IO request and
// answers it with the outcome a test sets. Its root is a temporary tree.
class FakeDevice {
public:
    FakeDevice()
    {
        // The tmp directory has to exist before tests create the marker file inside it.
        std::filesystem::create_directories(_root.path("tmp"));
        // The lstat entry is null, so the install falls back to the real lstat.
        qk_system_t system = {_root.path().c_str(), this, ioctlThunk, nullptr};
        qk_system_install(&system);
    }
    ~FakeDevice()
    {
        qk_system_install(nullptr);
        qksgio_set_transport(nullptr);
    }

    std::string marker() const { return _root.path("tmp/debug_qksgio"); }

    // Outcome of the next requests.
    int result = 0;
    uint8_t hostStatus = 0, driverStatus = 0, scsiStatus = 0, senseKey = 0;
    Bytes reply;

    // What the last request carried.
    unsigned long request = 0;
    Bytes cdb;
    sg_io_hdr_t header = {};
    Bytes sendCommandBlock;
    int calls = 0;

private:
    static int ioctlThunk(void* context, int, unsigned long request, void* arg)
    {
        return static_cast<FakeDevice*>(context)->answer(request, arg);
    }

    int answer(unsigned long req, void* arg)
    {
        ++calls;
        request = req;
        if (req == SCSI_IOCTL_SEND_COMMAND) {
            auto* block = static_cast<uint8_t*>(arg);
            // The send-command block is taken as 264 bytes: 8 bytes of lengths followed by a
            // 256-byte area. The reply is written at offset 8, over where the CDB sat, capped at
            // 256 bytes.
            sendCommandBlock.assign(block, block + 264);
            if (!reply.empty())
                std::memcpy(block + 8, reply.data(), std::min<size_t>(reply.size(), 256));
            return result;
        }
        auto* hdr = static_cast<sg_io_hdr_t*>(arg);
        header = *hdr;
        cdb.assign(hdr->cmdp, hdr->cmdp + hdr->cmd_len);
        // The reply is copied only up to dxfer_len, so buffer bytes past the requested length keep
        // their fill, which the first test checks.
        if (!reply.empty())
            std::memcpy(hdr->dxferp, reply.data(), std::min<size_t>(reply.size(), hdr->dxfer_len));
        hdr->host_status = hostStatus;
        hdr->driver_status = driverStatus;
        hdr->status = scsiStatus;
        // The sense key goes into byte 2 of the sense buffer the request supplies, unmasked.
        static_cast<uint8_t*>(hdr->sbp)[2] = senseKey;
        return result;
    }

    ScratchDirectory _root{"qksgio_test"};
};

class QkSgio : public ::testing::Test {
protected:
    FakeDevice device;
};

struct CommandCase {
    const char* name;
    std::function<int(void*, int)> send;
    int length;
    Bytes cdb;
};

TEST_F(QkSgio, CommandsSendTheirBlocksAndReadFromTheDevice)
{
    // Each case pairs a buffer length with the CDB that must go out. For example, defect data with
    // 200 must carry 00 C8 in bytes 7 and 8.
    const std::vector<CommandCase> cases = {
        {"inquiry page 0", [](void* b, int n) { return qksgio_do_inquiry(3, 0, b, n); }, 36,
         {0x12, 0x00, 0x00, 0x00, 0x24, 0x00}},
        {"inquiry page 0x83", [](void* b, int n) { return qksgio_do_inquiry(3, 0x83, b, n); }, 36,
         {0x12, 0x01, 0x83, 0x00, 0x24, 0x00}},
        {"read capacity", [](void* b, int n) { return qksgio_do_read_capacity(3, b, n); }, 8,
         {0x25, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"defect data", [](void* b, int n) { return qksgio_read_disk_defect_data(3, b, n); }, 200,
         {0x37, 0, 0x15, 0, 0, 0, 0, 0x00, 0xC8, 0}},
        {"smart enabled", [](void* b, int n) { return qksgio_read_smart_enabled(3, b, n); }, 20,
         {0x1A, 0, 0x1C, 0, 20, 0}},
        {"mode sense", [](void* b, int n) { return qksgio_modesense(3, 0x3F, b, n); }, 255,
         {0x1A, 0x08, 0x3F, 0, 255, 0}},
        {"log sense", [](void* b, int n) { return qksgio_get_logsense_param(3, 0x2F, 0x40, b, n); }, 64,
         {0x4D, 0, 0x2F, 0, 0, 0, 0, 0, 64, 0x40}},
        // Block count and byte length stay apart: 4 blocks into a 200-byte buffer.
        {"read6", [](void* b, int n) { return qksgio_read6(3, 0xFF123456, 4, b, n); }, 200,
         {0x08, 0x12, 0x34, 0x56, 0x04, 0x00}},
    };
    // The reply is longer than any case length, and the buffer is filled with 0x5A. At each
    // length, the last byte must be 0xAB and the next byte must still be 0x5A.
    device.reply = Bytes(300, 0xAB);
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes buffer(300, 0x5A);
        ASSERT_EQ(c.send(buffer.data(), c.length), 0);
        EXPECT_EQ(device.request, static_cast<unsigned long>(SG_IO));
        EXPECT_EQ(device.cdb, c.cdb);
        EXPECT_EQ(device.header.interface_id, 'S');
        EXPECT_EQ(device.header.dxfer_direction, SG_DXFER_FROM_DEV);
        EXPECT_EQ(device.header.dxfer_len, static_cast<unsigned>(c.length));
        EXPECT_EQ(device.header.mx_sb_len, QKSGIO_SENSE_LENGTH);
        EXPECT_EQ(device.header.timeout, 0x0FFFFFFFu);
        EXPECT_EQ(device.header.iovec_count, 0);
        EXPECT_EQ(buffer[c.length - 1], 0xAB);
        EXPECT_EQ(buffer[c.length], 0x5A) << "nothing written past the length";
    }
}

TEST_F(QkSgio, BufferIsClearedAndOversizedLengthsAreRefused)
{
    Bytes buffer(256, 0x77);
    // The device reply is empty here, yet the first 40 bytes come back zero, so the library clears
    // the requested length; byte 40 keeps its 0x77.
    ASSERT_EQ(qksgio_do_inquiry(3, 0, buffer.data(), 40), 0);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(buffer[39], 0);
    EXPECT_EQ(buffer[40], 0x77);

    device.calls = 0;
    // Both 256 and -1 are refused while calls stays 0, so lengths are checked before any ioctl is
    // made.
    EXPECT_EQ(qksgio_do_inquiry(3, 0, buffer.data(), 256), -1);
    EXPECT_EQ(qksgio_read6(3, 0, 1, buffer.data(), -1), -1);
    EXPECT_EQ(device.calls, 0);
}

struct OutcomeCase {
    int result;
    uint8_t host, driver, status, senseKey;
    int expected;
};

TEST_F(QkSgio, OutcomeOfTheSgIoCall)
{
    // Columns are ioctl result, host status, driver status, SCSI status, sense key and expected
    // return. Check condition with sense key 0 or 1 succeeds, sense key 5 fails; busy and any
    // nonzero host or driver status fail.
    const OutcomeCase cases[] = {
        {0, 0, 0, 0, 0, 0},
        {0, 0, 0, 2, 0, 0},   // check condition, no sense
        {0, 0, 0, 2, 1, 0},   // recovered error counts as success
        {0, 0, 0, 2, 5, -1},  // illegal request
        {0, 0, 0, 8, 0, -1},  // busy
        {-1, 0, 0, 0, 0, -1},
        {0, 7, 0, 0, 0, -1},
        {0, 0, 8, 0, 0, -1},
    };
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.result << "/" << int(c.host) << "/" << int(c.driver) << "/"
                                          << int(c.status) << "/" << int(c.senseKey));
        device.result = c.result;
        device.hostStatus = c.host;
        device.driverStatus = c.driver;
        device.scsiStatus = c.status;
        device.senseKey = c.senseKey;
        uint8_t buffer[36];
        EXPECT_EQ(qksgio_do_inquiry(3, 0, buffer, sizeof(buffer)), c.expected);
    }
}

TEST_F(QkSgio, DiagnosticsFollowTheMarkerSeenAtTheFirstFailure)
{
    device.result = -1;
    uint8_t buffer[8];

    ::testing::internal::CaptureStderr();
    // This first failure happens with no marker present, so nothing is printed. Creating the
    // marker afterwards changes nothing until the table is installed again.
    qksgio_do_read_capacity(3, buffer, sizeof(buffer));
    FILE* marker = std::fopen(device.marker().c_str(), "w");
    std::fclose(marker);
    qksgio_do_read_capacity(3, buffer, sizeof(buffer));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "the answer is kept once looked up";

    // A fresh system (same tree, marker now present) looks again.
    qk_system_t same = *qk_system();
    // Installing a copy of the same table bumps the generation, which makes the library look for
    // the marker again.
    qk_system_install(&same);
    ::testing::internal::CaptureStderr();
    qksgio_do_read_capacity(3, buffer, sizeof(buffer));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "sgio ioctl: -1, cdb[0]=0x25, status host/driver/scsi/sensekey = 0/0/0/0x00\n");

    device.result = 0;
    device.scsiStatus = 2;
    device.senseKey = 3;
    ::testing::internal::CaptureStderr();
    // A check condition with no transport failure is reported in the shorter form that shows only
    // the sense key.
    qksgio_do_read_capacity(3, buffer, sizeof(buffer));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "sgio cmd 0x25 check condition, sense key = 3\n");
}

TEST_F(QkSgio, MarkerReachedThroughALinkDoesNotCount)
{
    const std::string target = device.marker() + ".target";
    std::fclose(std::fopen(target.c_str(), "w"));
    // The marker exists only as a symlink to a regular file.
    ASSERT_EQ(::symlink(target.c_str(), device.marker().c_str()), 0);
    qk_system_t same = *qk_system();
    // Reinstalling forces a fresh lookup, so the silence below comes from the link and not from an
    // answer kept from before.
    qk_system_install(&same);

    device.result = -1;
    uint8_t buffer[8];
    ::testing::internal::CaptureStderr();
    qksgio_do_read_capacity(3, buffer, sizeof(buffer));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(QkSgio, SendCommandTransportCarriesTheCdbAndCopiesTheReplyBack)
{
    qksgio_set_transport(SEND_COMMAND_do_sg_io);
    device.reply = Bytes(256, 0xC3);
    Bytes buffer(64, 0);
    ASSERT_EQ(qksgio_do_inquiry(3, 0, buffer.data(), 40), 0);
    EXPECT_EQ(device.request, static_cast<unsigned long>(SCSI_IOCTL_SEND_COMMAND));
    const Bytes lengths(device.sendCommandBlock.begin(), device.sendCommandBlock.begin() + 8);
    // The first four bytes hold the input length (0) and the next four the output length (40), low
    // byte first.
    EXPECT_EQ(lengths, (Bytes{0, 0, 0, 0, 40, 0, 0, 0}));
    const Bytes cdb(device.sendCommandBlock.begin() + 8, device.sendCommandBlock.begin() + 14);
    EXPECT_EQ(cdb, (Bytes{0x12, 0, 0, 0, 40, 0}));
    // Only the 40 requested bytes are copied back from the 256-byte reply; byte 40 stays 0.
    EXPECT_EQ(buffer[39], 0xC3);
    EXPECT_EQ(buffer[40], 0);

    // Writing: the data follows the CDB and sets the input length.
    uint8_t data[4] = {1, 2, 3, 4};
    const uint8_t cdb6[6] = {0x0A, 0, 0, 0, 1, 0};
    // For a write the lengths swap: input 4 and output 0. The data follows the 6-byte CDB at
    // offset 14, so bytes 14 and 17 are its first and last bytes.
    ASSERT_EQ(SEND_COMMAND_do_sg_io(3, cdb6, 6, data, 4, SG_DXFER_TO_DEV), 0);
    EXPECT_EQ(device.sendCommandBlock[0], 4);
    EXPECT_EQ(device.sendCommandBlock[4], 0);
    EXPECT_EQ(device.sendCommandBlock[14], 1);
    EXPECT_EQ(device.sendCommandBlock[17], 4);
}

// The write-then-read road on a socket pair standing in for the node: a
// peer thread reads the request, answers through its pointers and writes the
// completed header back.
TEST_F(QkSgio, WriteThenReadPassThrough)
{
    struct PeerCase {
        uint8_t status;
        int senseOutLength;
        int expected;
        int senseBytesCopied;
    };
    // Columns are SCSI status, sense length offered, expected return and sense bytes copied.
    // Offering 100 bytes copies only 64; offering 0 copies none; status 0 copies none.
    const PeerCase cases[] = {{0, 16, 0, 0}, {2, 16, -1, 16}, {2, 100, -1, 64}, {2, 0, -1, 0}};
    for (const PeerCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "status " << int(c.status) << " sense " << c.senseOutLength);
        int pair[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
        std::thread peer([&] {
            sg_io_hdr_t request;
            // The peer reads the header as raw bytes. Its pointers stay usable because both
            // threads share one address space.
            ASSERT_EQ(::read(pair[1], &request, sizeof(request)), static_cast<ssize_t>(sizeof(request)));
            std::memset(request.dxferp, 0xD1, request.dxfer_len);
            std::memset(request.sbp, 0xE2, request.mx_sb_len);
            request.status = c.status;
            ASSERT_EQ(::write(pair[1], &request, sizeof(request)), static_cast<ssize_t>(sizeof(request)));
        });
        const uint8_t cdb[6] = {0x12, 0, 0, 0, 36, 0};
        uint8_t data[36] = {};
        Bytes sense(128, 0);
        // Status is seeded with -7 so the check below shows the call overwrote it.
        int status = -7;
        EXPECT_EQ(qksgio_passthru_with_sensedata(pair[0], cdb, 6, data, sizeof(data), SG_DXFER_FROM_DEV,
                                                 sense.data(), c.senseOutLength, &status),
                  c.expected);
        peer.join();
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(data[35], 0xD1);
        for (int i = 0; i < 128; ++i)
            ASSERT_EQ(sense[i], i < c.senseBytesCopied ? 0xE2 : 0) << "sense byte " << i;
        ::close(pair[0]);
        ::close(pair[1]);
    }
}

TEST_F(QkSgio, WriteThenReadFailsOnAShortReply)
{
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    // Five bytes followed by end of stream give the library a reply shorter than a header.
    ASSERT_EQ(::write(pair[1], "short", 5), 5);
    ::shutdown(pair[1], SHUT_WR);
    const uint8_t cdb[6] = {0x12, 0, 0, 0, 36, 0};
    uint8_t data[36];
    EXPECT_EQ(qksgio_passthru(pair[0], cdb, 6, data, sizeof(data), SG_DXFER_FROM_DEV), -1);
    ::close(pair[0]);
    ::close(pair[1]);
    // By now both descriptors are closed, so the same call must fail on the dead descriptor.
    EXPECT_EQ(qksgio_passthru(pair[0], cdb, 6, data, sizeof(data), SG_DXFER_FROM_DEV), -1) << "closed node";
}

}  // namespace
