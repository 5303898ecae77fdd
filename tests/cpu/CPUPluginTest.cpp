// The production processor plug-in in the small CIMOM beside the base server,
// on a machine without firmware tables and with a simulated BMC: no
// processor, so the collection at OK with its place in the computer system
// and its status posted; its worker registration and its work; and only its
// own provider name. The machine's own files are read below a scratch root.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CimContext.h"
#include "CimText.h"
#include "Host.h"
#include "PluginLibrary.h"
#include "QDTUtil.h"
#include "PluginDirectory.h"
#include "ScratchDirectory.h"
#include "SimulatedBmc.h"
#include "SmBios.h"

using namespace Cimom;
namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::IsEmpty;

namespace {

// Provider name "QDTCPU" in this key is the same name that unloadAnswer asks the factory for.
// PerformWork is invoked on this path, both as a method test and to make the worker post the
// collection's status.
const char* const WorkerPath = "root/qkz:QDT_AutoStartCPU.ProviderName=\"QDTCPU\"";
// The one collection's path exactly as pathText prints it. It is compared as text with the
// enumerated instance and looked for among the names associated with the computer system.
const char* const CollectionPath = "root/qkz:QDT_ProcessorCollection.InstanceID=\"QKZ:QDT_ProcessorCollection-1\"";

// Returns the property rendered by valueText, which puts string values in quotes (e.g.
// "\"QDTCPU\""). A property the instance lacks gives "(absent)", so a missing value fails the
// comparison with a readable message instead of dereferencing null.
std::string text(const CimInstance& instance, const char* name)
{
    const CimValue* value = instance.properties().find(name);
    return value ? valueText(*value) : "(absent)";
}

// The Name key comes from QDTUtil::getHostName, so the path matches the computer system the base
// server serves on whatever machine runs the test.
std::string computerSystemPath()
{
    return "root/qkz:QDT_ComputerSystem.CreationClassName=\"QDT_ComputerSystem\",Name=\"" +
           QDT::QDTUtil::getHostName() + "\"";
}

// Printing each path lets gmock's Contains match a plain string such as CollectionPath.
std::vector<std::string> pathTexts(const Answer& answer)
{
    std::vector<std::string> out;
    for (const CimObjectPath* path : answer.paths())
        out.push_back(pathText(*path));
    return out;
}

class CPUOnThisMachine : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Under the scratch root, "no-firmware" stays empty and becomes the firmware-table root,
        // so no processor is found. The plug-ins' file reads go below "files", which gets a
        // var/log directory.
        const fs::path root = _directory.path();
        fs::create_directory(root / "no-firmware");
        fs::create_directories(root / "files" / "var" / "log");
        // Both roots are set before host.start, so the plug-ins see the scratch tree from their
        // first request. TearDown clears them only after the host has stopped.
        SmBios::setDefaultRootForTests((root / "no-firmware").string());
        QDT::QDTUtil::setFileRootForTests((root / "files").string());
        // Loads the CPU and base-server plug-ins from _plugins. Any load error stops the test here
        // rather than surfacing later as empty answers.
        ASSERT_TRUE(host.start(_plugins.path()));
        ASSERT_THAT(host.errors(), IsEmpty());
    }
    void TearDown() override
    {
        host.stop();
        QDT::QDTUtil::setFileRootForTests("");
        SmBios::setDefaultRootForTests("");
    }

    // Uses EXPECT, not ASSERT, so a failed enumeration is reported with its class name while the
    // answer is still returned to the caller's checks.
    Answer enumerate(const char* className)
    {
        Answer answer = host.enumerateInstances(CimObjectPath("root/qkz", className));
        EXPECT_TRUE(answer.ok()) << className << ": " << answer.status.message;
        return answer;
    }
    // The cleanup entry of a fresh table of the provider, as a CIMOM asks it before unloading.
    static CMPIrc unloadAnswer()
    {
        std::string error;
        // Opens the library a second time, apart from the host's copy. The returned table answers
        // cleanup with terminating false, and its rc is returned. CMPI_RC_ERR_FAILED stands for
        // "no table", so the comparison in the test fails.
        const std::unique_ptr<PluginLibrary> library = PluginLibrary::open(QDT_CPU_PLUGIN, error);
        EXPECT_TRUE(library) << error;
        CimContext context;
        CMPIInstanceMI* mi = library->factory<ProviderKind::Instance>()(Host::broker(), context.cmpi(), "QDTCPU");
        EXPECT_NE(mi, nullptr);
        return mi ? mi->ft->cleanup(mi, context.cmpi(), false).rc : CMPI_RC_ERR_FAILED;
    }

    BmcSimulation bmc;  // installed before the host starts, removed after it stopped
    Host host;

private:
    ScratchDirectory _directory{"qdt-cpu-plugin"};
    // Holds the CPU and base-server libraries and their registrations. The base server serves the
    // QDT_ComputerSystem that hosts the collection and that receives its posted status.
    QDT::testing::PluginDirectory _plugins{
        {QDT_CPU_PLUGIN, QDT_CPU_REGISTRATION, QDT_BASESERVER_PLUGIN, QDT_BASESERVER_REGISTRATION}, "qdt-cpu-plugins"};
};

// First in the file: the provider is made once per process.
TEST_F(CPUOnThisMachine, NeverUnloadedBeforeOrAfterItsStart)
{
    // The rc is the same before any request and after an enumeration has started the provider.
    EXPECT_EQ(unloadAnswer(), CMPI_RC_NEVER_UNLOAD);
    ASSERT_TRUE(enumerate("QDT_ProcessorCollection").ok());
    EXPECT_EQ(unloadAnswer(), CMPI_RC_NEVER_UNLOAD);
}

TEST_F(CPUOnThisMachine, OnlyItsOwnProviderName)
{
    std::string error;
    const std::unique_ptr<PluginLibrary> library = PluginLibrary::open(QDT_CPU_PLUGIN, error);
    ASSERT_TRUE(library) << error;
    // For a provider name other than "QDTCPU", each of the four factory kinds returns a null
    // table, even with a null context.
    EXPECT_EQ(library->factory<ProviderKind::Instance>()(Host::broker(), nullptr, "QDTMemory"), nullptr);
    EXPECT_EQ(library->factory<ProviderKind::Association>()(Host::broker(), nullptr, "QDTMemory"), nullptr);
    EXPECT_EQ(library->factory<ProviderKind::Method>()(Host::broker(), nullptr, "QDTMemory"), nullptr);
    EXPECT_EQ(library->factory<ProviderKind::Indication>()(Host::broker(), nullptr, "QDTMemory"), nullptr);
}

TEST_F(CPUOnThisMachine, TheWorkerRegistrationAndItsWork)
{
    const Answer workers = host.enumerateInstances(parseObjectPath("root/qkz:QDT_AutoStartCPU"));
    ASSERT_EQ(workers.instances().size(), 1u);
    const CimInstance& worker = *workers.instances()[0];
    EXPECT_EQ(worker.path().className(), "QDT_AutoStartCPU");
    EXPECT_EQ(text(worker, "ProviderName"), "\"QDTCPU\"");
    EXPECT_EQ(text(worker, "WorkerMethodNameSpace"), "\"root/qkz\"");
    // The CMPI type is checked separately because the text "30" would read the same for any
    // integer type.
    EXPECT_EQ(worker.properties().find("WorkerPollInterval")->type(), static_cast<CMPIType>(CMPI_uint16));
    EXPECT_EQ(text(worker, "WorkerPollInterval"), "30");
    EXPECT_EQ(text(worker, "WorkerPollIntervalStagger"), "2");

    const Answer work = host.invokeMethod(parseObjectPath(WorkerPath), "PerformWork");
    ASSERT_TRUE(work.ok()) << work.status.message;
    ASSERT_EQ(work.items.size(), 1u);
    // PerformWork answers with exactly one uint32 item, and 0 here.
    EXPECT_EQ(work.items[0].type(), static_cast<CMPIType>(CMPI_uint32));
    EXPECT_EQ(work.items[0].scalar().uint32, 0u);
    // The worker path answers only PerformWork; any other method name is not found.
    EXPECT_EQ(host.invokeMethod(parseObjectPath(WorkerPath), "Identify").status.rc, CMPI_RC_ERR_METHOD_NOT_FOUND);
    // Elsewhere the method does not exist.
    EXPECT_EQ(host.invokeMethod(parseObjectPath(CollectionPath), "PerformWork").status.rc,
              CMPI_RC_ERR_METHOD_NOT_FOUND);
}

TEST_F(CPUOnThisMachine, TheCollectionAtOKInTheComputerSystemAndNoProcessor)
{
    const Answer collections = enumerate("QDT_ProcessorCollection");
    ASSERT_EQ(collections.instances().size(), 1u);
    const CimInstance& collection = *collections.instances()[0];
    EXPECT_EQ(pathText(collection.path()), CollectionPath);
    // Status 2 is paired with the description "OK" at the same index.
    EXPECT_EQ(text(collection, "GroupOperationalStatus"), "{2}");
    EXPECT_EQ(text(collection, "GroupStatusDescriptions"), "{\"OK\"}");

    // Every class below a processor is registered and, without a processor, empty.
    for (const char* className :
         {"QDT_Processor", "QDT_MemberOfProcessorCollection", "QDT_SystemProcessor", "QDT_ProcessorCapabilities",
          "QDT_ProcessorElementCapabilities", "QDT_CacheMemory", "QDT_AssociatedProcessorCacheMemory",
          "QDT_ProcessorCore", "QDT_HardwareThread", "QDT_ProcessorCoreComponent", "QDT_HWThreadComponent",
          "QDT_ProcessorChip", "QDT_ProcessorLocation", "QDT_RealizesProcessor", "QDT_SystemPhysicalProcessor",
          "QDT_ProcessorElementLocation"})
        EXPECT_THAT(enumerate(className).instances(), IsEmpty()) << className;
    // Even with no processor, one hosted-collection instance links the collection to the computer
    // system.
    EXPECT_EQ(enumerate("QDT_HostedProcessorCollection").instances().size(), 1u);

    // Contains rather than equality, because the computer system may be associated with objects of
    // the base server as well.
    const Answer ends = host.associatorNames(parseObjectPath(computerSystemPath()));
    ASSERT_TRUE(ends.ok()) << ends.status.message;
    EXPECT_THAT(pathTexts(ends), Contains(CollectionPath));

    // The worker posts the collection's status to the base server.
    ASSERT_TRUE(host.invokeMethod(parseObjectPath(WorkerPath), "PerformWork").ok());
    // Read after PerformWork: the class names then list the collection after the computer system
    // itself.
    const Answer system = host.getInstance(parseObjectPath(computerSystemPath()));
    ASSERT_EQ(system.instances().size(), 1u) << system.status.message;
    EXPECT_EQ(text(*system.instances()[0], "OperationalStatusClassNames"),
              "{\"QDT_ComputerSystem\", \"QDT_ProcessorCollection\"}");
}

}  // namespace
