// A management processor behind its driver, for tests: the driver's channel
// devices and parameter file as MPChannelIo shows them, and a processor that
// answers the six commands the adapter sends (0x02, 0x32, 0x67, 0x6E, 0x04,
// 0x05) from reply images the test sets, field by field or byte by byte.
// Every request is recorded; opens, writes and reads can be made to fail.
//
// It starts as a working processor (hardware version 2, level 4, firmware
// 1.05, enabled, NIC up at 192.0.2.10) on one channel device. Writes into
// the server information (0x05) change what 0x04 answers next. All members
// are thread-safe.
#ifndef QDT_SIMULATED_MP_H
#define QDT_SIMULATED_MP_H

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "MPChannelIo.h"

class SimulatedMP : public MPChannelIo {
public:
    static constexpr uint16_t IdentityCommand = 0x02;
    static constexpr uint16_t NicCommand = 0x32;
    static constexpr uint16_t StateCommand = 0x67;
    static constexpr uint16_t LicenseCommand = 0x6E;
    static constexpr uint16_t ReadServerInformation = 0x04;
    static constexpr uint16_t WriteServerInformation = 0x05;

    enum class Failure { Write, Read };

    struct Request {
        uint16_t command;
        std::vector<uint8_t> bytes;  // as written, header included
    };

    using Octets = std::array<uint8_t, 4>;  // dotted order: {10, 2, 3, 4} is 10.2.3.4

    SimulatedMP();

    // ---- The driver ----
    // Channel devices that exist, "/dev/qkpym/d0ccb0" on; 0: the driver is not loaded.
    void setChannelCount(int count);
    // Whether an existing device opens (a device in use never does).
    void setOpenable(bool openable);
    // Content of the driver's channel-count parameter; none: the file is absent.
    void setChannelCountParameter(const std::optional<std::string>& text);

    // ---- 0x02: identity and firmware ----
    void setFirmwareVersion(uint16_t version);  // high byte major, low byte minor
    void setFirmwareDate(uint32_t packed);
    // The processor's packing of a local date and time.
    static uint32_t packDate(int year, int month, int day, int hour, int minute, int second);
    void setStatusFlags(uint32_t flags);
    void setHardwareVersion(uint32_t version);
    // Written from offset 34, at most 34 bytes, NUL-padded.
    void setIdentifier(const std::string& bytes);
    void setLevel(uint8_t level);
    void setGeneration(uint8_t generation);

    // ---- 0x32: the NIC ----
    void setNicFlags(uint32_t flags);
    void setLinkState(uint8_t state);
    void setMac(const std::array<uint8_t, 6>& mac);
    void setAddresses(const Octets& address, const Octets& mask, const Octets& gateway);
    // From offset 48 to the end of the reply, NUL-padded.
    void setHostName(const std::string& bytes);

    // ---- 0x67 and 0x6E ----
    void setEnabledWord(uint32_t word);
    void setLicense(uint32_t valid, uint32_t flags, const std::string& key);

    // ---- 0x04 and 0x05: server information ----
    void setServerInformationStatus(uint32_t status);  // in the reply to 0x04
    void setServerHostName(const std::string& name);
    std::string serverHostName() const;  // the 50-byte field up to its first NUL
    // Status of the reply to 0x05; the information is stored only when 0.
    void setWriteStatus(uint32_t status);

    // ---- Any reply ----
    // Overwrites bytes of a command's reply image from `offset`.
    void setBytes(uint16_t command, size_t offset, const std::vector<uint8_t>& bytes);
    // Answers with only the first `length` bytes of the image.
    void setReplyLength(uint16_t command, size_t length);

    // ---- Failures and what was asked ----
    // The next `times` requests of `command` (all when negative) fail at the
    // write or at the read, with EIO.
    void failCommand(uint16_t command, Failure failure, int times = -1);
    void clearFailures();
    std::vector<Request> requests() const;
    std::vector<uint16_t> commands() const;
    int opens() const;         // channels opened so far
    int openChannels() const;  // channels open now

    // ---- MPChannelIo ----
    int open(const char* path, int flags) override;
    ssize_t read(int fd, void* buffer, size_t size) override;
    ssize_t write(int fd, const void* buffer, size_t size) override;
    int close(int fd) override;
    int stat(const char* path, struct stat* status) override;

private:
    struct Injected {
        Failure failure;
        int remaining;  // negative: every time
    };

    // The channel number a device path names, or -1.
    int _channelOf(const std::string& path) const;
    std::vector<uint8_t>& _image(uint16_t command);
    void _put32(uint16_t command, size_t offset, uint32_t value);
    void _putText(uint16_t command, size_t offset, size_t length, const std::string& text);
    // The failure due for this request of `command`, counted down.
    std::optional<Failure> _failureFor(uint16_t command);

    static constexpr int ParameterFd = 50;
    static constexpr int ChannelFdBase = 100;

    mutable std::mutex _mutex;
    int _channelCount = 1;
    bool _openable = true;
    std::optional<std::string> _parameter;
    std::map<uint16_t, std::vector<uint8_t>> _images;
    std::map<uint16_t, size_t> _replyLengths;
    uint32_t _writeStatus = 0;
    std::map<uint16_t, Injected> _failures;
    std::set<int> _open;
    std::map<int, std::vector<uint8_t>> _pending;  // per channel: the reply to read next
    std::vector<Request> _requests;
    int _opens = 0;
};

#endif
