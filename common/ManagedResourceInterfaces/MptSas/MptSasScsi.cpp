// SCSI commands sent to drives as MPI2 SCSI IO requests, and the engine that
// judges their replies.
#include "MptSasMessage.h"
#include "MptSasTrace.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>

namespace {

constexpr const char* kTraceSource = "common/ManagedResourceInterfaces/MptSas/MptSasScsi";
// The reply buffer in scsiRead holds this fixed reply followed by kSenseSize sense bytes, so 48 +
// 32 = 80 bytes. mpi2_do_scsi_io rejects any reply buffer shorter than the reply alone.
constexpr size_t kReplySize = sizeof(mpi2_scsi_io_reply_t);
constexpr size_t kSenseSize = 32;

// These checks pin the request layout that the adapter reads, so a change in struct packing fails
// the build instead of sending misplaced LUN or CDB bytes. mpi2_do_scsi_io also reads the device
// handle from the request's first two bytes.
static_assert(sizeof(mpi2_scsi_io_request_t) == 96 && offsetof(mpi2_scsi_io_request_t, LUN) == 52 &&
                  offsetof(mpi2_scsi_io_request_t, CDB) == 64,
              "SCSI IO request up to its scatter list");
// replyIn copies exactly these 48 bytes, and TransferCount at offset 20 is what decides underrun
// results.
static_assert(sizeof(mpi2_scsi_io_reply_t) == 48 && offsetof(mpi2_scsi_io_reply_t, TransferCount) == 20,
              "SCSI IO reply");

// Pairs a masked IOC status with the text printed in failure traces.
struct StatusName {
    unsigned status;
    const char* name;
};

constexpr StatusName kStatusNames[] = {
    {0x00, "Success"},
    {0x01, "Invalid Function"},
    {0x02, "IOC Busy"},
    {0x03, "Invalid SGL"},
    {0x04, "Internal Error"},
    {0x06, "Insufficient Resources"},
    {0x07, "Invalid Field"},
    {0x08, "Invalid State"},
    {0x09, "Operational State Not Supported"},
    {0x20, "Invalid Action"},
    {0x21, "Invalid Type"},
    {0x22, "Invalid Page"},
    {0x23, "Invalid Data"},
    {0x24, "No Defaults"},
    {0x25, "Can't Commit"},
    {0x40, "Recovered Error"},
    {0x42, "Invalid Bus"},
    {0x43, "Device Not There"},
    {0x44, "Data Overrun"},
    {0x45, "Data Underrun"},
    {0x46, "I/O Data Error"},
    {0x47, "Protocol Error"},
    {0x48, "Task Terminated"},
    {0x49, "Residual Mismatch"},
    {0x4A, "Task Managment Failed"},
    {0x4B, "IOC Terminated"},
    {0x4C, "Externally Terminated"},
    {0x4D, "EEDP Guard Error"},
    {0x4E, "EEDP Reference Tag Error"},
    {0x4F, "EEDP Application Tag Error"},
    {0x62, "Invalid I/O Index"},
    {0x63, "Target Aborted"},
    {0x64, "No Connection, Retryable"},
    {0x65, "No Connection"},
    {0x6A, "Transfer Count Mismatch"},
    {0x6D, "Data Offset Error"},
    {0x6E, "Too Much Write Data"},
    {0x6F, "Target IU Too Short"},
    {0x90, "SMP Request Failed"},
    {0x91, "SMP Data Overrun"},
    {0xA0, "Diagnostic Buffer Released"},
};

// This is a linear search over the table. An unlisted status yields an empty name, so the trace
// line is still printed, just without text. For example, 0x46 gives "I/O Data Error".
const char* statusName(unsigned status)
{
    for (const StatusName& entry : kStatusNames)
        if (entry.status == status)
            return entry.name;
    return "";
}

// Conditions a second attempt may clear: a busy IOC or target, a terminated or
// short transfer, a pending check condition.
bool worthRetrying(unsigned status, uint8_t scsiStatus)
{
    // The IOC status and the SCSI status are checked independently, so a reply whose IOC status is
    // success but whose SCSI status is check condition is still resent. Device-not-there is
    // handled before this and is never retried.
    return status == MPI2_IOCSTATUS_BUSY || status == MPI2_IOCSTATUS_SCSI_RESIDUAL_MISMATCH ||
           status == MPI2_IOCSTATUS_SCSI_IOC_TERMINATED || scsiStatus == MPI2_SCSI_STATUS_CHECK_CONDITION ||
           scsiStatus == MPI2_SCSI_STATUS_BUSY || scsiStatus == MPI2_SCSI_STATUS_TASK_SET_FULL;
}

// Copying into a local struct reads the reply from a byte buffer that need not be aligned for the
// struct.
mpi2_scsi_io_reply_t replyIn(const void* area)
{
    mpi2_scsi_io_reply_t reply;
    std::memcpy(&reply, area, sizeof reply);
    return reply;
}

// A read-direction SCSI command to (bus, target, lun) with its data into buffer.
int scsiRead(mpi2_port_t* port, uint32_t bus, uint32_t target, uint32_t lun, const uint8_t* cdb, uint8_t cdbLength,
             void* buffer, int length)
{
    // Bad arguments fail with 1 and EINVAL before any request is built, so the translation and
    // send below always get a port and a positive length.
    if (!port || !buffer || length <= 0) {
        errno = EINVAL;
        return 1;
    }
    // Zero-initialising leaves the scatter list, the other LUN bytes and the CDB bytes past
    // cdbLength all zero.
    mpi2_scsi_io_request_t request{};
    request.DevHandle = mpi2_translate_bus_target_to_devhandle(port, bus, target);
    request.Function = MPI2_FUNCTION_SCSI_IO_REQUEST;
    request.SGLOffset0 = MPI2_SCSIIO_SGL_OFFSET_WORDS;
    request.DataLength = static_cast<uint32_t>(length);
    // IoFlags carries the CDB length: 6 or 16 for the callers here.
    request.IoFlags = cdbLength;
    // Only the low byte of lun is placed, in the second LUN byte. For example, lun 5 gives LUN
    // bytes 00 05 00 ...
    request.LUN[1] = static_cast<uint8_t>(lun);
    request.Control = MPI2_SCSIIO_CONTROL_READ;
    // The CDB field runs from offset 64 to the end of the 96-byte request, so at most 32 bytes
    // fit.
    std::memcpy(request.CDB, cdb, cdbLength);
    // The buffer is zeroed so that bytes the adapter does not write read back as zero status.
    uint8_t reply[kReplySize + kSenseSize] = {};
    errno = 0; // callers tell a driver fault (EFAULT) of this command from other failures
    // The data flows only inward, into buffer; no data is sent out.
    return mpi2_do_scsi_io(port, &request, sizeof request, reply, sizeof reply, buffer, length, nullptr, 0,
                           mptsas::kScsiTimeoutSeconds);
}

// Six-byte CDBs carry a one-byte allocation length.
uint8_t shortLength(int length)
{
    // The length is clamped into the single byte, so 36 stays 36, 300 becomes 255 and a negative
    // length becomes 0.
    return static_cast<uint8_t>(std::clamp(length, 0, 0xFF));
}

// Shared body of the two exported inquiry entry points.
int inquiry(mpi2_port_t* port, uint32_t bus, uint32_t target, uint32_t lun, void* buffer, int length)
{
    // This is a standard INQUIRY with the allocation length in byte 4.
    const uint8_t cdb[6] = {0x12, 0x00, 0x00, 0x00, shortLength(length), 0x00};
    return scsiRead(port, bus, target, lun, cdb, sizeof cdb, buffer, length);
}

} // namespace

extern "C" {

// Returns 0 on success and 1 on failure. It sends the request at most twice: a second time only
// when worthRetrying accepts the first reply. The reply is then judged by its masked IOC status
// and its SCSI status.
int mpi2_do_scsi_io(mpi2_port_t* port, const void* request, int requestLength, void* reply, int replyLength,
                    void* dataIn, int dataInLength, const void* dataOut, int dataOutLength, int timeoutSeconds)
{
    // The request must be a positive multiple of 4 bytes, and the reply buffer must hold a full
    // reply. These failures return 1 without setting errno.
    if (!port || !request || requestLength < 4 || requestLength % 4 != 0 || !reply || replyLength < static_cast<int>(kReplySize) ||
        dataInLength < 0 || dataOutLength < 0 || timeoutSeconds < 0)
        return 1;
    // The message only points at the caller's buffers; the reply and data land directly in them.
    mptsas::Message message;
    message.frame = request;
    message.frameLength = static_cast<size_t>(requestLength);
    message.reply = reply;
    message.replyLength = static_cast<size_t>(replyLength);
    message.dataIn = dataIn;
    message.dataInLength = static_cast<size_t>(dataInLength);
    message.dataOut = dataOut;
    message.dataOutLength = static_cast<size_t>(dataOutLength);
    message.timeoutSeconds = static_cast<unsigned>(timeoutSeconds);
    // The handle is copied from the request's first two bytes for use in traces only.
    uint16_t handle;
    std::memcpy(&handle, request, sizeof handle);

    // Every send failure returns 1; only EFAULT is traced, and errno is left as sendMessage set
    // it.
    if (mptsas::sendMessage(*port, message)) {
        if (errno == EFAULT)
            MPTSAS_TRACE("SCSI command failed\n");
        return 1;
    }
    mpi2_scsi_io_reply_t answer = replyIn(reply);
    // Masking drops flag bits above the status. A reply of 0x8000 therefore counts as plain
    // success, as the tests expect.
    unsigned status = answer.IOCStatus & MPI2_IOCSTATUS_MASK;
    // A missing device fails at once and is never resent.
    if (status == MPI2_IOCSTATUS_SCSI_DEVICE_NOT_THERE) {
        MPTSAS_TRACE("Failed to do do_scsi_io(), MPI2_IOCSTATUS_SCSI_DEVICE_NOT_THERE\n");
        return 1;
    }
    // There is only one retry. The reply is cleared first so that no status from the first reply
    // survives a shorter second one. A second busy or task-set-full reply then falls through and
    // fails.
    if (worthRetrying(status, answer.SCSIStatus)) {
        std::memset(reply, 0, static_cast<size_t>(replyLength));
        if (mptsas::sendMessage(*port, message))
            return 1;
        answer = replyIn(reply);
        status = answer.IOCStatus & MPI2_IOCSTATUS_MASK;
    }

    // Only IOC success together with GOOD SCSI status succeeds; every other SCSI status fails, and
    // only check condition is traced.
    if (status == MPI2_IOCSTATUS_SUCCESS) {
        if (answer.SCSIStatus == MPI2_SCSI_STATUS_GOOD)
            return 0;
        if (answer.SCSIStatus == MPI2_SCSI_STATUS_CHECK_CONDITION)
            MPTSAS_TRACE("SCSI IO to device handle %d  failed. SCSI status = %x\n", handle, answer.SCSIStatus);
        return 1;
    }
    // A short transfer succeeds if any bytes moved. An underrun of 10 bytes gives 0, an underrun
    // of 0 bytes gives 1, and a residual mismatch followed on retry by 8 bytes gives 0.
    if (status == MPI2_IOCSTATUS_SCSI_DATA_UNDERRUN || status == MPI2_IOCSTATUS_SCSI_RESIDUAL_MISMATCH)
        return answer.TransferCount != 0 ? 0 : 1;
    // Every other status, for example an I/O data error, is traced with its table name and fails.
    MPTSAS_TRACE("SCSI IO to device handle %d  failed. ioc_status = %s\n", handle, statusName(status));
    return 1;
}

// Same command as mpi2_inquiry; both names reach the shared inquiry helper.
int mpi2_do_inquiry(mpi2_port_t* port, uint32_t bus, uint32_t target, uint32_t lun, void* buffer, int length)
{
    return inquiry(port, bus, target, lun, buffer, length);
}

int mpi2_inquiry(mpi2_port_t* port, uint32_t bus, uint32_t target, uint32_t lun, void* buffer, int length)
{
    return inquiry(port, bus, target, lun, buffer, length);
}

int mpi2_get_device_serial_num(mpi2_port_t* port, uint32_t bus, uint32_t target, uint32_t lun, void* buffer,
                               int length)
{
    // The allocation length is a single byte here as well, clamped by shortLength.
    const uint8_t cdb[6] = {0x12, 0x01, 0x80, 0x00, shortLength(length), 0x00}; // unit serial number page
    return scsiRead(port, bus, target, lun, cdb, sizeof cdb, buffer, length);
}

int mpi2_get_device_capacity(mpi2_port_t* port, uint32_t bus, uint32_t target, uint32_t lun, void* buffer,
                             int length)
{
    // A negative length becomes allocation 0, but scsiRead then rejects any length of 0 or less
    // with EINVAL.
    const uint32_t allocation = length > 0 ? static_cast<uint32_t>(length) : 0;
    // The allocation length sits big-endian in bytes 10 to 13, so length 32 gives 00 00 00 20.
    const uint8_t cdb[16] = {0x9E, 0x10, 0, 0, 0, 0, 0, 0, 0, 0, // READ CAPACITY(16)
                             static_cast<uint8_t>(allocation >> 24), static_cast<uint8_t>(allocation >> 16),
                             static_cast<uint8_t>(allocation >> 8), static_cast<uint8_t>(allocation), 0, 0};
    return scsiRead(port, bus, target, lun, cdb, sizeof cdb, buffer, length);
}

int mpi2_get_device_geometry(mpi2_port_t* port, uint32_t bus, uint32_t target, uint32_t lun, void* buffer,
                             int length)
{
    // The one-byte allocation length is clamped just as for inquiry.
    const uint8_t cdb[6] = {0x1A, 0x08, 0x04, 0x00, shortLength(length), 0x00}; // rigid disk page, no descriptors
    return scsiRead(port, bus, target, lun, cdb, sizeof cdb, buffer, length);
}

} // extern "C"
