// The memory plug-in through the small CIMOM on the machine of this test
// program (this machine, or a server whose SMBIOS table is a fixture;
// MachineUnderTest.h): the memory collection and its hosting, the system memory
// and the memory modules compared with what the SMBIOS reader finds in the
// machine's table; its worker registration, its methods, and its entry points
// asked for a provider name that is not its own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "CimText.h"
#include "Host.h"
#include "MachineUnderTest.h"
#include "MakerModels.h"
#include "QDTUtil.h"
#include "PluginDirectory.h"
#include "SmBios.h"

using namespace Cimom;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

const char* const CollectionPath = "root/qkz:QDT_MemoryCollection.InstanceID=\"QKZ:QDT_MemoryCollection:001\"";
const char* const WorkerPath = "root/qkz:QDT_AutoStartMemory.ProviderName=\"QDTMemory\"";

std::string text(const CimInstance& instance, const std::string& name)
{
    const CimValue* value = instance.properties().find(name);
    return value ? valueText(*value) : "(absent)";
}

// What the machine's SMBIOS table says of its memory, read by the reader the
// adapters use. Where the maker's memory service, its DIMM-location records
// or its blade platform place the memory, it cannot be known from the table
// alone and is not compared.
struct TableMemory {
    bool read = false;
    bool placedByTheMaker = false;
    uint64_t systemBytes = 0;              // the devices of the system-memory arrays
    std::multiset<std::string> modules;    // "<bank label> <capacity in bytes>" of each module
};

// A device's size in bytes by SMBIOS 2.7: megabytes, kilobytes with bit 15,
// megabytes in the extended field at 0x7FFF; none for 0xFFFF (unknown).
std::optional<uint64_t> bytesOf(const DmiMemoryDevice& device)
{
    if (device.size == 0xFFFF)
        return std::nullopt;
    if (device.size == 0x7FFF)
        return uint64_t{device.extendedSize & 0x7FFFFFFFu} << 20;
    if (device.size & 0x8000)
        return uint64_t{device.size & 0x7FFFu} << 10;
    return uint64_t{device.size} << 20;
}

TableMemory readTable()
{
    Logger quiet;
    quiet.setFilter(0);
    SmBios table(quiet);
    TableMemory memory;
    memory.read = table.scan() == SmBios::ScanOk;
    if (!memory.read)
        return memory;
    std::vector<DmiQKZCRU64Info*> service;
    std::vector<DmiQKZDIMMLocation*> locations;
    table.getQKZCRU64Info(service);
    table.getQKZDIMMLocations(locations);
    const DmiSystem* system = table.getDmiSystem();
    memory.placedByTheMaker = !service.empty() || !locations.empty() ||
                              (system && QDT::MakerModels::isTalvorenFamily(system->family));

    std::vector<DmiPhysMemoryArray*> arrays;
    std::vector<DmiMemoryDevice*> devices;
    table.getPhysMemoryArrays(arrays);
    table.getMemoryDevices(devices);
    // DIMM, FB-DIMM, SIMM and SODIMM hold a module.
    const std::set<uint8_t> moduleForms{0x09, 0x0F, 0x03, 0x0C};
    for (const DmiMemoryDevice* device : devices) {
        const std::optional<uint64_t> bytes = bytesOf(*device);
        if (!bytes)
            continue;
        for (const DmiPhysMemoryArray* array : arrays)
            if (array->handle == device->physMemoryArrayHandle && array->use == 3)  // system memory
                memory.systemBytes += *bytes;
        // A module's capacity counts whole megabytes.
        const uint64_t capacity = *bytes >> 20 << 20;
        if (capacity == 0 || !moduleForms.count(device->formFactor))
            continue;
        const std::string label = device->deviceLocator + (device->bankLocator.empty() ? "" : " " + device->bankLocator);
        memory.modules.insert(label + " " + std::to_string(capacity));
    }
    return memory;
}

class MemoryOnThisMachine : public ::testing::Test {
protected:
    void SetUp() override
    {
        _machine = makeMachineUnderTest();
        _plugins.emplace(std::vector<std::filesystem::path>{QDT_MEMORY_PLUGIN, QDT_MEMORY_REGISTRATION},
                         "qdt-memory-test");
        ASSERT_TRUE(host.start(_plugins->path()));
        ASSERT_THAT(host.errors(), IsEmpty());
    }
    void TearDown() override { host.stop(); }

    std::vector<CimInstance> instances(const char* className)
    {
        const Answer answer = host.enumerateInstances(CimObjectPath("root/qkz", className));
        EXPECT_TRUE(answer.ok()) << className << ": " << answer.status.message;
        std::vector<CimInstance> out;
        for (const CimInstance* instance : answer.instances())
            out.push_back(*instance);
        return out;
    }

    Host host;

private:
    std::unique_ptr<MachineUnderTest> _machine;
    std::optional<QDT::testing::PluginDirectory> _plugins;
};

TEST_F(MemoryOnThisMachine, ServesTheCollectionAndTheMemoryTheSmBiosTableGives)
{
    const TableMemory table = readTable();
    if (table.placedByTheMaker)
        GTEST_SKIP() << "the maker's memory service or records place this machine's memory";
    const std::vector<CimInstance> collections = instances("QDT_MemoryCollection");
    ASSERT_EQ(collections.size(), 1u);
    EXPECT_EQ(text(collections[0], "GroupOperationalStatus"), "{2}");
    EXPECT_EQ(text(collections[0], "GroupStatusDescriptions"), "{\"Memory collection status: OK\"}");
    EXPECT_EQ(instances("QDT_HostedMemoryCollection").size(), 1u);
    for (const char* className : {"QDT_MemoryRedundancySet", "QDT_HostedMemoryRedundancySet"})
        EXPECT_THAT(instances(className), IsEmpty()) << className;

    // The system memory: what the devices of the system-memory arrays hold.
    const std::vector<CimInstance> memory = instances("QDT_Memory");
    ASSERT_EQ(memory.size(), table.read ? 1u : 0u);
    EXPECT_EQ(instances("QDT_SystemMemory").size(), memory.size());
    if (table.read) {
        EXPECT_EQ(std::stoull(text(memory[0], "NumberOfBlocks")) * std::stoull(text(memory[0], "BlockSize")),
                  table.systemBytes);
    }
    // One module per device the table gives a size and a module's form.
    std::multiset<std::string> modules;
    for (const CimInstance& module : instances("QDT_MemoryModule")) {
        const std::string label = text(module, "BankLabel");
        modules.insert(label.substr(1, label.size() - 2) + " " + text(module, "Capacity"));
    }
    EXPECT_EQ(modules, table.modules);
    EXPECT_EQ(instances("QDT_SystemMemoryModule").size(), modules.size());

    const Answer got = host.getInstance(parseObjectPath(CollectionPath));
    ASSERT_TRUE(got.ok()) << got.status.message;
    const Answer unknown =
        host.getInstance(parseObjectPath("root/qkz:QDT_MemoryRedundancySet.InstanceID=\"QKZ:QDT_MemoryRedundancySet:001\""));
    EXPECT_EQ(unknown.status.rc, CMPI_RC_ERR_NOT_FOUND);
}

TEST_F(MemoryOnThisMachine, WorkerRegistrationAndMethods)
{
    const std::vector<CimInstance> workers = instances("QDT_AutoStartMemory");
    ASSERT_EQ(workers.size(), 1u);
    EXPECT_EQ(pathText(workers[0].path()), WorkerPath);
    EXPECT_EQ(text(workers[0], "WorkerPollInterval"), "30");
    EXPECT_EQ(text(workers[0], "WorkerPollIntervalStagger"), "6");
    EXPECT_EQ(text(workers[0], "WorkerMethodNameSpace"), "\"root/qkz\"");

    const Answer work = host.invokeMethod(parseObjectPath(WorkerPath), "PerformWork");
    ASSERT_TRUE(work.ok()) << work.status.message;
    ASSERT_EQ(work.items.size(), 1u);
    EXPECT_EQ(valueText(work.items[0]), "0");
    const Answer other = host.invokeMethod(parseObjectPath(CollectionPath), "Identify");
    ASSERT_TRUE(other.ok()) << other.status.message;
    ASSERT_EQ(other.items.size(), 1u);
    EXPECT_EQ(valueText(other.items[0]), "1");
}

// The plug-in's entry points build a provider for "QDTMemory" only.
TEST(MemoryEntryPoints, AnotherProviderNameGivesNull)
{
    void* plugin = dlopen(QDT_MEMORY_PLUGIN, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(plugin, nullptr) << dlerror();
    using Create = void* (*)(const void*, const void*, const char*);
    for (const char* entry : {"_Generic_Create_InstanceMI", "_Generic_Create_MethodMI",
                              "_Generic_Create_AssociationMI", "_Generic_Create_IndicationMI"}) {
        auto create = reinterpret_cast<Create>(dlsym(plugin, entry));
        ASSERT_NE(create, nullptr) << entry;
        EXPECT_EQ(create(nullptr, nullptr, "QDTCPU"), nullptr) << entry;
    }
    dlclose(plugin);
}

}  // namespace
