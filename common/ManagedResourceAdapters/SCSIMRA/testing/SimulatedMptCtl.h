// A simulated Fusion-MPT 1 driver behind the SCSI adapter's system table: its
// control device answers the controller- and host-information requests of
// the controllers it holds, and "/proc/mpt" lists their entries. For the
// tests of the SCSI adapter and of its users; install it with
//
//     const mptctl_system_t table = driver.table();
//     mptctl_set_system(&table);
//
// and restore the real system with mptctl_set_system(nullptr).
#ifndef QDT_SIMULATED_MPTCTL_H
#define QDT_SIMULATED_MPTCTL_H

#include "MptCtl.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace ScsiTesting {

// One controller as the simulated driver reports it; the defaults describe a SCSI adapter on ioc
// 0, so a test changes only the fields it checks.
struct SimScsiController {
    uint32_t ioc = 0;
    uint32_t adapterType = MPTCTL_ADAPTER_TYPE_SCSI;
    uint32_t port = 0;
    uint32_t firmware = 0x01032300;
    std::string driverVersion = "3.04.20";
    uint32_t pciLocation = 0x0300; // bus 3, device 0, function 0
    uint16_t subsystemVendor = 0x1000;
    uint16_t subsystemDevice = 0x1000;
    uint16_t hostNumber = 2;
    std::string serial = "P0C0SERIAL00001";
    uint32_t iocStatus = 2;
    uint32_t baseIo = 0xD000;
    // Each makes its request fail with EIO once the descriptor and ioc are accepted; a failing
    // controller-information request still records a missing size first.
    bool failControllerInfo = false;
    bool failHostInfo = false;
};

class SimulatedMptCtl {
public:
    // Looked up by ioc; with two entries of the same ioc the first one answers.
    std::vector<SimScsiController> controllers;
    // "/proc/mpt" in the directory's own order; empty: "." and ".." and one
    // "ioc<N>" per controller.
    std::vector<std::string> procEntries;
    // Either flag false makes opening the control device, or listing "/proc/mpt", fail with
    // ENOENT.
    bool controlDevicePresent = true;
    bool procPresent = true;

    // What the library did.
    std::map<std::string, int> openFlags; // path -> flags of its last open
    // Counts only opens that succeeded, while openFlags also keeps refused paths.
    int opens = 0;
    std::map<unsigned long, int> requests; // request code -> how many
    // Breaches of the request protocol seen in the library's calls, as text; empty while it keeps
    // it.
    std::vector<std::string> violations;

    // Every entry gets this object as context, so the driver must outlive any installed copy of
    // the table.
    mptctl_system_t table() { return {this, open, close, ioctl, listDirectory}; }
    // Descriptors opened and not yet closed; 0 after a run shows the library closed all it opened.
    size_t openFiles() const { return _open.size(); }

    SimScsiController* controller(uint32_t ioc)
    {
        for (SimScsiController& c : controllers)
            if (c.ioc == ioc)
                return &c;
        return nullptr;
    }

private:
    std::map<int, std::string> _open;
    // Descriptors start at 50 and only grow, so a closed one is never handed out again.
    int _nextFd = 50;

    static SimulatedMptCtl& self(void* context) { return *static_cast<SimulatedMptCtl*>(context); }

    static int fail(int error)
    {
        errno = error;
        return -1;
    }

    // The flags are recorded before the path is checked, so a test sees them even for a refused
    // path.
    static int open(void* context, const char* path, int flags)
    {
        SimulatedMptCtl& driver = self(context);
        driver.openFlags[path] = flags;
        if (std::string(path) != MPTCTL_CONTROL_DEVICE || !driver.controlDevicePresent)
            return fail(ENOENT);
        ++driver.opens;
        driver._open[driver._nextFd] = path;
        return driver._nextFd++;
    }

    // Erasing an unknown or already closed descriptor removes nothing, which answers EBADF.
    static int close(void* context, int fd) { return self(context)._open.erase(fd) ? 0 : fail(EBADF); }

    // Calls visit once per name with the caller's cookie; a non-empty procEntries replaces the
    // generated list.
    static int listDirectory(void* context, const char* path, void (*visit)(void*, const char*), void* cookie)
    {
        SimulatedMptCtl& driver = self(context);
        if (std::string(path) != MPTCTL_PROC_DIRECTORY || !driver.procPresent)
            return fail(ENOENT);
        std::vector<std::string> names = driver.procEntries;
        if (names.empty()) {
            names = {".", ".."};
            for (const SimScsiController& c : driver.controllers)
                names.push_back("ioc" + std::to_string(c.ioc));
        }
        for (const std::string& name : names)
            visit(cookie, name.c_str());
        return 0;
    }

    // Bytes past a shorter text keep whatever the field held before.
    template <size_t N> static void putText(char (&field)[N], const std::string& text)
    {
        std::memcpy(field, text.data(), std::min(N, text.size())); // unterminated when it fills the field
    }

    // The descriptor is checked, then the request counted, then the argument's first four bytes
    // looked up as the ioc, so an unknown ioc answers ENODEV before the request code is seen; an
    // unknown code answers ENOTTY.
    static int ioctl(void* context, int fd, unsigned long request, void* argument)
    {
        SimulatedMptCtl& driver = self(context);
        if (!driver._open.count(fd))
            return fail(EBADF);
        ++driver.requests[request];
        uint32_t ioc = 0;
        std::memcpy(&ioc, argument, sizeof ioc);
        SimScsiController* c = driver.controller(ioc);
        if (!c)
            return fail(ENODEV);
        if (request == MPTCTL_CONTROLLER_INFO) {
            mptctl_controller_info_t info;
            // The caller's structure is taken whole, so fields left unset come back as the caller
            // sent them.
            std::memcpy(&info, argument, sizeof info);
            if (info.max_data_size != sizeof info)
                driver.violations.push_back("controller information without its size");
            if (c->failControllerInfo)
                return fail(EIO);
            info.adapter_type = c->adapterType;
            info.port = c->port;
            info.firmware_version = c->firmware;
            putText(info.driver_version, c->driverVersion);
            info.pci_location = c->pciLocation;
            std::memcpy(argument, &info, sizeof info);
            return 0;
        }
        if (request == MPTCTL_HOST_INFO) {
            if (c->failHostInfo)
                return fail(EIO);
            // Zeroed, so a serial shorter than its field comes back zero-padded.
            mptctl_host_info_t info{};
            info.ioc_number = ioc;
            info.subsystem_vendor = c->subsystemVendor;
            info.subsystem_device = c->subsystemDevice;
            info.host_number = c->hostNumber;
            putText(info.serial_number, c->serial);
            info.ioc_status = c->iocStatus;
            info.base_io_address = c->baseIo;
            std::memcpy(argument, &info, sizeof info);
            return 0;
        }
        return fail(ENOTTY);
    }
};

} // namespace ScsiTesting

#endif
