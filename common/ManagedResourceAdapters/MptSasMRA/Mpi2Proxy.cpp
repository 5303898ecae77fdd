// The discovered ports, held from InitMpi2Proxy to ExitMpi2Proxy, and the
// accessors that read one port.
#include "MptSasMRA.h"

#include "kapci.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kTraceSource = "common/ManagedResourceAdapters/MptSasMRA/mpi2_proxy";

// Head of the list discover_ports built, walked with next_port. It is set by init_mpi2_proxy and
// released only by exit_mpi2_proxy, so pointers the finders hand out stay valid until then.
mpi2_port_t* ports = nullptr;
// Whether this library holds a reference on the PCI library: closing one it
// does not hold would take another user's.
bool pciReferenceHeld = false;

// The IOC state sits in the top four bits of the status word: 0x20000000 shifted by 28 gives 2.
constexpr uint32_t kIocStateShift = 28;
constexpr uint32_t kIocStateReset = 0x0;
constexpr uint32_t kIocStateReady = 0x1;
constexpr uint32_t kIocStateOperational = 0x2;
constexpr uint32_t kIocStateFault = 0x4;

constexpr size_t kManufacturingPage0Length = 76;
constexpr size_t kBoardTracerOffset = 60;
constexpr size_t kBoardTracerLength = 16;

// Prints only while the debug log is on; callers pass the newline with the message.
void trace(const char* function, int line, const char* message)
{
    if (sas_debug_log_enabled())
        std::printf("sas_log::%s::%s() @%d %s", kTraceSource, function, line, message);
}

} // namespace

extern "C" {

int InitMpi2Proxy(void)
{
    // Maps the internal 1 to -1, the list functions' failure value.
    return init_mpi2_proxy() == 0 ? 0 : -1;
}

int init_mpi2_proxy(void)
{
    // Releases any earlier ports and PCI reference first, so calling set-up twice neither leaks
    // nor takes a second reference.
    exit_mpi2_proxy(); // a second set-up starts afresh
    ports = discover_ports();
    if (!ports)
        return 1;
    if (PCI_initLib(nullptr, nullptr) != PCI_E_OK) {
        trace("init_mpi2_proxy", 35, "PCI_initLib(NULL, NULL) failed.\n");
        // The discovered ports stay held on this path until exit_mpi2_proxy frees them.
        return 1;
    }
    pciReferenceHeld = true;
    return 0;
}

void ExitMpi2Proxy(void)
{
    exit_mpi2_proxy();
}

void exit_mpi2_proxy(void)
{
    if (pciReferenceHeld)
        PCI_closeLib();
    pciReferenceHeld = false;
    free_ports(ports);
    ports = nullptr;
}

int SetSasDebugLog(int on)
{
    set_sas_debug_log(on);
    return 0;
}

int mpip_find_port(SasHbaEntry* hba, mpi2_port_t** port)
{
    if (!hba)
        return 1;
    // Linear search by port number; *port is written only on a match.
    for (mpi2_port_t* p = ports; p; p = next_port(p)) {
        if (p->port == hba->port_index) {
            *port = p;
            return 0;
        }
    }
    return 1;
}

int mpip_find_port_by_index(int index, mpi2_port_t** port)
{
    for (mpi2_port_t* p = ports; p; p = next_port(p)) {
        if (static_cast<int64_t>(p->port) == index) {
            *port = p;
            return 0;
        }
    }
    return 1;
}

int mpip_ctrl_cfg_board_id(mpi2_port_t* port, uint32_t* boardId)
{
    if (!port)
        return 1;
    *boardId = port->ioc_info.subsystem_device << 16 | port->ioc_info.subsystem_vendor;
    return 0;
}

int mpip_ctrl_cfg_revision(mpi2_port_t* port, uint16_t* major, uint16_t* minor, uint16_t* unit, uint16_t* dev)
{
    if (!port)
        return 1;
    // One byte per part, most significant first: 0x0F001200 reads as 15.0.18.0.
    const uint32_t version = port->ioc_facts.FWVersion;
    *major = static_cast<uint16_t>(version >> 24 & 0xFF);
    *minor = static_cast<uint16_t>(version >> 16 & 0xFF);
    *unit = static_cast<uint16_t>(version >> 8 & 0xFF);
    *dev = static_cast<uint16_t>(version & 0xFF);
    return 0;
}

// The firmware keeps one version word; the BIOS revision reads the same.
int mpip_ctrl_cfg_bios_revision(mpi2_port_t* port, uint16_t* major, uint16_t* minor, uint16_t* unit, uint16_t* dev)
{
    return mpip_ctrl_cfg_revision(port, major, minor, unit, dev);
}

int mpip_ctrl_cfg_serial_num(mpi2_port_t* port, char* serial)
{
    if (!port)
        return 1;
    uint8_t page[kManufacturingPage0Length] = {};
    if (mpi2_get_man(port, 0, 0, page, sizeof page))
        return 1;
    char tracer[kBoardTracerLength + 1] = {};
    // The extra zero byte of tracer ends the text even when all 16 bytes are set. "%-16.16s" then
    // pads with spaces or cuts to exactly 16, so "ABC" becomes "ABC" and 13 spaces.
    std::memcpy(tracer, page + kBoardTracerOffset, kBoardTracerLength);
    std::snprintf(serial, kBoardTracerLength + 1, "%-16.16s", tracer);
    return 0;
}

int mpip_hba_slot(mpi2_port_t* port, uint8_t* slot)
{
    if (!port)
        return 1;
    const uint32_t location = port->ioc_info.pci_address;
    // Failures come back as negated PCI error codes, and only the not-in-slot code is told apart;
    // any other negative result gives 1.
    const int result = PCI_getSlotNumber(0, MPT2_PCI_BUS(location), MPT2_PCI_DEVICE(location),
                                         MPT2_PCI_FUNCTION(location));
    // A function built into the system board sits in no slot.
    if (result == -PCI_E_NOT_IN_SLOT) {
        *slot = SAS_SLOT_NONE;
        return 0;
    }
    if (result < 0 || result > SAS_SLOT_NONE)
        return 1;
    *slot = static_cast<uint8_t>(result);
    return 0;
}

// 1 operational, 2 faulted, 3 ready or resetting.
int mpip_hba_status(mpi2_port_t* port, uint8_t* status)
{
    uint32_t state = 0;
    if (!port || mpi2_check_port_status(port, &state))
        return 1;
    // States 3 and 5 to 15 match no case: the function traces and returns 1 with *status
    // untouched.
    switch (state >> kIocStateShift) {
    case kIocStateReset:
    case kIocStateReady:
        *status = 3;
        return 0;
    case kIocStateOperational:
        *status = 1;
        return 0;
    case kIocStateFault:
        *status = 2;
        return 0;
    }
    trace("mpip_hba_status", 224, "Unknown port status!\n");
    return 1;
}

} // extern "C"
