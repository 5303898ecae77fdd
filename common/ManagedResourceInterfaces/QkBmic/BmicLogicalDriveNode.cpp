// Finding the operating-system device node of a logical drive: the node whose
// device-identification page carries the drive's unique identifier.
#include "bmic_commands.h"
#include "bmic_discovery.h"

#include "BmicDeviceNodes.h"
#include "BmicSender.h"
#include "qk_system.h"

#include <cstring>
#include <string>
#include <unistd.h>

namespace bmic {
namespace {

// The identify-logical-drive reply holds the drive's 16-byte unique identifier at byte 102; the
// same bytes appear at offset 8 of a node's device-identification page.
constexpr size_t kUniqueIdOffset = 102;  // in the identify-logical-drive reply
constexpr size_t kUniqueIdLength = 16;
constexpr size_t kPageIdOffset = 8;      // in the device-identification page
// Sets the top two bits to 01; the LUN id keeps only its low 30 bits.
constexpr uint32_t kVolumeAddressing = 0x40000000;

// Layout of the driver's LUN-information reply; only lunId is used.
struct LunInformation {
    uint32_t lunId;
    int32_t openCount;
    int32_t partitionCount;
};
static_assert(sizeof(LunInformation) == 12, "LUN information reply is 12 bytes");

using UniqueId = uint8_t[kUniqueIdLength];

// Stores the address least significant byte first: lunId 5 gives 0x40000005, so bytes 0-3 are 05
// 00 00 40 and the rest stay zero.
bmic_lun_address_t volumeAddress(uint32_t lunId)
{
    const uint32_t value = kVolumeAddressing | (lunId & 0x3FFFFFFF);
    bmic_lun_address_t lun = {};
    for (int i = 0; i < 4; ++i)
        lun.bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    return lun;
}

// Asks the driver which LUN the node serves, then sends that LUN a SCSI INQUIRY with the EVPD bit
// for page 0x83, using an allocation length of 64 to match the buffer. It compares the 16 bytes
// that follow the 4-byte page header and the first designator's 4-byte header.
bool nodeCarries(int fd, const UniqueId& id)
{
    LunInformation info = {};
    const qk_system_t* system = qk_system();
    if (system->ioctl(system->context, fd, BMIC_LUN_INFO_IOCTL, &info) != 0)
        return false;
    const bmic_lun_address_t lun = volumeAddress(info.lunId);
    uint8_t page[64] = {};
    orbal_error_info_t err = {};
    // The command status is not consulted: the page's content decides.
    if (sendCommand(fd, &lun, {0x12, 0x01, 0x83, 0x00, 0x40, 0x00}, page, sizeof(page), BMIC_DIRECTION_READ, &err) != 0)
        return false;
    return std::memcmp(page + kPageIdOffset, id, kUniqueIdLength) == 0;
}

// Unopened lets findNode try its next candidate name; Mismatch means a node exists under that name
// but serves another drive.
enum class Check { Unopened, Mismatch, Match };

Check checkNode(const std::string& logicalPath, const UniqueId& id)
{
    const int fd = openDeviceNode(logicalPath);
    if (fd < 0)
        return Check::Unopened;
    const bool match = nodeCarries(fd, id);
    ::close(fd);
    return match ? Check::Match : Check::Mismatch;
}

// Every entry of a directory (only "glnss-" ones in the flat layout); the
// first that carries the identifier.
bool searchEntries(const std::string& directory, const std::vector<std::string>& names, const UniqueId& id,
                   bool flat, std::string* found)
{
    for (const std::string& name : names) {
        if (isDotEntry(name) || (flat && name.compare(0, 6, "glnss-") != 0))
            continue;
        if (checkNode(directory + "/" + name, id) == Check::Match) {
            *found = directory + "/" + name;
            return true;
        }
    }
    return false;
}

// Lists base and searches it directly for the "c0d0" or flat layout; for the host layout only the
// first host subdirectory in sorted order is searched. An unreadable or unrecognised directory
// gives false.
bool searchDirectory(const std::string& base, const UniqueId& id, bool flat, std::string* found)
{
    std::vector<std::string> names;
    if (!listDirectory(base, &names))
        return false;
    const std::string first = firstEntry(names);
    if (first == "c0d0" || flat)
        return searchEntries(base, names, id, flat, found);
    if (first == "host0" || first == "disc0") {
        const std::string subdirectory = base + "/" + first;
        std::vector<std::string> inner;
        return listDirectory(subdirectory, &inner) && searchEntries(subdirectory, inner, id, false, found);
    }
    return false;
}

// The controller number from the controller's node path, or -1.
int controllerNumber(const std::string& hostPath, bool flat)
{
    const std::string root = qk_system()->root;
    if (hostPath.compare(0, root.size(), root) != 0)
        return -1;
    const std::string logical = hostPath.substr(root.size());
    const char* pattern = flat ? "/vmfs/devices/char/vmkdriver/glnss-c%dd%d" : "/dev/glnss/c%dd%d";
    int numbers[2];
    // For example, root "/r" and "/r/dev/glnss/c2d0" leave "/dev/glnss/c2d0", which gives 2; one
    // field is enough because the controller number comes first.
    return scanNumbers(logical, pattern, numbers, 2) >= 1 ? numbers[0] : -1;
}

// Tries the expected names first; for controller 1, drive 3 in the nested layout these are
// /dev/glnss/c1d3, /dev/glnss/host1/c1d3 and /dev/glnss/disc1/c1d3. A missing name moves on to the
// next guess, and a node with another identifier ends the guesses. Either way, a directory search
// follows if no guess matched.
bool findNode(int controller, int logicalDrive, const UniqueId& id, bool flat, std::string* found)
{
    const std::string base = flat ? "/dev" : "/dev/glnss";
    const std::string prefix = flat ? "glnss-" : "";
    const std::string c = std::to_string(controller);
    const std::string cd = "c" + c + "d" + std::to_string(logicalDrive);
    for (const std::string& candidate :
         {base + "/" + prefix + cd, "/dev/glnss/host" + c + "/" + cd, "/dev/glnss/disc" + c + "/" + cd}) {
        const Check check = checkNode(candidate, id);
        if (check == Check::Match) {
            *found = candidate;
            return true;
        }
        if (check == Check::Mismatch)
            break;
    }
    return searchDirectory(base, id, flat, found);
}

}  // namespace
}  // namespace bmic

// Reads the drive's unique identifier through the controller fd, then looks for the node that
// carries it. Returns -1 for bad arguments, a failed identify, a controller path that is not under
// the root or does not match, no matching node, or a name buffer that is too small. Otherwise
// returns 0 with the host path copied, NUL included.
extern "C" int bmic_logical_drive_os_name(int fd, const char* controllerPath, const bmic_lun_address_t* lun,
                                          int logicalDrive, char* name, size_t nameSize)
{
    using namespace bmic;
    if (controllerPath == nullptr || name == nullptr || nameSize == 0 || logicalDrive < 0)
        return -1;
    bmic_identify_logical_drive_t reply = {};
    orbal_error_info_t err = {};
    if (!succeeded(bmic_identify_logical_drive(fd, lun, static_cast<unsigned>(logicalDrive), &reply, &err), err))
        return -1;
    UniqueId id;
    std::memcpy(id, reply.bytes + kUniqueIdOffset, sizeof(id));

    // Depends on the last discovery run having set the layout flag.
    const bool flat = flatLayout();
    const int controller = controllerNumber(controllerPath, flat);
    std::string found;
    if (controller < 0 || !findNode(controller, logicalDrive, id, flat, &found))
        return -1;
    const std::string path = qk_system_path(found);
    // A buffer that is too small is refused rather than the path being cut.
    if (path.size() >= nameSize)
        return -1;
    std::memcpy(name, path.c_str(), path.size() + 1);
    return 0;
}
