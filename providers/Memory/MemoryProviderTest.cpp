// The memory provider driven directly over the small CIMOM's broker: the
// instance tree from records built in memory and from the memory adapters
// over a scripted memory service, requests and methods, and requests while
// the tree is rebuilt.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <thread>

#include "MemoryMRA.h"
#include "MemoryMRAPlatform.h"
#include "MemoryTestSupport.h"
#include "QDTMemoryProvider.h"
#include "ScratchDirectory.h"
#include "ScriptedResMemory.h"

using namespace CmpiCpp;
using namespace MemoryTesting;
using QDT::QDTMemoryProvider;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::UnorderedElementsAre;

namespace {

// Keeps each delivered object path in delivery order, which the ElementsAre checks below rely on.
struct PathSink : CmpiObjectPathResult {
    std::vector<CmpiObjectPath> paths;
    void deliver(const CmpiObjectPath& path) override { paths.push_back(path); }
};

// Keeps each delivered instance so its properties can be read after the request returns.
struct InstanceSink : CmpiInstanceResult {
    std::vector<CmpiInstance> instances;
    void deliver(const CmpiInstance& instance) override { instances.push_back(instance); }
};

struct MethodSink : CmpiMethodResult {
    std::vector<uint32_t> values;
    using CmpiMethodResult::deliver;
    // The using declaration above keeps the base's other deliver overloads visible beside this
    // override. Only uint32 return values are recorded.
    void deliver(uint32_t value) override { values.push_back(value); }
};

// The computer-system path as it is expected to print. The hosted-element names below must carry
// it as their owning or antecedent end.
const char* const ComputerSystem = "QDT_ComputerSystem(CreationClassName=QDT_ComputerSystem,Name=memory-host)";

class MemoryProvider : public MemoryTest {
protected:
    // Every hook set here is undone in the destructor, so one test's machine setup does not carry
    // over into the next test.
    MemoryProvider()
    {
        // No memory service, no firmware tables: the running machine's case.
        memoryMRA_setSmBiosRootForTests(_firmwareRoot.path());
        memoryMRA_setMachineNameForTests("x86_64");
        memoryMRA_setResMemoryMakerForTests([](Logger&) { return std::unique_ptr<ResMemory>(); });
    }
    ~MemoryProvider() override
    {
        // The provider is released before the hooks are cleared, which keeps its lifetime inside
        // that of the hooks it was built with.
        provider.reset();
        memoryMRA_setResMemoryMakerForTests(nullptr);
        memoryMRA_setMachineNameForTests(std::string());
        memoryMRA_setSmBiosRootForTests(std::string());
    }

    // The provider over the memory adapters.
    QDTMemoryProvider& start()
    {
        // No record source is given, so every build reads through the memory adapters and the
        // hooks set in the constructor.
        provider = std::make_unique<QDTMemoryProvider>(broker, log.logger);
        return *provider;
    }
    // The provider over the records given; each build reads `records` as it is then.
    QDTMemoryProvider& start(const QDT::MemoryRecords& given)
    {
        records = given;
        // Tests change the member `records` and then call rebuild() to have a different tree
        // served from the same provider.
        provider = std::make_unique<QDTMemoryProvider>(broker, log.logger, [this](Logger&) { return records; });
        return *provider;
    }

    // Each request names only the namespace and the class, so an enumeration covers exactly that
    // one class.
    CmpiObjectPath classPath(const std::string& className) { return makeCmpiObjectPath(broker, "root/qkz", className); }

    std::vector<std::string> names(const std::string& className)
    {
        PathSink sink;
        provider->enumInstanceNames(context, classPath(className), sink);
        std::vector<std::string> out;
        for (const CmpiObjectPath& path : sink.paths)
            out.push_back(describe(path));
        return out;
    }

    std::vector<CmpiInstance> instances(const std::string& className)
    {
        InstanceSink sink;
        provider->enumInstances(context, classPath(className), nullptr, sink);
        return sink.instances;
    }

    std::vector<std::string> associatedWith(const CmpiObjectPath& path)
    {
        PathSink sink;
        // All four name filters are left empty; the counts below expect every associated end of
        // the path.
        provider->associatorNames(context, path, CmpiName(), CmpiName(), CmpiName(), CmpiName(), sink);
        std::vector<std::string> out;
        for (const CmpiObjectPath& each : sink.paths)
            out.push_back(describe(each));
        return out;
    }

    uint32_t invoke(const char* method)
    {
        MethodSink sink;
        provider->invokeMethod(context, classPath("QDT_AutoStartMemory"), method, CmpiArgs(), sink);
        // Exactly one return value is expected per call. ~0u is returned when none arrives, so the
        // caller's comparison fails instead of indexing an empty vector.
        EXPECT_EQ(sink.values.size(), 1u);
        return sink.values.empty() ? ~0u : sink.values[0];
    }

    std::string collectionStatus()
    {
        // The collection is expected as a single instance. Its GroupOperationalStatus comes back
        // as text such as "{2}", or "" when the count is wrong.
        const std::vector<CmpiInstance> found = instances("QDT_MemoryCollection");
        EXPECT_EQ(found.size(), 1u);
        return found.empty() ? "" : valueOf(properties(found[0]), "GroupOperationalStatus");
    }

    QDT::MemoryRecords records;
    std::unique_ptr<QDTMemoryProvider> provider;

private:
    // A fresh scratch directory stands as the firmware root, giving the adapters no tables to
    // read.
    ScratchDirectory _firmwareRoot{"qdt-memory-provider"};
};

// The two classes that must both empty once the sets are removed from the records.
const char* const SetClasses[] = {"QDT_MemoryRedundancySet", "QDT_HostedMemoryRedundancySet"};

TEST_F(MemoryProvider, WithoutMemoryServiceOrTablesOnlyTheCollectionIsServed)
{
    // With nothing to read, the collection and its hosting are still served with status {2} and an
    // OK description, while every other class stays empty.
    start();
    EXPECT_EQ(collectionStatus(), "{2}");
    EXPECT_EQ(valueOf(properties(instances("QDT_MemoryCollection").at(0)), "GroupStatusDescriptions"),
              "{Memory collection status: OK}");
    EXPECT_THAT(names("QDT_HostedMemoryCollection"),
                ElementsAre(std::string("QDT_HostedMemoryCollection(Antecedent=") + ComputerSystem +
                            ",Dependent=QDT_MemoryCollection(InstanceID=QKZ:QDT_MemoryCollection:001))"));
    for (const char* className :
         {"QDT_Memory", "QDT_SystemMemory", "QDT_MemoryRedundancySet", "QDT_HostedMemoryRedundancySet",
          "QDT_RealizesMemoryModule", "QDT_MemoryBoard", "QDT_MemoryBoardSlot", "QDT_MemoryBoardSlotLocation",
          "QDT_MemoryModule", "QDT_MemoryModuleSlot", "QDT_MemoryModuleSlotLocation", "QDT_SystemMemoryModuleSlot"})
        EXPECT_THAT(names(className), IsEmpty()) << className;
    // A stopped build logs a line containing "catch", as the two-records test shows, so the
    // absence of that word means the build ran to its end.
    EXPECT_THAT(log.text(), Not(HasSubstr("catch")));
}

TEST_F(MemoryProvider, TheScriptedMemoryServiceGivesOneRedundancySet)
{
    ResMemTesting::MemoryScript script;
    script.setConfig(4, 1);
    script.status = _RESMEM_STATUS{};
    // The scripted service reports one set; subsystem status 5 is expected to come out as
    // RedundancyStatus 2.
    script.status->subsystemStatus = 5;  // mirrored, fully redundant
    memoryMRA_setResMemoryMakerForTests(
        [script](Logger& logger) { return ResMemTesting::makeScriptedResMemory(logger, script); });
    start();

    const std::vector<CmpiInstance> sets = instances("QDT_MemoryRedundancySet");
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(valueOf(properties(sets[0]), "InstanceID"), "QKZ:QDT_MemoryRedundancySet:001");
    EXPECT_EQ(valueOf(properties(sets[0]), "RedundancyStatus"), "2");
    EXPECT_EQ(names("QDT_HostedMemoryRedundancySet").size(), 1u);
}

TEST_F(MemoryProvider, TwoSystemMemoryRecordsAreServedAndStopTheBuild)
{
    QDT::MemoryRecords given;
    // Both QDT_Memory instances and their hostings are added before the count check throws. The
    // boards come later in the build, so no collection members appear.
    given.osMemory = {osMemory(1ul << 30), osMemory(2ul << 30)};
    given.boards = {board(2, {2})};
    start(given);

    EXPECT_EQ(instances("QDT_Memory").size(), 2u);
    EXPECT_EQ(names("QDT_SystemMemory").size(), 2u);
    EXPECT_THAT(log.text(), HasSubstr("catch memory exception: QDTMemoryProvider: MemoryOsMemoryMRA returned more "
                                      "than 1 OsMem instance!"));
    // The exit line shows the failure was caught and logged inside the build, and the instances
    // added so far are still served.
    EXPECT_THAT(log.text(), HasSubstr("_cmpiManagedInstanceFactory exit"));
    EXPECT_THAT(names("QDT_MemberOfMemoryCollection"), IsEmpty());
}

TEST_F(MemoryProvider, RedundancySetsAreNumberedAndHostedByTheComputerSystem)
{
    QDT::MemoryRecords given;
    // The sets are numbered 001 and 002 in record order. Here the collection is 001 and the single
    // system memory is 000.
    given.redundancySets = {redundancySet(2), redundancySet(3)};
    given.osMemory = {osMemory(1ul << 30)};
    start(given);

    const std::string first = "QDT_MemoryRedundancySet(InstanceID=QKZ:QDT_MemoryRedundancySet:001)";
    const std::string second = "QDT_MemoryRedundancySet(InstanceID=QKZ:QDT_MemoryRedundancySet:002)";
    EXPECT_THAT(names("QDT_MemoryRedundancySet"), ElementsAre(first, second));
    EXPECT_THAT(names("QDT_HostedMemoryRedundancySet"),
                ElementsAre(std::string("QDT_HostedMemoryRedundancySet(OwningElement=") + ComputerSystem +
                                ",OwnedElement=" + first + ")",
                            std::string("QDT_HostedMemoryRedundancySet(OwningElement=") + ComputerSystem +
                                ",OwnedElement=" + second + ")"));
    // The computer system's associators in this provider: the sets, the collection and the system memory.
    EXPECT_THAT(associatedWith(QDT::QDTUtil::getComputerSystemPath()),
                UnorderedElementsAre(first, second, "QDT_MemoryCollection(InstanceID=QKZ:QDT_MemoryCollection:001)",
                                     "QDT_Memory(CreationClassName=QDT_Memory,SystemCreationClassName="
                                     "QDT_ComputerSystem,SystemName=memory-host,DeviceID=QKZ:QDT_Memory:000)"));

    // Clearing the member and rebuilding drops both sets and their hostings, because the record
    // source reads `records` again at every build.
    records.redundancySets.clear();
    provider->rebuild();
    for (const char* className : SetClasses)
        EXPECT_THAT(names(className), IsEmpty()) << className;
}

TEST_F(MemoryProvider, PopulatedModulesWithoutSystemMemoryBuildNoRealization)
{
    QDT::MemoryRecords given;
    MemoryMRAMemBoardSlotObject populated = board(2, {2, 2});
    unsigned short socketNumber = 0;
    // Numbers 1 and 2 give the two populated sockets distinct identities even though neither has a
    // location code.
    for (MemoryMRAMemModuleSlotObject& socket : populated.sockets) {
        socket.setCapacity(4096);
        socket.setSocketNumber(++socketNumber);  // a socket without location stops the build
    }
    given.boards = {populated};
    start(given);

    // With no OS memory record there is no QDT_Memory, so populated modules get no realization.
    // The build still finishes, and the collection keeps status {2}.
    EXPECT_THAT(names("QDT_RealizesMemoryModule"), IsEmpty());
    EXPECT_THAT(names("QDT_Memory"), IsEmpty());
    EXPECT_EQ(collectionStatus(), "{2}");
    EXPECT_THAT(log.text(), Not(HasSubstr("catch")));
}

TEST_F(MemoryProvider, BoardTreeIsTiedToTheSystemMemoryCollectionAndFirstSet)
{
    QDT::MemoryRecords given;
    // Of the two sets, the board joins only the first (001), so exactly one
    // MemberOfMemoryRedundancySet is expected.
    given.redundancySets = {redundancySet(2), redundancySet(2)};
    given.osMemory = {osMemory(1ul << 30)};
    MemoryMRAMemBoardSlotObject populated = board(2, {2});
    populated.setNumber(1);
    populated.sockets[0].setSocketNumber(3);
    populated.sockets[0].setSlotNumber(1);
    populated.sockets[0].setCapacity(4096);
    given.boards = {populated};
    start(given);

    ASSERT_EQ(names("QDT_MemoryBoard").size(), 1u);
    const std::string boardName = names("QDT_MemoryBoard")[0];
    EXPECT_THAT(names("QDT_MemberOfMemoryRedundancySet"),
                ElementsAre("QDT_MemberOfMemoryRedundancySet(Collection=QDT_MemoryRedundancySet(InstanceID="
                            "QKZ:QDT_MemoryRedundancySet:001),Member=" + boardName + ")"));
    EXPECT_EQ(names("QDT_MemoryModule").size(), 1u);
    EXPECT_EQ(names("QDT_MemberOfMemoryCollection").size(), 2u);
    EXPECT_EQ(names("QDT_SystemMemoryBoard").size(), 1u);
    EXPECT_EQ(names("QDT_SystemMemoryBoardSlot").size(), 1u);
    EXPECT_EQ(names("QDT_SystemMemoryModule").size(), 1u);
    // The populated socket yields a QDT_SystemMemoryModule, while QDT_SystemMemoryModuleSlot stays
    // empty.
    EXPECT_THAT(names("QDT_SystemMemoryModuleSlot"), IsEmpty());
    ASSERT_EQ(names("QDT_RealizesMemoryModule").size(), 1u);
    // rfind at position 0 tests for a prefix: the realization's Dependent end must be the
    // QDT_Memory instance.
    EXPECT_EQ(names("QDT_RealizesMemoryModule")[0].rfind("QDT_RealizesMemoryModule(Dependent=QDT_Memory(", 0), 0u);
    EXPECT_THAT(log.text(), Not(HasSubstr("catch")));
}

TEST_F(MemoryProvider, MethodsAndUnknownPaths)
{
    start(QDT::MemoryRecords());
    // Method names match regardless of case. PerformWork returns 0 and Identify returns 1.
    EXPECT_EQ(invoke("PerformWork"), 0u);
    EXPECT_EQ(invoke("performwork"), 0u);
    EXPECT_EQ(invoke("Identify"), 1u);

    CmpiObjectPath unknown = classPath("QDT_MemoryRedundancySet");
    unknown.addKey("InstanceID", "QKZ:QDT_MemoryRedundancySet:001");
    InstanceSink sink;
    // With empty records set 001 does not exist. getInstance must report this by throwing
    // CmpiStatus with NOT_FOUND, not by delivering nothing.
    try {
        provider->getInstance(context, unknown, nullptr, sink);
        ADD_FAILURE() << "a get of an unknown path succeeded";
    } catch (const CmpiStatus& status) {
        EXPECT_EQ(status.getRC(), CMPI_RC_ERR_NOT_FOUND);
    }
    EXPECT_EQ(provider->unloadOK(context), 2);
}

// The host-name source reads this pointer at each call, so assigning to it renames the host in the
// middle of a test.
const char* currentHost = HostName;

int renamableHostName(char* name, size_t length)
{
    std::strncpy(name, currentHost, length);
    return 0;
}

// Ends are read when asked: after a rename the computer-system end names the
// new host, the chassis end sits on it, and the old name has no associations.
TEST_F(MemoryProvider, AHostRenameReachesEveryEnd)
{
    QDT::MemoryRecords given;
    given.osMemory = {osMemory(1ul << 30)};
    MemoryMRAMemBoardSlotObject populated = board(2, {2});
    physloc_t code;
    // Board and socket both get location codes. Together with the one redundancy set, the computer
    // system has three associated ends: the set, the collection and the system memory.
    BMC_str_to_physloc("7A-FF-FF-01-FF-FF-FF-FF", &code);
    populated.setSlotPhysLoc(code);
    BMC_str_to_physloc("79-FF-00-01-FF-FF-FF-FF", &code);
    populated.sockets[0].setSlotPhysLoc(code);
    populated.sockets[0].setCapacity(4096);
    given.boards = {populated};
    given.redundancySets = {redundancySet(2)};
    currentHost = HostName;
    QDT::QDTUtil::setHostNameSourceForTests(&renamableHostName);
    start(given);
    const CmpiObjectPath before = QDT::QDTUtil::getComputerSystemPath();
    EXPECT_EQ(associatedWith(before).size(), 3u);

    // Only the source changes and no rebuild happens, so the ends must be read at request time for
    // the new name to appear in them.
    currentHost = "renamed-host";
    const CmpiObjectPath after = QDT::QDTUtil::getComputerSystemPath();
    EXPECT_THAT(associatedWith(before), IsEmpty());
    EXPECT_EQ(associatedWith(after).size(), 3u);
    for (const char* className : {"QDT_HostedMemoryCollection", "QDT_HostedMemoryRedundancySet", "QDT_SystemMemory"})
        EXPECT_THAT(names(className), ElementsAre(HasSubstr("Name=renamed-host)"))) << className;
    // Both the GroupComponent end and the association's own path must carry the new host.
    for (const char* className : {"QDT_SystemMemoryBoard", "QDT_SystemMemoryBoardSlot", "QDT_SystemMemoryModule"}) {
        const std::vector<CmpiInstance> found = instances(className);
        ASSERT_EQ(found.size(), 1u) << className;
        EXPECT_EQ(static_cast<CmpiObjectPath>(found[0].getProperty("GroupComponent")).getHost(), "renamed-host")
            << className;
        EXPECT_EQ(found[0].getPath().getHost(), "renamed-host") << className;
    }
    // Restores the shared pointer so later tests that use this source see the default host again.
    currentHost = HostName;
}

// A rebuild swaps whole trees: a request answers from one of them, never from
// one half built. Each tree has n redundancy sets, each hosted, with n
// changing from build to build; one associators request must see n sets
// beside the collection, and the references of each set its one hosting.
TEST_F(MemoryProvider, RequestsDuringRebuildsSeeWholeTrees)
{
    std::atomic<int> builds{0};
    provider = std::make_unique<QDTMemoryProvider>(broker, log.logger, [&builds](Logger&) {
        QDT::MemoryRecords built;
        // Build k serves k % 4 sets (0, 1, 2, 3, then 0 again), so consecutive trees differ in
        // size.
        const int count = builds++ % 4;
        for (int i = 0; i < count; ++i)
            built.redundancySets.push_back(redundancySet(2));
        built.osMemory = {osMemory(1ul << 30)};
        return built;
    });

    std::atomic<bool> stop{false};
    // Rebuilds back to back, each inside its own request scope, until the readers have finished.
    std::thread rebuilder([&] {
        while (!stop) {
            Cimom::RequestScope scope;
            provider->rebuild();
        }
    });
    std::vector<std::thread> readers;
    std::atomic<int> wrong{0}, asked{0};
    for (int r = 0; r < 3; ++r) {
        readers.emplace_back([&] {
            for (int i = 0; i < 150; ++i) {
                Cimom::RequestScope scope;
                PathSink ends;
                provider->associatorNames(context, QDT::QDTUtil::getComputerSystemPath(), CmpiName(), CmpiName(),
                                          CmpiName(), CmpiName(), ends);
                // The collection and the system memory, then 0 to 3 sets.
                int sets = 0, others = 0;
                for (const CmpiObjectPath& end : ends.paths)
                    (end.getClassName() == CmpiName("QDT_MemoryRedundancySet") ? sets : others)++;
                // A whole tree gives exactly two ends that are not sets (the collection and the
                // system memory) and at most three sets. Anything else counts as wrong.
                if (others != 2 || sets > 3)
                    ++wrong;
                PathSink hosted;
                provider->referenceNames(context, QDT::QDTUtil::getComputerSystemPath(), CmpiName(), CmpiName(),
                                         hosted);
                // The references are the two hostings of collection and system memory plus 0 to 3
                // hosted sets, so from 2 to 5 in all.
                if (hosted.paths.size() < 2 || hosted.paths.size() > 5)
                    ++wrong;
                ++asked;
            }
        });
    }
    for (std::thread& reader : readers)
        reader.join();
    // The rebuilder is stopped only after every reader has joined, so rebuilding ran during the
    // whole reading phase.
    stop = true;
    rebuilder.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(asked, 450);
    // Three readers × 150 requests give 450. More than two builds means the tree changed while the
    // readers were running.
    EXPECT_GT(builds, 2);
}

}  // namespace
