// Tests of the MPT SAS interface against a simulated adapter that answers the
// control device's ioctls, serves the PCI files and maps its register windows.
#include "MptSas.h"

#include <gtest/gtest.h>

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

namespace {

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
    bool noPciFiles = false;
    bool failIocInfo = false;
    bool failIocFacts = false;
    bool failPortFacts = false;
    bool manufacturingPersistent = false;
    bool manufacturingNoStoredCopy = false; // refuses the non-volatile read with 0x23
    bool manufacturingEmpty = false;
    std::vector<SimDrive> drives;
    std::vector<uint32_t> bar1 = std::vector<uint32_t>(MPTSAS_REGISTER_WINDOW_SIZE / 4);
    std::vector<uint8_t> bar3 = std::vector<uint8_t>(MPTSAS_SECOND_WINDOW_SIZE);

    uint64_t bar1Start() const { return 0xFB000000ULL + ioc * 0x100000ULL; }
    uint64_t bar3Start() const { return 0xFA000000ULL + ioc * 0x100000ULL; }
};

// One answer the simulated firmware gives to a SCSI IO in place of executing it.
struct ScsiAnswer {
    uint16_t iocStatus;
    uint8_t scsiStatus;
    uint32_t transferCount;
};

class SimulatedAdapter {
public:
    std::vector<SimPort> ports;
    bool controlDevicePresent = true;
    int busyConfigReplies = 0;   // config requests answered "IOC busy" before real answers
    int commandEagainFailures = 0;
    std::map<uint16_t, std::deque<ScsiAnswer>> scriptedScsi; // by device handle
    std::optional<uint16_t> faultingHandle;                  // SCSI IO to it fails with EFAULT
    bool deviceWalkStuck = false;                            // SAS device walk never advances

    // What the library did.
    int sleeps = 0;
    int scsiSends = 0;
    std::vector<uint8_t> configActions;
    std::vector<std::string> violations;
    std::map<std::string, int> openFlags; // path -> flags of its last open
    std::set<int> protections;            // of every mapping

    mptsas_system_t table()
    {
        return {this, open, close, read, ioctl, mmap, munmap, sleep};
    }

    size_t openFiles() const { return _files.size(); }
    size_t mappings() const { return _mappings.size(); }

private:
    struct File {
        std::string path;
        SimPort* port; // null for the control device
        std::string content;
        size_t position = 0;
    };
    std::map<int, File> _files;
    std::map<void*, size_t> _mappings;
    int _nextFd = 100;
    static constexpr size_t kRequestFrameSize = 128;

    static SimulatedAdapter& self(void* context) { return *static_cast<SimulatedAdapter*>(context); }

    static int fail(int error)
    {
        errno = error;
        return -1;
    }

    SimPort* portByIoc(uint32_t ioc)
    {
        for (SimPort& port : ports)
            if (port.ioc == ioc)
                return &port;
        return nullptr;
    }

    static std::string pciHeader(const SimPort& port)
    {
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
        return self(context)._files.erase(fd) ? 0 : fail(EBADF);
    }

    static ssize_t read(void* context, int fd, void* buffer, size_t length)
    {
        auto it = self(context)._files.find(fd);
        if (it == self(context)._files.end())
            return fail(EBADF);
        File& file = it->second;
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
        if (it == adapter._files.end() || !it->second.port || !(flags & MAP_SHARED)) {
            errno = EINVAL;
            return MAP_FAILED;
        }
        SimPort& port = *it->second.port;
        void* window = nullptr;
        if (static_cast<uint64_t>(offset) == port.bar1Start() && length == MPTSAS_REGISTER_WINDOW_SIZE)
            window = port.bar1.data();
        else if (static_cast<uint64_t>(offset) == port.bar3Start() && length == MPTSAS_SECOND_WINDOW_SIZE)
            window = port.bar3.data();
        if (!window) {
            errno = EINVAL;
            return MAP_FAILED;
        }
        port.bar1[0] = port.doorbell;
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
        if (it->second.port)
            return request == PCIIOC_MMAP_IS_MEM ? 0 : fail(ENOTTY);
        mpt2_ioctl_header_t header;
        std::memcpy(&header, argument, sizeof header);
        SimPort* port = adapter.portByIoc(header.ioc_number);
        if (!port)
            return fail(ENODEV);
        switch (request) {
        case MPT2EVENTQUERY:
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
        std::memcpy(&info, argument, sizeof info.hdr);
        info.subsystem_device = port.subsystemDevice;
        info.subsystem_vendor = port.subsystemVendor;
        info.pci_address = port.bus << 8 | port.function << 5 | port.device;
        std::memcpy(argument, &info, sizeof info);
        return 0;
    }

    int mapHandle(const SimPort& port, void* argument)
    {
        mpt2_ioctl_btdh_mapping_t mapping;
        std::memcpy(&mapping, argument, sizeof mapping);
        if (mapping.handle != 0xFFFF)
            violations.push_back("mapping handle not preset");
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
        std::memcpy(command.reply_frame_buf_ptr, &reply, std::min<size_t>(sizeof reply, command.max_reply_bytes));
    }

    static size_t deliver(const mpt2_ioctl_command_t& command, const std::vector<uint8_t>& data)
    {
        const size_t count = std::min<size_t>(data.size(), command.data_in_size);
        if (count)
            std::memcpy(command.data_in_buf_ptr, data.data(), count);
        return count;
    }

    int command(SimPort& port, uint8_t* block)
    {
        if (commandEagainFailures > 0) {
            --commandEagainFailures;
            return fail(EAGAIN);
        }
        mpt2_ioctl_command_t command;
        std::memcpy(&command, block, sizeof command);
        // Like the driver: data_sge_offset words of message into a zeroed request frame.
        std::vector<uint8_t> request(kRequestFrameSize, 0);
        if (command.data_sge_offset * 4 > request.size())
            return fail(EINVAL);
        std::memcpy(request.data(), block + offsetof(mpt2_ioctl_command_t, mf), command.data_sge_offset * 4);
        const uint8_t* frame = request.data();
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

    struct Page {
        uint8_t attribute = 0;
        std::vector<uint8_t> bytes;
    };

    static void put16(std::vector<uint8_t>& bytes, size_t at, uint16_t value)
    {
        std::memcpy(bytes.data() + at, &value, sizeof value);
    }

    std::optional<Page> page(const SimPort& port, unsigned type, unsigned number, uint32_t address)
    {
        if (number != 0)
            return std::nullopt;
        Page page;
        switch (type) {
        case MPI2_CONFIG_PAGETYPE_MANUFACTURING: {
            page.attribute = port.manufacturingPersistent ? MPI2_CONFIG_PAGEATTR_PERSISTENT : 0;
            mpi2_manufacturing_page0_t man{};
            std::memcpy(man.BoardTracerNumber, "BRD0TRACER0042  ", 16);
            page.bytes.assign(reinterpret_cast<uint8_t*>(&man), reinterpret_cast<uint8_t*>(&man) + sizeof man);
            return page;
        }
        case MPI2_CONFIG_EXTPAGETYPE_SAS_IO_UNIT: {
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
            if (address >= port.numPhys)
                return std::nullopt;
            page.bytes.assign(sizeof(mpi2_sas_phy_page0_t), 0);
            for (const SimDrive& drive : port.drives)
                if (drive.phy == address)
                    put16(page.bytes, offsetof(mpi2_sas_phy_page0_t, AttachedDevHandle), drive.handle);
            return page;
        }
        case MPI2_CONFIG_EXTPAGETYPE_SAS_DEVICE:
            return deviceAfter(port, address & 0xFFFF);
        }
        return std::nullopt;
    }

    // SAS device page 0 of the first device whose handle follows `after`
    // (an expander at handle 5 sits in front of the drives).
    std::optional<Page> deviceAfter(const SimPort& port, uint32_t after)
    {
        std::map<uint16_t, const SimDrive*> devices{{5, nullptr}};
        for (const SimDrive& drive : port.drives)
            devices.emplace(drive.handle, &drive);
        auto next = after == 0xFFFF || deviceWalkStuck ? devices.begin() : devices.upper_bound(after);
        if (next == devices.end())
            return std::nullopt;
        mpi2_sas_device_page0_t device{};
        device.DevHandle = next->first;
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
        const bool extended = (request.Header.PageType & MPI2_CONFIG_PAGETYPE_MASK) == MPI2_CONFIG_PAGETYPE_EXTENDED;
        const unsigned type = extended ? request.ExtPageType : request.Header.PageType & MPI2_CONFIG_PAGETYPE_MASK;
        const std::optional<Page> found = page(port, type, request.Header.PageNumber, request.PageAddress);
        if (!found) {
            reply.IOCStatus = 0x22; // invalid page
            answer(command, reply);
            return 0;
        }
        const uint8_t words = static_cast<uint8_t>(found->bytes.size() / 4);
        reply.Header.PageNumber = request.Header.PageNumber;
        reply.Header.PageType = static_cast<uint8_t>((extended ? MPI2_CONFIG_PAGETYPE_EXTENDED : type) | found->attribute);
        if (extended) {
            reply.ExtPageType = static_cast<uint8_t>(type);
            reply.ExtPageLength = words;
        } else {
            reply.Header.PageLength = port.manufacturingEmpty ? 0 : words;
        }
        if (request.Action == MPI2_CONFIG_ACTION_PAGE_READ_NVRAM && port.manufacturingNoStoredCopy)
            reply.IOCStatus = MPI2_IOCSTATUS_CONFIG_INVALID_DATA;
        else if (request.Action != MPI2_CONFIG_ACTION_PAGE_HEADER)
            deliver(command, found->bytes);
        answer(command, reply);
        return 0;
    }

    static std::vector<uint8_t> inquiryData(const SimDrive* drive, uint8_t peripheral)
    {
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
        std::vector<uint8_t> page{drive.peripheral, 0x80, 0x00, static_cast<uint8_t>(drive.serial.size())};
        page.insert(page.end(), drive.serial.begin(), drive.serial.end());
        return page;
    }

    static std::vector<uint8_t> capacityData(const SimDrive& drive)
    {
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
        expect(command.timeout == 20 && command.data_sge_offset == 24 && request.SGLOffset0 == 24 &&
                   request.Control == MPI2_SCSIIO_CONTROL_READ && request.DataLength == command.data_in_size &&
                   request.IoFlags == (opcode == 0x9E ? 16 : 6) && command.max_reply_bytes == 48 &&
                   command.max_sense_bytes == 32 &&
                   command.sense_data_ptr == static_cast<uint8_t*>(command.reply_frame_buf_ptr) + 48,
               "SCSI IO request block");
        // The driver refuses handles it does not know.
        const SimDrive* target = nullptr;
        const SimDrive* unit = nullptr;
        for (const SimDrive& drive : port.drives) {
            if (drive.handle != request.DevHandle)
                continue;
            target = &drive;
            if (drive.lun == request.LUN[1])
                unit = &drive;
        }
        if (!target)
            return fail(EINVAL);
        if (faultingHandle == request.DevHandle)
            return fail(EFAULT);
        ++scsiSends;

        mpi2_scsi_io_reply_t reply{};
        reply.DevHandle = request.DevHandle;
        reply.Function = MPI2_FUNCTION_SCSI_IO_REQUEST;
        auto scripted = scriptedScsi.find(request.DevHandle);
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
        if (opcode == 0x12 && !(request.CDB[1] & 1))
            data = unit ? inquiryData(unit, unit->peripheral) : inquiryData(nullptr, 0x7F);
        else if (unit && opcode == 0x12 && request.CDB[2] == 0x80)
            data = serialPage(*unit);
        else if (unit && opcode == 0x9E)
            data = capacityData(*unit);
        else if (unit && opcode == 0x1A)
            data = geometryPage(*unit);
        if (data.empty()) {
            reply.SCSIStatus = MPI2_SCSI_STATUS_CHECK_CONDITION;
        } else {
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

// Two ports with drives: IOC 0 and IOC 2 (IOC 1 absent).
std::vector<SimPort> twoPorts()
{
    SimPort first;
    first.ioc = 0;
    first.bus = 5;
    SimDrive a;
    a.target = 0;
    a.handle = 9;
    a.phy = 2;
    a.portNumber = 1;
    SimDrive b;
    b.target = 1;
    b.handle = 10;
    b.phy = 3;
    b.portNumber = 1;
    b.linkRate = 0x09;
    b.vendor = "DISKCO  ";
    b.product = "DC9300653SS     ";
    b.revision = "0003";
    b.serial = "3SJ1ZZZZ";
    b.lastBlock = 0x1D1C0BEAF;
    b.blockSize = 4096;
    b.rpm = 15000;
    b.deviceInfo = 0x480;
    SimDrive enclosure;
    enclosure.target = 2;
    enclosure.handle = 11;
    enclosure.peripheral = 0x0D;
    first.drives = {a, b, enclosure};

    SimPort second;
    second.ioc = 2;
    second.bus = 0x0B;
    second.device = 1;
    second.function = 1;
    second.deviceId = 0x0087;
    SimDrive c;
    c.target = 4;
    c.handle = 12;
    c.phy = 0;
    SimDrive d = c;
    d.lun = 5; // a second unit behind the same target
    d.serial = "LUN5SERIAL";
    second.drives = {c, d};
    return {first, second};
}

class MptSasTest : public ::testing::Test {
protected:
    SimulatedAdapter adapter;
    mpi2_port_t* ports = nullptr;

    void SetUp() override
    {
        adapter.ports = twoPorts();
        const mptsas_system_t table = adapter.table();
        mptsas_set_system(&table);
    }

    void TearDown() override
    {
        free_ports(ports);
        EXPECT_EQ(adapter.openFiles(), 0u);
        EXPECT_EQ(adapter.mappings(), 0u);
        EXPECT_TRUE(adapter.violations.empty()) << adapter.violations.front();
        mptsas_set_system(nullptr);
        set_sas_debug_log(0);
    }

    std::vector<mpi2_port_t*> discover()
    {
        ports = discover_ports();
        std::vector<mpi2_port_t*> list;
        for (mpi2_port_t* port = ports; port; port = next_port(port))
            list.push_back(port);
        return list;
    }

    static std::vector<sas_phy_drive_t*> drivesOf(mpi2_port_t* port)
    {
        std::vector<sas_phy_drive_t*> drives;
        for (sas_phy_drive_t* drive = port->phy_drives; drive; drive = drive->next)
            drives.push_back(drive);
        return drives;
    }

    // The first drive found on IOC 0 after discovering the current adapter.
    sas_phy_drive_t* firstDrive()
    {
        const std::vector<mpi2_port_t*> list = discover();
        return list.empty() ? nullptr : list[0]->phy_drives;
    }
};

TEST_F(MptSasTest, DiscoversPortsWithIdentityWindowsAndDrives)
{
    const std::vector<mpi2_port_t*> list = discover();
    ASSERT_EQ(list.size(), 2u);
    mpi2_port_t& first = *list[0];
    EXPECT_EQ(first.port, 0u);
    EXPECT_EQ(list[1]->port, 2u);
    EXPECT_EQ(first.ioc_info.subsystem_vendor, 0x1A2Bu);
    EXPECT_EQ(first.ioc_info.subsystem_device, 0x3229u);
    EXPECT_EQ(MPT2_PCI_BUS(list[1]->ioc_info.pci_address), 0x0Bu);
    EXPECT_EQ(MPT2_PCI_FUNCTION(list[1]->ioc_info.pci_address), 1u);
    EXPECT_EQ(first.ioc_facts.FWVersion, 0x07000100u);
    EXPECT_EQ(first.port_facts.PortType, 0x30);
    EXPECT_EQ(get_port_pid_type(&first), 0x2000u);
    EXPECT_EQ(list[1]->device_id, 0x0087);
    EXPECT_EQ(list[1]->device_id_base, 0x0086);
    EXPECT_EQ(first.reg_address, 0xFB000000u);
    EXPECT_EQ(first.reg_offset, 0xFB000000u);
    EXPECT_EQ(first.reg2_offset, 0xFA000000u);
    EXPECT_NE(first.reg2_window, nullptr);
    uint32_t state = 0;
    ASSERT_EQ(mpi2_check_port_status(&first, &state), 0);
    EXPECT_EQ(state >> 28, 2u); // operational
    EXPECT_EQ(first.log_drives, nullptr);
    EXPECT_EQ(list[1]->log_drives, nullptr);
    // The control device is opened for commands; the PCI file and windows are only read.
    EXPECT_EQ(adapter.openFlags[MPTSAS_CONTROL_DEVICE] & O_ACCMODE, O_RDWR);
    EXPECT_EQ(adapter.openFlags["/proc/bus/pci/05/00.0"] & O_ACCMODE, O_RDONLY);
    EXPECT_EQ(adapter.protections, std::set<int>{PROT_READ});

    const std::vector<sas_phy_drive_t*> drives = drivesOf(&first);
    ASSERT_EQ(drives.size(), 2u); // the enclosure is no drive
    const sas_phy_drive_t& drive = *drives[1];
    EXPECT_EQ(drive.port, 0u);
    EXPECT_EQ(drive.drive_index, 1u);
    EXPECT_EQ(drive.target, 1u);
    EXPECT_EQ(drive.dev_handle, 10u);
    EXPECT_STREQ(drive.model, "DISKCO  DC930065");
    EXPECT_STREQ(drive.revision, "0003");
    EXPECT_STREQ(drive.serial, "3SJ1ZZZZ");
    EXPECT_EQ(drive.block_size, 4096u);
    EXPECT_EQ(drive.last_block, 0x1D1C0BEAFu);
    EXPECT_EQ(drive.capacity, 4096u * 0x1D1C0BEB0u);
    const uint8_t address[8] = {0x50, 0x00, 0xC5, 0x00, 0x12, 0x34, 0x56, 0x78};
    EXPECT_EQ(std::memcmp(drive.sas_address, address, 8), 0);
    EXPECT_EQ(drive.device_info, 0x480u);
    EXPECT_EQ(drive.phy_port, 1u);
    EXPECT_EQ(drive.link_rate, 0x09);
    EXPECT_EQ(drive.rotation_rate, 15000u);
    EXPECT_EQ(drives[0]->device_info, 0x480u); // bits outside the target set dropped

    const std::vector<sas_phy_drive_t*> second = drivesOf(list[1]);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[1]->lun, 5u);
    EXPECT_EQ(second[1]->drive_index, 1u);
    EXPECT_STREQ(second[1]->serial, "LUN5SERIAL");
}

TEST_F(MptSasTest, NoControlDeviceGivesNoPorts)
{
    adapter.controlDevicePresent = false;
    EXPECT_TRUE(discover().empty());
}

TEST_F(MptSasTest, PortFailingAnIdentityQueryIsLeftOutAndLaterPortsProbed)
{
    for (bool SimPort::*failure : {&SimPort::failIocInfo, &SimPort::failIocFacts, &SimPort::failPortFacts}) {
        adapter.ports = twoPorts();
        adapter.ports[0].*failure = true;
        const std::vector<mpi2_port_t*> list = discover();
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0]->port, 2u);
        free_ports(ports);
        ports = nullptr;
        EXPECT_EQ(adapter.openFiles(), 0u);
    }
    for (SimPort& port : adapter.ports)
        port.failIocFacts = true;
    EXPECT_TRUE(discover().empty()); // and the control device is closed again (checked on tear-down)
}

TEST_F(MptSasTest, ControlDeviceClosesWithTheLastPortFreed)
{
    const std::vector<mpi2_port_t*> list = discover();
    ASSERT_EQ(list.size(), 2u);
    const size_t before = adapter.openFiles();
    free_ports(list[1]);
    list[0]->next = nullptr;
    EXPECT_EQ(adapter.openFiles(), before - 1); // the second port's PCI file only
    EXPECT_EQ(adapter.mappings(), 2u);
    EXPECT_EQ(mpi2_check_port(list[0]->ctl_fd, 0), 0);
}

TEST_F(MptSasTest, UnmappedRegisterWindowHasNoStatus)
{
    adapter.ports[0].noPciFiles = true;
    const std::vector<mpi2_port_t*> list = discover();
    ASSERT_EQ(list.size(), 2u);
    uint32_t state = 0;
    EXPECT_EQ(list[0]->pci_fd, -1);
    EXPECT_EQ(list[0]->reg_offset, 0u);
    EXPECT_EQ(mpi2_check_port_status(list[0], &state), 1);
}

TEST(MptSasPortLimits, BusesAndTargetsFollowTheFacts)
{
    struct Case {
        uint16_t maxDevHandle;
        uint8_t maxVolumes;
        uint32_t capabilities;
        int buses;
        int targets;
    };
    const Case cases[] = {
        {200, 56, 0, 1, 256},       {200, 57, 0, 2, 256},  {600, 0, 0, 3, 256},
        {40, 2, 0x1000, 2, 42},     {40, 2, 0x1001, 1, 42}, {300, 0, 0x1000, 3, 256},
    };
    for (const Case& c : cases) {
        mpi2_port_t port{};
        port.ioc_facts.MaxDevHandle = c.maxDevHandle;
        port.ioc_facts.MaxVolumes = c.maxVolumes;
        port.ioc_facts.IOCCapabilities = c.capabilities;
        EXPECT_EQ(get_port_max_bus(&port), c.buses) << c.maxDevHandle << "+" << int(c.maxVolumes);
        EXPECT_EQ(get_port_max_target(&port), c.targets);
        EXPECT_EQ(get_port_max_lun(&port), 256);
    }
}

TEST_F(MptSasTest, BusyConfigRepliesAreRetriedThreeTimes)
{
    struct Case {
        int busy;
        int result;
        int sleeps;
    };
    for (const Case c : {Case{0, 0, 0}, Case{2, 0, 2}, Case{3, 1, 2}}) {
        const std::vector<mpi2_port_t*> list = discover();
        ASSERT_FALSE(list.empty());
        adapter.sleeps = 0;
        adapter.busyConfigReplies = c.busy;
        mpi2_manufacturing_page0_t page{};
        EXPECT_EQ(mpi2_get_man(list[0], 0, 0, &page, sizeof page), c.result) << c.busy << " busy replies";
        EXPECT_EQ(adapter.sleeps, c.sleeps);
        if (c.result == 0) {
            EXPECT_EQ(std::memcmp(page.BoardTracerNumber, "BRD0TRACER0042  ", 16), 0);
        }
        free_ports(ports);
        ports = nullptr;
    }
}

TEST_F(MptSasTest, CommandIoctlRetriesWhileTheDriverSaysAgain)
{
    const std::vector<mpi2_port_t*> list = discover();
    ASSERT_FALSE(list.empty());
    adapter.commandEagainFailures = 2;
    EXPECT_EQ(mpi2_get_ioc_facts(list[0]), 0);
    EXPECT_EQ(adapter.sleeps, 2);
    adapter.commandEagainFailures = 3;
    EXPECT_EQ(mpi2_get_port_facts(list[0]), 1);
    EXPECT_EQ(errno, EAGAIN);
}

TEST_F(MptSasTest, PageWithoutStoredCopyIsReadCurrent)
{
    adapter.ports[0].manufacturingPersistent = true;
    adapter.ports[0].manufacturingNoStoredCopy = true;
    const std::vector<mpi2_port_t*> list = discover();
    ASSERT_FALSE(list.empty());
    adapter.configActions.clear();
    mpi2_manufacturing_page0_t page{};
    ASSERT_EQ(mpi2_get_man(list[0], 0, 0, &page, sizeof page), 0);
    EXPECT_EQ(adapter.configActions, (std::vector<uint8_t>{MPI2_CONFIG_ACTION_PAGE_HEADER,
                                                           MPI2_CONFIG_ACTION_PAGE_READ_NVRAM,
                                                           MPI2_CONFIG_ACTION_PAGE_READ_CURRENT}));
    EXPECT_EQ(std::memcmp(page.BoardTracerNumber, "BRD0TRACER0042", 14), 0);

    adapter.ports[0].manufacturingEmpty = true; // a page of length 0 is no page
    EXPECT_EQ(mpi2_get_man(list[0], 0, 0, &page, sizeof page), 1);
    EXPECT_EQ(mpi2_get_config_page(list[0], MPI2_CONFIG_EXTPAGETYPE_SAS_PHY, 0, 99, &page, sizeof page), 1);
}

TEST_F(MptSasTest, ScsiRepliesAreJudgedWithOneRetry)
{
    struct Case {
        std::vector<ScsiAnswer> answers;
        int result;
        int sends;
    };
    const Case cases[] = {
        {{{0x0000, 0x00, 36}}, 0, 1},
        {{{0x8000, 0x00, 36}}, 0, 1},                 // log-information flag only
        {{{0x0043, 0x00, 0}}, 1, 1},                  // device not there: no retry
        {{{0x0002, 0x00, 0}, {0x0000, 0x00, 36}}, 0, 2}, // IOC busy
        {{{0x0000, 0x02, 0}, {0x0000, 0x00, 36}}, 0, 2}, // check condition cleared
        {{{0x0000, 0x28, 0}, {0x0000, 0x28, 0}}, 1, 2},  // task set stays full
        {{{0x004B, 0x00, 0}, {0x004B, 0x00, 0}}, 1, 2},
        {{{0x0045, 0x00, 10}}, 0, 1},                 // underrun with data
        {{{0x0045, 0x00, 0}}, 1, 1},
        {{{0x0049, 0x00, 0}, {0x0049, 0x00, 8}}, 0, 2},
        {{{0x0046, 0x00, 36}}, 1, 1},
    };
    const std::vector<mpi2_port_t*> list = discover();
    ASSERT_FALSE(list.empty());
    for (const Case& c : cases) {
        adapter.scriptedScsi[9] = std::deque<ScsiAnswer>(c.answers.begin(), c.answers.end());
        adapter.scsiSends = 0;
        uint8_t inquiry[36];
        EXPECT_EQ(mpi2_inquiry(list[0], 0, 0, 0, inquiry, sizeof inquiry), c.result)
            << "first status " << std::hex << c.answers[0].iocStatus << "/" << int(c.answers[0].scsiStatus);
        EXPECT_EQ(adapter.scsiSends, c.sends);
    }
}

TEST_F(MptSasTest, DriveTextsAreBoundedAndTerminated)
{
    struct Case {
        std::vector<uint8_t> serialPage;
        std::string serial;
    };
    std::vector<uint8_t> longPage{0x00, 0x80, 0x00, 0xFB};
    longPage.insert(longPage.end(), 0xFB, 'x');
    const Case cases[] = {
        {{0x00, 0x80, 0x00, 0x00}, ""},
        {{0x00, 0x80, 0x00, 0x03, 'A', 'B', 'C'}, "ABC"},
        {{0x00, 0x80, 0x00, 0x0A, ' ', ' ', 'Z', '1', 0, 0, 0, 0, 0, 0}, "  Z1"},
        {longPage, std::string(80, 'x')},
        {{0x00, 0x80, 0x00}, ""}, // shorter than the page header
    };
    for (const Case& c : cases) {
        adapter.ports = twoPorts();
        adapter.ports[0].drives[0].serialPage = c.serialPage;
        sas_phy_drive_t* drive = firstDrive();
        ASSERT_NE(drive, nullptr);
        EXPECT_EQ(drive->serial, c.serial);
        free_ports(ports);
        ports = nullptr;
    }

    adapter.ports = twoPorts();
    adapter.ports[0].drives[0].vendor = std::string("QD\0\0\0\0\0\0", 8);
    adapter.ports[0].drives[0].product = std::string("QX0300\0FBDBU", 12);
    sas_phy_drive_t* drive = firstDrive();
    ASSERT_NE(drive, nullptr);
    EXPECT_STREQ(drive->model, "QD      QX0300 F");
    free_ports(ports);

    adapter.ports = twoPorts();
    adapter.ports[0].drives[0].vendor = std::string("\0ENDOR", 6);
    drive = firstDrive();
    ASSERT_NE(drive, nullptr);
    EXPECT_STREQ(drive->model, "");
    EXPECT_STREQ(drive->revision, "");
    EXPECT_STREQ(drive->serial, "6XN0ABCD0000B123"); // the other fields still come
}

TEST_F(MptSasTest, CapacityBeyondSixtyFourBitsIsUnknown)
{
    adapter.ports[0].drives[0].lastBlock = 0x00FFFFFFFFFFFFFFULL;
    adapter.ports[0].drives[0].blockSize = 4096;
    sas_phy_drive_t* drive = firstDrive();
    ASSERT_NE(drive, nullptr);
    EXPECT_EQ(drive->last_block, 0x00FFFFFFFFFFFFFFULL);
    EXPECT_EQ(drive->capacity, 0u);
}

TEST_F(MptSasTest, DriverFaultEndsDriveDiscoveryOfThatPortOnly)
{
    adapter.faultingHandle = 9; // the first drive of IOC 0: the one behind it is not probed
    const std::vector<mpi2_port_t*> list = discover();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(drivesOf(list[0]).size(), 0u);
    EXPECT_EQ(drivesOf(list[1]).size(), 2u);
}

TEST_F(MptSasTest, DeviceWalkThatDoesNotAdvanceEnds)
{
    adapter.deviceWalkStuck = true;
    sas_phy_drive_t* drive = firstDrive();
    ASSERT_NE(drive, nullptr);
    const uint8_t none[8] = {};
    EXPECT_EQ(std::memcmp(drive->sas_address, none, 8), 0);
    EXPECT_EQ(drive->rotation_rate, 0u);
    EXPECT_STREQ(drive->serial, "6XN0ABCD0000B123");
}

TEST_F(MptSasTest, DebugTraceGoesToStandardOutputOnlyWhenEnabled)
{
    const std::vector<mpi2_port_t*> list = discover();
    ASSERT_FALSE(list.empty());
    uint8_t page[76];
    adapter.ports[0].manufacturingEmpty = true;
    testing::internal::CaptureStdout();
    EXPECT_EQ(mpi2_get_man(list[0], 0, 0, page, sizeof page), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    set_sas_debug_log(7);
    EXPECT_EQ(sas_debug_log_enabled(), 1);
    adapter.scriptedScsi[9] = {{0x0046, 0x00, 0}};
    testing::internal::CaptureStdout();
    EXPECT_EQ(mpi2_get_man(list[0], 0, 0, page, sizeof page), 1);
    EXPECT_EQ(mpi2_inquiry(list[0], 0, 0, 0, page, 36), 1);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("sas_log::common/ManagedResourceInterfaces/MptSas/MptSasConfig::mpi2_get_man() @"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("Failed to _get_man()\n"), std::string::npos);
    EXPECT_NE(out.find("SCSI IO to device handle 9  failed. ioc_status = I/O Data Error\n"), std::string::npos);
}

} // namespace
