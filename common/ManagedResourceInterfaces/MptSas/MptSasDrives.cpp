// Finds the disk drives behind a port with INQUIRY and fills each drive record
// from SCSI pages and the SAS configuration pages.
#include "MptSasTrace.h"
#include "MptSas.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <new>
#include <vector>

namespace {

// The <source> part of this file's debug trace lines.
constexpr const char* kTraceSource = "common/ManagedResourceInterfaces/MptSas/MptSasDrives";

// Discovery probes with the 36-byte standard INQUIRY; a found drive is read again with 96 bytes
// for its identity.
constexpr int kProbeInquiryLength = 36;
constexpr int kDetailInquiryLength = 96;
constexpr int kSerialPageLength = 255;
constexpr int kCapacityLength = 32;
constexpr int kGeometryLength = 26;

constexpr uint8_t kPeripheralTypeMask = 0x1F;
constexpr uint8_t kQualifierMask = 0xE0;
constexpr uint8_t kDirectAccess = 0x00;
// Type 0x1F, or a qualifier of 0x20 or 0x60, marks a LUN that has no device behind it.
constexpr uint8_t kNoDeviceType = 0x1F;
constexpr uint8_t kNotConnected = 0x20;
constexpr uint8_t kNotCapable = 0x60;

constexpr size_t kVendorOffset = 8;
constexpr size_t kModelBytes = 16; // vendor and first half of the product
constexpr size_t kRevisionOffset = 32;
constexpr size_t kRevisionBytes = 4;
constexpr size_t kSerialOffset = 4;
constexpr size_t kRotationRateOffset = 24; // mode header, then bytes 20-21 of the rigid disk page

// Folds bytes with the most significant first: {0x01, 0x02} gives 0x0102. At most 8 bytes fit.
uint64_t bigEndian(const uint8_t* bytes, size_t count)
{
    uint64_t value = 0;
    for (size_t i = 0; i < count; ++i)
        value = value << 8 | bytes[i];
    return value;
}

void fillIdentity(sas_phy_drive_t& drive, const uint8_t (&inquiry)[kDetailInquiryLength])
{
    // A zero first vendor byte leaves model and revision all zero, as the record was allocated.
    if (inquiry[kVendorOffset] == 0)
        return;
    for (size_t i = 0; i < kModelBytes; ++i) {
        const uint8_t byte = inquiry[kVendorOffset + i];
        // NUL bytes become spaces, so the 16 bytes read as one string; model[16] onward stays
        // zero, which terminates it.
        drive.model[i] = byte ? static_cast<char>(byte) : ' ';
    }
    std::memcpy(drive.revision, inquiry + kRevisionOffset, kRevisionBytes);
    drive.revision[kRevisionBytes] = '\0';
}

// The serial number is the page's PAGE LENGTH bytes behind its 4-byte header,
// cut to the field.
void fillSerial(sas_phy_drive_t& drive, const uint8_t (&page)[kSerialPageLength])
{
    // The length is the smallest of PAGE LENGTH, the room in the page, and the field less its
    // terminator: page[3] = 20 copies 20 bytes, while page[3] = 255 gives min(255, 251, 80) = 80.
    const size_t length =
        std::min<size_t>({page[3], sizeof page - kSerialOffset, sizeof drive.serial - 1});
    std::memcpy(drive.serial, page + kSerialOffset, length);
    drive.serial[length] = '\0';
}

void fillCapacity(sas_phy_drive_t& drive, const uint8_t (&reply)[kCapacityLength])
{
    // The reply's first 8 bytes are the last block address and the next 4 the block length: last
    // block 999 with 512-byte blocks gives 512 × 1000 = 512000 bytes.
    drive.last_block = bigEndian(reply, 8);
    drive.block_size = bigEndian(reply + 8, 4);
    uint64_t capacity = 0;
    // A reply claiming more than 2^64 bytes leaves the capacity unknown (0).
    if (drive.last_block != UINT64_MAX && !__builtin_mul_overflow(drive.block_size, drive.last_block + 1, &capacity))
        drive.capacity = capacity;
}

// Walks the SAS device pages in handle order up to the drive's handle.
bool findSasDevice(mpi2_port_t* port, uint32_t handle, mpi2_sas_device_page0_t& found)
{
    // GET_NEXT_HANDLE returns the device after the given handle, so the walk starts from the
    // first-handle value and moves forward one device per page.
    uint32_t after = MPI2_SAS_DEVICE_HANDLE_FIRST;
    for (;;) {
        mpi2_sas_device_page0_t page{};
        if (mpi2_get_config_page(port, MPI2_CONFIG_EXTPAGETYPE_SAS_DEVICE, 0,
                                 MPI2_SAS_DEVICE_PGAD_FORM_GET_NEXT_HANDLE | after, &page, sizeof page))
            return false;
        if (page.DevHandle == handle) {
            found = page;
            return true;
        }
        // Handles only grow along the walk; anything else would loop forever.
        if (page.DevHandle == MPI2_SAS_DEVICE_HANDLE_FIRST ||
            (after != MPI2_SAS_DEVICE_HANDLE_FIRST && page.DevHandle <= after))
            return false;
        after = page.DevHandle;
    }
}

// The controller phy whose attached device is the drive gives its port number and link rate.
void fillAttachedPhy(mpi2_port_t* port, sas_phy_drive_t& drive)
{
    // Room for 255 phys, the most that NumPhys, a single byte, can count.
    constexpr size_t kMostPhys = 0xFF;
    std::vector<uint8_t> ioUnit(MPI2_SAS_IO_UNIT_PAGE0_HEAD_SIZE + kMostPhys * sizeof(mpi2_sas_io_unit0_phy_data_t));
    if (mpi2_get_config_page(port, MPI2_CONFIG_EXTPAGETYPE_SAS_IO_UNIT, 0, 0, ioUnit.data(),
                             static_cast<int>(ioUnit.size())))
        return;
    // NumPhys is read straight from the raw buffer at its field offset.
    const unsigned phys = ioUnit[offsetof(mpi2_sas_io_unit_page0_t, NumPhys)];
    for (unsigned phy = 0; phy < phys; ++phy) {
        mpi2_sas_phy_page0_t phyPage{};
        // A phy whose page cannot be read is skipped. The first phy attached to the drive's handle
        // wins; when none matches, phy_port and link_rate stay 0.
        if (mpi2_get_config_page(port, MPI2_CONFIG_EXTPAGETYPE_SAS_PHY, 0, MPI2_SAS_PHY_PGAD_FORM_PHY_NUMBER | phy,
                                 &phyPage, sizeof phyPage))
            continue;
        if (phyPage.AttachedDevHandle != drive.dev_handle)
            continue;
        mpi2_sas_io_unit0_phy_data_t data;
        // Copied out of the byte vector rather than cast, so the entry is read without relying on
        // alignment.
        std::memcpy(&data, ioUnit.data() + MPI2_SAS_IO_UNIT_PAGE0_HEAD_SIZE + phy * sizeof data, sizeof data);
        drive.phy_port = data.Port;
        drive.link_rate = data.NegotiatedLinkRate;
        return;
    }
}

void fillSasDetails(mpi2_port_t* port, sas_phy_drive_t& drive)
{
    mpi2_sas_device_page0_t device{};
    if (!findSasDevice(port, drive.dev_handle, device))
        return;
    // High 0x50000000 and Low 0x00000001 give the bytes 50 00 00 00 00 00 00 01, the most
    // significant first.
    const uint64_t address = static_cast<uint64_t>(device.SASAddress.High) << 32 | device.SASAddress.Low;
    for (size_t i = 0; i < sizeof drive.sas_address; ++i)
        drive.sas_address[i] = static_cast<uint8_t>(address >> (56 - 8 * i));
    // Only the target bits of DeviceInfo are kept.
    drive.device_info = device.DeviceInfo & MPI2_SAS_DEVICE_INFO_TARGET_MASK;
    fillAttachedPhy(port, drive);

    uint8_t geometry[kGeometryLength] = {};
    // The rotation rate is the two bytes at offset 24 of the geometry reply; when that query
    // fails, it stays 0.
    if (!mpi2_get_device_geometry(port, drive.bus, drive.target, drive.lun, geometry, sizeof geometry))
        drive.rotation_rate = static_cast<uint32_t>(bigEndian(geometry + kRotationRateOffset, 2));
}

// A drive record with whatever of its details the drive answers.
sas_phy_drive_t* readDrive(mpi2_port_t* port, uint32_t index, uint32_t bus, uint32_t target, uint32_t lun)
{
    // The record is value-initialized: every field is zero and next is null, so any detail that a
    // failed query skips stays zero.
    sas_phy_drive_t* drive = new (std::nothrow) sas_phy_drive_t();
    if (!drive)
        return nullptr;
    drive->port = port->port;
    // Holds 0 when the driver cannot map this bus and target.
    drive->dev_handle = mpi2_translate_bus_target_to_devhandle(port, bus, target);
    drive->drive_index = index;
    drive->bus = bus;
    drive->target = target;
    drive->lun = lun;

    uint8_t inquiry[kDetailInquiryLength] = {};
    // Each query fills its part on its own; a failure leaves only that part empty, and the record
    // is still returned.
    if (!mpi2_inquiry(port, bus, target, lun, inquiry, sizeof inquiry))
        fillIdentity(*drive, inquiry);
    uint8_t serial[kSerialPageLength] = {};
    if (!mpi2_get_device_serial_num(port, bus, target, lun, serial, sizeof serial))
        fillSerial(*drive, serial);
    uint8_t capacity[kCapacityLength] = {};
    if (!mpi2_get_device_capacity(port, bus, target, lun, capacity, sizeof capacity))
        fillCapacity(*drive, capacity);
    fillSasDetails(port, *drive);
    return drive;
}

// True for type 0x1F, or a qualifier of 0x20 (not connected) or 0x60 (not capable).
bool noDeviceAt(uint8_t peripheral)
{
    const uint8_t qualifier = peripheral & kQualifierMask;
    return (peripheral & kPeripheralTypeMask) == kNoDeviceType || qualifier == kNotConnected ||
           qualifier == kNotCapable;
}

} // namespace

extern "C" {

int discover_sas_phy_drive(mpi2_port_t* port)
{
    if (!port)
        return 1;
    // New drives are appended after any already on the list.
    sas_phy_drive_t** tail = &port->phy_drives;
    while (*tail)
        tail = &(*tail)->next;
    // Counts recorded drives only, so indexes run 0, 1, 2 … across all buses and targets of the
    // port.
    uint32_t index = 0;
    // Each limit is an exclusive bound of its loop.
    const uint32_t buses = static_cast<uint32_t>(get_port_max_bus(port));
    const uint32_t targets = static_cast<uint32_t>(get_port_max_target(port));
    const uint32_t luns = static_cast<uint32_t>(get_port_max_lun(port));
    for (uint32_t bus = 0; bus < buses; ++bus) {
        for (uint32_t target = 0; target < targets; ++target) {
            for (uint32_t lun = 0; lun < luns; ++lun) {
                uint8_t inquiry[kProbeInquiryLength] = {};
                if (mpi2_do_inquiry(port, bus, target, lun, inquiry, sizeof inquiry)) {
                    if (errno == EFAULT) { // the driver itself failed: stop probing this port
                        MPTSAS_TRACE("Drive discovery on port %u stopped at bus %u target %u\n", port->port, bus,
                                     target);
                        return 1;
                    }
                    // A LUN 0 that does not answer means no target, so the target's other LUNs are
                    // skipped; a higher LUN that does not answer skips only itself.
                    if (lun == 0)
                        break;
                    continue;
                }
                // A LUN 0 answer is taken as it is; higher LUNs are also checked for the no-device
                // marks.
                if (lun > 0 && noDeviceAt(inquiry[0]))
                    continue;
                // Only direct-access devices (type 0) become drive records.
                if ((inquiry[0] & kPeripheralTypeMask) != kDirectAccess)
                    continue;
                sas_phy_drive_t* drive = readDrive(port, index, bus, target, lun);
                // An allocation failure returns 1, keeping the drives already linked on the list.
                if (!drive)
                    return 1;
                ++index;
                *tail = drive;
                tail = &drive->next;
            }
        }
    }
    return 0;
}

// These adapters present no logical drives of their own; the list stays empty.
int discover_sas_log_drive(mpi2_port_t* port)
{
    return port ? 0 : 1;
}

} // extern "C"
