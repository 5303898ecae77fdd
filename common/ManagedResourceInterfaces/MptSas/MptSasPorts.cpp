// Port discovery and the port list's lifetime.
#include "MptSasPci.h"
#include "MptSasTrace.h"
#include "MptSas.h"

#include <fcntl.h>

#include <algorithm>
#include <new>

namespace {

constexpr const char* kTraceSource = "common/ManagedResourceInterfaces/MptSas/MptSasPorts";
constexpr uint32_t kTargetsPerBus = 256;
constexpr uint32_t kLunsPerTarget = 256;
// Firmware reporting exactly this capability set exposes one more bus.
constexpr uint32_t kExtraBusCapabilities = 0x1000;
constexpr uint32_t kProductTypeMask = 0xF000;

// The control device is shared by the ports of one discovery and closed with the
// last of them, whichever part of the list is freed first.
struct ControlDevice {
    int fd;
    unsigned users;
};

// What discovery allocates per port: the public record first, so a port
// pointer is also a pointer to its allocation.
struct PortRecord {
    mpi2_port_t port;
    ControlDevice* control;
};

ControlDevice* openControlDevice()
{
    const mptsas_system_t& system = *mptsas_system();
    const int fd = system.open(system.context, MPTSAS_CONTROL_DEVICE, O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    ControlDevice* control = new (std::nothrow) ControlDevice{fd, 1};
    if (!control)
        system.close(system.context, fd);
    return control;
}

void releaseControlDevice(ControlDevice* control)
{
    if (--control->users > 0)
        return;
    const mptsas_system_t& system = *mptsas_system();
    system.close(system.context, control->fd);
    delete control;
}

template <typename Drive>
void freeDrives(Drive* drive)
{
    while (drive) {
        Drive* next = drive->next;
        delete drive;
        drive = next;
    }
}

void freePort(mpi2_port_t* port)
{
    PortRecord* record = reinterpret_cast<PortRecord*>(port);
    freeDrives(port->phy_drives);
    freeDrives(port->log_drives);
    mptsas::releasePciResources(*port);
    releaseControlDevice(record->control);
    delete record;
}

// Read in this order; a port that fails one is left out.
struct IdentityQuery {
    int (*read)(mpi2_port_t*);
    const char* what;
};
constexpr IdentityQuery kIdentityQueries[] = {
    {mpi2_get_ioc_info, "IOC info"},
    {mpi2_get_ioc_facts, "IOC facts"},
    {mpi2_get_port_facts, "port facts"},
};

// A port that answers its three identity queries, with its PCI side and drives; null otherwise.
mpi2_port_t* readPort(ControlDevice* control, uint32_t number)
{
    PortRecord* record = new (std::nothrow) PortRecord();
    if (!record)
        return nullptr;
    record->control = control;
    ++control->users;
    mpi2_port_t* port = &record->port;
    port->port = number;
    port->ctl_fd = control->fd;
    port->pci_fd = -1;

    for (const IdentityQuery& query : kIdentityQueries) {
        if (query.read(port)) {
            MPTSAS_TRACE("Failed to get %s on port %d\n", query.what, static_cast<int>(number));
            freePort(port);
            return nullptr;
        }
    }
    mptsas::mapPciResources(*port);
    discover_sas_phy_drive(port);
    discover_sas_log_drive(port);
    return port;
}

uint32_t devicesAndVolumes(const mpi2_port_t* port)
{
    return static_cast<uint32_t>(port->ioc_facts.MaxDevHandle) + port->ioc_facts.MaxVolumes;
}

} // namespace

extern "C" {

mpi2_port_t* discover_ports(void)
{
    ControlDevice* control = openControlDevice();
    if (!control) {
        MPTSAS_TRACE("Could't open /dev/mpt2ctl!\n");
        return nullptr;
    }
    mpi2_port_t* head = nullptr;
    mpi2_port_t** tail = &head;
    for (uint32_t number = 0; number < MPTSAS_MAX_PORTS; ++number) {
        if (mpi2_check_port(control->fd, static_cast<int>(number)))
            continue;
        if (mpi2_port_t* port = readPort(control, number)) {
            *tail = port;
            tail = &port->next;
        }
    }
    releaseControlDevice(control); // closes the device when no port holds it
    return head;
}

mpi2_port_t* next_port(mpi2_port_t* port)
{
    return port ? port->next : nullptr;
}

void free_ports(mpi2_port_t* port)
{
    while (port) {
        mpi2_port_t* next = port->next;
        freePort(port);
        port = next;
    }
}

int get_port_max_bus(const mpi2_port_t* port)
{
    if (!port)
        return 0;
    const uint32_t count = devicesAndVolumes(port);
    int buses = count <= kTargetsPerBus ? 1 : static_cast<int>((count + kTargetsPerBus - 1) / kTargetsPerBus);
    if (port->ioc_facts.IOCCapabilities == kExtraBusCapabilities)
        ++buses;
    return buses;
}

int get_port_max_target(const mpi2_port_t* port)
{
    return port ? static_cast<int>(std::min(devicesAndVolumes(port), kTargetsPerBus)) : 0;
}

int get_port_max_lun(const mpi2_port_t* port)
{
    return port ? static_cast<int>(kLunsPerTarget) : 0;
}

uint32_t get_port_capabilities(const mpi2_port_t* port)
{
    return port ? port->ioc_facts.IOCCapabilities : 0;
}

uint32_t get_port_pid_type(const mpi2_port_t* port)
{
    return port ? (port->ioc_facts.ProductID & kProductTypeMask) : 0;
}

} // extern "C"
