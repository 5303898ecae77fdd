// A simulated array controller: it answers the command set by command from
// replies a test fills in, records what it was sent, counts calls, fails on
// request and applies scripted changes before chosen calls.
//
// Later tests build controllers with drives, logical drives and enclosures on
// it; the fields of the replies are public so a test sets exactly what it needs.
#ifndef QKBMIC_SIM_CONTROLLER_H
#define QKBMIC_SIM_CONTROLLER_H

#include "SimReply.h"
#include "bmic_types.h"

#include <cerrno>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <scsi/sg.h>
#include <vector>

namespace qkbmic_sim {

enum class SimCommand {
    PciInfo,
    LunInfo,
    IdentifyController,
    PostedWriteStatus,
    Inquiry,  // through the passthrough block or SG_IO
    SenseSubsystemInfo,
    ControllerParameters,
    EraseProgress,
    LogicalDriveStatus,
    SenseConfiguration,
    OriginalConfiguration,
    IdentifyLogicalDrive,
    MirrorPairsAndParityGroups,
    IdentifyPhysicalDevice,
    Statistics,
    SenseBusParameters,
    Blink,
    NotifyOnEvent,
    FailDrive,
    PauseBackground,
    ResumeBackground,
    Unknown,
};

const char* simCommandName(SimCommand command);

// Index of a call that addresses nothing in particular, and the wildcard of fail().
constexpr uint32_t kNoIndex = 0;
constexpr uint32_t kAnyIndex = UINT32_MAX;

// Command status of a request the controller cannot serve: an unknown
// drive, page or command, or the wrong data direction.
constexpr uint32_t kSimInvalidRequest = 4;
// Board id of a fresh controller.
constexpr uint32_t kSimBoardId = 0x3A105A11;

struct SimFailure {
    enum class Kind { Transport, Status };
    Kind kind = Kind::Transport;
    uint32_t status = 0;  // Kind::Status: the reply as usual, with this command status
    int times = -1;       // calls to fail; -1 for every call
    int error = EIO;      // errno of a transport failure
};

struct SimLogicalDrive {
    SimReply identify{512};       // unique identifier at 102
    SimReply configuration{512};  // data drives at 98, spares at 114
    SimReply status{1536};        // total length at 1020 set when answered
    SimReply parity{4620};        // total length at 516 set when answered
    uint32_t lunId = 0;
    // The controller reports the true length of a status or parity reply;
    // clear to leave the length fields as the test wrote them.
    bool reportTrueLength = true;
    // The controller sets the status reply's spare-available flag (498,
    // bit 5) while a spare of the configuration is not active, whatever the
    // test wrote; clear to leave the flag as the test wrote it.
    bool reportSpareAvailable = true;
};

struct SimPhysicalDrive {
    SimReply identify{2048};
    SimReply statistics{256};
};

struct SimPciInfo {
    uint8_t bus = 5;
    uint8_t deviceFunction = 0;
    uint16_t domain = 0;
    uint32_t boardId = kSimBoardId;
};

class SimController {
public:
    explicit SimController(unsigned ordinal = 0);

    // Controller-level replies.
    SimReply identifyController{512};
    SimReply postedWriteStatus{512};
    SimReply subsystemInfo{1024};
    SimReply controllerParameters{512};
    SimReply eraseProgress{8704};
    SimReply inquiry{64};             // standard inquiry data
    std::map<int, SimReply> vpdPages;  // vital product data of the controller by page
    SimPciInfo pci;

    // Targets by the index their commands carry.
    std::map<unsigned, SimLogicalDrive> logicalDrives;
    std::map<unsigned, SimPhysicalDrive> physicalDrives;
    std::map<uint32_t, SimReply> enclosures;  // by the 4-byte box address, first byte most significant
    std::deque<SimReply> events;              // answered by notify-on-event, oldest first

    // Command status when a variable reply does not fit the buffer.
    uint32_t statusShortBufferStatus = 0;
    uint32_t parityShortBufferStatus = 3;

    // What the controller was sent.
    std::vector<std::vector<uint8_t>> blinkRequests;
    std::vector<uint32_t> failedDrives;
    std::vector<bool> pauses;  // true: pause, false: resume
    std::deque<bmic_ioctl_command_t> blocks;  // the latest passthrough blocks, as received
    static constexpr size_t kBlocksKept = 256;
    // The command a passthrough block carries, as the controller reads it.
    static SimCommand commandOf(const bmic_ioctl_command_t& block);

    // Builders for the common shapes.
    void setBoardId(uint32_t boardId);
    void setProduct(const std::string& product);
    void setSas(bool sas);
    // Drive present in the identify-controller bitmap (drives below 128).
    SimPhysicalDrive& addPhysicalDrive(unsigned drive);
    SimLogicalDrive& addLogicalDrive(unsigned number, const std::vector<unsigned>& dataDrives,
                                     const std::vector<unsigned>& spareDrives = {});
    // An enclosure at the SAS box address {0, 0, 0, box}; counted at identify byte 160.
    SimReply& addEnclosure(unsigned box);
    // Take a target away again, as when it is pulled or deleted; the counts
    // and the drive-present bit follow.
    void removePhysicalDrive(unsigned drive);
    void removeLogicalDrive(unsigned number);
    void removeEnclosure(unsigned box);
    SimReply& pushEvent(uint16_t eventClass, uint16_t subclass, uint16_t detail);
    // The 16-byte unique identifier a logical drive was given.
    std::vector<uint8_t> uniqueId(unsigned logicalDrive) const;

    // Failure injection, counters and scripts.
    void fail(SimCommand command, uint32_t index, SimFailure failure);
    void clearFailures() { _failures.clear(); }
    unsigned calls(SimCommand command) const;
    unsigned calls(SimCommand command, uint32_t index) const;
    // Runs change just before the nth call (1-based) of a command is answered.
    void onCall(SimCommand command, unsigned nth, std::function<void(SimController&)> change);

    // The driver side, called by SimSystem.
    int answerPassthrough(bmic_ioctl_command_t& block);
    int answerScsiGeneric(sg_io_hdr_t& header);
    int answerPciInfo(void* reply);
    int answerLunInfo(int logicalDrive, void* reply);

private:
    struct Request {
        SimCommand command = SimCommand::Unknown;
        uint32_t index = kNoIndex;
        int direction = BMIC_DIRECTION_READ;
    };
    struct Answer {
        std::vector<uint8_t> data;
        uint32_t status = 0;
    };

    static Request decode(const bmic_ioctl_command_t& block);
    // Counts the call, runs its scripts; false with errno set for a transport failure.
    bool admit(SimCommand command, uint32_t index, const SimFailure** statusFailure);
    Answer answer(const Request& request, const bmic_ioctl_command_t& block);
    Answer answerInquiry(const bmic_lun_address_t& lun, const uint8_t* cdb) const;
    Answer logicalDriveStatus(uint32_t index, size_t room);
    Answer parity(uint32_t index, size_t room);
    void record(const Request& request, const uint8_t* data, size_t size);

    unsigned _ordinal;
    std::map<SimCommand, std::map<uint32_t, unsigned>> _calls;
    std::map<std::pair<SimCommand, uint32_t>, SimFailure> _failures;
    std::multimap<std::pair<SimCommand, unsigned>, std::function<void(SimController&)>> _scripts;
};

}  // namespace qkbmic_sim

#endif
