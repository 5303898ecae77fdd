// A simulated Fusion-MPT 2 SAS adapter behind the MPT SAS interface's system
// table: it answers the control device's ioctls, serves each port's PCI files
// and maps its register windows. For the tests of the interface and of its
// users; install it with
//
//     const mptsas_system_t table = adapter.table();
//     mptsas_set_system(&table);
//
// and restore the real system with mptsas_set_system(nullptr).
#ifndef QDT_SIMULATED_MPTSAS_H
#define QDT_SIMULATED_MPTSAS_H

#include "MptSas.h"

#include <linux/pci.h>
#include <sys/mman.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace MptSasTesting {

// One simulated drive. Its handle ties it to SCSI IO requests, the SAS device walk and the phy
// pages. A SCSI IO reaches this drive only when both the handle and lun agree, with lun compared
// against LUN byte 1.
struct SimDrive {
    uint32_t bus = 0;
    uint32_t target = 0;
    uint32_t lun = 0;
    uint16_t handle = 0;
    uint8_t peripheral = 0x00; // direct access
    std::string vendor = "VENDORAB";
    std::string product = "PRODUCT-NUMBER-1";
    std::string revision = "QD04";
    std::string serial = "6XN0ABCD0000B123";
    // When set, this page is returned verbatim for the serial-number page, so a test can feed the
    // library a malformed page.
    std::optional<std::vector<uint8_t>> serialPage; // raw page in place of the one built from serial
    uint64_t lastBlock = 0x22ECB25B;
    uint32_t blockSize = 512;
    uint64_t sasAddress = 0x5000C50012345678ULL;
    uint32_t deviceInfo = 0x10000480; // SSP target, SATA bit, and bits the record must drop
    uint8_t phy = 0;                  // controller phy it hangs off
    uint8_t portNumber = 0;
    uint8_t linkRate = 0x0A;
    uint16_t rpm = 10000;
};

// One adapter port. ioc selects it for control-device ioctls, and bus, device and function name
// its two PCI files.
struct SimPort {
    uint32_t ioc = 0;
    uint32_t bus = 5;
    uint32_t device = 0;
    uint32_t function = 0;
    uint16_t deviceId = 0x0073;
    uint32_t subsystemVendor = 0x1A2B;
    uint32_t subsystemDevice = 0x3229;
    uint16_t maxDevHandle = 8;
    uint8_t maxVolumes = 0;
    uint32_t capabilities = 0x1285C;
    uint16_t productId = 0x2213;
    uint32_t fwVersion = 0x07000100;
    uint8_t numPhys = 8;
    uint32_t doorbell = 0x20000000; // operational
    // When true, neither PCI file of this port can be opened, and open answers ENOENT.
    bool noPciFiles = false;
    bool failIocInfo = false;
    bool failIocFacts = false;
    bool failPortFacts = false;
    bool manufacturingPersistent = false;
    bool manufacturingNoStoredCopy = false; // refuses the non-volatile read with 0x23
    bool manufacturingEmpty = false;
    char boardTracer[17] = "BRD0TRACER0042  "; // board tracer number of manufacturing page 0
    std::vector<SimDrive> drives;
    // One 32-bit word per register of the first window. mmap hands out this storage, so the
    // library's register accesses land here.
    std::vector<uint32_t> bar1 = std::vector<uint32_t>(MPTSAS_REGISTER_WINDOW_SIZE / 4);
    std::vector<uint8_t> bar3 = std::vector<uint8_t>(MPTSAS_SECOND_WINDOW_SIZE);

    // Window addresses sit 1 MiB apart per ioc; for ioc 1 they are 0xFB100000 and 0xFA100000. mmap
    // accepts only these exact offsets.
    uint64_t bar1Start() const { return 0xFB000000ULL + ioc * 0x100000ULL; }
    uint64_t bar3Start() const { return 0xFA000000ULL + ioc * 0x100000ULL; }
};

// One answer the simulated firmware gives to a SCSI IO in place of executing it.
struct ScsiAnswer {
    uint16_t iocStatus;
    uint8_t scsiStatus;
    uint32_t transferCount;
};

// Tests set the public knobs, install table(), run the library, then check the recorded fields.
// Every callback reaches the adapter through the context pointer, so it must outlive the installed
// table.
class SimulatedAdapter {
public:
    std::vector<SimPort> ports;
    bool controlDevicePresent = true;
    int busyConfigReplies = 0;   // config requests answered "IOC busy" before real answers
    // Number of MPT2COMMAND ioctls that fail with EAGAIN before any command is examined.
    int commandEagainFailures = 0;
    std::map<uint16_t, std::deque<ScsiAnswer>> scriptedScsi; // by device handle
    std::optional<uint16_t> faultingHandle;                  // SCSI IO to it fails with EFAULT
    bool deviceWalkStuck = false;                            // SAS device walk never advances

    // What the library did.
    int sleeps = 0;
    // Counts SCSI IOs that passed the handle and fault checks, scripted answers included.
    int scsiSends = 0;
    // Action of each config request in arrival order, busy answers included.
    std::vector<uint8_t> configActions;
    // Description of each request block that broke an expectation; stays empty while the library
    // builds every request as expected.
    std::vector<std::string> violations;
    std::map<std::string, int> openFlags; // path -> flags of its last open
    // Collects the protection of each mmap call, failed calls included.
    std::set<int> protections;            // of every mapping

    mptsas_system_t table()
    {
        // The aggregate order follows mptsas_system_t, and the context passed to each callback is
        // this adapter.
        return {this, open, close, read, ioctl, mmap, munmap, sleep};
    }

    // Let a test check that the library closed every descriptor and unmapped every window.
    size_t openFiles() const { return _files.size(); }
    size_t mappings() const { return _mappings.size(); }

private:
    // content is fixed at open and read sequentially from position. port points into ports, so
    // ports must not be resized while a PCI file is open.
    struct File {
        std::string path;
        SimPort* port; // null for the control device
        std::string content;
        size_t position = 0;
    };
    std::map<int, File> _files;
    std::map<void*, size_t> _mappings;
    // Descriptors start at 100, rise by one per open and are never reused.
    int _nextFd = 100;
    // The MPT2COMMAND message is copied into a zeroed frame of this size; longer messages are
    // refused.
    static constexpr size_t kRequestFrameSize = 128;

    static SimulatedAdapter& self(void* context) { return *static_cast<SimulatedAdapter*>(context); }

    // Sets errno and returns -1, the shape of a failed system call.
    static int fail(int error)
    {
        errno = error;
        return -1;
    }

    // Returns the first port with that ioc, or null.
    SimPort* portByIoc(uint32_t ioc)
    {
        for (SimPort& port : ports)
            if (port.ioc == ioc)
                return &port;
        return nullptr;
    }

    static std::string pciHeader(const SimPort& port)
    {
        // Builds a 64-byte PCI configuration header that is zero except for the vendor ID in bytes
        // 0–1 and deviceId low byte first in bytes 2–3; 0x0073 gives 0x73 0x00.
        std::string header(64, '\0');
        header[0] = 0x34;
        header[1] = 0x12;
        header[2] = static_cast<char>(port.deviceId & 0xFF);
        header[3] = static_cast<char>(port.deviceId >> 8);
        return header;
    }

    static std::string resourceFile(const SimPort& port)
    {
        char text[512];
        // Follows the sysfs resource format, one "start end flags" line per BAR. BAR1 spans
        // bar1Start to +0x3FFF and BAR3 spans bar3Start to +0x3FFFF; BARs 2 and 4 are empty. For
        // ioc 0, BAR1 runs 0xFB000000–0xFB003FFF.
        std::snprintf(text, sizeof text,
                      "0x0000000000004000 0x00000000000040ff 0x0000000000040101\n"
                      "0x%016llx 0x%016llx 0x0000000000140204\n"
                      "0x0000000000000000 0x0000000000000000 0x0000000000000000\n"
                      "0x%016llx 0x%016llx 0x0000000000140204\n"
                      "0x0000000000000000 0x0000000000000000 0x0000000000000000\n",
                      static_cast<unsigned long long>(port.bar1Start()),
                      static_cast<unsigned long long>(port.bar1Start() + 0x3FFF),
                      static_cast<unsigned long long>(port.bar3Start()),
                      static_cast<unsigned long long>(port.bar3Start() + 0x3FFFF));
        return text;
    }

    static int open(void* context, const char* path, int flags)
    {
        SimulatedAdapter& adapter = self(context);
        const std::string name = path;
        // Flags are recorded even when the open then fails.
        adapter.openFlags[name] = flags;
        if (name == MPTSAS_CONTROL_DEVICE) {
            if (!adapter.controlDevicePresent)
                return fail(ENOENT);
            return adapter.add({name, nullptr, ""});
        }
        for (SimPort& port : adapter.ports) {
            if (port.noPciFiles)
                continue;
            char proc[64], sys[96];
            // Bus 5, device 0, function 0 gives /proc/bus/pci/05/00.0 and
            // /sys/bus/pci/devices/0000:05:00.0/resource.
            std::snprintf(proc, sizeof proc, "/proc/bus/pci/%02x/%02x.%d", port.bus, port.device, port.function);
            std::snprintf(sys, sizeof sys, "/sys/bus/pci/devices/0000:%02x:%02x.%d/resource", port.bus, port.device,
                          port.function);
            if (name == proc)
                return adapter.add({name, &port, pciHeader(port)});
            if (name == sys)
                return adapter.add({name, &port, resourceFile(port)});
        }
        return fail(ENOENT);
    }

    int add(File file)
    {
        _files[_nextFd] = std::move(file);
        return _nextFd++;
    }

    static int close(void* context, int fd)
    {
        // erase returns 1 for a known descriptor and 0 otherwise, which becomes EBADF.
        return self(context)._files.erase(fd) ? 0 : fail(EBADF);
    }

    static ssize_t read(void* context, int fd, void* buffer, size_t length)
    {
        auto it = self(context)._files.find(fd);
        if (it == self(context)._files.end())
            return fail(EBADF);
        File& file = it->second;
        // Copies what is left, up to length; returns 0 once the content is used up.
        const size_t count = std::min(length, file.content.size() - file.position);
        std::memcpy(buffer, file.content.data() + file.position, count);
        file.position += count;
        return static_cast<ssize_t>(count);
    }

    static void* mmap(void* context, size_t length, int protection, int flags, int fd, off_t offset)
    {
        SimulatedAdapter& adapter = self(context);
        adapter.protections.insert(protection);
        auto it = adapter._files.find(fd);
        // Only a port's PCI files can be mapped, and only with MAP_SHARED.
        if (it == adapter._files.end() || !it->second.port || !(flags & MAP_SHARED)) {
            errno = EINVAL;
            return MAP_FAILED;
        }
        SimPort& port = *it->second.port;
        void* window = nullptr;
        // Offset and length must both match one window exactly; a partial or shifted mapping fails
        // with EINVAL.
        if (static_cast<uint64_t>(offset) == port.bar1Start() && length == MPTSAS_REGISTER_WINDOW_SIZE)
            window = port.bar1.data();
        else if (static_cast<uint64_t>(offset) == port.bar3Start() && length == MPTSAS_SECOND_WINDOW_SIZE)
            window = port.bar3.data();
        if (!window) {
            errno = EINVAL;
            return MAP_FAILED;
        }
        // Each successful mapping, of either window, resets register 0 to the port's doorbell
        // value and overwrites whatever was written there before.
        port.bar1[0] = port.doorbell;
        // Keyed by address, so munmap must pass back the same address and length.
        adapter._mappings[window] = length;
        return window;
    }

    static int munmap(void* context, void* address, size_t length)
    {
        SimulatedAdapter& adapter = self(context);
        auto it = adapter._mappings.find(address);
        if (it == adapter._mappings.end() || it->second != length)
            return fail(EINVAL);
        adapter._mappings.erase(it);
        return 0;
    }

    static void sleep(void* context, unsigned) { ++self(context).sleeps; }

    static int ioctl(void* context, int fd, unsigned long request, void* argument)
    {
        SimulatedAdapter& adapter = self(context);
        auto it = adapter._files.find(fd);
        if (it == adapter._files.end())
            return fail(EBADF);
        // PCI files answer only PCIIOC_MMAP_IS_MEM; the control device handles the MPT2 requests
        // below.
        if (it->second.port)
            return request == PCIIOC_MMAP_IS_MEM ? 0 : fail(ENOTTY);
        mpt2_ioctl_header_t header;
        // Every MPT2 request starts with this header. Its ioc_number picks the port before the
        // request code is examined, so an unknown ioc gives ENODEV for any request.
        std::memcpy(&header, argument, sizeof header);
        SimPort* port = adapter.portByIoc(header.ioc_number);
        if (!port)
            return fail(ENODEV);
        switch (request) {
        case MPT2EVENTQUERY:
            // The event query succeeds without touching the argument.
            return 0;
        case MPT2IOCINFO:
            return adapter.iocInfo(*port, argument);
        case MPT2BTDHMAPPING:
            return adapter.mapHandle(*port, argument);
        case MPT2COMMAND:
            return adapter.command(*port, static_cast<uint8_t*>(argument));
        }
        return fail(ENOTTY);
    }

    int iocInfo(const SimPort& port, void* argument)
    {
        if (port.failIocInfo)
            return fail(EIO);
        mpt2_ioctl_iocinfo_t info{};
        // Echoes the caller's header back unchanged.
        std::memcpy(&info, argument, sizeof info.hdr);
        info.subsystem_device = port.subsystemDevice;
        info.subsystem_vendor = port.subsystemVendor;
        // Packed as bus<<8 | function<<5 | device, so bus 5, device 3, function 1 gives 0x523.
        info.pci_address = port.bus << 8 | port.function << 5 | port.device;
        std::memcpy(argument, &info, sizeof info);
        return 0;
    }

    int mapHandle(const SimPort& port, void* argument)
    {
        mpt2_ioctl_btdh_mapping_t mapping;
        std::memcpy(&mapping, argument, sizeof mapping);
        // Callers must preset handle to 0xFFFF. Otherwise a violation is recorded, but the mapping
        // still proceeds.
        if (mapping.handle != 0xFFFF)
            violations.push_back("mapping handle not preset");
        // Drives are matched by bus and target id, and the last match wins. With no match, the
        // handle comes back as sent.
        for (const SimDrive& drive : port.drives)
            if (drive.bus == mapping.bus && drive.target == mapping.id)
                mapping.handle = drive.handle;
        std::memcpy(argument, &mapping, sizeof mapping);
        return 0;
    }

    void expect(bool holds, const char* what)
    {
        if (!holds)
            violations.push_back(what);
    }

    template <typename Reply>
    static void answer(const mpt2_ioctl_command_t& command, const Reply& reply)
    {
        // Copies the reply, cut to max_reply_bytes.
        std::memcpy(command.reply_frame_buf_ptr, &reply, std::min<size_t>(sizeof reply, command.max_reply_bytes));
    }

    static size_t deliver(const mpt2_ioctl_command_t& command, const std::vector<uint8_t>& data)
    {
        // Copies at most data_in_size bytes and returns the count, which scsi uses as
        // TransferCount.
        const size_t count = std::min<size_t>(data.size(), command.data_in_size);
        if (count)
            std::memcpy(command.data_in_buf_ptr, data.data(), count);
        return count;
    }

    int command(SimPort& port, uint8_t* block)
    {
        // These failures happen before the block is parsed, so they consume no scripted answer or
        // busy reply.
        if (commandEagainFailures > 0) {
            --commandEagainFailures;
            return fail(EAGAIN);
        }
        mpt2_ioctl_command_t command;
        std::memcpy(&command, block, sizeof command);
        // Like the driver: data_sge_offset words of message into a zeroed request frame.
        std::vector<uint8_t> request(kRequestFrameSize, 0);
        // data_sge_offset counts 32-bit words: 24 words copy 96 bytes, and more than 32 words fail
        // with EINVAL.
        if (command.data_sge_offset * 4 > request.size())
            return fail(EINVAL);
        std::memcpy(request.data(), block + offsetof(mpt2_ioctl_command_t, mf), command.data_sge_offset * 4);
        const uint8_t* frame = request.data();
        // Byte 3 of the message holds the MPI function code.
        switch (frame[3]) {
        case MPI2_FUNCTION_IOC_FACTS:
        case MPI2_FUNCTION_PORT_FACTS:
            return facts(port, command, frame[3]);
        case MPI2_FUNCTION_CONFIG:
            return config(port, command, frame);
        case MPI2_FUNCTION_SCSI_IO_REQUEST:
            return scsi(port, command, frame);
        }
        return fail(EINVAL);
    }

    int facts(const SimPort& port, const mpt2_ioctl_command_t& command, uint8_t function)
    {
        // A failed expectation only records a violation; the request is still answered.
        expect(command.timeout == 5 && command.data_sge_offset == 3, "facts request block");
        if (function == MPI2_FUNCTION_IOC_FACTS) {
            if (port.failIocFacts)
                return fail(EIO);
            mpi2_ioc_facts_reply_t reply{};
            reply.Function = function;
            reply.ProductID = port.productId;
            reply.IOCCapabilities = port.capabilities;
            reply.FWVersion = port.fwVersion;
            reply.MaxDevHandle = port.maxDevHandle;
            reply.MaxVolumes = port.maxVolumes;
            answer(command, reply);
            return 0;
        }
        if (port.failPortFacts)
            return fail(EIO);
        mpi2_port_facts_reply_t reply{};
        reply.Function = function;
        reply.PortType = 0x30; // SAS
        answer(command, reply);
        return 0;
    }

    // A config page as raw bytes, plus attribute bits that are OR-ed into the reply's page type.
    struct Page {
        uint8_t attribute = 0;
        std::vector<uint8_t> bytes;
    };

    static void put16(std::vector<uint8_t>& bytes, size_t at, uint16_t value)
    {
        std::memcpy(bytes.data() + at, &value, sizeof value);
    }

    // Page number 0 is the only page of any type; config answers a missing page as an invalid
    // page.
    std::optional<Page> page(const SimPort& port, unsigned type, unsigned number, uint32_t address)
    {
        if (number != 0)
            return std::nullopt;
        Page page;
        switch (type) {
        case MPI2_CONFIG_PAGETYPE_MANUFACTURING: {
            page.attribute = port.manufacturingPersistent ? MPI2_CONFIG_PAGEATTR_PERSISTENT : 0;
            mpi2_manufacturing_page0_t man{};
            // Copies exactly 16 bytes, leaving out the array's terminator.
            std::memcpy(man.BoardTracerNumber, port.boardTracer, 16);
            page.bytes.assign(reinterpret_cast<uint8_t*>(&man), reinterpret_cast<uint8_t*>(&man) + sizeof man);
            return page;
        }
        case MPI2_CONFIG_EXTPAGETYPE_SAS_IO_UNIT: {
            // A header block, then one 20-byte entry per phy, with byte 12 holding the phy count.
            // With 8 phys that is the head plus 160 bytes. A drive on phy 2 fills the entry at
            // head+40: portNumber at offset 0, linkRate at offset 3.
            page.bytes.assign(MPI2_SAS_IO_UNIT_PAGE0_HEAD_SIZE + port.numPhys * 20, 0);
            page.bytes[12] = port.numPhys;
            for (const SimDrive& drive : port.drives) {
                if (drive.phy >= port.numPhys)
                    continue;
                page.bytes[MPI2_SAS_IO_UNIT_PAGE0_HEAD_SIZE + drive.phy * 20] = drive.portNumber;
                page.bytes[MPI2_SAS_IO_UNIT_PAGE0_HEAD_SIZE + drive.phy * 20 + 3] = drive.linkRate;
            }
            return page;
        }
        case MPI2_CONFIG_EXTPAGETYPE_SAS_PHY: {
            // PageAddress is the phy number; phys at or beyond numPhys give no page.
            if (address >= port.numPhys)
                return std::nullopt;
            page.bytes.assign(sizeof(mpi2_sas_phy_page0_t), 0);
            // Holds the handle of the drive on this phy, the last such drive winning, or zero when
            // none is attached.
            for (const SimDrive& drive : port.drives)
                if (drive.phy == address)
                    put16(page.bytes, offsetof(mpi2_sas_phy_page0_t, AttachedDevHandle), drive.handle);
            return page;
        }
        case MPI2_CONFIG_EXTPAGETYPE_SAS_DEVICE:
            // The low 16 bits of the address are the previous handle of the walk.
            return deviceAfter(port, address & 0xFFFF);
        }
        return std::nullopt;
    }

    // SAS device page 0 of the first device whose handle follows `after`
    // (an expander at handle 5 sits in front of the drives).
    std::optional<Page> deviceAfter(const SimPort& port, uint32_t after)
    {
        // emplace does not replace an entry, so a drive given handle 5 is hidden behind the
        // expander entry.
        std::map<uint16_t, const SimDrive*> devices{{5, nullptr}};
        for (const SimDrive& drive : port.drives)
            devices.emplace(drive.handle, &drive);
        // 0xFFFF starts at the lowest handle; any other value moves to the next strictly greater
        // handle. With drives at 9 and 10: 0xFFFF→5, 5→9, 9→10, and 10 gives no page, which ends
        // the walk. deviceWalkStuck makes every request return the lowest handle again.
        auto next = after == 0xFFFF || deviceWalkStuck ? devices.begin() : devices.upper_bound(after);
        if (next == devices.end())
            return std::nullopt;
        mpi2_sas_device_page0_t device{};
        device.DevHandle = next->first;
        // The expander entry keeps a zero SAS address and zero device info.
        if (const SimDrive* drive = next->second) {
            device.SASAddress.Low = static_cast<uint32_t>(drive->sasAddress);
            device.SASAddress.High = static_cast<uint32_t>(drive->sasAddress >> 32);
            device.DeviceInfo = drive->deviceInfo;
        }
        Page page;
        page.bytes.assign(reinterpret_cast<uint8_t*>(&device), reinterpret_cast<uint8_t*>(&device) + sizeof device);
        return page;
    }

    int config(const SimPort& port, const mpt2_ioctl_command_t& command, const uint8_t* frame)
    {
        expect(command.timeout == 10 && command.data_sge_offset == 7, "config request block");
        mpi2_config_request_t request;
        std::memcpy(&request, frame, sizeof request);
        // Recorded before the busy check, so busy replies also appear here.
        configActions.push_back(request.Action);
        mpi2_config_reply_t reply{};
        reply.Action = request.Action;
        reply.Function = MPI2_FUNCTION_CONFIG;
        if (busyConfigReplies > 0) {
            --busyConfigReplies;
            reply.IOCStatus = MPI2_IOCSTATUS_BUSY;
            answer(command, reply);
            return 0;
        }
        // Extended pages carry their real type in ExtPageType.
        const bool extended = (request.Header.PageType & MPI2_CONFIG_PAGETYPE_MASK) == MPI2_CONFIG_PAGETYPE_EXTENDED;
        const unsigned type = extended ? request.ExtPageType : request.Header.PageType & MPI2_CONFIG_PAGETYPE_MASK;
        const std::optional<Page> found = page(port, type, request.Header.PageNumber, request.PageAddress);
        if (!found) {
            reply.IOCStatus = 0x22; // invalid page
            answer(command, reply);
            return 0;
        }
        // Page length in 32-bit words, stored in 8 bits.
        const uint8_t words = static_cast<uint8_t>(found->bytes.size() / 4);
        reply.Header.PageNumber = request.Header.PageNumber;
        reply.Header.PageType = static_cast<uint8_t>((extended ? MPI2_CONFIG_PAGETYPE_EXTENDED : type) | found->attribute);
        if (extended) {
            reply.ExtPageType = static_cast<uint8_t>(type);
            reply.ExtPageLength = words;
        } else {
            // manufacturingEmpty zeroes the length of every non-extended page, and the
            // manufacturing page is the only one this adapter builds.
            reply.Header.PageLength = port.manufacturingEmpty ? 0 : words;
        }
        // The no-stored-copy refusal applies to an NVRAM read of any page on this port. A header
        // request gets the header alone; every other action also receives the page bytes.
        if (request.Action == MPI2_CONFIG_ACTION_PAGE_READ_NVRAM && port.manufacturingNoStoredCopy)
            reply.IOCStatus = MPI2_IOCSTATUS_CONFIG_INVALID_DATA;
        else if (request.Action != MPI2_CONFIG_ACTION_PAGE_HEADER)
            deliver(command, found->bytes);
        answer(command, reply);
        return 0;
    }

    static std::vector<uint8_t> inquiryData(const SimDrive* drive, uint8_t peripheral)
    {
        // 96-byte standard INQUIRY data. Identity fields are copied truncated and left
        // zero-filled, not space-padded.
        std::vector<uint8_t> data(96, 0);
        data[0] = peripheral;
        if (drive) {
            std::memcpy(&data[8], drive->vendor.data(), std::min<size_t>(8, drive->vendor.size()));
            std::memcpy(&data[16], drive->product.data(), std::min<size_t>(16, drive->product.size()));
            std::memcpy(&data[32], drive->revision.data(), std::min<size_t>(4, drive->revision.size()));
        }
        return data;
    }

    static std::vector<uint8_t> serialPage(const SimDrive& drive)
    {
        if (drive.serialPage)
            return *drive.serialPage;
        // The header is the peripheral byte, page code 0x80, a reserved byte and the length. A
        // 16-character serial gives a 20-byte page with length byte 16.
        std::vector<uint8_t> page{drive.peripheral, 0x80, 0x00, static_cast<uint8_t>(drive.serial.size())};
        page.insert(page.end(), drive.serial.begin(), drive.serial.end());
        return page;
    }

    static std::vector<uint8_t> capacityData(const SimDrive& drive)
    {
        // Last block goes big-endian in bytes 0–7 and block size in bytes 8–11; 512 becomes 00 00
        // 02 00.
        std::vector<uint8_t> data(32, 0);
        for (int i = 0; i < 8; ++i)
            data[i] = static_cast<uint8_t>(drive.lastBlock >> (56 - 8 * i));
        for (int i = 0; i < 4; ++i)
            data[8 + i] = static_cast<uint8_t>(drive.blockSize >> (24 - 8 * i));
        return data;
    }

    static std::vector<uint8_t> geometryPage(const SimDrive& drive)
    {
        std::vector<uint8_t> data(26, 0);
        // Byte 0 is the length of the rest (26 − 1). rpm goes big-endian into the last two bytes,
        // so 10000 becomes 0x27 0x10.
        data[0] = 25;
        data[4] = 0x04;
        data[5] = 0x16;
        data[24] = static_cast<uint8_t>(drive.rpm >> 8);
        data[25] = static_cast<uint8_t>(drive.rpm);
        return data;
    }

    int scsi(const SimPort& port, const mpt2_ioctl_command_t& command, const uint8_t* frame)
    {
        mpi2_scsi_io_request_t request;
        std::memcpy(&request, frame, sizeof request);
        const uint8_t opcode = request.CDB[0];
        // Checks the block the library builds for each SCSI IO. IoFlags must match the CDB length
        // (16 for 0x9E, else 6), and sense data must sit right after the 48-byte reply buffer.
        expect(command.timeout == 20 && command.data_sge_offset == 24 && request.SGLOffset0 == 24 &&
                   request.Control == MPI2_SCSIIO_CONTROL_READ && request.DataLength == command.data_in_size &&
                   request.IoFlags == (opcode == 0x9E ? 16 : 6) && command.max_reply_bytes == 48 &&
                   command.max_sense_bytes == 32 &&
                   command.sense_data_ptr == static_cast<uint8_t*>(command.reply_frame_buf_ptr) + 48,
               "SCSI IO request block");
        // The driver refuses handles it does not know.
        const SimDrive* target = nullptr;
        // unit is the drive matching both handle and LUN byte 1. A target without a unit means the
        // handle exists but that LUN does not.
        const SimDrive* unit = nullptr;
        for (const SimDrive& drive : port.drives) {
            if (drive.handle != request.DevHandle)
                continue;
            target = &drive;
            if (drive.lun == request.LUN[1])
                unit = &drive;
        }
        // An unknown handle and the faulting handle both fail before scsiSends is counted.
        if (!target)
            return fail(EINVAL);
        if (faultingHandle == request.DevHandle)
            return fail(EFAULT);
        ++scsiSends;

        mpi2_scsi_io_reply_t reply{};
        reply.DevHandle = request.DevHandle;
        reply.Function = MPI2_FUNCTION_SCSI_IO_REQUEST;
        auto scripted = scriptedScsi.find(request.DevHandle);
        // Scripted answers come first, oldest first, per handle. They carry no data and replace
        // the built-in responses until that queue is empty.
        if (scripted != scriptedScsi.end() && !scripted->second.empty()) {
            const ScsiAnswer next = scripted->second.front();
            scripted->second.pop_front();
            reply.IOCStatus = next.iocStatus;
            reply.SCSIStatus = next.scsiStatus;
            reply.TransferCount = next.transferCount;
            answer(command, reply);
            return 0;
        }
        std::vector<uint8_t> data;
        // INQUIRY with EVPD clear always answers; without a unit at that LUN it gives peripheral
        // 0x7F and no identity. The EVPD page 0x80, opcode 0x9E and opcode 0x1A all need a unit.
        if (opcode == 0x12 && !(request.CDB[1] & 1))
            data = unit ? inquiryData(unit, unit->peripheral) : inquiryData(nullptr, 0x7F);
        else if (unit && opcode == 0x12 && request.CDB[2] == 0x80)
            data = serialPage(*unit);
        else if (unit && opcode == 0x9E)
            data = capacityData(*unit);
        else if (unit && opcode == 0x1A)
            data = geometryPage(*unit);
        // Any other command, or one with no unit, ends in CHECK CONDITION with no data and
        // TransferCount 0.
        if (data.empty()) {
            reply.SCSIStatus = MPI2_SCSI_STATUS_CHECK_CONDITION;
        } else {
            // The allocation length comes from CDB bytes 10–13 for 0x9E and from CDB byte 4
            // otherwise. An INQUIRY allocating 36 gets 36 of the 96 bytes, and data_in_size may
            // trim it further.
            const size_t allocation = opcode == 0x9E ? (request.CDB[10] << 24 | request.CDB[11] << 16 |
                                                        request.CDB[12] << 8 | request.CDB[13])
                                                     : request.CDB[4];
            data.resize(std::min(data.size(), allocation));
            reply.TransferCount = static_cast<uint32_t>(deliver(command, data));
        }
        answer(command, reply);
        return 0;
    }
};

} // namespace MptSasTesting

#endif
