// The scan of the Fusion-MPT parallel-SCSI controllers into the scan table,
// the controller family map and the slot numbers of their PCI functions.
#include "ScsiMRA.h"

#include "MptCtl.h"
#include "QDTPhysloc.h"
#include "ScsiMRASettings.h"
#include "ScsiText.h"

#include <fcntl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using QDT::ScsiMRASettings::BoardIdentities;

// Each scan fills entries from index 0; entries past the new count keep their old contents.
scsi_cntrl_t scsi_cntrl[SCSI_MAX_CONTROLLERS];
int64_t nScsiHosts = 0;
char driver_name[20];

// Every row is of MPT type, and its model codes 14, 18, 17 and 19 match rows of the model table in
// ScsiControllerList.cpp.
uint32_t scsi_ctlr_family_map[4][3] = {
    {BoardIdentities[0], SCSI_CTLR_TYPE_MPT, 14},
    {BoardIdentities[1], SCSI_CTLR_TYPE_MPT, 18},
    {BoardIdentities[2], SCSI_CTLR_TYPE_MPT, 17},
    {BoardIdentities[3], SCSI_CTLR_TYPE_MPT, 19},
};

namespace {

// The model-table row that sets "SCSI_CNTRL_GENERIC".
constexpr int kGenericModel = 16;
// The by-number scan probes IOC numbers 0 to 31.
constexpr int kProbedIocNumbers = 32;

// Returns the first row whose identity equals the given one, or null when no row matches.
const uint32_t* familyRow(int identity)
{
    for (const uint32_t* row : scsi_ctlr_family_map)
        if (row[0] == static_cast<uint32_t>(identity))
            return row;
    return nullptr;
}

// "/dev/mptctl", open for the length of one scan or refresh.
class ControlDevice {
public:
    // Opens in the constructor and closes only an open descriptor; copying is deleted so the
    // descriptor is closed exactly once.
    ControlDevice()
    {
        const mptctl_system_t& system = *mptctl_system();
        _fd = system.open(system.context, MPTCTL_CONTROL_DEVICE, O_RDONLY);
    }
    ~ControlDevice()
    {
        if (_fd >= 0) {
            const mptctl_system_t& system = *mptctl_system();
            system.close(system.context, _fd);
        }
    }
    ControlDevice(const ControlDevice&) = delete;
    ControlDevice& operator=(const ControlDevice&) = delete;

    bool open() const { return _fd >= 0; }

    // The controller information of a parallel-SCSI controller; false for a
    // failed request or another kind of adapter.
    bool scsiControllerInfo(int ioc, mptctl_controller_info_t& info) const
    {
        // Cleared so that no earlier reply survives; the IOC number and reply size are set before
        // the request.
        std::memset(&info, 0, sizeof info);
        info.ioc_number = static_cast<uint32_t>(ioc);
        info.max_data_size = sizeof info;
        // The adapter type is read only after a successful request, so non-SCSI IOCs such as SAS
        // are rejected.
        return glnscsid_logic_ioctl(_fd, MPTCTL_CONTROLLER_INFO, &info) == 0 &&
               info.adapter_type == MPTCTL_ADAPTER_TYPE_SCSI;
    }

    bool hostInfo(int ioc, mptctl_host_info_t& info) const
    {
        std::memset(&info, 0, sizeof info);
        info.ioc_number = static_cast<uint32_t>(ioc);
        return glnscsid_logic_ioctl(_fd, MPTCTL_HOST_INFO, &info) == 0;
    }

private:
    int _fd;
};

// Fills the scan table from its first entry, up to its size.
class ScanTableFill {
public:
    // Holds a reference, so the device must outlive the fill.
    explicit ScanTableFill(const ControlDevice& device) : _device(device) {}

    bool full() const { return _count >= SCSI_MAX_CONTROLLERS; }
    int count() const { return _count; }

    // Takes the IOC when it is a parallel-SCSI controller and room is left.
    void offer(int ioc)
    {
        mptctl_controller_info_t controller;
        // Checked before the request, so no request is sent once the table is full.
        if (full() || !_device.scsiControllerInfo(ioc, controller))
            return;
        // Counted before the host-information request, so an entry stays in the table even when
        // that request fails.
        scsi_cntrl_t& entry = scsi_cntrl[_count++];
        std::memset(&entry, 0, sizeof entry);
        entry.pci_bus = static_cast<uint8_t>(MPTCTL_PCI_BUS(controller.pci_location));
        entry.pci_device = static_cast<uint8_t>(MPTCTL_PCI_DEVICE(controller.pci_location));
        entry.pci_function = static_cast<uint8_t>(MPTCTL_PCI_FUNCTION(controller.pci_location));
        entry.adapter_type = static_cast<int32_t>(controller.adapter_type);
        entry.port = static_cast<int32_t>(controller.port);
        entry.fw_version = controller.firmware_version;
        QDT::copyText(entry.driver_version, controller.driver_version, sizeof controller.driver_version);
        // The physical-location slot byte; the location library must already be initialised.
        entry.slot_number =
            static_cast<uint8_t>(GetPciSlotNumber(0, entry.pci_bus, entry.pci_device, entry.pci_function));
        entry.ctlr_type = SCSI_CTLR_TYPE_MPT;
        entry.ioc_number = ioc;

        // A controller without host information is kept with model 0, no serial number and status 0.
        mptctl_host_info_t host;
        if (!_device.hostInfo(ioc, host))
            return;
        // The identity is subsystem device over vendor. Device 0x1000 with vendor 0x1000 gives
        // 0x10001000, and an identity not in the map gives model 16.
        entry.model_code = static_cast<uint8_t>(get_ctlr_model(host.subsystem_device << 16 | host.subsystem_vendor));
        entry.host_number = host.host_number;
        entry.base_address = host.base_io_address;
        entry.ioc_status = host.ioc_status;
        QDT::copyText(entry.serial_number, host.serial_number, QDT::SerialNumberBytes);
    }

private:
    const ControlDevice& _device;
    int _count = 0;
};

// The IOC number of a "/proc/mpt" entry named "ioc<N>".
bool iocNumber(const std::string& name, int& ioc)
{
    // Both "summary" and "iocx" are rejected, while "ioc10" gives 10.
    return name.compare(0, 3, "ioc") == 0 && std::sscanf(name.c_str(), "ioc%d", &ioc) == 1;
}

void collectName(void* cookie, const char* name)
{
    static_cast<std::vector<std::string>*>(cookie)->push_back(name);
}

} // namespace

extern "C" {

int64_t CreateScsiHBAList(void)
{
    // A failed scan stores 0, so a following build creates no records.
    nScsiHosts = scan_mpt_scsi_adapters();
    return nScsiHosts;
}

int scan_mpt_scsi_adapters(void)
{
    const ControlDevice device;
    if (!device.open())
        return 0;
    std::vector<std::string> names;
    const mptctl_system_t& system = *mptctl_system();
    // A listing failure returns 0 before any table entry is touched.
    if (system.list_directory(system.context, MPTCTL_PROC_DIRECTORY, collectName, &names) != 0)
        return 0;
    // Name order, as the driver's tree is listed: ioc10 comes before ioc2.
    std::sort(names.begin(), names.end());
    ScanTableFill fill(device);
    for (const std::string& name : names) {
        int ioc = 0;
        if (iocNumber(name, ioc))
            fill.offer(ioc);
    }
    return fill.count();
}

int scan_mpt_scsi_adapters_lspci(int wanted)
{
    const ControlDevice device;
    if (!device.open())
        return 0;
    ScanTableFill fill(device);
    // A wanted count of 0 probes nothing. The count is returned without setting nScsiHosts, so the
    // caller must store it.
    for (int ioc = 0; ioc < kProbedIocNumbers && fill.count() < wanted; ++ioc)
        fill.offer(ioc);
    return fill.count();
}

int get_ctlr_type(int identity)
{
    const uint32_t* row = familyRow(identity);
    // Unknown identities give -1 rather than a type.
    return row ? static_cast<int>(row[1]) : -1;
}

int get_ctlr_model(int identity)
{
    const uint32_t* row = familyRow(identity);
    return row ? static_cast<int>(row[2]) : kGenericModel;
}

int GetPciSlotNumber(int domain, int bus, int device, int function)
{
    const pcidev_t tuple = {static_cast<unsigned int>(domain), static_cast<unsigned int>(bus),
                            static_cast<unsigned int>(device), static_cast<unsigned int>(function)};
    // Takes the third byte of the location code as the slot number.
    return QDT::QDTPhysloc::getPhyslocFromPCITuple(tuple).byte[2];
}

int QDTPhyslocInit(void)
{
    return QDT::QDTPhysloc::init(255);
}

int QDTPhyslocClose(void)
{
    return QDT::QDTPhysloc::close(255);
}

int glnscsid_logic_ioctl(int fd, unsigned long request, void* argument)
{
    const mptctl_system_t& system = *mptctl_system();
    // Goes through the installed mptctl_system table, which mptctl_set_system can replace, so
    // scans and refreshes use whichever driver that table provides.
    return system.ioctl(system.context, fd, request, argument);
}

} // extern "C"
