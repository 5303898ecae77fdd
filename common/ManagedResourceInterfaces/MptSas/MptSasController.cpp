// Identity queries of one port: presence, IOC state, IOC information and facts,
// and the bus/target to device-handle mapping.
#include "MptSasMessage.h"

#include <cstddef>

namespace {

// Each ioctl number carries the size of its block (bits 16-29).
constexpr size_t blockSizeIn(unsigned long request)
{
    // MPT2IOCINFO carries 92 in these bits, matching the size of the information block asserted
    // below.
    return (request >> 16) & 0x3FFF;
}
// Each driver block must be exactly the size encoded in its ioctl number, so that the driver
// copies the whole block and nothing past it.
static_assert(sizeof(mpt2_ioctl_iocinfo_t) == 92 && blockSizeIn(MPT2IOCINFO) == 92, "driver IOC information block");
static_assert(sizeof(mpt2_ioctl_command_t) == blockSizeIn(MPT2COMMAND), "driver command block");
static_assert(sizeof(mpt2_ioctl_eventquery_t) == blockSizeIn(MPT2EVENTQUERY), "driver event query block");
static_assert(sizeof(mpt2_ioctl_btdh_mapping_t) == blockSizeIn(MPT2BTDHMAPPING), "driver mapping block");
static_assert(sizeof(mpi2_ioc_facts_reply_t) == 64 && offsetof(mpi2_ioc_facts_reply_t, MaxDevHandle) == 56,
              "IOC Facts reply");
static_assert(sizeof(mpi2_port_facts_reply_t) == 28, "Port Facts reply");
static_assert(sizeof(mpi2_facts_request_t) == 12, "facts request");

// Goes through the system table and returns its result unchanged: 0 on success.
int ioctlOn(int fd, unsigned long request, void* block)
{
    const mptsas_system_t& system = *mptsas_system();
    return system.ioctl(system.context, fd, request, block);
}

// IOC Facts and Port Facts: a bare request with its function, the reply into the record.
template <typename Reply>
int readFacts(mpi2_port_t* port, uint8_t function, Reply mpi2_port_t::*area)
{
    if (!port)
        return 1;
    // A facts request carries only its function, with no data buffer. The port's record is
    // overwritten only on success, so a failed query leaves the earlier facts as they were.
    mpi2_facts_request_t request{};
    request.Function = function;
    Reply reply{};
    mptsas::Message message;
    message.frame = &request;
    message.frameLength = sizeof request;
    message.reply = &reply;
    message.replyLength = sizeof reply;
    message.timeoutSeconds = mptsas::kFactsTimeoutSeconds;
    if (mptsas::sendMessage(*port, message))
        return 1;
    // The member pointer picks ioc_facts or port_facts.
    port->*area = reply;
    return 0;
}

} // namespace

extern "C" {

// An event query serves as a probe of the IOC number: any refusal by the driver counts as no such
// port (1).
int mpi2_check_port(int fd, int port)
{
    mpt2_ioctl_eventquery_t query{};
    query.hdr.ioc_number = static_cast<uint32_t>(port);
    query.hdr.max_data_size = sizeof query;
    return ioctlOn(fd, MPT2EVENTQUERY, &query) != 0 ? 1 : 0;
}

int mpi2_check_port_status(const mpi2_port_t* port, uint32_t* state)
{
    // Needs the register window that mapPciResources maps; a port without one gives 1.
    if (!port || !port->reg_window || !state)
        return 1;
    *state = port->reg_window[0]; // the doorbell; the IOC state is its top four bits
    return 0;
}

int mpi2_get_ioc_info(mpi2_port_t* port)
{
    if (!port)
        return 1;
    // The port's ioc_info is replaced only when the driver answers.
    mpt2_ioctl_iocinfo_t info{};
    info.hdr.ioc_number = port->port;
    info.hdr.max_data_size = sizeof info;
    if (ioctlOn(port->ctl_fd, MPT2IOCINFO, &info) != 0)
        return 1;
    port->ioc_info = info;
    return 0;
}

int mpi2_get_ioc_facts(mpi2_port_t* port)
{
    return readFacts(port, MPI2_FUNCTION_IOC_FACTS, &mpi2_port_t::ioc_facts);
}

int mpi2_get_port_facts(mpi2_port_t* port)
{
    return readFacts(port, MPI2_FUNCTION_PORT_FACTS, &mpi2_port_t::port_facts);
}

uint16_t mpi2_translate_bus_target_to_devhandle(mpi2_port_t* port, uint32_t bus, uint32_t target)
{
    if (!port)
        return 0;
    mpt2_ioctl_btdh_mapping_t mapping{};
    mapping.hdr.ioc_number = port->port;
    mapping.hdr.max_data_size = sizeof mapping;
    mapping.bus = bus;
    mapping.id = target;
    // The handle is preset to 0xFFFF, and whatever the driver leaves in it is returned; 0 comes
    // back only when the ioctl itself fails.
    mapping.handle = 0xFFFF;
    if (ioctlOn(port->ctl_fd, MPT2BTDHMAPPING, &mapping) != 0)
        return 0;
    return mapping.handle;
}

} // extern "C"
