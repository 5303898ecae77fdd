// The array provider's "PerformWork" over simulated controllers, with the
// small CIMOM in the process (it keeps the alerts delivered and, through the
// framework's test plug-in, the statuses posted). Each scenario builds an
// array, starts the provider, changes the simulated controllers, rescans
// them and runs the worker once; the strongest check is that the model then
// holds exactly the paths of a provider built afresh on the same controllers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "CapturedLog.h"
#include "Host.h"
#include "IndicationCapture.h"
#include "OrbalSimArray.h"
#include "OrbalTestCollection.h"
#include "QDTOrbalProvider.h"
#include "SimulatedBmc.h"
#include "SmBiosImage.h"
#include "testing/WorkerTestHost.h"

namespace QDT {

// What the tests read of the provider beside its requests.
class OrbalWorkerTesting {
public:
    static std::multiset<std::string> paths(QDTOrbalProvider& provider)
    {
        std::multiset<std::string> paths;
        for (unsigned i = 0; i < provider._collection.size(); ++i) {
            try {
                paths.insert(OrbalTesting::describe(provider._collection.getManagedInstance(i)->getPath()));
            } catch (const CmpiCpp::CmpiStatus&) {
                // an object a test made unreadable
            }
        }
        return paths;
    }
    // The adapter reads the simulated controllers afresh, as after a
    // significant event (without a monitor every update is a full one).
    static void rescan(QDTOrbalProvider& provider)
    {
        for (OrbalController* controller : provider._internalOLControllerMRA->getControllers())
            EXPECT_EQ(controller->updateAll(nullptr, controller->getOLData(), nullptr), 0);
    }
    static void add(QDTOrbalProvider& provider, CmpiManagedInstance* instance)
    {
        provider._collection.createInstance(instance);
    }
};

}  // namespace QDT

using namespace QDT;
using namespace OrbalTesting;
using qkbmic_sim::SimController;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using Paths = std::multiset<std::string>;

namespace {

// Drive bitmaps of a logical drive's configuration reply.
constexpr size_t DataDrives = 98;
constexpr size_t SpareDrives = 114;
// The logical drive's status reply: active spares and the drive each replaces.
constexpr size_t ActiveSpares = 827;
constexpr size_t ReplacementMap = 843;

size_t countOf(const Paths& paths, const std::string& className)
{
    size_t n = 0;
    for (const std::string& path : paths)
        n += path.rfind(className + "(", 0) == 0;
    return n;
}

// Paths of one class only, for a readable failure.
Paths only(const Paths& paths, const std::string& className)
{
    Paths kept;
    for (const std::string& path : paths)
        if (path.rfind(className + "(", 0) == 0)
            kept.insert(path);
    return kept;
}

class ArrayWorker : public ::testing::Test {
protected:
    ArrayWorker() { QDTPhysloc::setSmBiosRootForTests(firmware.path()); }
    ~ArrayWorker() override
    {
        _provider.reset();
        QDTPhysloc::setSmBiosRootForTests("");
    }

    // Two enclosures; disks 0 to 3 (Data) in box 0, the spare 4 in box 1;
    // logical drive 0 on disks 0 and 1 with spare 4, logical drive 1 on 2 and 3.
    static void standardArray(SimController& c)
    {
        OrbalSimArray::addEnclosure(c, {0, "ENC0"});
        OrbalSimArray::addEnclosure(c, {1, "ENC1"});
        for (unsigned drive = 0; drive < 4; ++drive)
            OrbalSimArray::addDisk(c, {drive, "D" + std::to_string(drive), 0, drive});
        OrbalSimArray::addDisk(c, {4, "S4", 1, 0, SimDisk::Role::Spare});
        c.addLogicalDrive(0, {0, 1}, {4});
        c.addLogicalDrive(1, {2, 3});
    }

    QDTOrbalProvider& provider()
    {
        if (!_provider) {
            _provider = std::make_unique<QDTOrbalProvider>(broker(), log.logger, array.adapterFactory());
            _provider->enableIndications(context());
        }
        return *_provider;
    }
    // A first run, which raises the first-pass alerts and changes nothing.
    void start()
    {
        const Paths before = paths();
        EXPECT_EQ(performWork(), 0u);
        EXPECT_EQ(paths(), before);
    }

    uint32_t performWork() { return QDT::testing::performWork(provider(), "QDT_AutoStartOrbal"); }
    // The controllers changed: the adapter rescans them and the worker runs.
    uint32_t rescanAndRun()
    {
        OrbalWorkerTesting::rescan(provider());
        return performWork();
    }

    Paths paths() { return OrbalWorkerTesting::paths(provider()); }
    Paths freshPaths()
    {
        QDTOrbalProvider fresh(broker(), log.logger, array.adapterFactory());
        return OrbalWorkerTesting::paths(fresh);
    }
    void expectLikeFresh()
    {
        const Paths now = paths(), fresh = freshPaths();
        EXPECT_TRUE(now == fresh) << "the model differs from one built afresh";
        if (now != fresh && std::getenv("ORBAL_WORKER_LOG"))
            std::fprintf(stderr, "%s\n", log.text().c_str());
        if (now != fresh) {
            for (const std::string& path : now)
                if (!fresh.count(path))
                    ADD_FAILURE() << "only after the run: " << path;
            for (const std::string& path : fresh)
                if (!now.count(path))
                    ADD_FAILURE() << "only when built afresh: " << path;
        }
    }

    // Like a fresh build, and a second run finds nothing more to do.
    void expectLikeFreshAndSettled()
    {
        expectLikeFresh();
        const Paths after = paths();
        EXPECT_EQ(performWork(), 0u);
        EXPECT_EQ(paths(), after);
    }

    // Two instances never share a path.
    static void expectNoPathTwice(const Paths& model)
    {
        for (auto path = model.begin(); path != model.end(); path = model.upper_bound(*path))
            if (model.count(*path) > 1)
                ADD_FAILURE() << "held " << model.count(*path) << " times: " << *path;
    }

    // The alerts delivered since the last call, as "Class:EventID".
    std::vector<std::string> takeEvents()
    {
        std::vector<std::string> events;
        for (const Cimom::CimInstance& alert : host.takeAlerts())
            events.push_back(alert.path().className() + ":" + QDT::testing::text(alert, "EventID"));
        return events;
    }
    std::vector<std::string> takePosted() { return posted.take(); }
    void placeHeartbeatMarker() const { markers.placeHeartbeatMarker(); }

    static CmpiCpp::CmpiBroker broker() { return CmpiCpp::CmpiBroker(Cimom::Host::broker()); }
    static CmpiCpp::CmpiContext context() { return QDT::testing::requestContext(); }

    QDT::testing::ScopedMarkerDirectory markers{"orbal-worker"};
    QDT::testing::FixedHostName hostName{"array-host"};
    Cimom::Host cimom;
    QDT::testing::WorkerTestHost host{cimom, QDT_ORBAL_POST_STATUS_PLUGINS};
    QDT::testing::PostedStatuses posted{cimom};
    Cimom::RequestScope scope;
    BmcSimulation bmc;
    SmBiosTesting::FirmwareRoot firmware;
    CapturedLog log;
    OrbalSimArray array;

private:
    std::unique_ptr<QDTOrbalProvider> _provider;
};

// ---- components that come and go ----

struct Scenario {
    const char* name;
    std::function<void(SimController&)> change;
};

void PrintTo(const Scenario& scenario, std::ostream* out)
{
    *out << scenario.name;
}

class ArrayWorkerScenario : public ArrayWorker, public ::testing::WithParamInterface<Scenario> {};

TEST_P(ArrayWorkerScenario, OneRunBringsTheModelWhereAFreshBuildWouldBe)
{
    SimController& c = array.addController();
    standardArray(c);
    OrbalSimArray::addDisk(c, {5, "U5", 1, 1, SimDisk::Role::Unconfigured});
    OrbalSimArray::addDisk(c, {6, "", 1, 2, SimDisk::Role::Unconfigured});
    start();

    array.sim.locked([&] { GetParam().change(c); });
    EXPECT_EQ(rescanAndRun(), 0u);
    expectLikeFreshAndSettled();
}

const Scenario Scenarios[] = {
    {"EnclosureAdded", [](SimController& c) { OrbalSimArray::addEnclosure(c, {2, "ENC2"}); }},
    {"EnclosureRemoved", [](SimController& c) { c.removeEnclosure(1); }},
    {"EnclosureReplacedAtTheSameBox", [](SimController& c) { OrbalSimArray::addEnclosure(c, {0, "ENC0-NEW"}); }},
    {"DiskAdded", [](SimController& c) { OrbalSimArray::addDisk(c, {7, "U7", 1, 3, SimDisk::Role::Unconfigured}); }},
    {"DiskRemoved", [](SimController& c) { c.removePhysicalDrive(5); }},
    {"SerialLessDiskRemoved", [](SimController& c) { c.removePhysicalDrive(6); }},
    {"DiskGainsAPath", [](SimController& c) { OrbalSimArray::addDisk(c, {0, "D0", 0, 0, SimDisk::Role::Data, {"1I", "2I"}}); }},
    {"DiskGainsTwoPaths",
     [](SimController& c) { OrbalSimArray::addDisk(c, {1, "D1", 0, 1, SimDisk::Role::Data, {"1I", "2I", "1E"}}); }},
    {"LogicalDriveAdded",
     [](SimController& c) {
         OrbalSimArray::addDisk(c, {5, "U5", 1, 1, SimDisk::Role::Data});
         c.addLogicalDrive(2, {5});
     }},
    {"LogicalDriveRemoved",
     [](SimController& c) {
         c.removeLogicalDrive(1);
         OrbalSimArray::addDisk(c, {2, "D2", 0, 2, SimDisk::Role::Unconfigured});
         OrbalSimArray::addDisk(c, {3, "D3", 0, 3, SimDisk::Role::Unconfigured});
     }},
    {"SpareActivates", [](SimController& c) { c.logicalDrives[0].status.setBit(ActiveSpares, 4).u8(ReplacementMap + 4, 1); }},
    {"SpareJoinsAsData",  // the drive's last spare: its set goes, and nothing may point at it
     [](SimController& c) {
         OrbalSimArray::addDisk(c, {4, "S4", 1, 0, SimDisk::Role::Data});
         c.logicalDrives[0].configuration.clearBit(SpareDrives, 4).setBit(DataDrives, 4);
     }},
    {"LastSpareGone",
     [](SimController& c) {
         c.logicalDrives[0].configuration.clearBit(SpareDrives, 4);
         OrbalSimArray::addDisk(c, {4, "S4", 1, 0, SimDisk::Role::Unconfigured});
     }},
    {"SpareAddedToADriveWithout",
     [](SimController& c) {
         OrbalSimArray::addDisk(c, {5, "U5", 1, 1, SimDisk::Role::Spare});
         c.logicalDrives[1].configuration.setBit(SpareDrives, 5);
     }},
    {"DataDiskLeavesItsDriveKeepingItsFlag",  // it stays in the pool
     [](SimController& c) { c.logicalDrives[1].configuration.clearBit(DataDrives, 3); }},
    {"SpareActivatesForAMemberThatIsNoLongerData",  // no stand-in for a disk that is not Data
     [](SimController& c) {
         OrbalSimArray::addDisk(c, {1, "D1", 0, 1, SimDisk::Role::Unconfigured});
         c.logicalDrives[0].status.setBit(ActiveSpares, 4).u8(ReplacementMap + 4, 1);
     }},
};

INSTANTIATE_TEST_SUITE_P(Changes, ArrayWorkerScenario, ::testing::ValuesIn(Scenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) { return info.param.name; });

TEST_F(ArrayWorker, ASpareThatTurnsPassiveLosesItsStandIn)
{
    SimController& c = array.addController();
    standardArray(c);
    c.logicalDrives[0].status.setBit(ActiveSpares, 4).u8(ReplacementMap + 4, 1);
    start();
    EXPECT_EQ(countOf(paths(), "QDT_OLSpareExtentStorageExtent"), 1u);

    array.sim.locked([&] { c.logicalDrives[0].status.clearBit(ActiveSpares, 4); });
    EXPECT_EQ(rescanAndRun(), 0u);
    EXPECT_EQ(countOf(paths(), "QDT_OLSpareExtentStorageExtent"), 0u);
    EXPECT_EQ(countOf(paths(), "QDT_OLSpareExtentStorageRedundancySet"), 1u);
    expectLikeFresh();
}

// Logical drive 0 has the idle spare 4: its set is fully redundant from the
// start; once the spare stands in for a disk, no spare is left.
TEST_F(ArrayWorker, TheRedundancySetLosesRedundancyWhenItsLastSpareIsActive)
{
    SimController& c = array.addController();
    standardArray(c);
    start();
    EXPECT_THAT(log.text(), Not(HasSubstr("Redundancy State change")));

    array.sim.locked([&] { c.logicalDrives[0].status.setBit(ActiveSpares, 4).u8(ReplacementMap + 4, 1); });
    EXPECT_EQ(rescanAndRun(), 0u);
    EXPECT_THAT(log.text(), HasSubstr("Redundancy State change, Old: 2 New: 4"));
}

// Disk 1 of logical drive 0 failed and its spare 4 stands in for it: one
// spare-to-data association, (4, 1). The disks keep their Data and Spare
// flags unless a case changes them.
struct SpareScenario {
    const char* name;
    bool sharedWithDriveOne;  // logical drive 1 has the spare too
    std::function<void(SimController&)> change;
};

void PrintTo(const SpareScenario& scenario, std::ostream* out)
{
    *out << scenario.name;
}

class ArrayWorkerActiveSpare : public ArrayWorker, public ::testing::WithParamInterface<SpareScenario> {};

TEST_P(ArrayWorkerActiveSpare, OneRunBringsTheModelWhereAFreshBuildWouldBe)
{
    SimController& c = array.addController();
    standardArray(c);
    if (GetParam().sharedWithDriveOne)
        c.logicalDrives[1].configuration.setBit(SpareDrives, 4);
    c.logicalDrives[0].status.setBit(ActiveSpares, 4).u8(ReplacementMap + 4, 1);
    start();
    ASSERT_EQ(countOf(paths(), "QDT_OLSpareExtentStorageExtent"), 1u);

    array.sim.locked([&] { GetParam().change(c); });
    EXPECT_EQ(rescanAndRun(), 0u);
    expectLikeFreshAndSettled();
}

const SpareScenario SpareScenarios[] = {
    {"ItsDriveDeleted", false, [](SimController& c) { c.removeLogicalDrive(0); }},
    {"ItsDriveDeletedAndItsDisksFreed", false,
     [](SimController& c) {
         c.removeLogicalDrive(0);
         for (unsigned drive : {0u, 1u})
             OrbalSimArray::addDisk(c, {drive, "D" + std::to_string(drive), 0, drive, SimDisk::Role::Unconfigured});
         OrbalSimArray::addDisk(c, {4, "S4", 1, 0, SimDisk::Role::Unconfigured});
     }},
    {"ItsDriveDeletedWhileAnotherKeepsTheSpare", true, [](SimController& c) { c.removeLogicalDrive(0); }},
    {"ItLeavesItsDriveWhichRemains", true,
     [](SimController& c) { c.logicalDrives[0].configuration.clearBit(SpareDrives, 4); }},
    // Still active: only the disk it stands in for changes.
    {"ItSwitchesToAnotherDisk", false, [](SimController& c) { c.logicalDrives[0].status.u8(ReplacementMap + 4, 0); }},
    {"ItSwitchesToAnotherDiskWhileAnotherDriveKeepsTheSpare", true,
     [](SimController& c) { c.logicalDrives[0].status.u8(ReplacementMap + 4, 0); }},
    {"ItAlsoActivatesForTheOtherDrive", true,  // the disk's active flag was set already
     [](SimController& c) { c.logicalDrives[1].status.setBit(ActiveSpares, 4).u8(ReplacementMap + 4, 2); }},
};

INSTANTIATE_TEST_SUITE_P(Changes, ArrayWorkerActiveSpare, ::testing::ValuesIn(SpareScenarios),
                         [](const ::testing::TestParamInfo<SpareScenario>& info) { return info.param.name; });

// Two logical drives on the same disks, both rebuilt onto the spare: one
// association, which stays while either of them remains.
TEST_F(ArrayWorker, ASpareStandInStaysWhileAnotherLogicalDriveStillHasIt)
{
    SimController& c = array.addController();
    standardArray(c);
    c.addLogicalDrive(2, {0, 1}, {4});
    for (unsigned number : {0u, 2u})
        c.logicalDrives[number].status.setBit(ActiveSpares, 4).u8(ReplacementMap + 4, 1);
    start();
    const Paths standIns = only(paths(), "QDT_OLSpareExtentStorageExtent");
    ASSERT_EQ(standIns.size(), 1u);

    array.sim.locked([&] { c.removeLogicalDrive(0); });
    EXPECT_EQ(rescanAndRun(), 0u);
    EXPECT_EQ(only(paths(), "QDT_OLSpareExtentStorageExtent"), standIns);
    expectLikeFresh();
}

// Disk 1 is a Data member of two logical drives, each with its own set:
// leaving one, it keeps the pool and what the other drive gives it.
TEST_F(ArrayWorker, ADataDiskThatLeavesOneOfItsTwoDrivesKeepsTheOther)
{
    SimController& c = array.addController();
    standardArray(c);
    c.addLogicalDrive(2, {0, 1}, {4});
    start();
    ASSERT_EQ(countOf(paths(), "QDT_OLStorageRedundancySet"), 2u);

    array.sim.locked([&] { c.logicalDrives[2].configuration.clearBit(DataDrives, 1); });
    EXPECT_EQ(rescanAndRun(), 0u);
    expectLikeFresh();
}

TEST_F(ArrayWorker, ADiskThatLosesAPathKeepsItsPortsAndRegainingItMakesNoMore)
{
    SimController& c = array.addController();
    standardArray(c);
    OrbalSimArray::addDisk(c, {0, "D0", 0, 0, SimDisk::Role::Data, {"1I", "2I"}});
    start();
    const Paths before = paths();

    array.sim.locked([&] { OrbalSimArray::addDisk(c, {0, "D0", 0, 0, SimDisk::Role::Data, {"1I"}}); });
    EXPECT_EQ(rescanAndRun(), 0u);
    EXPECT_EQ(only(paths(), "QDT_OLTSASPort"), only(before, "QDT_OLTSASPort"));
    EXPECT_EQ(only(paths(), "QDT_OLTSASSCSIProtocolEndpoint"), only(before, "QDT_OLTSASSCSIProtocolEndpoint"));

    array.sim.locked([&] { OrbalSimArray::addDisk(c, {0, "D0", 0, 0, SimDisk::Role::Data, {"1I", "2I"}}); });
    EXPECT_EQ(rescanAndRun(), 0u);
    EXPECT_EQ(paths(), before);
}

TEST_F(ArrayWorker, ASecondGainedPathTakesTheLowestFreeIndex)
{
    SimController& c = array.addController();
    standardArray(c);
    OrbalSimArray::addDisk(c, {0, "D0", 0, 0, SimDisk::Role::Data, {"1I", "2I"}});
    start();
    // 2I goes, then 1E comes: index 1 is still 2I's, so 1E takes 2.
    array.sim.locked([&] { OrbalSimArray::addDisk(c, {0, "D0", 0, 0, SimDisk::Role::Data, {"1I"}}); });
    EXPECT_EQ(rescanAndRun(), 0u);
    array.sim.locked([&] { OrbalSimArray::addDisk(c, {0, "D0", 0, 0, SimDisk::Role::Data, {"1I", "1E"}}); });
    EXPECT_EQ(rescanAndRun(), 0u);
    const Paths ports = only(paths(), "QDT_OLTSASPort");
    EXPECT_EQ(ports.size(), 7u);  // four ports of the other disks, three of disk 0
    EXPECT_THAT(ports, Contains(HasSubstr("D0:2")));
    EXPECT_EQ(countOf(paths(), "QDT_OLSCSIInitiatorTargetLogicalUnitPath"), 7u);
}

TEST_F(ArrayWorker, TwoControllersWithEqualBoxNumbersKeepTheirOwnInstances)
{
    SimController& first = array.addController();
    SimController& second = array.addController();
    standardArray(first);
    for (unsigned drive = 0; drive < 2; ++drive)
        OrbalSimArray::addDisk(second, {drive, "E" + std::to_string(drive), 1, drive});
    OrbalSimArray::addEnclosure(second, {0, "F0"});
    OrbalSimArray::addEnclosure(second, {1, "F1"});
    second.addLogicalDrive(0, {0, 1});
    start();

    array.sim.locked([&] {
        second.removeEnclosure(1);
        first.removeEnclosure(0);
        OrbalSimArray::addEnclosure(second, {2, "F2"});
    });
    EXPECT_EQ(rescanAndRun(), 0u);
    expectLikeFresh();
}

// ---- disks and enclosures whose identity changes ----

// A disk or an enclosure is its serial number on its controller or, without
// one, its place there: one whose identity changes is removed and added, and
// its instances follow. Over the standard array with the serial-less disk 6
// in box 1, bay 2 and the serial-less enclosure 2, each step is a rescan and
// a run, after which the model is what a fresh build makes (also after a
// second run) and holds no path twice, no alert goes out and the run logs
// each removal and addition the step brings once.
struct IdentityStep {
    std::function<void(SimController&)> change;
    std::vector<std::string> arrivals;  // "Removed Physical Disk: U5" and the like
};

struct IdentityScenario {
    const char* name;
    std::vector<IdentityStep> steps;
};

void PrintTo(const IdentityScenario& scenario, std::ostream* out)
{
    *out << scenario.name;
}

// The "OL <controller> Removed ..." and "... Added ..." lines of a log text,
// without their controller part.
std::multiset<std::string> arrivalsIn(const std::string& text)
{
    std::multiset<std::string> arrivals;
    size_t at = 0;
    while ((at = text.find("] OL ", at)) != std::string::npos) {
        const size_t end = text.find('\n', at);
        const std::string line = text.substr(at + 5, end == std::string::npos ? std::string::npos : end - at - 5);
        at = end;
        const size_t space = line.find(' ');
        const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
        if (rest.rfind("Removed ", 0) == 0 || rest.rfind("Added ", 0) == 0)
            arrivals.insert(rest);
    }
    return arrivals;
}

class ArrayWorkerIdentity : public ArrayWorker, public ::testing::WithParamInterface<IdentityScenario> {};

TEST_P(ArrayWorkerIdentity, EachStepBringsTheModelWhereAFreshBuildWouldBe)
{
    SimController& c = array.addController();
    standardArray(c);
    OrbalSimArray::addEnclosure(c, {2, ""});
    OrbalSimArray::addDisk(c, {5, "U5", 1, 1, SimDisk::Role::Unconfigured});
    OrbalSimArray::addDisk(c, {6, "", 1, 2, SimDisk::Role::Unconfigured});
    start();
    takeEvents();

    for (size_t step = 0; step < GetParam().steps.size(); ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const IdentityStep& now = GetParam().steps[step];
        array.sim.locked([&] { now.change(c); });
        const size_t logged = log.text().size();
        EXPECT_EQ(rescanAndRun(), 0u);
        EXPECT_EQ(arrivalsIn(log.text().substr(logged)),
                  std::multiset<std::string>(now.arrivals.begin(), now.arrivals.end()));
        EXPECT_THAT(takeEvents(), IsEmpty());
        expectLikeFreshAndSettled();
        expectNoPathTwice(paths());
        expectNoPathTwice(freshPaths());
    }
}

const SimDisk U5{5, "U5", 1, 1, SimDisk::Role::Unconfigured};
const SimDisk SerialLess6{6, "", 1, 2, SimDisk::Role::Unconfigured};

SimDisk with(SimDisk disk, const std::function<void(SimDisk&)>& edit)
{
    edit(disk);
    return disk;
}

std::function<void(SimController&)> put(const SimDisk& disk)
{
    return [disk](SimController& c) { OrbalSimArray::addDisk(c, disk); };
}

// A second disk, or enclosure, reports the serial number of one already there.
const IdentityStep U5Repeated{put({7, "U5", 1, 3, SimDisk::Role::Unconfigured}),
                              {"Removed Physical Disk: U5", "Added Physical Disk: U5", "Added Physical Disk: U5"}};
const IdentityStep ENC1Repeated{[](SimController& c) { OrbalSimArray::addEnclosure(c, {3, "ENC1"}); },
                                {"Removed Enclosure : ENC1", "Added Enclosure: ENC1", "Added Enclosure: ENC1"}};

// The same, but for blanks, which the keys drop. (An enclosure's serial
// number reaches us without blanks.)
const IdentityStep U5RepeatedButForBlanks{
    put({7, "U5  ", 1, 3, SimDisk::Role::Unconfigured}),
    {"Removed Physical Disk: U5", "Added Physical Disk: U5", "Added Physical Disk: U5  "}};

const IdentityScenario IdentityScenarios[] = {
    {"DiskLosesItsSerial",
     {{put(with(U5, [](SimDisk& d) { d.serial = ""; })), {"Removed Physical Disk: U5", "Added Physical Disk: "}}}},
    {"SerialLessDiskGetsOne",
     {{put(with(SerialLess6, [](SimDisk& d) { d.serial = "U6"; })),
       {"Removed Physical Disk: ", "Added Physical Disk: U6"}}}},
    {"DiskReplacedInItsSlotByASerialLessOne",
     {{put({5, "", 1, 1, SimDisk::Role::Unconfigured, {"1I"}, "SIMDISK 300"}),
       {"Removed Physical Disk: U5", "Added Physical Disk: "}}}},
    {"SerialLessDiskReplacedInItsSlotByOneWithASerial",
     {{put({6, "SIMDISK146-NEW6", 1, 2, SimDisk::Role::Unconfigured, {"1I"}, "SIMDISK 300"}),
       {"Removed Physical Disk: ", "Added Physical Disk: SIMDISK146-NEW6"}}}},
    {"DataDiskReplacedInItsSlotByASerialLessOne",
     {{put({3, "", 0, 3, SimDisk::Role::Data}), {"Removed Physical Disk: D3", "Added Physical Disk: "}}}},
    {"EnclosureLosesItsSerial",
     {{[](SimController& c) { OrbalSimArray::addEnclosure(c, {1, ""}); },
       {"Removed Enclosure : ENC1", "Added Enclosure: "}}}},
    {"SerialLessEnclosureGetsOne",
     {{[](SimController& c) { OrbalSimArray::addEnclosure(c, {2, "ENC2"}); },
       {"Removed Enclosure : ", "Added Enclosure: ENC2"}}}},
    {"EnclosureMovesToAnotherBox",  // its paths name the box
     {{[](SimController& c) {
           c.removeEnclosure(1);
           OrbalSimArray::addEnclosure(c, {3, "ENC1"});
       },
       {}}}},
    {"DiskChangesBayThenIsRemoved",
     {{put(with(U5, [](SimDisk& d) { d.bay = 3; })), {}},
      {[](SimController& c) { c.removePhysicalDrive(5); }, {"Removed Physical Disk: U5"}}}},
    {"DiskMovesToAnotherEnclosure", {{put(with(U5, [](SimDisk& d) { d.enclosureBox = 0; d.bay = 4; })), {}}}},
    {"DataDiskMovesToAnotherEnclosure", {{put({3, "D3", 1, 3, SimDisk::Role::Data}), {}}}},
    {"DiskMovesToAnotherEnclosureWhichIsThenReplaced",
     {{put(with(U5, [](SimDisk& d) { d.enclosureBox = 0; d.bay = 4; })), {}},
      {[](SimController& c) { OrbalSimArray::addEnclosure(c, {0, "ENC0NEW"}); },
       {"Removed Enclosure : ENC0", "Added Enclosure: ENC0NEW"}}}},
    {"SerialLessDiskMovesToAnotherBay",
     {{put(with(SerialLess6, [](SimDisk& d) { d.bay = 3; })),
       {"Removed Physical Disk: ", "Added Physical Disk: "}}}},
    // A serial number that two disks (or two enclosures) of the controller
    // report names neither: each is known by its place while the repeat lasts.
    {"TwoDisksReportOneSerial", {U5Repeated}},
    {"OneOfTwoDisksWithOneSerialIsRemoved",
     {U5Repeated,
      {[](SimController& c) { c.removePhysicalDrive(5); },
       {"Removed Physical Disk: U5", "Removed Physical Disk: U5", "Added Physical Disk: U5"}}}},
    {"ADataDiskTakesASerialInUse",
     {{put({3, "D2", 0, 3, SimDisk::Role::Data}),
       {"Removed Physical Disk: D2", "Removed Physical Disk: D3", "Added Physical Disk: D2",
        "Added Physical Disk: D2"}}}},
    {"TwoEnclosuresReportOneSerial", {ENC1Repeated}},
    {"OneOfTwoEnclosuresWithOneSerialIsRemoved",
     {ENC1Repeated,
      {[](SimController& c) { c.removeEnclosure(1); },
       {"Removed Enclosure : ENC1", "Removed Enclosure : ENC1", "Added Enclosure: ENC1"}}}},
    {"AnEnclosureTakesASerialInUse",
     {{[](SimController& c) { OrbalSimArray::addEnclosure(c, {1, "ENC0"}); },
       {"Removed Enclosure : ENC0", "Removed Enclosure : ENC1", "Added Enclosure: ENC0",
        "Added Enclosure: ENC0"}}}},
    {"OneOfTwoDisksWithOneSerialButForBlanksIsRemoved",
     {U5RepeatedButForBlanks,
      {[](SimController& c) { c.removePhysicalDrive(5); },
       {"Removed Physical Disk: U5", "Removed Physical Disk: U5  ", "Added Physical Disk: U5  "}}}},
};

INSTANTIATE_TEST_SUITE_P(Changes, ArrayWorkerIdentity, ::testing::ValuesIn(IdentityScenarios),
                         [](const ::testing::TestParamInfo<IdentityScenario>& info) { return info.param.name; });

// Both controllers have a serial-less disk in box 1, bay 2: a change on one
// leaves the other's instances alone.
TEST_F(ArrayWorker, TwoControllersWithSerialLessDisksInEqualSlotsKeepTheirOwn)
{
    SimController& first = array.addController();
    SimController& second = array.addController();
    for (SimController* c : {&first, &second}) {
        OrbalSimArray::addEnclosure(*c, {1, ""});
        OrbalSimArray::addDisk(*c, {6, "", 1, 2, SimDisk::Role::Unconfigured});
    }
    start();

    const std::function<void()> steps[] = {
        [&] { OrbalSimArray::addDisk(first, {6, "", 1, 3, SimDisk::Role::Unconfigured}); },
        [&] { OrbalSimArray::addEnclosure(second, {1, "F1"}); },
        [&] { second.removePhysicalDrive(6); },
    };
    for (const auto& step : steps) {
        array.sim.locked(step);
        EXPECT_EQ(rescanAndRun(), 0u);
        expectLikeFreshAndSettled();
    }
}

// ---- indications, heartbeat, status ----

TEST_F(ArrayWorker, WhileIndicationsAreDisabledNothingChangesAndTheFirstEnabledRunCatchesUp)
{
    SimController& c = array.addController();
    standardArray(c);
    start();
    const Paths before = paths();

    provider().disableIndications(context());
    array.sim.locked([&] {
        OrbalSimArray::addDisk(c, {5, "U5", 1, 1, SimDisk::Role::Unconfigured});
        c.removeEnclosure(1);
    });
    EXPECT_EQ(rescanAndRun(), 0u);
    EXPECT_EQ(paths(), before);
    array.sim.locked([&] { OrbalSimArray::addDisk(c, {0, "D0", 0, 0, SimDisk::Role::Data, {"1I", "2I"}}); });
    EXPECT_EQ(rescanAndRun(), 0u);
    EXPECT_EQ(paths(), before);

    provider().enableIndications(context());
    EXPECT_EQ(performWork(), 0u);
    expectLikeFresh();
}

TEST_F(ArrayWorker, ARunWithNothingChangedPostsOneStatusPerCollection)
{
    array.addController();
    standardArray(array.addController());
    start();
    takePosted();
    takeEvents();
    const Paths before = paths();
    EXPECT_EQ(performWork(), 0u);
    EXPECT_EQ(paths(), before);
    EXPECT_EQ(takePosted().size(), 1u);
    EXPECT_THAT(takeEvents(), IsEmpty());
    EXPECT_THAT(log.text(), Not(HasSubstr("failed:")));
}

// A failure on the controller rolls up as one: in the array system, in the
// consolidated collection and in the status posted for it.
struct FailureScenario {
    const char* name;
    std::function<void(SimController&)> change;
    const char* arrayText;
};

void PrintTo(const FailureScenario& scenario, std::ostream* out)
{
    *out << scenario.name;
}

class ArrayWorkerFailure : public ArrayWorker, public ::testing::WithParamInterface<FailureScenario> {
protected:
    std::map<std::string, std::string> firstInstance(const std::string& className)
    {
        struct Sink : CmpiCpp::CmpiInstanceResult {
            std::vector<CmpiCpp::CmpiInstance> delivered;
            void deliver(const CmpiCpp::CmpiInstance& instance) override { delivered.push_back(instance); }
        } sink;
        provider().enumInstances(context(), OrbalTestCollection::classPath(className), nullptr, sink);
        EXPECT_FALSE(sink.delivered.empty()) << className;
        return sink.delivered.empty() ? std::map<std::string, std::string>{} : properties(sink.delivered[0]);
    }
};

TEST_P(ArrayWorkerFailure, RollsUpAsAFailure)
{
    SimController& c = array.addController();
    standardArray(c);
    start();
    EXPECT_THAT(takePosted(), ::testing::ElementsAre("QDT_OLStorageSpecificCollection=2"));

    array.sim.locked([&] { GetParam().change(c); });
    EXPECT_EQ(rescanAndRun(), 0u);
    std::map<std::string, std::string> system = firstInstance("QDT_OLArraySystem");
    EXPECT_EQ(system["OperationalStatus"], "{6}");
    EXPECT_EQ(system["HealthState"], "20");
    EXPECT_EQ(system["StatusDescriptions"], std::string("{") + GetParam().arrayText + "}");
    EXPECT_EQ(firstInstance("QDT_OLStorageSpecificCollection")["GroupOperationalStatus"], "{6}");
    EXPECT_THAT(takePosted(), ::testing::ElementsAre("QDT_OLStorageSpecificCollection=6"));
}

const FailureScenario Failures[] = {
    // Failed with every disk gone: the drive has lost all paths (state 4).
    {"EveryDiskOfAFailedLogicalDrivePulled",
     [](SimController& c) {
         c.logicalDrives[1].status.u8(0, 1);
         c.removePhysicalDrive(2);
         c.removePhysicalDrive(3);
     },
     "Logical Drive Failure"},
    // Present sensors reporting both the warning and the critical bit.
    {"EnclosureTemperatureCriticalAndWarning", [](SimController& c) { c.enclosures.at(1).u8(109, 0x02).u8(108, 0x03); },
     "Storage Enclosure Failure"},
};

INSTANTIATE_TEST_SUITE_P(Changes, ArrayWorkerFailure, ::testing::ValuesIn(Failures),
                         [](const ::testing::TestParamInfo<FailureScenario>& info) { return info.param.name; });

TEST_F(ArrayWorker, WithoutAControllerARunDoesNothingAndLogsNoError)
{
    provider();
    const size_t before = log.text().size();
    EXPECT_EQ(performWork(), 0u);
    EXPECT_EQ(performWork(), 0u);
    EXPECT_THAT(log.text().substr(before), Not(HasSubstr("[Error]")));
    EXPECT_THAT(takePosted(), IsEmpty());
}

TEST_F(ArrayWorker, TheHeartbeatNeedsIndicationsAndTheMarkerAtConstruction)
{
    array.addController();
    placeHeartbeatMarker();
    start();
    EXPECT_THAT(takeEvents(), Contains("QDT_OrbalIndication:100"));
    EXPECT_EQ(performWork(), 0u);
    EXPECT_THAT(takeEvents(), ::testing::ElementsAre("QDT_OrbalIndication:100"));

    provider().disableIndications(context());
    EXPECT_EQ(performWork(), 0u);
    EXPECT_THAT(takeEvents(), IsEmpty());
}

TEST_F(ArrayWorker, AMarkerPlacedAfterConstructionSendsNoHeartbeat)
{
    array.addController();
    start();
    placeHeartbeatMarker();
    takeEvents();
    EXPECT_EQ(performWork(), 0u);
    EXPECT_THAT(takeEvents(), IsEmpty());
}

// ---- failures ----

// An association whose ends cannot be read.
class UnreadableAssociation : public CmpiManagedInstanceAssociation {
public:
    CmpiCpp::CmpiObjectPath getPath() override { throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_FAILED, "unreadable"); }
    CmpiCpp::CmpiInstance getInstance() override { throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_FAILED, "unreadable"); }
    CmpiCpp::CmpiName getClassName() override { return "QDT_OLTestUnreadable"; }
    CmpiCpp::CmpiObjectPath getAssociatedPath(const CmpiCpp::CmpiObjectPath&) override { return getPath(); }
};

TEST_F(ArrayWorker, AnElementThatFailsIsLeftOutAndTheRestIsApplied)
{
    SimController& c = array.addController();
    standardArray(c);
    OrbalSimArray::addDisk(c, {5, "U5", 1, 1, SimDisk::Role::Unconfigured});
    start();
    OrbalWorkerTesting::add(provider(), new UnreadableAssociation);

    array.sim.locked([&] {
        c.removePhysicalDrive(5);
        OrbalSimArray::addDisk(c, {7, "U7", 1, 3, SimDisk::Role::Unconfigured});
    });
    OrbalWorkerTesting::rescan(provider());
    EXPECT_NE(statusOf([&] { performWork(); }), 0);
    EXPECT_THAT(log.text(), HasSubstr("reading an association's ends failed: "));
    EXPECT_EQ(countOf(paths(), "QDT_OLDiskDrive"), 6u);
    EXPECT_THAT(only(paths(), "QDT_OLDiskDrive"), Contains(HasSubstr("U7")));
    EXPECT_THAT(only(paths(), "QDT_OLDiskDrive"), Not(Contains(HasSubstr("U5"))));

    // Nothing left to remove: the next run does not read it and succeeds.
    EXPECT_EQ(performWork(), 0u);
}

// ---- requests beside the worker ----

TEST_F(ArrayWorker, ARequestNeverSeesAHalfAppliedRun)
{
    SimController& c = array.addController();
    standardArray(c);
    start();
    const size_t disks = countOf(paths(), "QDT_OLDiskDrive");

    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::thread reader([&] {
        Cimom::RequestScope readerScope;
        while (!done.load()) {
            struct Names : CmpiCpp::CmpiObjectPathResult {
                size_t count = 0;
                void deliver(const CmpiCpp::CmpiObjectPath&) override { ++count; }
            } names;
            provider().enumInstanceNames(context(), OrbalTestCollection::classPath("QDT_OLDiskDrive"), names);
            if (names.count != disks && names.count != disks + 2)
                ++torn;
        }
    });
    for (int round = 0; round < 6; ++round) {
        array.sim.locked([&] {
            if (round % 2 == 0) {
                OrbalSimArray::addDisk(c, {5, "U5", 1, 1, SimDisk::Role::Unconfigured});
                OrbalSimArray::addDisk(c, {6, "U6", 1, 2, SimDisk::Role::Unconfigured});
            } else {
                c.removePhysicalDrive(5);
                c.removePhysicalDrive(6);
            }
        });
        EXPECT_EQ(rescanAndRun(), 0u);
    }
    done = true;
    reader.join();
    EXPECT_EQ(torn.load(), 0);
}

}  // namespace
