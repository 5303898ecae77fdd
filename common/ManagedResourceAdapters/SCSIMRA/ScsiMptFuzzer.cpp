// Feeds the SCSI adapter's scan any "/proc/mpt" listing and any answers of
// the control device, through the simulated Fusion-MPT driver: the input
// names the directory's entries, sets the controllers' replies, and scans,
// builds and refreshes the controller records in any order.
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "ScsiMRA.h"
#include "SimulatedBmc.h"
#include "SimulatedMptCtl.h"
#include "kapci.h"

namespace {

using qdt::fuzz::Bytes;
using qdt::fuzz::ChunkReader;
using ScsiTesting::SimScsiController;
using ScsiTesting::SimulatedMptCtl;

enum Tag : uint8_t {
    ProcEntry,      // a name listed in "/proc/mpt" (any entry replaces the driver's own listing)
    Controller,     // a controller's reply fields (below); missing bytes keep the simulation's defaults
    DriverVersion,  // the last controller's driver text (unterminated when it fills the field)
    Serial,         // the last controller's serial number (the same)
    Scan,           // scan and build the records
    ScanByNumber,   // the scan over IOC numbers, taking at most the byte's value
    Refresh,        // refresh the records through the driver
    Remove,         // the driver forgets the controller of this IOC number (byte)
    TagCount
};

// Little-endian fields of a Controller chunk, each at its offset.
class Fields {
public:
    explicit Fields(std::string_view bytes) : _bytes(bytes) {}
    template <typename T> void read(size_t offset, T& field) const
    {
        if (offset + sizeof(T) > _bytes.size())
            return;
        uint64_t value = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            value |= uint64_t{static_cast<uint8_t>(_bytes[offset + i])} << (8 * i);
        field = static_cast<T>(value);
    }

private:
    std::string_view _bytes;
};

SimScsiController controllerOf(std::string_view bytes)
{
    SimScsiController c;
    const Fields fields(bytes);
    fields.read(0, c.ioc);
    fields.read(4, c.adapterType);
    fields.read(8, c.port);
    fields.read(12, c.firmware);
    fields.read(16, c.pciLocation);
    fields.read(20, c.subsystemVendor);
    fields.read(22, c.subsystemDevice);
    fields.read(24, c.hostNumber);
    fields.read(26, c.iocStatus);
    fields.read(30, c.baseIo);
    uint8_t failures = 0;
    fields.read(34, failures);
    c.failControllerInfo = failures & 1;
    c.failHostInfo = failures & 2;
    return c;
}

void checkRecords()
{
    if (nScsiHosts < 0 || nScsiHosts > SCSI_MAX_CONTROLLERS)
        abort();
    for (const scsi_ctlr_info_t* r = start_ptr; r; r = r->next)
        if (strnlen(r->driver_version, sizeof r->driver_version) == sizeof r->driver_version ||
            strnlen(r->serial_number, sizeof r->serial_number) == sizeof r->serial_number ||
            strnlen(r->model_name, sizeof r->model_name) == sizeof r->model_name)
            abort();
}

// The records live for the process; each input starts without any.
void dropRecords()
{
    while (start_ptr) {
        scsi_ctlr_info_t* next = start_ptr->next;
        std::free(start_ptr);
        start_ptr = next;
    }
    cntrl_ptr = nullptr;
    nScsiHosts = 0;
}

// ---- Seeds ----

Bytes le(uint64_t value, size_t width)
{
    Bytes bytes;
    for (size_t i = 0; i < width; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    return bytes;
}

Bytes controllerBytes(uint32_t ioc, uint32_t adapterType, uint32_t pciLocation, uint16_t subsystemVendor,
                      uint16_t subsystemDevice, uint8_t failures = 0)
{
    Bytes bytes;
    for (const Bytes& field : {le(ioc, 4), le(adapterType, 4), le(1, 4), le(0x01032300, 4), le(pciLocation, 4),
                               le(subsystemVendor, 2), le(subsystemDevice, 2), le(ioc + 4, 2), le(2, 4),
                               le(0xD000, 4), le(failures, 1)})
        bytes.insert(bytes.end(), field.begin(), field.end());
    return bytes;
}

std::vector<Bytes> seeds()
{
    using qdt::fuzz::Chunks;
    // Two parallel-SCSI controllers and a SAS one, listed by the driver.
    Chunks listed;
    listed.add(Controller, controllerBytes(0, 0, 0x0300, 0x1000, 0x1000))
        .add(Serial, "P0C0SERIAL00001")
        .add(Controller, controllerBytes(1, 0, 0x0A21, 0xFFFF, 0x5101))
        .add(DriverVersion, std::string(32, 'v'))
        .add(Serial, std::string(24, 's'))
        .add(Controller, controllerBytes(2, 1, 0x0400, 0x1000, 0x3020))
        .add(Scan, "")
        .add(Refresh, "");
    // Entries of the proc tree in its own order, a controller without host
    // information, one that goes away, and the scan over IOC numbers.
    Chunks entries;
    entries.add(ProcEntry, ".")
        .add(ProcEntry, "summary")
        .add(ProcEntry, "ioc10")
        .add(ProcEntry, "ioc2")
        .add(ProcEntry, "iocx")
        .add(Controller, controllerBytes(2, 0, 0x0300, 0x1000, 0x1000, 2))
        .add(Controller, controllerBytes(10, 0, 0x0301, 0x1000, 0x1000))
        .add(Scan, "")
        .add(Remove, Bytes{10})
        .add(Refresh, "")
        .add(ScanByNumber, Bytes{3})
        .add(Scan, "");
    return {listed, entries};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qdt::fuzz::initialize(*argc, *argv, seeds());
    // The slot numbers are read from an empty PCI tree and a simulated BMC,
    // never from the machine's own.
    static const qdt::fuzz::FixtureDirectory pciRoot;
    static BmcSimulation bmc;
    PCI_setSysfsRootForTests(pciRoot.path().c_str());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SimulatedMptCtl driver;
    const mptctl_system_t table = driver.table();
    mptctl_set_system(&table);
    ChunkReader input(data, size);
    uint8_t tag;
    std::string_view chunk;
    while (input.next(tag, chunk)) {
        SimScsiController* last = driver.controllers.empty() ? nullptr : &driver.controllers.back();
        switch (tag % TagCount) {
        case ProcEntry: driver.procEntries.emplace_back(chunk.data(), strnlen(chunk.data(), chunk.size())); break;
        case Controller: driver.controllers.push_back(controllerOf(chunk)); break;
        case DriverVersion:
            if (last)
                last->driverVersion.assign(chunk);
            break;
        case Serial:
            if (last)
                last->serial.assign(chunk);
            break;
        case Scan:
            CreateScsiHBAList();
            do_controller_poll(1);
            break;
        case ScanByNumber:
            nScsiHosts = scan_mpt_scsi_adapters_lspci(chunk.empty() ? 0 : static_cast<uint8_t>(chunk[0]));
            do_controller_poll(1);
            break;
        case Refresh: do_controller_poll(0); break;
        case Remove:
            if (SimScsiController* gone = driver.controller(chunk.empty() ? 0 : static_cast<uint8_t>(chunk[0])))
                driver.controllers.erase(driver.controllers.begin() + (gone - driver.controllers.data()));
            break;
        }
        checkRecords();
    }
    mptctl_set_system(nullptr);
    if (driver.openFiles() != 0 || !driver.violations.empty())
        abort();
    dropRecords();
    return 0;
}
