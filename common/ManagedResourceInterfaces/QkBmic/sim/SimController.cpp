/*
 * Simulates one array controller: SimReply buffers hold the identify, configuration, status and
 * other replies, and tests edit them through setters that keep the identify-controller counts and
 * bitmaps in step with the maps of logical drives, physical drives and enclosures. A passthrough
 * block is logged, decoded into a SimCommand and index from its CDB, then passed to admit, which
 * counts the call, runs scripts keyed to the running total and looks up injected failures. Only
 * then does answer build a reply from the stored buffers, which is copied into the caller's buffer
 * with a residual count. The SG_IO, PCI-info and LUN-info entry points go through the same admit
 * step, so counters, scripts and failures apply to them as well.
 */
#include "SimController.h"

#include <algorithm>
#include <cstring>

namespace qkbmic_sim {
namespace {

// Identify controller.
constexpr size_t kLogicalDriveCount = 0;
// Byte offsets into the identify-controller reply.
constexpr size_t kFirmware = 5;
constexpr size_t kBoardId = 26;
constexpr size_t kDrivesPresent = 54;
constexpr size_t kSasFlags = 145;
constexpr size_t kExtendedLogicalDriveCount = 154;
constexpr size_t kEnclosureCount = 160;
// Subsystem information.
constexpr size_t kControllerSerial = 44;
// Logical drives.
constexpr size_t kDataDrives = 98;
// The data bitmap at 98 and the spare bitmap at 114 each span kDriveBitmapBytes, 16 bytes or 128
// drives.
constexpr size_t kSpareDrives = 114;
constexpr size_t kUniqueId = 102;
// Status-reply offset where logicalDriveStatus writes the real reply length when reportTrueLength
// is set.
constexpr size_t kStatusTotalLength = 1020;
constexpr size_t kDriveBitmapBytes = 16;
// Flag byte and active-spare bitmap used to work out whether any configured spare is still idle.
constexpr size_t kSpareFlags = 498;
constexpr uint8_t kSpareAvailable = 0x20;
constexpr size_t kActiveSpares = 827;
// Parity-reply offset for the true length, written by parity when reportTrueLength is set.
constexpr size_t kParityTotalLength = 516;
// Marker in byte 0 of the status reply for a drive number with no configured logical drive.
constexpr uint8_t kNotConfigured = 2;
// Sense key written into byte 2 of the sense buffer when an SG_IO request is refused.
constexpr uint8_t kSenseIllegalRequest = 5;

// The top byte is widened to uint32_t before the 24-bit shift so it cannot reach the sign bit of
// int; bytes {0x28, 0, 0, 0x40} give 0x40000028.
uint32_t littleEndian32(const uint8_t* bytes)
{
    return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

// One table row: the opcode carried in CDB byte 6, the command it selects, and the only transfer
// direction accepted for it.
struct CommandRow {
    uint8_t opcode;
    SimCommand command;
    int direction;
};

// The BMIC commands by the byte at 6 of their block.
constexpr CommandRow kBmicCommands[] = {
    {BMIC_IDENTIFY_CONTROLLER, SimCommand::IdentifyController, BMIC_DIRECTION_READ},
    {BMIC_POSTED_WRITE_STATUS, SimCommand::PostedWriteStatus, BMIC_DIRECTION_READ},
    {BMIC_SENSE_SUBSYSTEM_INFO, SimCommand::SenseSubsystemInfo, BMIC_DIRECTION_READ},
    {BMIC_SENSE_CONTROLLER_PARAMETERS, SimCommand::ControllerParameters, BMIC_DIRECTION_READ},
    {BMIC_SENSE_ERASE_PROGRESS, SimCommand::EraseProgress, BMIC_DIRECTION_READ},
    {BMIC_IDENTIFY_LOGICAL_DRIVE_STATUS, SimCommand::LogicalDriveStatus, BMIC_DIRECTION_READ},
    {BMIC_SENSE_CONFIGURATION, SimCommand::SenseConfiguration, BMIC_DIRECTION_READ},
    {BMIC_SENSE_ORIGINAL_CONFIGURATION, SimCommand::OriginalConfiguration, BMIC_DIRECTION_READ},
    {BMIC_IDENTIFY_LOGICAL_DRIVE, SimCommand::IdentifyLogicalDrive, BMIC_DIRECTION_READ},
    {BMIC_MIRROR_PAIRS_AND_PARITY_GROUPS, SimCommand::MirrorPairsAndParityGroups, BMIC_DIRECTION_READ},
    {BMIC_IDENTIFY_PHYSICAL_DEVICE, SimCommand::IdentifyPhysicalDevice, BMIC_DIRECTION_READ},
    {BMIC_SENSE_MONITOR_AND_PERFORMANCE_STATISTICS, SimCommand::Statistics, BMIC_DIRECTION_READ},
    {BMIC_SENSE_BUS_PARAMETERS, SimCommand::SenseBusParameters, BMIC_DIRECTION_READ},
    {BMIC_BLINK_PHYSICAL_DRIVES, SimCommand::Blink, BMIC_DIRECTION_WRITE},
    {BMIC_FAIL_PHYSICAL_DRIVE, SimCommand::FailDrive, BMIC_DIRECTION_WRITE},
    {BMIC_PAUSE_BACKGROUND_ACTIVITY, SimCommand::PauseBackground, BMIC_DIRECTION_READ},
    {BMIC_RESUME_BACKGROUND_ACTIVITY, SimCommand::ResumeBackground, BMIC_DIRECTION_READ},
};

// Indexed by the numeric SimCommand value, so the order must follow the enumeration; the
// static_assert checks only the count.
const char* const kCommandNames[] = {
    "PciInfo", "LunInfo", "IdentifyController", "PostedWriteStatus", "Inquiry", "SenseSubsystemInfo",
    "ControllerParameters", "EraseProgress", "LogicalDriveStatus", "SenseConfiguration", "OriginalConfiguration",
    "IdentifyLogicalDrive", "MirrorPairsAndParityGroups", "IdentifyPhysicalDevice", "Statistics",
    "SenseBusParameters", "Blink", "NotifyOnEvent", "FailDrive", "PauseBackground", "ResumeBackground", "Unknown",
};
static_assert(sizeof(kCommandNames) / sizeof(kCommandNames[0]) == static_cast<size_t>(SimCommand::Unknown) + 1,
              "a name per command");

bool isControllerLun(const bmic_lun_address_t& lun)
{
    static const bmic_lun_address_t controller = {};
    return std::memcmp(&lun, &controller, sizeof(lun)) == 0;
}

}  // namespace

// No range check: command must be a valid enumerator up to Unknown.
const char* simCommandName(SimCommand command)
{
    return kCommandNames[static_cast<size_t>(command)];
}

// Fills the defaults every controller starts with; the ordinal keeps serial and PCI bus apart, so
// ordinal 1 gets "SIMCTRL1" and bus 6.
SimController::SimController(unsigned ordinal) : _ordinal(ordinal)
{
    identifyController.text(kFirmware, "1.00", 4);
    setBoardId(kSimBoardId);
    setSas(true);
    inquiry.u8(0, 0x0C).u8(2, 5).u8(3, 2).u8(4, 59).text(8, "QK", 8).text(32, "1.00", 4);
    setProduct("SIM ARRAY");
    // The serial is padded with NUL bytes to 32, unlike the other text fields, which use the
    // setter's default padding.
    subsystemInfo.text(kControllerSerial, "SIMCTRL" + std::to_string(ordinal), 32, '\0');
    pci.bus = static_cast<uint8_t>(5 + ordinal);
}

// The board id is written both into the identify reply and into the PCI info so the two reads
// agree.
void SimController::setBoardId(uint32_t boardId)
{
    identifyController.u32(kBoardId, boardId);
    pci.boardId = boardId;
}

void SimController::setProduct(const std::string& product)
{
    inquiry.text(16, product, 16);
}

void SimController::setSas(bool sas)
{
    identifyController.u8(kSasFlags, sas ? 0x20 : 0x00);
}

SimPhysicalDrive& SimController::addPhysicalDrive(unsigned drive)
{
    // operator[] creates the drive or returns the one already there, so re-adding rewrites only
    // these identify bytes.
    SimPhysicalDrive& added = physicalDrives[drive];
    added.identify.u8(120, 1).u8(1224, 10);  // a SAS drive at 6 Gb/s
    // The present bitmap has room for drives 0 to 127 only; higher numbers are stored but not
    // flagged.
    if (drive < 128)
        identifyController.setBit(kDrivesPresent, drive);
    return added;
}

SimLogicalDrive& SimController::addLogicalDrive(unsigned number, const std::vector<unsigned>& dataDrives,
                                                const std::vector<unsigned>& spareDrives)
{
    // Bits are only ever set here, so re-adding an existing number keeps its earlier data and
    // spare bits.
    SimLogicalDrive& added = logicalDrives[number];
    for (unsigned drive : dataDrives)
        added.configuration.setBit(kDataDrives, drive);
    for (unsigned drive : spareDrives)
        added.configuration.setBit(kSpareDrives, drive);
    added.status.u8(0, 0).u8(987, 255).u16(1002, 0xFFFF);
    // A 16-byte unique id whose first 8 bytes are given and the rest zero; ordinal and number keep
    // ids distinct across controllers.
    const uint8_t id[16] = {0x60, 0x0A, 'S', 'I', 'M', static_cast<uint8_t>(_ordinal), static_cast<uint8_t>(number >> 8),
                            static_cast<uint8_t>(number)};
    added.identify.bytes(kUniqueId, id, sizeof(id));
    added.lunId = number;
    // The count is the map size after insertion, so re-adding a number leaves it unchanged; the
    // byte field stops at 255 while the 16-bit field holds the full count.
    const size_t count = logicalDrives.size();
    identifyController.u8(kLogicalDriveCount, static_cast<uint8_t>(count < 255 ? count : 255));
    identifyController.u16(kExtendedLogicalDriveCount, static_cast<uint16_t>(count));
    return added;
}

SimReply& SimController::addEnclosure(unsigned box)
{
    // Enclosures are keyed by the low 8 bits of box, so boxes 0x102 and 0x02 share one entry; each
    // call sizes it to 512 bytes.
    SimReply& added = enclosures[box & 0xFF];
    added.resize(512);
    identifyController.u8(kEnclosureCount, static_cast<uint8_t>(enclosures.size()));
    return added;
}

void SimController::removePhysicalDrive(unsigned drive)
{
    physicalDrives.erase(drive);
    if (drive < 128)
        identifyController.clearBit(kDrivesPresent, drive);
}

void SimController::removeLogicalDrive(unsigned number)
{
    logicalDrives.erase(number);
    const size_t count = logicalDrives.size();
    identifyController.u8(kLogicalDriveCount, static_cast<uint8_t>(count < 255 ? count : 255));
    identifyController.u16(kExtendedLogicalDriveCount, static_cast<uint16_t>(count));
}

void SimController::removeEnclosure(unsigned box)
{
    enclosures.erase(box & 0xFF);
    identifyController.u8(kEnclosureCount, static_cast<uint8_t>(enclosures.size()));
}

// Events queue in push order; the returned reply lets the caller fill further bytes.
SimReply& SimController::pushEvent(uint16_t eventClass, uint16_t subclass, uint16_t detail)
{
    events.emplace_back(512);
    return events.back().u16(4, eventClass).u16(6, subclass).u16(8, detail);
}

// at throws std::out_of_range when the drive was never added.
std::vector<uint8_t> SimController::uniqueId(unsigned logicalDrive) const
{
    const SimReply& identify = logicalDrives.at(logicalDrive).identify;
    return std::vector<uint8_t>(identify.data() + kUniqueId, identify.data() + kUniqueId + 16);
}

// One failure per command and index pair; a later call replaces the earlier one.
void SimController::fail(SimCommand command, uint32_t index, SimFailure failure)
{
    _failures[{command, index}] = failure;
}

unsigned SimController::calls(SimCommand command) const
{
    const auto found = _calls.find(command);
    unsigned total = 0;
    if (found != _calls.end())
        for (const auto& entry : found->second)
            total += entry.second;
    return total;
}

unsigned SimController::calls(SimCommand command, uint32_t index) const
{
    const auto found = _calls.find(command);
    if (found == _calls.end())
        return 0;
    const auto counted = found->second.find(index);
    return counted != found->second.end() ? counted->second : 0;
}

// A multimap, so several scripts may share the same call number; nth counts calls for every index
// together, starting at 1.
void SimController::onCall(SimCommand command, unsigned nth, std::function<void(SimController&)> change)
{
    _scripts.emplace(std::make_pair(command, nth), std::move(change));
}

// The call is counted first, so calls(command) already includes it and scripts for that number run
// before failures are looked up and before the reply is built.
bool SimController::admit(SimCommand command, uint32_t index, const SimFailure** statusFailure)
{
    ++_calls[command][index];
    const auto scripted = _scripts.equal_range({command, calls(command)});
    for (auto it = scripted.first; it != scripted.second; ++it)
        it->second(*this);

    *statusFailure = nullptr;
    // A failure for the exact index takes precedence over one registered for kAnyIndex.
    auto failure = _failures.find({command, index});
    if (failure == _failures.end())
        failure = _failures.find({command, kAnyIndex});
    // A times of 0 marks a used-up failure; a positive count is spent one per call, and a negative
    // one is never decremented.
    if (failure == _failures.end() || failure->second.times == 0)
        return true;
    if (failure->second.times > 0)
        --failure->second.times;
    if (failure->second.kind == SimFailure::Kind::Transport) {
        errno = failure->second.error;
        return false;
    }
    *statusFailure = &failure->second;
    return true;
}

// Inquiry and notify-on-event are recognised by CDB byte 0, other commands by the opcode in byte 6
// of a read or write CDB; a CDB matching none keeps the Request defaults.
SimController::Request SimController::decode(const bmic_ioctl_command_t& block)
{
    const uint8_t* cdb = block.cdb;
    Request request;
    if (cdb[0] == BMIC_CDB_INQUIRY) {
        request.command = SimCommand::Inquiry;
    } else if (cdb[0] == BMIC_CDB_NOTIFY_ON_EVENT) {
        request.command = SimCommand::NotifyOnEvent;
    } else if (cdb[0] == BMIC_CDB_READ || cdb[0] == BMIC_CDB_WRITE) {
        for (const CommandRow& row : kBmicCommands)
            if (row.opcode == cdb[6]) {
                request.command = row.command;
                request.direction = row.direction;
            }
    }
    switch (request.command) {
    case SimCommand::LogicalDriveStatus:
    case SimCommand::SenseConfiguration:
    case SimCommand::OriginalConfiguration:
    case SimCommand::IdentifyLogicalDrive:
    case SimCommand::Statistics:
        // The low byte of the index comes from byte 1 (byte 2 for statistics) and the high byte
        // from byte 9; bytes 0x05 and 0x01 give drive 0x105.
        request.index = (request.command == SimCommand::Statistics ? cdb[2] : cdb[1]) | (cdb[9] << 8);
        break;
    case SimCommand::MirrorPairsAndParityGroups:
        request.index = cdb[1];
        break;
    case SimCommand::IdentifyPhysicalDevice:
        // Addressed to the controller, the drive number is in byte 2; addressed elsewhere, it is
        // in byte 5.
        request.index = (isControllerLun(block.lun) ? cdb[2] : cdb[5]) | (cdb[9] << 8);
        break;
    case SimCommand::SenseBusParameters:
        // Bytes 2 to 5 are read as a big-endian 32-bit key; 00 00 00 02 selects enclosure 2.
        request.index = (static_cast<uint32_t>(cdb[2]) << 24) | (cdb[3] << 16) | (cdb[4] << 8) | cdb[5];
        break;
    default:
        break;
    }
    return request;
}

SimCommand SimController::commandOf(const bmic_ioctl_command_t& block)
{
    return decode(block).command;
}

int SimController::answerPassthrough(bmic_ioctl_command_t& block)
{
    blocks.push_back(block);
    // Only the newest kBlocksKept blocks are kept.
    if (blocks.size() > kBlocksKept)
        blocks.pop_front();  // a poller may call for as long as a test runs
    const Request request = decode(block);
    const SimFailure* statusFailure = nullptr;
    // A transport failure returns -1 with errno already set by admit and leaves the block
    // untouched.
    if (!admit(request.command, request.index, &statusFailure))
        return -1;
    const int direction = (block.type >> 6) & 3;
    Answer result;
    // An unknown command or a wrong direction is refused without calling answer, so nothing is
    // recorded or dequeued.
    if (request.command == SimCommand::Unknown || direction != request.direction)
        result.status = kSimInvalidRequest;
    else
        result = answer(request, block);
    if (statusFailure != nullptr)
        result.status = statusFailure->status;

    auto* buffer = reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(block.buffer));
    // For reads the whole caller buffer is zeroed, then filled with as much of the reply as fits;
    // a 1024-byte buffer with a 512-byte reply leaves a residual of 512.
    if (direction == BMIC_DIRECTION_READ && buffer != nullptr) {
        const size_t copied = std::min<size_t>(block.buffer_size, result.data.size());
        std::memset(buffer, 0, block.buffer_size);
        if (copied != 0)
            std::memcpy(buffer, result.data.data(), copied);
        block.residual_count = static_cast<uint32_t>(block.buffer_size - copied);
    }
    block.command_status = static_cast<uint16_t>(result.status);
    // Once admitted, the ioctl always succeeds; the command's outcome is carried only in
    // command_status.
    return 0;
}

// Most commands return a copy of a stored reply; notify-on-event, blink, fail and pause or resume
// also change controller state.
SimController::Answer SimController::answer(const Request& request, const bmic_ioctl_command_t& block)
{
    const auto* buffer = reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(block.buffer));
    const size_t size = block.buffer_size;
    const Answer invalid{{}, kSimInvalidRequest};
    switch (request.command) {
    case SimCommand::IdentifyController: return {identifyController.raw()};
    case SimCommand::PostedWriteStatus: return {postedWriteStatus.raw()};
    case SimCommand::SenseSubsystemInfo: return {subsystemInfo.raw()};
    case SimCommand::ControllerParameters: return {controllerParameters.raw()};
    case SimCommand::EraseProgress: return {eraseProgress.raw()};
    case SimCommand::Inquiry: return answerInquiry(block.lun, block.cdb);
    case SimCommand::LogicalDriveStatus: return logicalDriveStatus(request.index, size);
    case SimCommand::MirrorPairsAndParityGroups: return parity(request.index, size);
    case SimCommand::SenseConfiguration:
    case SimCommand::OriginalConfiguration:
    case SimCommand::IdentifyLogicalDrive: {
        const auto found = logicalDrives.find(request.index);
        if (found == logicalDrives.end())
            return invalid;
        return {request.command == SimCommand::IdentifyLogicalDrive ? found->second.identify.raw()
                                                                     : found->second.configuration.raw()};
    }
    case SimCommand::IdentifyPhysicalDevice:
    case SimCommand::Statistics: {
        const auto found = physicalDrives.find(request.index);
        if (found == physicalDrives.end())
            return invalid;
        return {request.command == SimCommand::Statistics ? found->second.statistics.raw()
                                                           : found->second.identify.raw()};
    }
    case SimCommand::SenseBusParameters: {
        const auto found = enclosures.find(request.index);
        return found != enclosures.end() ? Answer{found->second.raw()} : invalid;
    }
    case SimCommand::NotifyOnEvent: {
        if (events.empty())
            return {std::vector<uint8_t>(512, 0)};
        Answer event{events.front().raw()};
        events.pop_front();
        return event;
    }
    case SimCommand::Blink:
        // The whole caller buffer, size bytes from block.buffer, is recorded as one request.
        blinkRequests.emplace_back(buffer, buffer + size);
        return {};
    case SimCommand::FailDrive:
        if (size < 4)
            return invalid;
        failedDrives.push_back(*reinterpret_cast<const uint32_t*>(buffer));  // host order
        return {};
    case SimCommand::PauseBackground:
    case SimCommand::ResumeBackground:
        pauses.push_back(request.command == SimCommand::PauseBackground);
        return {};
    default:
        return invalid;
    }
}

SimController::Answer SimController::answerInquiry(const bmic_lun_address_t& lun, const uint8_t* cdb) const
{
    // The vital-product-data flag is bit 0 of CDB byte 1 and the page number is byte 2.
    const bool vitalProductData = cdb[1] & 1;
    const int page = cdb[2];
    const Answer invalid{{}, kSimInvalidRequest};
    if (isControllerLun(lun)) {
        if (!vitalProductData)
            return {inquiry.raw()};
        const auto found = vpdPages.find(page);
        return found != vpdPages.end() ? Answer{found->second.raw()} : invalid;
    }
    // A logical volume: 0x40000000 | LUN id, little-endian.
    const uint32_t address = littleEndian32(lun.bytes);
    // The top two bits must be 01 and the low 30 bits carry the LUN id, so 0x40000028 finds the
    // volume whose lunId is 40.
    if ((address & 0xC0000000) != 0x40000000)
        return invalid;
    const auto volume = std::find_if(logicalDrives.begin(), logicalDrives.end(), [address](const auto& entry) {
        return entry.second.lunId == (address & 0x3FFFFFFF);
    });
    // A volume answers only the vital product data page 0x83.
    if (volume == logicalDrives.end() || !vitalProductData || page != 0x83)
        return invalid;
    SimReply identification(64);
    // A 64-byte page: page code at 1, length 60 at 3 and the volume's 16-byte unique id from byte
    // 8.
    identification.u8(1, 0x83).u8(3, 60).bytes(8, volume->second.identify.data() + kUniqueId, 16);
    return {identification.raw()};
}

SimController::Answer SimController::logicalDriveStatus(uint32_t index, size_t room)
{
    const auto found = logicalDrives.find(index);
    if (found == logicalDrives.end()) {
        SimReply notConfigured(1536);
        notConfigured.u8(0, kNotConfigured).u32(kStatusTotalLength, 1536);
        return {notConfigured.raw()};
    }
    // A copy, so the length and spare-flag adjustments never change the stored status.
    SimReply reply = found->second.status;
    if (found->second.reportTrueLength)
        reply.u32(kStatusTotalLength, static_cast<uint32_t>(reply.size()));
    if (found->second.reportSpareAvailable) {
        const SimReply& configuration = found->second.configuration;
        bool idleSpare = false;
        // A spare is idle when it is in the configured spare bitmap but not in the active one;
        // spares 0x18 with active 0x08 leave 0x10, so flag 0x20 is set.
        for (size_t byte = 0; byte < kDriveBitmapBytes; ++byte)
            idleSpare = idleSpare || (configuration.at(kSpareDrives + byte) & ~reply.at(kActiveSpares + byte)) != 0;
        if (idleSpare)
            reply.u8(kSpareFlags, static_cast<uint8_t>(reply.at(kSpareFlags) | kSpareAvailable));
    }
    // A reply longer than room still carries its full data together with the short-buffer status,
    // so the caller can size a retry while only room bytes are copied.
    return {reply.raw(), reply.size() > room ? statusShortBufferStatus : 0};
}

SimController::Answer SimController::parity(uint32_t index, size_t room)
{
    const auto found = logicalDrives.find(index);
    if (found == logicalDrives.end())
        return {{}, kSimInvalidRequest};
    SimReply reply = found->second.parity;
    if (found->second.reportTrueLength)
        reply.u32(kParityTotalLength, static_cast<uint32_t>(reply.size()));
    return {reply.raw(), reply.size() > room ? parityShortBufferStatus : 0};
}

// Only a 6-byte-or-longer inquiry is counted as Inquiry; anything else is counted as Unknown, and
// both use kNoIndex and the controller address.
int SimController::answerScsiGeneric(sg_io_hdr_t& header)
{
    const auto* cdb = static_cast<const uint8_t*>(header.cmdp);
    const bool isInquiry = header.cmd_len >= 6 && cdb[0] == BMIC_CDB_INQUIRY;
    const SimFailure* statusFailure = nullptr;
    if (!admit(isInquiry ? SimCommand::Inquiry : SimCommand::Unknown, kNoIndex, &statusFailure))
        return -1;
    const Answer result = isInquiry && statusFailure == nullptr ? answerInquiry(bmic_lun_address_t{}, cdb)
                                                                 : Answer{{}, kSimInvalidRequest};
    auto* data = static_cast<uint8_t*>(header.dxferp);
    if (data != nullptr)
        std::memset(data, 0, header.dxfer_len);
    if (result.status != 0) {
        // Status 2 is a check condition; sense key 5 in byte 2 is written only when the sense
        // buffer has at least 3 bytes.
        header.status = 2;  // check condition, illegal request
        if (header.sbp != nullptr && header.mx_sb_len > 2) {
            header.sbp[2] = kSenseIllegalRequest;
            header.sb_len_wr = 3;
        }
        return 0;
    }
    const size_t copied = std::min<size_t>(header.dxfer_len, result.data.size());
    if (copied != 0)
        std::memcpy(data, result.data.data(), copied);
    // resid is the part of the caller's buffer left unfilled.
    header.resid = static_cast<int>(header.dxfer_len - copied);
    header.status = 0;
    return 0;
}

// Writes 8 bytes: bus, device-function, then the domain at offset 2 and the board id at offset 4,
// both in host byte order.
int SimController::answerPciInfo(void* reply)
{
    const SimFailure* statusFailure = nullptr;
    if (!admit(SimCommand::PciInfo, kNoIndex, &statusFailure))
        return -1;
    if (statusFailure != nullptr) {
        // A status failure turns into EIO, since this request has no status field to carry it.
        errno = EIO;  // the request has no status of its own
        return -1;
    }
    auto* bytes = static_cast<uint8_t*>(reply);
    bytes[0] = pci.bus;
    bytes[1] = pci.deviceFunction;
    std::memcpy(bytes + 2, &pci.domain, 2);
    std::memcpy(bytes + 4, &pci.boardId, 4);
    return 0;
}

int SimController::answerLunInfo(int logicalDrive, void* reply)
{
    const SimFailure* statusFailure = nullptr;
    // A negative drive number is still counted, converted to a large unsigned index.
    if (!admit(SimCommand::LunInfo, static_cast<uint32_t>(logicalDrive), &statusFailure))
        return -1;
    const auto found = logicalDrive >= 0 ? logicalDrives.find(static_cast<unsigned>(logicalDrive)) : logicalDrives.end();
    if (statusFailure != nullptr || found == logicalDrives.end()) {
        errno = ENXIO;
        return -1;
    }
    // Three host-order words, the lunId and two zeros, 12 bytes in all; an unknown or negative
    // drive gives ENXIO instead.
    const uint32_t info[3] = {found->second.lunId, 0, 0};
    std::memcpy(reply, info, sizeof(info));
    return 0;
}

}  // namespace qkbmic_sim
