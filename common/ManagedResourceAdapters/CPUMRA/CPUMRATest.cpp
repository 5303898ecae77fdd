/*
 * Tests the CPU adapter against simulated firmware. Each fixture test places SMBIOS structures,
 * built byte by byte, under a temporary firmware root, with a simulated management controller and
 * a simulated cpuid reporting an Intel processor; it then builds an adapter through the factory
 * and walks it, copying each object. Other tests feed single decoded records straight to the data
 * and cache objects' read methods, check the cache decode table, and check the signature that
 * cpuid gives. The adapter scans when it is built, so structures must be placed before adapter()
 * is called, and a new table needs a fresh adapter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CPUMRA.h"
#include "CapturedLog.h"
#include "DmiCache.h"
#include "DmiProcessor.h"
#include "MakerModels.h"
#include "SimulatedBmc.h"
#include "SimulatedCpuId.h"
#include "SmBios.h"
#include "SmBiosImage.h"

using SmBiosTesting::Bytes;
using SmBiosTesting::Structure;

namespace {

const char Intel[] = "GenuineIntel";
// Family 6, extended model 1, model 7, stepping 10: display family 6, model 23.
const unsigned int Penryn = 0x0001067A;
// No placed cache record uses this handle, so the lookup finds nothing and that slot adds no
// cache.
const uint16_t NoCache = 0xFFFF;

// Status byte of a processor record: socket populated (bit 6) and a CPU status.
uint8_t populated(uint8_t cpuStatus = 1)
{
    // populated(3) gives 0x43; a status of 0x00, used below, marks the socket empty.
    return static_cast<uint8_t>(0x40 | cpuStatus);
}

Structure processorRecord(uint16_t handle, const std::string& socket, uint8_t status = populated(),
                          uint16_t l1 = NoCache, uint16_t l2 = NoCache, uint16_t l3 = NoCache)
{
    // Fields are in record order. The three bytes before the last word are the core count, the
    // enabled cores and the thread count (4, 4, 8), which the tests read back.
    return Structure(4, handle)
        .str(socket)
        .u8(3)    // central processor
        .u8(179)  // Xeon
        .str("Intel")
        .u64(0)
        .str("Xeon X")
        .u8(0x8C)
        .u16(133)   // external clock
        .u16(3600)  // maximum speed
        .u16(2933)  // current speed
        .u8(status)
        .u8(21)  // upgrade
        .u16(l1)
        .u16(l2)
        .u16(l3)
        .str("PSN")
        .str("PAT")
        .str("PPN")
        .u8(4)
        .u8(4)
        .u8(8)
        .u16(0x0004);  // 64-bit capable
}

// The configuration word holds the 0-based level (bits 0 to 2) and the operational mode (bits 8, 9).
Structure cacheRecord(uint16_t handle, uint8_t level, uint16_t sizeWord, uint8_t systemType = 5,
                      const std::string& socket = "Processor 1 Internal L1 Cache", uint8_t opMode = 1,
                      uint8_t associativity = 7)
{
    // Level 2 with mode 1 gives 1 | 0x80 | 0x100 = 0x181; the level is stored 0-based.
    const uint16_t configuration = static_cast<uint16_t>((level - 1) | 0x80 | opMode << 8);
    return Structure(7, handle)
        .str(socket)
        .u16(configuration)
        .u16(sizeWord)
        .u16(sizeWord)
        .u16(0x0002)
        .u16(0x0002)
        .u8(0)
        .u8(5)
        .u8(systemType)
        .u8(associativity);
}

Structure cpuInfoRecord(uint16_t handle, uint16_t processorHandle, uint8_t oemStatus, uint8_t slot, uint8_t socket)
{
    // The processor handle comes first, and the adapter matches this record to a processor record
    // by it. The last two bytes are the slot, then the socket.
    return Structure(197, handle).u16(processorHandle).u8(0).u8(oemStatus).u8(slot).u8(socket);
}

Structure systemRecord(const std::string& family)
{
    // The family is the last string, which the adapter hands to the location code as the product
    // family.
    return Structure(1, 0x0001)
        .str("Maker")
        .str("Server")
        .str("1")
        .str("SN1")
        .raw(Bytes(16, 0x11))
        .u8(6)
        .str("SKU")
        .str(family);
}

// A structure decoded as the reader decodes it.
template <typename Dmi> std::unique_ptr<Dmi> decoded(const Structure& structure)
{
    // Lets a test call a read method on one record without scanning a table.
    const Bytes bytes = structure.bytes();
    auto element = std::make_unique<Dmi>(DmiElement(bytes.data(), bytes.size()));
    element->decode();
    return element;
}

std::string text(const physloc_t& location)
{
    // One byte beyond the text length holds the terminating null. Used to compare a location code
    // with its text form.
    char buffer[BMC_PHYSLOC_STR_LEN + 1];
    BMC_physloc_to_str(&location, buffer);
    return buffer;
}

// A server whose firmware, management controller and processor the test sets.
class CpuServer : public ::testing::Test {
protected:
    // Points every SmBios reader at this test's firmware root; TearDown clears the setting so it
    // does not carry into other tests.
    void SetUp() override { SmBios::setDefaultRootForTests(root.path()); }
    void TearDown() override { SmBios::setDefaultRootForTests(std::string()); }

    void place(const std::vector<Structure>& structures)
    {
        root.placeLegacy(SmBiosTesting::table(structures), static_cast<uint16_t>(structures.size() + 1));
    }
    // Each call builds a new adapter, which scans whatever table is placed at that moment.
    std::unique_ptr<CPUMRA> adapter() { return std::unique_ptr<CPUMRA>(cpuMRAFactory(log.logger)); }
    std::vector<CPUMRADataObject> walk(CPUMRA& cpus)
    {
        std::vector<CPUMRADataObject> objects;
        CPUMRADataObject data(log.logger);
        // One object is reused and copied after each successful call; the loop stops at the first
        // non-zero return.
        for (int r = cpus.getFirstData(false, data); r == 0; r = cpus.getNextData(false, data))
            objects.push_back(data);
        return objects;
    }
    std::vector<CPUMRADataObject> readServer(const std::vector<Structure>& structures)
    {
        place(structures);
        return walk(*adapter());
    }

    SmBiosTesting::FirmwareRoot root;
    BmcSimulation bmc;
    // Every fixture test sees an Intel processor with the Penryn signature unless it installs
    // another.
    ScopedCpuId cpu{Intel, Penryn};
    CapturedLog log;
};

// Each helper ignores the getter's return code and reads back only the value.
unsigned int procNumber(const CPUMRADataObject& o)
{
    unsigned int v = 0;
    o.getProcNumber(v);
    return v;
}

// Returns the enum as an int, so it compares with the int constants of the cases.
int status(const CPUMRADataObject& o)
{
    QDT::operationalStatus v;
    o.getOperationalStatus(v);
    return v;
}

std::string location(const CPUMRADataObject& o)
{
    std::string v;
    o.getPhysLoc(v);
    return v;
}

// ---- Gathering ----

TEST_F(CpuServer, NumbersPopulatedSocketsInTableOrder)
{
    // The record of 0x401 has status 0x00, an empty socket. It is skipped, yet still counted in
    // the "processor # 4" log line.
    const auto cpus = readServer({systemRecord("Other"), processorRecord(0x400, "Proc 1"),
                                  processorRecord(0x401, "Proc 2", 0x00), processorRecord(0x402, "Proc 3"),
                                  processorRecord(0x403, "Proc 4")});
    ASSERT_EQ(cpus.size(), 3u);
    const unsigned int handles[] = {0x400, 0x402, 0x403};
    for (unsigned int i = 0; i < 3; ++i) {
        EXPECT_EQ(procNumber(cpus[i]), i + 1);
        unsigned int handle = 0;
        cpus[i].getUniqueID(handle);
        EXPECT_EQ(handle, handles[i]);
    }
    const std::string lines = log.text();
    // The counts come from the adapter's log lines: four records read, no OEM record, three
    // objects kept.
    EXPECT_NE(lines.find("processor # 4"), std::string::npos) << lines;
    EXPECT_NE(lines.find("cpuinfo # 0"), std::string::npos) << lines;
    EXPECT_NE(lines.find("_cpus # 3"), std::string::npos) << lines;
}

TEST_F(CpuServer, ProcessorRecordFillsTheObject)
{
    const auto cpus = readServer({systemRecord("Other"), processorRecord(0x400, "Proc 1")});
    ASSERT_EQ(cpus.size(), 1u);
    const CPUMRADataObject& p = cpus[0];
    std::string s;
    unsigned int n = 0;
    bool flag = false;
    EXPECT_EQ(p.getRole(s), 0);
    EXPECT_EQ(s, "Central Processor");
    EXPECT_EQ(p.getFamilyDescription(s), 0);
    EXPECT_EQ(s, "Intel(R) Xeon(TM)");
    EXPECT_EQ(p.getManufacturer(s), 0);
    EXPECT_EQ(s, "Intel");
    p.getSerialNumber(s);
    EXPECT_EQ(s, "PSN");
    p.getAssetTag(s);
    EXPECT_EQ(s, "PAT");
    p.getPartNumber(s);
    EXPECT_EQ(s, "PPN");
    // Family, model and stepping come from the simulated cpuid, not from the record.
    EXPECT_EQ(p.getFamily(n), 0);
    EXPECT_EQ(n, 6u);
    EXPECT_EQ(p.getModel(s), 0);
    EXPECT_EQ(s, "23");
    EXPECT_EQ(p.getStepping(s), 0);
    EXPECT_EQ(s, "10");
    EXPECT_EQ(p.getMaxClockSpeed(n), 0);
    EXPECT_EQ(n, 3600u);
    EXPECT_EQ(p.getCurrentClockSpeed(n), 0);
    EXPECT_EQ(n, 2933u);
    EXPECT_EQ(p.getExternalClock(n), 0);
    EXPECT_EQ(n, 133u);
    p.getUpgradeMethod(n);
    EXPECT_EQ(n, 21u);
    EXPECT_EQ(p.getCoreCount(n), 0);
    EXPECT_EQ(n, 4u);
    EXPECT_EQ(p.getThreadCount(n), 0);
    EXPECT_EQ(n, 8u);
    p.getDataWidth(n);
    EXPECT_EQ(n, 64u);
    p.getAddressWidth(n);
    EXPECT_EQ(n, 64u);
    p.get64BitCapable(flag);
    EXPECT_TRUE(flag);
    p.getCpuStatus(n);
    EXPECT_EQ(n, 1u);
    EXPECT_EQ(status(p), QDT::OpStatusOK);
}

TEST_F(CpuServer, MakersCpuRecordGivesBootstrapSlotAndSocket)
{
    const auto cpus = readServer({systemRecord("Other"), processorRecord(0x400, "Proc 7"),
                                  processorRecord(0x401, "Proc 8"), processorRecord(0x402, "Proc 3"),
                                  cpuInfoRecord(0xC500, 0x400, 0x01, 0, 2), cpuInfoRecord(0xC501, 0x401, 0x02, 1, 5),
                                  cpuInfoRecord(0xC502, 0x401, 0x01, 9, 9)});
    ASSERT_EQ(cpus.size(), 3u);
    EXPECT_NE(log.text().find("cpuinfo # 3"), std::string::npos);

    struct Expected {
        bool bootstrap;
        unsigned int bootCoreId, bootCoreCode, slot, slotCode, socket, socketCode;
    };
    // The third processor has no OEM record, so its boot core id keeps its initial 0 and reports a
    // value, while its slot stays 255.
    const Expected expected[] = {
        {true, 0, 0, 0, 0, 2, 0},       // OEM status 1; its socket replaces the text's 7
        {false, 255, 1, 1, 0, 5, 0},    // bit 0 clear; only the first record of a handle counts
        {false, 0, 0, 255, 1, 3, 0},    // no OEM record: "Proc 3"
    };
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        bool bootstrap = !expected[i].bootstrap;
        unsigned int value = 0;
        cpus[i].getBootstrap(bootstrap);
        EXPECT_EQ(bootstrap, expected[i].bootstrap);
        EXPECT_EQ(cpus[i].getBootCoreId(value), static_cast<int>(expected[i].bootCoreCode));
        EXPECT_EQ(value, expected[i].bootCoreId);
        EXPECT_EQ(cpus[i].getSlotId(value), static_cast<int>(expected[i].slotCode));
        EXPECT_EQ(value, expected[i].slot);
        EXPECT_EQ(cpus[i].getSocketId(value), static_cast<int>(expected[i].socketCode));
        EXPECT_EQ(value, expected[i].socket);
    }
    // Socket 3, from "Proc 3", lands in the third byte; the first byte is the processor kind.
    EXPECT_EQ(location(cpus[2]), "11-FF-03-FF-FF-FF-FF-FF");
}

TEST_F(CpuServer, DesignationTextsFollowThePlatform)
{
    const std::string talvoren = QDT::MakerModels::TalvorenFamilyTexts[0];
    const std::string talvorenShort = QDT::MakerModels::TalvorenFamilyTexts[1];
    // A plain designation is "Proc" followed by a number, with or without a space; 300 keeps its
    // low 8 bits, 300 - 256 = 44 = 0x2C. On a family named in the maker list, only the slash form
    // with three numbers is read: "1/4/2" puts 2, 4 and 1 in bytes 2, 4 and 7. Spaces, two numbers
    // or a "Proc" text leave every byte unset.
    const struct {
        std::string family;
        std::string designation;
        std::string location;
    } cases[] = {
        {"Other", "Proc 3", "11-FF-03-FF-FF-FF-FF-FF"},
        {"Other", "Proc3", "11-FF-03-FF-FF-FF-FF-FF"},
        {"Other", "Proc 300", "11-FF-2C-FF-FF-FF-FF-FF"},  // the low 8 bits
        {"Other", "Processor 3", "11-FF-FF-FF-FF-FF-FF-FF"},
        {"Other", "Proc 99999999999999999999", "11-FF-FF-FF-FF-FF-FF-FF"},  // saturates, no wrap
        {"Other", "1/4/2", "11-FF-FF-FF-FF-FF-FF-FF"},
        {talvoren, "1/4/2", "11-FF-02-FF-04-FF-FF-01"},
        {talvorenShort, "1/4/2", "11-FF-02-FF-04-FF-FF-01"},
        {talvoren, "1/4", "11-FF-FF-FF-FF-FF-FF-FF"},
        {talvoren, "1 / 4/2", "11-FF-FF-FF-FF-FF-FF-FF"},
        {talvoren, "Proc 3", "11-FF-FF-FF-FF-FF-FF-FF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family + " / " + c.designation);
        // Each case places its own table and builds a fresh adapter, so it reads its own family.
        place({systemRecord(c.family), processorRecord(0x400, c.designation)});
        const auto cpus = walk(*adapter());
        ASSERT_EQ(cpus.size(), 1u);
        EXPECT_EQ(location(cpus[0]), c.location);
    }
}

TEST_F(CpuServer, ProductFamilyOutlastsAServerWithoutSystemRecord)
{
    place({systemRecord(QDT::MakerModels::TalvorenFamilyTexts[0]), processorRecord(0x400, "1/4/2")});
    // This adapter only sets the product family. The next server has no system record and still
    // reads the slash form.
    adapter();
    place({processorRecord(0x400, "1/4/2")});
    auto cpus = walk(*adapter());
    ASSERT_EQ(cpus.size(), 1u);
    EXPECT_EQ(location(cpus[0]), "11-FF-02-FF-04-FF-FF-01");

    // A system record with another family replaces the earlier one, and the slash form is no
    // longer read.
    place({systemRecord("Other"), processorRecord(0x400, "1/4/2")});
    cpus = walk(*adapter());
    ASSERT_EQ(cpus.size(), 1u);
    EXPECT_EQ(location(cpus[0]), "11-FF-FF-FF-FF-FF-FF-FF");
}

TEST_F(CpuServer, CachesOfTheProcessorInHandleOrder)
{
    // Processor 1 names three caches, but 0x702 has size 0 and is dropped. Size word 0x8000 | 48
    // has its top bit set, so it counts 64 KB units: 48 × 64 = 3072 KB. Handle 0x7FF has no
    // record.
    const auto cpus = readServer({
        systemRecord("Other"),
        cacheRecord(0x700, 1, 32, 3),
        cacheRecord(0x701, 2, 256, 5, "Processor 2 Internal L2 Cache"),
        cacheRecord(0x702, 3, 0),
        cacheRecord(0x703, 3, 0x8000 | 48, 5, "Processor 2 Internal L3 Cache"),
        processorRecord(0x400, "Proc 1", populated(3), 0x700, 0x701, 0x702),
        processorRecord(0x401, "Proc 2", populated(), 0x703, 0x703, 0x7FF),
    });
    ASSERT_EQ(cpus.size(), 2u);
    ASSERT_EQ(cpus[0].caches.size(), 2u);
    unsigned int value = 0;
    std::string s;
    cpus[0].caches[0].getBlockNum(value);
    EXPECT_EQ(value, 32u * 1024);
    cpus[0].caches[0].getCacheLevel(value);
    EXPECT_EQ(value, 1u);
    cpus[0].caches[1].getBlockNum(value);
    // 256 KB counted in blocks of one byte: 256 × 1024 = 262144.
    EXPECT_EQ(value, 262144u);
    EXPECT_EQ(cpus[0].caches[1].getBlockSize(value), 0);
    EXPECT_EQ(value, 1u);
    cpus[0].caches[1].getSocketDesignation(s);
    EXPECT_EQ(s, "Processor 2 Internal L2 Cache");
    // The caches carry their processor's CPU status.
    for (const CPUMRACacheObject& cache : cpus[0].caches) {
        cache.getStatus(value);
        EXPECT_EQ(value, 3u);
    }
    EXPECT_EQ(status(cpus[0]), QDT::OpStatusError);

    // A record named twice is listed twice; a handle without a record adds nothing.
    ASSERT_EQ(cpus[1].caches.size(), 2u);
    cpus[1].caches[1].getBlockNum(value);
    EXPECT_EQ(value, 3072u * 1024);
    cpus[1].caches[1].getPhysLoc(s);
    EXPECT_EQ(s, "20-FF-02-FF-FF-FF-FF-FF");
}

TEST_F(CpuServer, AnotherVendorGivesNoFamilyModelOrStepping)
{
    // Installed after the fixture's Intel processor, and in force for the rest of this test.
    ScopedCpuId amd("AuthenticAMD", 0x00A20F12);
    const auto cpus = readServer({systemRecord("Other"), processorRecord(0x400, "Proc 1"),
                                  processorRecord(0x401, "Proc 2")});
    ASSERT_EQ(cpus.size(), 2u);
    for (const CPUMRADataObject& p : cpus) {
        unsigned int family = 1, model = 1, stepping = 1;
        p.getFamily(family);
        p.getModel(model);
        p.getStepping(stepping);
        EXPECT_EQ(family + model + stepping, 0u);
        std::string description;
        p.getCpuDescription(description);
        // The description still names Intel, from the record's manufacturer, and shows zeros for
        // the cpuid fields.
        EXPECT_EQ(description, "Manufacturer: Intel(R) ; Family: Intel(R) Xeon(TM) 2.933GHz "
                               "(x86 Family 0 Model 0 Stepping 0)");
    }
    EXPECT_GT(amd.cpu().calls(), 0);
}

TEST_F(CpuServer, WithoutSmBiosNoProcessorAfterTheLogScan)
{
    // Nothing is placed, so the scan fails and the adapter holds no processor.
    auto cpus = adapter();
    const int opensBefore = bmc->calls(SimulatedBmc::Call::Open);
    CPUMRADataObject data(log.logger);
    data.setOperationalStatus(QDT::OpStatusDegraded);
    // The log is still read, and its session closed, even though there is nothing to mark.
    EXPECT_EQ(cpus->getFirstData(false, data), 2);
    EXPECT_EQ(bmc->calls(SimulatedBmc::Call::Open), opensBefore + 1);
    EXPECT_GT(bmc->calls(SimulatedBmc::Call::RxlGetEntry), 0);
    EXPECT_EQ(bmc->openSessions(), 0);
    EXPECT_EQ(cpus->getNextData(false, data), 2);
    // The end of the walk leaves the caller's object as it was.
    EXPECT_EQ(status(data), QDT::OpStatusDegraded);
    EXPECT_NE(log.text().find("_cpus # 0"), std::string::npos);
}

TEST_F(CpuServer, WalkEndsAndLeavesTheCallersObject)
{
    place({systemRecord("Other"), processorRecord(0x400, "Proc 1"), processorRecord(0x401, "Proc 2")});
    auto cpus = adapter();
    CPUMRADataObject data(log.logger);
    // The cursor starts at the first processor.
    ASSERT_EQ(cpus->getNextData(false, data), 0);
    EXPECT_EQ(procNumber(data), 1u);
    ASSERT_EQ(cpus->getNextData(false, data), 0);
    EXPECT_EQ(procNumber(data), 2u);
    // Past the end, the call returns 2 and the object keeps the second processor.
    EXPECT_EQ(cpus->getNextData(false, data), 2);
    EXPECT_EQ(procNumber(data), 2u);
    ASSERT_EQ(cpus->getFirstData(false, data), 0);
    EXPECT_EQ(procNumber(data), 1u);
    // commitSet writes nothing; the next walk still has both processors.
    EXPECT_EQ(cpus->commitSet(data), 0);
    EXPECT_EQ(walk(*cpus).size(), 2u);
}

// ---- Management log ----

RXL_entry_t rxlEntry(uint32_t index, uint16_t eventClass, uint8_t severity, uint16_t code, uint8_t data0,
                     uint8_t data1)
{
    // Zero-initialized, with only the fields the adapter reads set.
    RXL_entry_t entry{};
    entry.index = index;
    entry.event_class = eventClass;
    entry.severity = severity;
    entry.event_code = code;
    entry.data[0] = data0;
    entry.data[1] = data1;
    return entry;
}

// Four processors: socket 2 slot 0 (status Error), one without location
// (socket and slot 255), and two at socket 4 slot 1.
std::vector<Structure> markedServer()
{
    // "CPU" has no number and no OEM record, so its socket and slot stay 255 and it matches
    // entries that name no location.
    return {systemRecord("Other"),
            processorRecord(0x400, "Proc 1", populated(3)),
            processorRecord(0x401, "CPU"),
            processorRecord(0x402, "Proc 3"),
            processorRecord(0x403, "Proc 4"),
            cpuInfoRecord(0xC500, 0x400, 0x01, 0, 2),
            cpuInfoRecord(0xC502, 0x402, 0x00, 1, 4),
            cpuInfoRecord(0xC503, 0x403, 0x00, 1, 4)};
}

TEST_F(CpuServer, LogEntriesMarkPredictedFailures)
{
    const int E = QDT::OpStatusError, K = QDT::OpStatusOK, P = QDT::OpStatusPredictedFailure;
    // Statuses are in walk order; processor 1 starts as Error from CPU status 3. Code 3 marks the
    // unlocated processor even though its data bytes say socket 2. Of the two processors at socket
    // 4 slot 1, only the first is marked.
    const struct {
        const char* name;
        std::vector<RXL_entry_t> entries;
        std::vector<int> statuses;
    } cases[] = {
        {"no entry", {}, {E, K, K, K}},
        {"class 5, severity 9, code 1 at socket 2 slot 0", {rxlEntry(0, 5, 9, 1, 2, 0)}, {P, K, K, K}},
        {"severity 8", {rxlEntry(0, 5, 8, 1, 2, 0)}, {E, K, K, K}},
        {"class 4", {rxlEntry(0, 4, 9, 1, 2, 0)}, {E, K, K, K}},
        {"code 3 names no location", {rxlEntry(0, 5, 9, 3, 2, 0)}, {E, P, K, K}},
        {"code 2, two processors at one location: the first", {rxlEntry(0, 5, 10, 2, 4, 1)}, {E, K, P, K}},
        {"no processor there", {rxlEntry(0, 5, 9, 1, 7, 7)}, {E, K, K, K}},
        {"entries read on after a gap", {rxlEntry(3, 4, 9, 1, 2, 0), rxlEntry(9, 5, 9, 1, 2, 0)}, {P, K, K, K}},
    };
    place(markedServer());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new simulated controller and a new adapter, so no mark from an earlier
        // case carries over.
        BmcSimulation controller;
        for (const RXL_entry_t& entry : c.entries)
            controller->addRxlEntry(entry);
        const auto cpus = walk(*adapter());
        ASSERT_EQ(cpus.size(), c.statuses.size());
        for (size_t i = 0; i < cpus.size(); ++i)
            EXPECT_EQ(status(cpus[i]), c.statuses[i]) << i;
        // The log is opened with the location option, and its session is closed afterwards.
        EXPECT_EQ(controller->lastOpenOption(), static_cast<unsigned int>(BMC_OPEN_LOCATION));
        EXPECT_EQ(controller->openSessions(), 0);
    }
}

TEST_F(CpuServer, AMarkOutlastsItsEntryButNotEarlierCopies)
{
    place(markedServer());
    auto cpus = adapter();
    CPUMRADataObject before(log.logger);
    ASSERT_EQ(cpus->getFirstData(false, before), 0);
    // Before any entry, CPU status 3 gives Error.
    EXPECT_EQ(status(before), QDT::OpStatusError);
    {
        BmcSimulation withEntry;
        withEntry->addRxlEntry(rxlEntry(0, 5, 9, 1, 2, 0));
        CPUMRADataObject marked(log.logger);
        ASSERT_EQ(cpus->getFirstData(false, marked), 0);
        // This getFirstData reads the entry and marks the stored object that the copy is taken
        // from.
        EXPECT_EQ(status(marked), QDT::OpStatusPredictedFailure);
    }
    // The entry has left the log.
    EXPECT_EQ(status(walk(*cpus)[0]), QDT::OpStatusPredictedFailure);
    // A copy taken before the mark keeps its old status.
    EXPECT_EQ(status(before), QDT::OpStatusError);

    // Without a controller the statuses stay, and nothing else changes.
    bmc->failCall(SimulatedBmc::Call::Open, BMC_E_NO_DEVICE);
    EXPECT_EQ(status(walk(*cpus)[0]), QDT::OpStatusPredictedFailure);
}

TEST_F(CpuServer, AFailedLogReadKeepsWhatWasMarked)
{
    place(markedServer());
    bmc->addRxlEntry(rxlEntry(0, 5, 9, 1, 2, 0));
    bmc->addRxlEntry(rxlEntry(1, 5, 9, 3, 0, 0));
    // The read fails, so neither entry marks anything, yet the session is still closed.
    bmc->failCall(SimulatedBmc::Call::RxlGetEntry, BMC_E_TIMEOUT);
    auto cpus = adapter();
    auto objects = walk(*cpus);
    EXPECT_EQ(status(objects[0]), QDT::OpStatusError);
    EXPECT_EQ(bmc->openSessions(), 0);
    bmc->clearFailures();
    // Once the failure is cleared, the next getFirstData reads both entries: code 1 marks socket 2
    // slot 0, and code 3 marks the unlocated processor.
    objects = walk(*cpus);
    EXPECT_EQ(status(objects[0]), QDT::OpStatusPredictedFailure);
    EXPECT_EQ(status(objects[1]), QDT::OpStatusPredictedFailure);
}

// ---- Data objects ----

TEST(CPUMRADataObject, StartsEmptyWithNoValuesKnown)
{
    CapturedLog log;
    CPUMRADataObject p(log.logger);
    unsigned int n = 7;
    std::string s = "kept";
    QDT::operationalStatus os = QDT::OpStatusOK;
    EXPECT_EQ(p.getProcNumber(n), 0);
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(p.getOperationalStatus(os), 0);
    EXPECT_EQ(os, QDT::OpStatusUnknown);
    // The boot core id starts at 0, not 255, so it reports a value, while the socket and slot
    // start unset.
    EXPECT_EQ(p.getBootCoreId(n), 0);
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(p.getSocketId(n), 1);
    EXPECT_EQ(n, 255u);
    EXPECT_EQ(p.getSlotId(n), 1);
    EXPECT_EQ(n, 255u);
    // A speed or count of 0 is reported as unknown, with 0 still written.
    EXPECT_EQ(p.getMaxClockSpeed(n), 1);
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(p.getCoreCount(n), 1);
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(p.getPhysLoc(s), 0);
    EXPECT_EQ(s, "11-FF-FF-FF-FF-FF-FF-FF");
    physloc_t code;
    p.getPhysLoc(code);
    EXPECT_EQ(text(code), s);
    EXPECT_TRUE(p.caches.empty());

    // What the object never holds leaves the caller's value alone.
    n = 7;
    s = "kept";
    EXPECT_EQ(p.getLoadPercentage(n), 1);
    EXPECT_EQ(n, 7u);
    for (auto getter : {&CPUMRADataObject::getFirmwareVersion, &CPUMRADataObject::getScratchRAMProductName,
                        &CPUMRADataObject::getScratchRAMSerialNumber, &CPUMRADataObject::getScratchRAMPartNumber}) {
        EXPECT_EQ((p.*getter)(s), 1);
        EXPECT_EQ(s, "kept");
    }
    EXPECT_EQ(p.setOperationalStatus(QDT::OpStatusStopped), 0);
    p.getOperationalStatus(os);
    EXPECT_EQ(os, QDT::OpStatusStopped);
    EXPECT_NE(log.text().find("CPUMRADataObject"), std::string::npos);
}

TEST(CPUMRADataObject, RecordFieldsAndStatusCodes)
{
    ScopedCpuId cpu(Intel, Penryn);
    Logger logger;
    // Code 7 lies past the five-entry table and maps to Unknown.
    const struct {
        uint8_t cpuStatus;
        QDT::operationalStatus status;
    } codes[] = {{0, QDT::OpStatusUnknown}, {1, QDT::OpStatusOK},    {2, QDT::OpStatusStopped},
                 {3, QDT::OpStatusError},   {4, QDT::OpStatusOK},    {7, QDT::OpStatusUnknown}};
    for (const auto& c : codes) {
        CPUMRADataObject p(logger);
        p._readCpuInfo(decoded<DmiProcessor>(processorRecord(0x400, "Proc 1", populated(c.cpuStatus))).get());
        QDT::operationalStatus status;
        p.getOperationalStatus(status);
        EXPECT_EQ(status, c.status) << int(c.cpuStatus);
    }

    // A record without counts and without 64-bit support (a short record, as older firmware writes).
    CPUMRADataObject p(logger);
    // Cutting the record to 35 bytes drops the counts and the characteristics word.
    p._readCpuInfo(decoded<DmiProcessor>(processorRecord(0x400, "Proc 1").cutTo(35)).get());
    unsigned int n = 0;
    bool flag = true;
    EXPECT_EQ(p.getCoreCount(n), 1);
    // The reader gives 0xFFFFFFFF for the missing count. As an int32_t that is -1, so the getter
    // returns 1 and writes 4294967295.
    EXPECT_EQ(n, 4294967295u);
    EXPECT_EQ(p.getThreadCount(n), 1);
    EXPECT_EQ(p.getCoreEnabled(n), 1);
    p.get64BitCapable(flag);
    EXPECT_FALSE(flag);
    p.getDataWidth(n);
    // Without the 64-bit bit in the characteristics, the address and data widths are 32.
    EXPECT_EQ(n, 32u);
}

TEST(CPUMRADataObject, Descriptions)
{
    // Only the exact text "Intel" is marked as the trademark.
    const struct {
        std::string manufacturer;
        uint16_t speed;
        std::string manufacturerPart;
        std::string gigahertz;
    } cases[] = {
        {"Intel", 2933, "Manufacturer: Intel(R) ", "2.933"},
        {"Intel Corporation", 2933, "Manufacturer: Intel Corporation ", "2.933"},
        {"Intel", 3000, "Manufacturer: Intel(R) ", "3"},
        {"Intel", 0, "Manufacturer: Intel(R) ", "0"},
        {"Intel", 2833, "Manufacturer: Intel(R) ", "2.833"},
    };
    ScopedCpuId cpu(Intel, Penryn);
    Logger logger;
    for (const auto& c : cases) {
        // Manufacturer at offset 07h, current speed at 16h.
        Structure record = processorRecord(0x400, "Proc 1");
        // The speed word is little-endian: low byte at 16h, high byte at 17h.
        record.set(0x16, static_cast<uint8_t>(c.speed & 0xFF)).set(0x17, static_cast<uint8_t>(c.speed >> 8));
        // Offset 07h holds the index of the manufacturer string just added.
        record.set(0x07, record.addString(c.manufacturer));
        CPUMRADataObject p(logger);
        p._readCpuInfo(decoded<DmiProcessor>(record).get());
        std::string description;
        // The speed in MHz is divided by 1000 and printed with the classic locale's default
        // precision: 2933 gives 2.933, 3000 gives 3 and 0 gives 0.
        EXPECT_EQ(p.getCpuDescription(description), 0);
        EXPECT_EQ(description, c.manufacturerPart + "; Family: Intel(R) Xeon(TM) " + c.gigahertz +
                                   "GHz (x86 Family 6 Model 23 Stepping 10)");
    }
}

TEST(CPUMRADataObject, CopiesOwnTheirCaches)
{
    Logger logger;
    CPUMRADataObject source(logger);
    CPUMRACacheObject cache;
    cache._readCacheInfo(decoded<DmiCache>(cacheRecord(0x700, 2, 256)).get());
    source.caches.push_back(cache);
    source.setOperationalStatus(QDT::OpStatusOK);

    CPUMRADataObject copy(source);
    CPUMRADataObject assigned(logger);
    assigned = source;
    for (CPUMRADataObject* target : {&copy, &assigned}) {
        ASSERT_EQ(target->caches.size(), 1u);
        // Rereading and growing each copy's caches must leave the source's single level 2 cache as
        // it was.
        target->caches[0]._readCacheInfo(decoded<DmiCache>(cacheRecord(0x701, 1, 32)).get());
        target->caches.push_back(cache);
        QDT::operationalStatus status;
        target->getOperationalStatus(status);
        EXPECT_EQ(status, QDT::OpStatusOK);
    }
    ASSERT_EQ(source.caches.size(), 1u);
    unsigned int level = 0;
    source.caches[0].getCacheLevel(level);
    EXPECT_EQ(level, 2u);
}

TEST(CPUMRACacheObject, DecodeTable)
{
    // Each row lists the code for the values 0, 1, 2 and so on of its kind; for example,
    // associativity value 3 gives 2.
    const struct {
        unsigned int kind;
        std::vector<unsigned int> codes;  // for the values 0, 1, 2, ...
    } rows[] = {
        {CPUMRACacheObject::DecodeAssociativity, {0, 1, 0, 2, 3, 4, 5, 6, 7}},
        {CPUMRACacheObject::DecodeCacheType, {0, 1, 0, 2, 3, 4}},
        {CPUMRACacheObject::DecodeWritePolicy, {3, 2, 4, 0}},
    };
    for (const auto& row : rows) {
        for (unsigned int value = 0; value < row.codes.size(); ++value)
            EXPECT_EQ(CPUMRACacheObject::_decode(value, row.kind), row.codes[value]) << row.kind << "/" << value;
        // The first value past a row, and the largest value, both give 0.
        EXPECT_EQ(CPUMRACacheObject::_decode(static_cast<unsigned int>(row.codes.size()), row.kind), 0u);
        EXPECT_EQ(CPUMRACacheObject::_decode(0xFFFFFFFF, row.kind), 0u);
    }
    // Kind 3 and the largest kind are unknown, and both give 0.
    EXPECT_EQ(CPUMRACacheObject::_decode(1, 3), 0u);
    EXPECT_EQ(CPUMRACacheObject::_decode(1, 0xFFFFFFFF), 0u);
}

TEST(CPUMRACacheObject, RecordsGiveLevelTypeLocationAndDescription)
{
    const struct {
        uint8_t level;
        uint8_t systemType;  // 3 instruction, 4 data, 5 unified, 1 other, 2 unknown
        uint8_t opMode;
        uint8_t associativity;
        const char* location;
        const char* description;
        unsigned int type, writePolicy, assoc;
    } cases[] = {
        {1, 3, 1, 7, "22-FF-01-FF-FF-FF-FF-FF", "Level 1 Instruction Cache", 2, 2, 6},
        {1, 4, 0, 5, "25-FF-01-FF-FF-FF-FF-FF", "Level 1 Data Cache", 3, 3, 4},
        {2, 3, 2, 8, "23-FF-01-FF-FF-FF-FF-FF", "Level 2 Instruction Cache", 2, 4, 7},
        {2, 4, 3, 3, "26-FF-01-FF-FF-FF-FF-FF", "Level 2 Data Cache", 3, 0, 2},
        {2, 5, 1, 1, "20-FF-01-FF-FF-FF-FF-FF", "Level 2 Unified Cache", 4, 2, 1},
        {3, 5, 1, 2, "20-FF-01-FF-FF-FF-FF-FF", "Level 3 Unified Cache", 4, 2, 0},
        {3, 4, 1, 6, "20-FF-01-FF-FF-FF-FF-FF", "Level 3 Data Cache", 3, 2, 5},
        {2, 1, 1, 0, "20-FF-01-FF-FF-FF-FF-FF", "Level 2 Cache", 1, 2, 0},
        {2, 2, 1, 9, "20-FF-01-FF-FF-FF-FF-FF", "Level 2 Cache", 0, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        CPUMRACacheObject cache;
        // Every case uses a 64 KB cache with the same designation, and every expected location
        // carries 01 in its third byte.
        cache._readCacheInfo(
            decoded<DmiCache>(cacheRecord(0x700, c.level, 64, c.systemType, "Processor 1 Internal", c.opMode,
                                          c.associativity))
                .get());
        std::string s;
        unsigned int n = 0;
        cache.getPhysLoc(s);
        EXPECT_EQ(s, c.location);
        EXPECT_EQ(cache.getCacheDescription(s), 0);
        EXPECT_EQ(s, c.description);
        cache.getCurrentCacheType(n);
        EXPECT_EQ(n, c.type);
        cache.getWritePolicy(n);
        EXPECT_EQ(n, c.writePolicy);
        cache.getAssociativity(n);
        EXPECT_EQ(n, c.assoc);
        // Read policy is 0 whatever the record holds.
        EXPECT_EQ(cache.getReadPolicy(n), 0);
        EXPECT_EQ(n, 0u);
    }

    CPUMRACacheObject fresh;
    std::string s;
    fresh.getCacheDescription(s);
    // A fresh object has level 0 and no type, so its description names no type.
    EXPECT_EQ(s, "Level 0 Cache");
    fresh.getPhysLoc(s);
    EXPECT_EQ(s, "20-FF-FF-FF-FF-FF-FF-FF");
}

// ---- The instruction ----

TEST(CpuId, StoresTheLeafAndTheRegisters)
{
    // 0x000906EA: extended model 9 and model 0xE give 0x9E = 158, with family 6 and stepping 0xA =
    // 10.
    ScopedCpuId cpu("GenuineIntel", 0x000906EA);
    unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;
    cpuid(1, &eax, &ebx, &ecx, &edx);
    EXPECT_EQ(eax, 0x000906EAu);
    const QDT::ProcessorSignature signature = QDT::readProcessorSignature();
    EXPECT_EQ(signature.vendor, "GenuineIntel");
    EXPECT_EQ(signature.family, 6u);
    EXPECT_EQ(signature.model, 158u);
    EXPECT_EQ(signature.stepping, 10u);

    // Extended family counts on family 15 processors.
    ScopedCpuId later("GenuineIntel", 0x00100F41);
    // Family 15 adds extended family 1: 0xF + 0x1 = 16.
    EXPECT_EQ(QDT::readProcessorSignature().family, 0x1u + 0xFu);
}

}  // namespace
