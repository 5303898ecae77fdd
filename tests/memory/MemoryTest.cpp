// The memory plug-in through the small CIMOM, on this machine: no memory
// service and no firmware tables, so the memory collection (OK) and its
// hosting are all it serves; its worker registration, its methods, and its
// entry points asked for a provider name that is not its own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "CimText.h"
#include "Host.h"
#include "QDTUtil.h"
#include "ScratchDirectory.h"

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

bool memoryServicesMayExist()
{
    return std::filesystem::exists("/sys/firmware/dmi/tables/DMI") || std::filesystem::exists("/dev/ipmi0");
}

class MemoryOnThisMachine : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (memoryServicesMayExist())
            GTEST_SKIP() << "this machine may have firmware memory tables";
        _plugins.emplace("qdt-memory-test");
        for (const std::filesystem::path target : {QDT_MEMORY_PLUGIN, QDT_MEMORY_REGISTRATION})
            std::filesystem::create_symlink(target, _plugins->path(target.filename().string()));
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
    std::optional<ScratchDirectory> _plugins;
};

TEST_F(MemoryOnThisMachine, ServesTheCollectionAtOkAndNoMemory)
{
    const std::vector<CimInstance> collections = instances("QDT_MemoryCollection");
    ASSERT_EQ(collections.size(), 1u);
    EXPECT_EQ(text(collections[0], "GroupOperationalStatus"), "{2}");
    EXPECT_EQ(text(collections[0], "GroupStatusDescriptions"), "{\"Memory collection status: OK\"}");
    EXPECT_EQ(instances("QDT_HostedMemoryCollection").size(), 1u);
    for (const char* className : {"QDT_Memory", "QDT_SystemMemory", "QDT_MemoryRedundancySet",
                                  "QDT_HostedMemoryRedundancySet", "QDT_SystemMemoryModuleSlot"})
        EXPECT_THAT(instances(className), IsEmpty()) << className;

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
