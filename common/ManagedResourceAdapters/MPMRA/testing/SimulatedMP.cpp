/*
 * Implements the simulated processor behind MPChannelIo. The constructor builds one reply image
 * per command, each with the channel header and a working processor's fields. The setters then
 * patch those images at the offsets the decoders read. A write checks the request header, records
 * the request, applies any injected failure and, for 0x05, stores the payload into the 0x04 image.
 * It then leaves a copy of the reply pending on that descriptor, and the next read hands that copy
 * out once. Public members that touch state hold the one mutex. The helpers _image, _channelOf and
 * _failureFor expect it to be held already. Setters that forward to _put32, _putText or setBytes
 * must not take the mutex themselves, because std::mutex is not recursive.
 */
#include "SimulatedMP.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// A channel device path is this prefix followed by a decimal channel number; see _channelOf.
const char* const DevicePrefix = "/dev/qkpym/d0ccb";
const char* const ParameterPath = "/sys/module/qkpym/parameters/max_ccb";
const uint16_t Signature = 0xDEAD;
// The request header: bytes 0 and 1 hold the total length, bytes 2 and 3 the signature, and bytes
// 4 and 5 the command.
const size_t HeaderLength = 8;

// The reply length of each command the processor knows.
const std::map<uint16_t, size_t> ReplyLengths = {
    {SimulatedMP::IdentityCommand, 100}, {SimulatedMP::NicCommand, 276},
    {SimulatedMP::StateCommand, 104},    {SimulatedMP::LicenseCommand, 136},
    {SimulatedMP::ReadServerInformation, 386}, {SimulatedMP::WriteServerInformation, 12},
};

uint16_t read16(const uint8_t* bytes)
{
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

}  // namespace

SimulatedMP::SimulatedMP()
{
    // Images exist for exactly the six commands listed, and _image and write reject any other
    // command.
    for (const auto& entry : ReplyLengths)
        _images[entry.first].assign(entry.second, 0);
    // Every reply carries the header of its command.
    for (auto& entry : _images) {
        uint8_t* bytes = entry.second.data();
        const size_t length = entry.second.size();
        // For example, 0x32 with a length of 276 gets 0x14 and 0x01 in bytes 0 and 1. Byte 4 gets
        // 0xB2, which is 0x32 with bit 7 set, and byte 5 gets 0x80.
        bytes[0] = static_cast<uint8_t>(length);
        bytes[1] = static_cast<uint8_t>(length >> 8);
        bytes[2] = Signature & 0xFF;
        bytes[3] = Signature >> 8;
        bytes[4] = static_cast<uint8_t>(entry.first | 0x80);
        bytes[5] = 0x80;
    }
    // These setters run without the lock held, and each takes it inside _put32, _putText or
    // setBytes.
    setFirmwareVersion(0x0105);
    setFirmwareDate(packDate(2009, 6, 15, 12, 30, 0));
    setHardwareVersion(2);
    setLevel(4);
    setIdentifier("MP-SIM-0001");
    setNicFlags(0x1);
    setLinkState(2);
    setMac({0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E});
    setAddresses({192, 0, 2, 10}, {255, 255, 255, 0}, {192, 0, 2, 1});
    setHostName("mp-sim");
    setEnabledWord(1);
}

void SimulatedMP::setChannelCount(int count)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _channelCount = count;
}

void SimulatedMP::setOpenable(bool openable)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _openable = openable;
}

void SimulatedMP::setChannelCountParameter(const std::optional<std::string>& text)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _parameter = text;
}

// Throws std::out_of_range for a command without an image; callers already hold the mutex.
std::vector<uint8_t>& SimulatedMP::_image(uint16_t command)
{
    return _images.at(command);
}

void SimulatedMP::_put32(uint16_t command, size_t offset, uint32_t value)
{
    std::lock_guard<std::mutex> lock(_mutex);
    // offset + 4 must not pass the image's end, since nothing here checks it.
    uint8_t* at = _image(command).data() + offset;
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<uint8_t>(value >> (8 * i));
}

void SimulatedMP::_putText(uint16_t command, size_t offset, size_t length, const std::string& text)
{
    std::lock_guard<std::mutex> lock(_mutex);
    uint8_t* at = _image(command).data() + offset;
    memset(at, 0, length);
    // Text as long as the field or longer fills it without a terminator; shorter text leaves NUL
    // padding behind it.
    memcpy(at, text.data(), std::min(length, text.size()));
}

void SimulatedMP::setFirmwareVersion(uint16_t version)
{
    // Low byte first: 0x0105 puts 0x05 at 16 and 0x01 at 17, which le16 reads back as 0x0105.
    setBytes(IdentityCommand, 16, {static_cast<uint8_t>(version), static_cast<uint8_t>(version >> 8)});
}

void SimulatedMP::setFirmwareDate(uint32_t packed)
{
    _put32(IdentityCommand, 18, packed);
}

uint32_t SimulatedMP::packDate(int year, int month, int day, int hour, int minute, int second)
{
    // Bit fields from the top: year minus 1990 from bit 26, then month from 22, day from 17, hour
    // from 12, minute from 6, and seconds in bits 0 to 5. For example, hour 12 and minute 30 alone
    // give 12<<12 | 30<<6 = 49152 + 1920 = 51072.
    return static_cast<uint32_t>(year - 1990) << 26 | static_cast<uint32_t>(month) << 22 |
           static_cast<uint32_t>(day) << 17 | static_cast<uint32_t>(hour) << 12 |
           static_cast<uint32_t>(minute) << 6 | static_cast<uint32_t>(second);
}

void SimulatedMP::setStatusFlags(uint32_t flags)
{
    _put32(IdentityCommand, 22, flags);
}

void SimulatedMP::setHardwareVersion(uint32_t version)
{
    _put32(IdentityCommand, 30, version);
}

void SimulatedMP::setIdentifier(const std::string& bytes)
{
    _putText(IdentityCommand, 34, 34, bytes);
}

void SimulatedMP::setLevel(uint8_t level)
{
    setBytes(IdentityCommand, 68, {level});
}

void SimulatedMP::setGeneration(uint8_t generation)
{
    setBytes(IdentityCommand, 71, {generation});
}

void SimulatedMP::setNicFlags(uint32_t flags)
{
    _put32(NicCommand, 16, flags);
}

void SimulatedMP::setLinkState(uint8_t state)
{
    setBytes(NicCommand, 23, {state});
}

void SimulatedMP::setMac(const std::array<uint8_t, 6>& mac)
{
    setBytes(NicCommand, 26, std::vector<uint8_t>(mac.begin(), mac.end()));
}

void SimulatedMP::setAddresses(const Octets& address, const Octets& mask, const Octets& gateway)
{
    // Little-endian words whose most significant byte is the first octet.
    const auto word = [](const Octets& o) {
        // {1, 2, 3, 4} becomes 0x01020304, and _put32 stores it as 4, 3, 2, 1 in bytes 32 to 35.
        // pkt_8032::decode then reads byte 35 back as the first octet.
        return static_cast<uint32_t>(o[0]) << 24 | static_cast<uint32_t>(o[1]) << 16 |
               static_cast<uint32_t>(o[2]) << 8 | o[3];
    };
    _put32(NicCommand, 32, word(address));
    _put32(NicCommand, 36, word(mask));
    _put32(NicCommand, 40, word(gateway));
}

void SimulatedMP::setHostName(const std::string& bytes)
{
    // 228 bytes, from offset 48 to the end of the 276-byte reply.
    _putText(NicCommand, 48, 276 - 48, bytes);
}

void SimulatedMP::setEnabledWord(uint32_t word)
{
    _put32(StateCommand, 20, word);
}

void SimulatedMP::setLicense(uint32_t valid, uint32_t flags, const std::string& key)
{
    _put32(LicenseCommand, 8, valid);
    _put32(LicenseCommand, 24, flags);
    // The key field runs the last 100 bytes of the 136-byte reply.
    _putText(LicenseCommand, 36, 136 - 36, key);
}

void SimulatedMP::setServerInformationStatus(uint32_t status)
{
    _put32(ReadServerInformation, 8, status);
}

void SimulatedMP::setServerHostName(const std::string& name)
{
    // The same 50 bytes at offset 12 that MPServerInformation::setHostName fills.
    _putText(ReadServerInformation, 12, 50, name);
}

std::string SimulatedMP::serverHostName() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    const char* field = reinterpret_cast<const char*>(_images.at(ReadServerInformation).data() + 12);
    // strnlen stops at 50, so a full field without a NUL still yields a 50-character string.
    return std::string(field, strnlen(field, 50));
}

void SimulatedMP::setWriteStatus(uint32_t status)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _writeStatus = status;
}

void SimulatedMP::setBytes(uint16_t command, size_t offset, const std::vector<uint8_t>& bytes)
{
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<uint8_t>& image = _image(command);
    // Grows the image when the bytes run past its end, but leaves the length in its header
    // unchanged.
    if (offset + bytes.size() > image.size())
        image.resize(offset + bytes.size());
    std::copy(bytes.begin(), bytes.end(), image.begin() + static_cast<long>(offset));
}

void SimulatedMP::setReplyLength(uint16_t command, size_t length)
{
    std::lock_guard<std::mutex> lock(_mutex);
    // write applies this length only when it is shorter than the image, so it can trim a reply but
    // never extend it.
    _replyLengths[command] = length;
}

void SimulatedMP::failCommand(uint16_t command, Failure failure, int times)
{
    std::lock_guard<std::mutex> lock(_mutex);
    // Replaces any earlier injection for the command; a count of 0 injects nothing, because
    // _failureFor treats 0 as used up.
    _failures[command] = {failure, times};
}

void SimulatedMP::clearFailures()
{
    std::lock_guard<std::mutex> lock(_mutex);
    _failures.clear();
}

std::vector<SimulatedMP::Request> SimulatedMP::requests() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _requests;
}

std::vector<uint16_t> SimulatedMP::commands() const
{
    std::vector<uint16_t> list;
    // requests() takes the lock and returns a copy, so this loop runs unlocked.
    for (const Request& request : requests())
        list.push_back(request.command);
    return list;
}

int SimulatedMP::opens() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _opens;
}

int SimulatedMP::openChannels() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return static_cast<int>(_open.size());
}

int SimulatedMP::_channelOf(const std::string& path) const
{
    const std::string prefix = DevicePrefix;
    if (path.compare(0, prefix.size(), prefix) != 0)
        return -1;
    const std::string number = path.substr(prefix.size());
    // At most four digits, so stoi cannot overflow. An empty suffix, signs and spaces all give -1,
    // while "007" reads as 7.
    if (number.empty() || number.size() > 4 || number.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    const int channel = std::stoi(number);
    // With a channel count of 0, no path names a channel, so open and stat report ENOENT.
    return channel < _channelCount ? channel : -1;
}

std::optional<SimulatedMP::Failure> SimulatedMP::_failureFor(uint16_t command)
{
    auto found = _failures.find(command);
    // A count of 0 means used up; a negative count never reaches 0, so it fails every request.
    if (found == _failures.end() || found->second.remaining == 0)
        return std::nullopt;
    if (found->second.remaining > 0)
        --found->second.remaining;
    return found->second.failure;
}

int SimulatedMP::open(const char* path, int)
{
    std::lock_guard<std::mutex> lock(_mutex);
    // The parameter file opens any number of times and never counts in _open or _opens.
    if (path == std::string(ParameterPath)) {
        if (!_parameter) {
            errno = ENOENT;
            return -1;
        }
        return ParameterFd;
    }
    const int channel = _channelOf(path);
    if (channel < 0) {
        errno = ENOENT;
        return -1;
    }
    // A channel that is already open reports EBUSY, as does every channel while opening is turned
    // off.
    if (!_openable || _open.count(ChannelFdBase + channel)) {
        errno = EBUSY;
        return -1;
    }
    _open.insert(ChannelFdBase + channel);
    ++_opens;
    // The descriptor is ChannelFdBase plus the channel, so channel 0 gets 100.
    return ChannelFdBase + channel;
}

ssize_t SimulatedMP::write(int fd, const void* buffer, size_t size)
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_open.count(fd)) {
        errno = EBADF;
        return -1;
    }
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    // The driver takes only a request whose header is whole and true.
    if (size < HeaderLength || read16(bytes) != size || read16(bytes + 2) != Signature) {
        errno = EINVAL;
        return -1;
    }
    const uint16_t command = read16(bytes + 4);
    // Recorded before the command is checked, so requests() also lists unknown commands and
    // requests that fail.
    _requests.push_back({command, std::vector<uint8_t>(bytes, bytes + size)});
    if (!_images.count(command)) {
        errno = EINVAL;
        return -1;
    }
    const std::optional<Failure> failure = _failureFor(command);
    // A write failure leaves any reply already pending on the descriptor untouched.
    if (failure == Failure::Write) {
        errno = EIO;
        return -1;
    }

    // A copy, so patching the status or trimming the length never alters the stored image.
    std::vector<uint8_t> reply = _images.at(command);
    if (command == WriteServerInformation) {
        // The 0x05 status goes into bytes 8 to 11, low byte first.
        reply[8] = static_cast<uint8_t>(_writeStatus);
        reply[9] = static_cast<uint8_t>(_writeStatus >> 8);
        reply[10] = static_cast<uint8_t>(_writeStatus >> 16);
        reply[11] = static_cast<uint8_t>(_writeStatus >> 24);
        // Taken: what follows the header becomes the server information.
        std::vector<uint8_t>& information = _images.at(ReadServerInformation);
        // Copies the request's bytes after its header into the 0x04 image from offset 8, stopping
        // at the image's end. This overwrites its status word too, and a short request leaves the
        // image's tail as it was.
        if (_writeStatus == 0)
            std::copy(bytes + HeaderLength, bytes + std::min(size, information.size()),
                      information.begin() + HeaderLength);
    }
    auto length = _replyLengths.find(command);
    if (length != _replyLengths.end() && length->second < reply.size())
        reply.resize(length->second);
    // With no reply pending, the read that follows fails.
    if (failure == Failure::Read)
        _pending.erase(fd);
    else
        _pending[fd] = std::move(reply);
    // Reports the whole request as written, even when the 0x05 status is nonzero.
    return static_cast<ssize_t>(size);
}

ssize_t SimulatedMP::read(int fd, void* buffer, size_t size)
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (fd == ParameterFd) {
        // Each read starts from the beginning of the text, since no position is kept; an absent
        // parameter gives 0 bytes.
        const std::string text = _parameter.value_or("");
        const size_t length = std::min(size, text.size());
        memcpy(buffer, text.data(), length);
        return static_cast<ssize_t>(length);
    }
    auto pending = _pending.find(fd);
    // A reply is read once; a second read without a new write fails with EIO.
    if (!_open.count(fd) || pending == _pending.end()) {
        errno = EIO;
        return -1;
    }
    // A buffer shorter than the reply gets only its start, and the rest is dropped with the
    // pending entry.
    const size_t length = std::min(size, pending->second.size());
    memcpy(buffer, pending->second.data(), length);
    _pending.erase(pending);
    return static_cast<ssize_t>(length);
}

int SimulatedMP::close(int fd)
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (fd == ParameterFd)
        return 0;
    if (!_open.erase(fd)) {
        errno = EBADF;
        return -1;
    }
    // Drops an unread reply, so a reopened channel starts with nothing pending.
    _pending.erase(fd);
    return 0;
}

int SimulatedMP::stat(const char* path, struct stat* status)
{
    std::lock_guard<std::mutex> lock(_mutex);
    // Only channel device paths exist for stat, and each reports a character device with mode
    // 0600; the parameter path gives ENOENT.
    if (_channelOf(path) < 0) {
        errno = ENOENT;
        return -1;
    }
    memset(status, 0, sizeof *status);
    status->st_mode = S_IFCHR | 0600;
    return 0;
}
