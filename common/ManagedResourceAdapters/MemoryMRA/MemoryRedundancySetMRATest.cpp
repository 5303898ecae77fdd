// Tests of the redundancy-set adapter over a scripted memory service: the
// memory-mode table, the configured and supported modes with lockstep, the
// walk, the cases without a set, and the flags as a real ResMemory fills them.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>

#include "CapturedLog.h"
#include "MemoryBoardSlotFixture.h"
#include "MemoryMRA.h"
#include "MemoryMRAPlatform.h"
#include "MemoryProtectionFlags.h"
#include "MemoryRedundancySetMRA.h"
#include "MemoryTables.h"
#include "ScriptedResMemory.h"
#include "ScriptedService.h"
#include "SimulatedBmc.h"

using namespace ResMemTesting;
using MemoryBoardSlotTesting::MemoryPaths;
using Flag = MemoryProtection::Flag;
using Strings = std::vector<std::string>;

namespace {

// Prefill for getters that leave their output alone when the value was never set.
constexpr unsigned short Absent = 0xFFFF;

class RedundancySet : public testing::Test {
protected:
    // Default script: 4 DIMMs per board on 2 boards and a zeroed status, so subsystemStatus 0
    // reports Advanced ECC unless a test changes it.
    RedundancySet()
    {
        script.setConfig(4, 2);
        script.status = _RESMEM_STATUS{};
    }
    ~RedundancySet() override
    {
        // The adapter goes before the service it read is unloaded, and the maker is reset so no
        // later test builds this script's service.
        adapter.reset();
        memoryMRA_UnloadMRI();
        memoryMRA_setResMemoryMakerForTests(nullptr);
    }

    void flag(Flag which)
    {
        const uint32_t one = 1;
        // Writes 1 at the flag's byte offset, the same packed place isSet copies from;
        // script.config must hold a record.
        memcpy(reinterpret_cast<unsigned char*>(&*script.config) + which, &one, sizeof one);
    }
    void flags(std::initializer_list<Flag> which)
    {
        for (Flag f : which)
            flag(f);
    }
    // Needs script.status to hold a record; the value indexes the adapter's mode table.
    void mode(uint32_t memoryMode) { script.status->subsystemStatus = memoryMode; }

    MemoryRedundancySetMRA& build()
    {
        // The maker gets a copy, so edits to script after this build do not reach the service it
        // makes.
        const MemoryScript copy = script;
        memoryMRA_setResMemoryMakerForTests([copy](Logger& l) { return makeScriptedResMemory(l, copy); });
        EXPECT_EQ(memoryMRA_LoadMRI(), 0);
        // Assigning a new adapter destroys the one from the previous build.
        adapter = std::make_unique<MemoryRedundancySetMRA>(log.logger);
        return *adapter;
    }

    // The one set of a fresh adapter.
    MemoryMRARedundancySetObject set()
    {
        MemoryMRARedundancySetObject out;
        // Each call builds anew, so the set reflects the script as it stands.
        EXPECT_EQ(build().getFirstData(false, out), 0);
        return out;
    }

    MemoryScript script;
    CapturedLog log;
    std::unique_ptr<MemoryRedundancySetMRA> adapter;
};

std::string text(const MemoryMRARedundancySetObject& set, int (MemoryMRARedundancySetObject::*get)(std::string&) const)
{
    // Stays "absent" when the getter leaves the string alone, which is how an unset target shows.
    std::string value = "absent";
    (set.*get)(value);
    return value;
}

template <typename T>
std::vector<T> list(const MemoryMRARedundancySetObject& set,
                    int (MemoryMRARedundancySetObject::*get)(std::vector<T>&) const)
{
    std::vector<T> value;
    (set.*get)(value);
    return value;
}

unsigned short redundancyOf(const MemoryMRARedundancySetObject& set)
{
    unsigned short value = Absent;
    set.getRedundancyStatus(value);
    return value;
}

}  // namespace

TEST_F(RedundancySet, MemoryModeTable)
{
    // Spare is configured: the modes that report the target report Online Spare.
    const struct {
        uint32_t mode;
        unsigned short redundancy;
        unsigned short typeOfSet;
        const char* current;
        Strings other;
    } rows[] = {
        {0, 3, 1, "Advanced ECC", {"Advanced ECC"}}, {1, 2, 4, "Online Spare", {}},
        {2, 3, 4, "Online Spare", {}},               {3, 3, 4, "Online Spare", {}},
        {4, 2, 1, "Advanced ECC", {"Advanced ECC"}}, {5, 2, 3, "Mirrored", {}},
        {6, 3, 3, "Mirrored", {}},                   {7, 2, 4, "Online Spare", {}},
        {8, 3, 4, "Online Spare", {}},               {9, 2, 2, "RAID", {}},
        {10, 3, 2, "RAID", {}},                      {11, 2, 1, "Advanced ECC", {"Advanced ECC"}},
        {12, 3, 1, "Advanced ECC", {"Advanced ECC"}}, {13, 2, 1, "Lockstep", {"Lockstep"}},
        {14, 3, 1, "Lockstep", {"Lockstep"}},        {15, Absent, 0, "Unknown", {}},
        {0xFFFFFFFF, Absent, 0, "Unknown", {}},
    };
    // Modes 1 to 3 defer to the target, so with spare configured they report type 4, like modes 7
    // and 8. Modes 15 and 0xFFFFFFFF fall past the 15-row table, leaving no redundancy status and
    // type 0.
    flag(MemoryProtection::SpareConfigured);
    for (const auto& row : rows) {
        mode(row.mode);
        // A fresh adapter per row, since the mode is read only when the list is built.
        const MemoryMRARedundancySetObject s = set();
        EXPECT_EQ(redundancyOf(s), row.redundancy) << row.mode;
        EXPECT_EQ(list(s, &MemoryMRARedundancySetObject::getTypeOfSet), std::vector<unsigned short>{row.typeOfSet})
            << row.mode;
        EXPECT_EQ(text(s, &MemoryMRARedundancySetObject::getCurrentConfiguration), row.current) << row.mode;
        EXPECT_EQ(list(s, &MemoryMRARedundancySetObject::getOtherTypeOfSet), row.other) << row.mode;
        EXPECT_EQ(text(s, &MemoryMRARedundancySetObject::getTargetConfiguration), "Online Spare") << row.mode;
    }
}

// Lockstep alone names the target, yet mode 1 still reports the configured type, OtherSet, as
// Advanced ECC. Lockstep beside any earlier mode leaves the target unset, read as absent.
TEST_F(RedundancySet, TargetIsTheFirstConfiguredModeAndLockstepNamesItOnlyAlone)
{
    using namespace MemoryProtection;
    // Mode 1 reports the target as the mode in force.
    const struct {
        std::vector<Flag> configured;
        const char* target;
        unsigned short typeOfSet;
        const char* current;
    } cases[] = {
        {{}, "Unknown", 0, "Unknown"},
        {{EccConfigured, SpareConfigured, RaidConfigured}, "Advanced ECC", 1, "Advanced ECC"},
        {{SpareConfigured, RaidConfigured, MirrorConfiguredA}, "Online Spare", 4, "Online Spare"},
        {{RaidConfigured, MirrorConfiguredC}, "RAID", 2, "RAID"},
        {{MirrorConfiguredB}, "Mirrored", 3, "Mirrored"},
        {{LockstepConfigured}, "Lockstep", 1, "Advanced ECC"},
        {{LockstepConfigured, EccConfigured}, "absent", 1, "Advanced ECC"},
        {{LockstepConfigured, MirrorConfiguredA}, "absent", 3, "Mirrored"},
    };
    for (const auto& c : cases) {
        // Restarts the record for each case; the expected targets rely on no flag of an earlier
        // case remaining, since an earlier-priority flag would win.
        script.setConfig(4, 2);
        for (Flag f : c.configured)
            flag(f);
        mode(1);
        const MemoryMRARedundancySetObject s = set();
        const std::string name = std::to_string(c.configured.size()) + " flags, target " + c.target;
        EXPECT_EQ(text(s, &MemoryMRARedundancySetObject::getTargetConfiguration), c.target) << name;
        EXPECT_EQ(list(s, &MemoryMRARedundancySetObject::getTypeOfSet), std::vector<unsigned short>{c.typeOfSet})
            << name;
        EXPECT_EQ(text(s, &MemoryMRARedundancySetObject::getCurrentConfiguration), c.current) << name;
        // Mode 1's row gives redundancy status 2 whatever is configured.
        EXPECT_EQ(redundancyOf(s), 2) << name;
    }
}

TEST_F(RedundancySet, SupportedModesInTheirOrderAndNoneAsAbsent)
{
    using namespace MemoryProtection;
    const struct {
        std::vector<Flag> supported;
        Strings available;
    } cases[] = {
        {{LockstepSupported, RaidSupported, MirrorSupportedC, SpareSupported, EccSupported},
         {"Advanced ECC", "Online Spare", "Mirrored", "RAID", "Lockstep"}},
        {{MirrorSupportedA, MirrorSupportedB}, {"Mirrored"}},
        {{MirrorSupportedB, LockstepSupported}, {"Mirrored", "Lockstep"}},
    };
    // Whatever order the flags are set in, the list comes out ECC, spare, mirror, RAID, lockstep,
    // and mirror words A and B together give one Mirrored.
    for (const auto& c : cases) {
        script.setConfig(4, 2);
        flags({});
        for (Flag f : c.supported)
            flag(f);
        EXPECT_EQ(list(set(), &MemoryMRARedundancySetObject::getConfigurationsAvailable), c.available);
    }

    // With no supported flag the list is empty, and the getter answers 1 without touching its
    // output.
    script.setConfig(4, 2);
    Strings untouched = {"untouched"};
    EXPECT_EQ(set().getConfigurationsAvailable(untouched), 1);
    EXPECT_EQ(untouched, Strings{"untouched"});
}

TEST_F(RedundancySet, SpeedAndMemoryComeFromTheStatus)
{
    // Each status field reaches its getter unchanged; the module bit 3 capacity is the available
    // memory.
    script.status->dimmSpeed = 1333;
    script.status->moduleBit3Capacity = 16384;
    script.status->totalCapacity = 32768;
    const MemoryMRARedundancySetObject s = set();
    unsigned int value = 0;
    EXPECT_EQ(s.getOperatingSpeed(value), 0);
    EXPECT_EQ(value, 1333u);
    EXPECT_EQ(s.getAvailableMemory(value), 0);
    EXPECT_EQ(value, 16384u);
    EXPECT_EQ(s.getTotalMemory(value), 0);
    EXPECT_EQ(value, 32768u);
}

TEST_F(RedundancySet, TheWalkDeliversTheOneSetOnce)
{
    // The fixture's zeroed status is mode 0, Advanced ECC.
    MemoryRedundancySetMRA& mra = build();
    ASSERT_EQ(mra.GetCount(), 1u);
    EXPECT_EQ(text(mra[0], &MemoryMRARedundancySetObject::getCurrentConfiguration), "Advanced ECC");

    MemoryMRARedundancySetObject out;
    EXPECT_EQ(mra.getNextData(false, out), 0);  // the cursor starts at the set
    EXPECT_EQ(mra.getNextData(false, out), 2);
    // getFirstData rewinds, and can be called again after the end.
    EXPECT_EQ(mra.getFirstData(false, out), 0);
    EXPECT_EQ(mra.getNextData(false, out), 2);
    EXPECT_EQ(mra.getFirstData(false, out), 0);

    // A rebuild starts the walk over.
    EXPECT_TRUE(mra.RebuildList());
    EXPECT_EQ(mra.getNextData(false, out), 0);
    // Still one, as each rebuild clears the list before adding.
    EXPECT_EQ(mra.GetCount(), 1u);
}

TEST_F(RedundancySet, NoSetWithoutConfigurationOrStatus)
{
    // Each case fails one check in _read: an empty optional gives no such record, and "no status"
    // keeps the fixture's 4-by-2 configuration.
    const struct {
        const char* name;
        std::optional<_RESMEM_CONFIG> config;
        std::optional<_RESMEM_STATUS> status;
    } cases[] = {
        {"no configuration", std::nullopt, _RESMEM_STATUS{}},
        {"no status", script.config, std::nullopt},
        {"no DIMMs per board", [] { MemoryScript s; s.setConfig(0, 2); return s.config; }(), _RESMEM_STATUS{}},
        {"no boards", [] { MemoryScript s; s.setConfig(4, 0); return s.config; }(), _RESMEM_STATUS{}},
    };
    for (const auto& c : cases) {
        // Replaces both records before each build, so no case inherits the previous one's.
        script.config = c.config;
        script.status = c.status;
        MemoryRedundancySetMRA& mra = build();
        MemoryMRARedundancySetObject out;
        EXPECT_EQ(mra.GetCount(), 0u) << c.name;
        EXPECT_EQ(mra.getFirstData(false, out), 2) << c.name;
        // A rebuild from the same failing service still leaves no set and returns false.
        EXPECT_FALSE(mra.RebuildList()) << c.name;
    }
    // A failed read in _read produces this line.
    EXPECT_NE(log.text().find("Error in IOCTL call(s) DT_GET_RESILIENT_MEMORY_STATUS/CONFIG"), std::string::npos);
}

// Without the firmware service the non-ZOZ path runs, as its log line shows, and both the walk and
// the rebuild find nothing.
TEST_F(MemoryPaths, NoRedundancySetWithoutTheFirmwareService)
{
    load("x86_64");
    MemoryRedundancySetMRA mra(log.logger);
    MemoryMRARedundancySetObject out;
    EXPECT_EQ(mra.GetCount(), 0u);
    EXPECT_EQ(mra.getFirstData(false, out), 2);
    EXPECT_EQ(mra.getNextData(false, out), 2);
    EXPECT_FALSE(mra.RebuildList());
    EXPECT_TRUE(logged("Entering RebuildList (Non-ZOZ)"));
}

// The configured mode as the firmware's service reports it, through a real
// ResMemory: the configuration record's flags name the mode the set reports.
TEST(RedundancySetOverTheService, TheConfiguredModeNamesTheTarget)
{
    // Here the flags come from a real ResMemory reading a scripted service over placed firmware
    // tables, not from a hand-written record.
    BmcSimulation bmc;
    FirmwareRoot root;
    MemoryTables tables;
    tables.dimms = {{1, 1, 0}, {1, 2, 0}};
    tables.serviceRecords = {serviceRecord(0x100)};
    place(root, tables);
    const std::string rootPath = root.path();
    const struct {
        uint32_t configuredMode;
        const char* target;
    } cases[] = {{0, "Online Spare"}, {1, "Advanced ECC"}, {7, "Mirrored"}, {9, "Lockstep"}};
    // Each configured mode is also the current one; the table pairs the service's mode numbers
    // with the target names the set must report.
    for (const auto& c : cases) {
        const uint32_t configured = c.configuredMode;
        // Captured by value, since the maker is kept until it is replaced or reset.
        memoryMRA_setResMemoryMakerForTests([rootPath, configured](Logger& logger) {
            auto service = std::make_unique<ScriptedService>();
            service->capabilities = 0xFF;
            service->configuredMode = configured;
            service->currentMode = configured;
            service->boards = {{1, {0, 0x0}}};
            service->modules = {{{1, 1}, 0x19}, {{1, 2}, 0x09}};
            ResMemoryPlatform platform;
            platform.root = rootPath;
            platform.service = std::move(service);
            platform.eventInterval = std::chrono::milliseconds(1);
            platform.spdBytePause = std::chrono::milliseconds(0);
            return std::make_unique<ResMemory>(logger, std::move(platform));
        });
        ASSERT_EQ(memoryMRA_LoadMRI(), 0);
        // A loaded service selects the ZOZ path that reads it.
        ASSERT_TRUE(gZOZDriverIsLoaded);
        {
            // Scoped so the adapter is gone before the service is unloaded below.
            Logger logger;
            MemoryRedundancySetMRA mra(logger);
            ASSERT_EQ(mra.GetCount(), 1u) << c.configuredMode;
            EXPECT_EQ(text(mra[0], &MemoryMRARedundancySetObject::getTargetConfiguration), c.target)
                << c.configuredMode;
            const Strings available = list(mra[0], &MemoryMRARedundancySetObject::getConfigurationsAvailable);
            ASSERT_FALSE(available.empty());
            EXPECT_EQ(available.front(), "Advanced ECC");  // the service always supports ECC
        }
        memoryMRA_UnloadMRI();
    }
    // Cleared so later tests do not make this service.
    memoryMRA_setResMemoryMakerForTests(nullptr);
}
