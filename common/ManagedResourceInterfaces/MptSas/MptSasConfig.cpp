// Configuration pages: a header request, then a read of the page, with the
// firmware's busy answers retried.
#include "MptSasMessage.h"
#include "MptSasTrace.h"

#include <cstddef>

namespace {

// The <source> part of this file's debug trace lines.
constexpr const char* kTraceSource = "common/ManagedResourceInterfaces/MptSas/MptSasConfig";
// sendConfig sends one request at most this many times: busy, busy, busy gives up after the third
// answer, with two one-second pauses between.
constexpr int kAttempts = 3;
// A type from 16 up is sent as PageType EXTENDED with ExtPageType set to the type itself, so type
// 20 is sent as extended type 20, while type 1 is sent as PageType 1.
constexpr int kFirstExtendedType = 16;

// These asserts pin the layouts the frames and page reads depend on, so a layout change fails the
// build instead of sending a frame of the wrong size.
static_assert(sizeof(mpi2_config_request_t) == 28, "config request up to its page-buffer element");
static_assert(sizeof(mpi2_config_reply_t) == 24, "config reply");
static_assert(sizeof(mpi2_manufacturing_page0_t) == 76 &&
                  offsetof(mpi2_manufacturing_page0_t, BoardTracerNumber) == 60,
              "manufacturing page 0");
// PhyData has to start right at the head size, because fillAttachedPhy reaches phy n at head size
// + n × 20 in a raw byte buffer.
static_assert(sizeof(mpi2_sas_io_unit0_phy_data_t) == 20 &&
                  offsetof(mpi2_sas_io_unit_page0_t, PhyData) == MPI2_SAS_IO_UNIT_PAGE0_HEAD_SIZE,
              "SAS IO unit page 0");
static_assert(offsetof(mpi2_sas_phy_page0_t, AttachedDevHandle) == 12, "SAS PHY page 0");
static_assert(offsetof(mpi2_sas_device_page0_t, SASAddress) == 12 &&
                  offsetof(mpi2_sas_device_page0_t, DevHandle) == 24 &&
                  offsetof(mpi2_sas_device_page0_t, DeviceInfo) == 28 && sizeof(mpi2_sas_device_page0_t) == 56,
              "SAS device page 0");

// Drops the flag bits of IOCStatus, so that comparisons see the status code alone.
unsigned statusOf(const mpi2_config_reply_t& reply)
{
    return reply.IOCStatus & MPI2_IOCSTATUS_MASK;
}

// One config request, sent again while the firmware answers busy.
int sendConfig(const mpi2_port_t& port, const mpi2_config_request_t& request, mpi2_config_reply_t& reply,
               void* page, size_t pageLength)
{
    const mptsas_system_t& system = *mptsas_system();
    // A refusal by the driver ends the loop at once with 1; only a busy status in an accepted
    // reply leads to another attempt.
    for (int attempt = 1;; ++attempt) {
        // The reply is cleared on every attempt so that a status left over from the previous busy
        // answer cannot be read as this one's.
        reply = {};
        mptsas::Message message;
        message.frame = &request;
        message.frameLength = sizeof request;
        message.reply = &reply;
        message.replyLength = sizeof reply;
        message.dataIn = page;
        message.dataInLength = pageLength;
        message.timeoutSeconds = mptsas::kConfigTimeoutSeconds;
        if (mptsas::sendMessage(port, message)) {
            MPTSAS_TRACE("Failed to do_config_page_request()\n");
            return 1;
        }
        // Any status other than busy, errors included, returns 0: the caller judges the status.
        if (statusOf(reply) != MPI2_IOCSTATUS_BUSY) {
            if (attempt > 1)
                MPTSAS_TRACE("Retry do_mpt2_command() SUCCESS\n");
            return 0;
        }
        if (attempt == 1)
            MPTSAS_TRACE("Firmware returned busy status, retrying.");
        else
            mptsas::traceText(".");
        if (attempt == kAttempts) {
            mptsas::traceText("\nRetries exhausted.  Giving up request!\n");
            return 1;
        }
        // Waits one second through the system table before the next attempt.
        system.sleep(system.context, 1);
    }
}

} // namespace

extern "C" {

// Reads a page in two steps: a header request with no data buffer, then a read that names the
// header the firmware returned. The arguments must be a port, a buffer, a positive length, and a
// type and number each within 0-255.
int mpi2_get_config_page(mpi2_port_t* port, int type, int number, uint32_t address, void* buffer, int length)
{
    if (!port || !buffer || length <= 0 || type < 0 || type > 0xFF || number < 0 || number > 0xFF)
        return 1;
    const bool extended = type >= kFirstExtendedType;
    mpi2_config_request_t request{};
    request.Action = MPI2_CONFIG_ACTION_PAGE_HEADER;
    request.Function = MPI2_FUNCTION_CONFIG;
    request.Header.PageNumber = static_cast<uint8_t>(number);
    request.Header.PageType = extended ? MPI2_CONFIG_PAGETYPE_EXTENDED : static_cast<uint8_t>(type);
    if (extended)
        request.ExtPageType = static_cast<uint8_t>(type);
    request.PageAddress = address;

    mpi2_config_reply_t reply{};
    // The header reply tells the page's version, length and attribute, which the read request has
    // to carry.
    const int headerFailed = sendConfig(*port, request, reply, nullptr, 0);
    if (headerFailed || statusOf(reply) != MPI2_IOCSTATUS_SUCCESS) {
        if (!headerFailed)
            MPTSAS_TRACE("Failed to do do_config_page_request(reply.IOCStatus!= MPI2_IOCSTATUS_SUCCESS)\n");
        MPTSAS_TRACE("Failed to get config page header(type = %d, number = %d, address = %d)\n", type, number,
                     static_cast<int>(address));
        return 1;
    }

    // The read names the exact header (and extended length and type) that the firmware reported,
    // not what the caller asked for.
    request.Header = reply.Header;
    if (extended) {
        request.ExtPageLength = reply.ExtPageLength;
        request.ExtPageType = reply.ExtPageType;
    }
    // A persistent page is first read from non-volatile storage; any other page is read as
    // current.
    const bool persistent = (reply.Header.PageType & MPI2_CONFIG_PAGEATTR_MASK) == MPI2_CONFIG_PAGEATTR_PERSISTENT;
    request.Action = persistent ? MPI2_CONFIG_ACTION_PAGE_READ_NVRAM : MPI2_CONFIG_ACTION_PAGE_READ_CURRENT;
    const size_t pageLength = static_cast<size_t>(length);
    // The caller's length is the data-in size: the firmware's page goes into the buffer up to that
    // many bytes.
    int failed = sendConfig(*port, request, reply, buffer, pageLength);
    // Pages the firmware keeps no stored copy of refuse the non-volatile read: take the current one.
    if (!failed && persistent && statusOf(reply) == MPI2_IOCSTATUS_CONFIG_INVALID_DATA) {
        request.Action = MPI2_CONFIG_ACTION_PAGE_READ_CURRENT;
        failed = sendConfig(*port, request, reply, buffer, pageLength);
    }
    if (failed) {
        MPTSAS_TRACE("Failed to do do_config_page_request(type = %d, number = %d, address = %d)\n", type, number,
                     static_cast<int>(address));
        return 1;
    }

    if (statusOf(reply) != MPI2_IOCSTATUS_SUCCESS) {
        MPTSAS_TRACE("Failed to do do_config_page_request() on port %d (reply.IOCStatus != SUCCESS)\n",
                     static_cast<int>(port->port));
        return 1;
    }
    // An empty page counts as a failure even when the status is success, so the caller never gets
    // a buffer the read did not fill.
    if (!extended && reply.Header.PageLength == 0) {
        MPTSAS_TRACE("(reply.PageLength return 0)\n");
        return 1;
    }
    if (extended && reply.ExtPageLength == 0) {
        MPTSAS_TRACE("(reply.ExtPageLength return 0)\n");
        return 1;
    }
    return 0;
}

// Manufacturing pages go through the general path: number 0 reads into a 76-byte
// mpi2_manufacturing_page0_t.
int mpi2_get_man(mpi2_port_t* port, int number, uint32_t address, void* buffer, int length)
{
    if (mpi2_get_config_page(port, MPI2_CONFIG_PAGETYPE_MANUFACTURING, number, address, buffer, length)) {
        MPTSAS_TRACE("Failed to _get_man()\n");
        return 1;
    }
    return 0;
}

} // extern "C"
