// The array provider over simulated controllers found by the array adapter:
// the model it builds (the fixed rows, the SAS ports, the builders' cases,
// several controllers), the requests it answers from it, "Identify", and a
// build that fails.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OrbalSimArray.h"
#include "OrbalTestCollection.h"
#include "QDTOrbalProvider.h"

namespace QDT {

// The collection in its order, for the tests.
class OrbalProviderTesting {
public:
    // Class names by collection index; since _handOver appends in build order, the model tests
    // compare this list with the expected build order.
    static std::vector<std::string> classOrder(QDTOrbalProvider& provider)
    {
        std::vector<std::string> names;
        for (unsigned i = 0; i < provider._collection.size(); ++i)
            names.push_back(provider._collection.getManagedInstance(i)->getClassName().str());
        return names;
    }
    // Puts an instance straight into the collection, outside the build, so a test can plant an
    // object the build would never make; the collection then owns it.
    static void add(QDTOrbalProvider& provider, CmpiManagedInstance* instance)
    {
        provider._collection.createInstance(instance);
    }
    // The adapter's controllers, so a test can edit their stored snapshots after the build.
    static std::vector<OrbalController*> controllers(QDTOrbalProvider& provider)
    {
        return provider._internalOLControllerMRA->getControllers();
    }
};

}  // namespace QDT

using namespace QDT;
using namespace OrbalTesting;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

// The 39 rows each controller gets before its port rows, in the factory's fixed order.
// QDT_OLStorageCapabilities appears twice: the first is the primordial pool's, the second the
// storage pool's.
const std::vector<std::string> FixedRows = {
    "QDT_OLArraySystem",
    "QDT_OLComputerSystemArraySystem",
    "QDT_OLPhysicalPackage",
    "QDT_OLPhysicalPackageArraySystem",
    "QDT_OLFirmware",
    "QDT_OLFirmwareArraySystem",
    "QDT_OLArraySystemFirmware",
    "QDT_OLPortController",
    "QDT_OLArraySystemPortController",
    "QDT_OLPhysicalPackagePortController",
    "QDT_OLComputerSystemPortController",
    "QDT_OLProduct",
    "QDT_OLProductPhysicalPackage",
    "QDT_OLArraySystemLocation",
    "QDT_OLPhysicalPackageArraySystemLocation",
    "QDT_OLArrayController",
    "QDT_OLArraySystemArrayController",
    "QDT_OLArrayControllerPhysicalPackage",
    "QDT_OLArrayControllerPhysicalPackageArrayController",
    "QDT_OLPhysicalPackageArrayControllerPhysicalPackage",
    "QDT_OLArrayControllerLocation",
    "QDT_OLArrayControllerPhysicalPackageArrayControllerLocation",
    "QDT_OLDAPort",
    "QDT_OLArraySystemDAPort",
    "QDT_OLSCSIProtocolEndpoint",
    "QDT_OLArraySystemSCSIProtocolEndpoint",
    "QDT_OLDAPortSCSIProtocolEndpoint",
    "QDT_OLSCSIProtocolController",
    "QDT_OLArraySystemSCSIProtocolController",
    "QDT_OLSCSIProtocolEndpointSCSIProtocolController",
    "QDT_OLPrimordialPool",
    "QDT_OLStorageCapabilities",
    "QDT_OLPrimordialPoolStorageCapabilities",
    "QDT_OLArraySystemPrimordialPool",
    "QDT_OLStoragePool",
    "QDT_OLStorageCapabilities",
    "QDT_OLStoragePoolStorageCapabilities",
    "QDT_OLArraySystemStoragePool",
    "QDT_OLPrimordialPoolStoragePool",
};

// The six rows made for each SAS port name, in the order of the port loop.
const std::vector<std::string> PortRows = {
    "QDT_OLISASPort",
    "QDT_OLArraySystemISASPort",
    "QDT_OLISASSCSIProtocolEndpoint",
    "QDT_OLArraySystemISASSCSIProtocolEndpoint",
    "QDT_OLISASPortISASSCSIProtocolEndpoint",
    "QDT_OLPortControllerISASPort",
};

// Made once for the whole provider. The tests append the per-system
// QDT_OLStorageSpecificCollectionArraySystem rows themselves, because their number follows the
// number of controllers.
const std::vector<std::string> ProviderWide = {
    "QDT_OLStorageSpecificCollection",
    "QDT_OLStorageGroupHostedCollection",
};

// Takes `a` by value, so the result is a new vector and neither operand changes.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Repeats `rows` count times; a count of 0 gives an empty list, as for a controller with no ports.
std::vector<std::string> times(const std::vector<std::string>& rows, int count)
{
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i)
        out = out + rows;
    return out;
}

// Collects every delivered instance, so a test can count them or read their properties.
struct InstanceSink : CmpiCpp::CmpiInstanceResult {
    std::vector<CmpiCpp::CmpiInstance> delivered;
    void deliver(const CmpiCpp::CmpiInstance& instance) override { delivered.push_back(instance); }
};

// Keeps each path as its describe() text, so tests can match keys with HasSubstr.
struct PathSink : CmpiCpp::CmpiObjectPathResult {
    std::vector<std::string> delivered;
    void deliver(const CmpiCpp::CmpiObjectPath& path) override { delivered.push_back(describe(path)); }
};

struct ValueSink : CmpiCpp::CmpiMethodResult {
    using CmpiCpp::CmpiMethodResult::deliver;
    std::vector<uint32_t> delivered;
    void deliver(uint32_t value) override { delivered.push_back(value); }
};

// The provider is built lazily, on first use. Since the constructor builds the whole model, a test
// first adds controllers, enclosures, disks and logical drives to the simulated array, and only
// then calls a helper that needs the provider.
class ArrayProvider : public ::testing::Test {
protected:
    // The board fixes which SAS ports a controller reports; the default one yields "1I", "2I" and
    // "1E".
    explicit ArrayProvider(const OrbalBoardID& board = testSasBoard(qkbmic_sim::kSimBoardId)) : array(board) {}

    QDTOrbalProvider& provider()
    {
        if (!_provider)
            _provider = std::make_unique<QDTOrbalProvider>(env.broker, env.log.logger, array.adapterFactory());
        return *_provider;
    }

    std::vector<std::string> order() { return OrbalProviderTesting::classOrder(provider()); }

    // Enumerates instance names for the class path; one entry per instance, in collection order.
    std::vector<std::string> names(const std::string& className)
    {
        PathSink sink;
        provider().enumInstanceNames(env.context, OrbalTestCollection::classPath(className), sink);
        return sink.delivered;
    }

    std::vector<CmpiCpp::CmpiInstance> instances(const std::string& className)
    {
        InstanceSink sink;
        provider().enumInstances(env.context, OrbalTestCollection::classPath(className), nullptr, sink);
        return sink.delivered;
    }

    // Marks the test failed when the class has no instance, but still returns the bare class path
    // so the test can go on.
    CmpiCpp::CmpiObjectPath firstPath(const std::string& className)
    {
        const std::vector<CmpiCpp::CmpiInstance> found = instances(className);
        EXPECT_FALSE(found.empty()) << className;
        return found.empty() ? OrbalTestCollection::classPath(className) : found.front().getPath();
    }

    // Filters only by association class; the result class and both role names are left empty.
    std::vector<std::string> associatorNames(const CmpiCpp::CmpiObjectPath& path, const std::string& assocClass)
    {
        PathSink sink;
        provider().associatorNames(env.context, path, CmpiCpp::CmpiName(assocClass), CmpiCpp::CmpiName(""),
                                   CmpiCpp::CmpiName(""), CmpiCpp::CmpiName(""), sink);
        return sink.delivered;
    }

    // "Identify" on the path; the delivered value.
    uint32_t identify(const CmpiCpp::CmpiObjectPath& path, uint32_t duration = 3)
    {
        CmpiCpp::CmpiArgs in = CmpiCpp::makeCmpiArgs(env.broker);
        in.addArg("Duration", CmpiCpp::CmpiData(duration));
        ValueSink sink;
        provider().invokeMethod(env.context, path, CmpiCpp::CmpiName("Identify"), in, sink);
        EXPECT_EQ(sink.delivered.size(), 1u);
        // When nothing was delivered, this returns 0xFFFFFFFF, so the check against 0 or 17 fails
        // on top of the failed size check above.
        return sink.delivered.empty() ? 0xFFFFFFFF : sink.delivered.front();
    }

    // Declared before env because env is built from it, and members are initialised in declaration
    // order.
    OrbalController unused;
    OrbalTestCollection env{unused};
    OrbalSimArray array;

private:
    std::unique_ptr<QDTOrbalProvider> _provider;
};

// Uses a board whose controllers report no SAS ports, so the model has no port rows and no
// initiators.
class PortlessArrayProvider : public ArrayProvider {
protected:
    PortlessArrayProvider() : ArrayProvider(OrbalSimArray::portlessBoard()) {}
};

// ---- the model ----

TEST_F(PortlessArrayProvider, BareControllerGivesTheFixedRowsThenTheProviderWideInstances)
{
    // One controller with nothing attached gives 39 fixed rows, then the collection, its hosted
    // association and one link to the system.
    array.addController();
    EXPECT_EQ(order(), FixedRows + ProviderWide + std::vector<std::string>{"QDT_OLStorageSpecificCollectionArraySystem"});
    EXPECT_THAT(env.log.text(), HasSubstr("_cmpiManagedInstanceFactory"));
}

TEST_F(ArrayProvider, EveryPortOfTheControllerGetsItsPortRows)
{
    // The port's name is the part of DeviceID after the last ':'; the three ports come in board
    // order, each with its six rows.
    array.addController();
    EXPECT_EQ(order(), FixedRows + times(PortRows, 3) + ProviderWide +
                           std::vector<std::string>{"QDT_OLStorageSpecificCollectionArraySystem"});
    std::vector<std::string> ports;
    for (const CmpiCpp::CmpiInstance& port : instances("QDT_OLISASPort"))
        ports.push_back(properties(port)["DeviceID"].substr(properties(port)["DeviceID"].rfind(':') + 1));
    EXPECT_THAT(ports, ElementsAre("1I", "2I", "1E"));
    EXPECT_EQ(names("QDT_OLPortControllerISASPort").size(), 3u);
}

// With no controller there is no row and no answer. The error line is checked to appear once
// (first and last find agree). getInstance fails with status 6, and Identify still delivers 17.
TEST_F(ArrayProvider, NoControllerLogsOnceAndAnswersNothing)
{
    EXPECT_THAT(order(), IsEmpty());
    for (const char* className : {"QDT_OLArraySystem", "QDT_OLDiskDrive", "QDT_OLStorageSpecificCollection"})
        EXPECT_THAT(instances(className), IsEmpty()) << className;
    const std::string text = env.log.text();
    const std::string line = "failed to _internalOLControllerMRA::getFirstData()";
    EXPECT_NE(text.find(line), std::string::npos);
    EXPECT_EQ(text.find(line), text.rfind(line)) << "logged once";

    InstanceSink sink;
    CmpiCpp::CmpiObjectPath path = OrbalTestCollection::classPath("QDT_OLArraySystem");
    path.addKey("CreationClassName", "QDT_OLArraySystem");
    path.addKey("Name", "P1");
    EXPECT_EQ(statusOf([&] { provider().getInstance(env.context, path, nullptr, sink); }), 6);
    EXPECT_EQ(identify(path), 17u);
}

// Each controller keeps its own number in its keys (pools "-1-1" and "-2-1") and its own drives,
// while both share one collection. Only the first logical drive has a spare, so only it gets a
// redundancy set.
TEST_F(PortlessArrayProvider, TwoControllersShareOneCollectionAndKeepTheirOwnParts)
{
    qkbmic_sim::SimController& first = array.addController();
    qkbmic_sim::SimController& second = array.addController();
    array.addDisk(first, {0, "FIRSTDATA"});
    array.addDisk(first, {1, "FIRSTSPARE", 0, 1, SimDisk::Role::Spare});
    first.addLogicalDrive(0, {0}, {1});
    array.addDisk(second, {0, "SECONDDATA"});
    second.addLogicalDrive(0, {0});

    const std::vector<std::string> systems = names("QDT_OLArraySystem");
    ASSERT_EQ(systems.size(), 2u);
    EXPECT_NE(systems[0], systems[1]);
    std::vector<std::string> indexes;
    for (const CmpiCpp::CmpiInstance& pool : instances("QDT_OLStoragePool"))
        indexes.push_back(properties(pool)["InstanceID"]);
    EXPECT_THAT(indexes, ElementsAre(HasSubstr("-1-1"), HasSubstr("-2-1")));

    EXPECT_EQ(names("QDT_OLStorageSpecificCollection").size(), 1u);
    EXPECT_EQ(names("QDT_OLStorageSpecificCollectionArraySystem").size(), 2u);

    // The second controller's volume is based on its own disk's extent only,
    // and only the first controller's drive has a redundancy set.
    const std::vector<std::string> basedOn = names("QDT_OLStorageExtentStorageVolume");
    ASSERT_EQ(basedOn.size(), 2u);
    EXPECT_THAT(basedOn[0], HasSubstr("FIRSTDATA"));
    EXPECT_THAT(basedOn[1], HasSubstr("SECONDDATA"));
    EXPECT_EQ(names("QDT_OLStorageRedundancySet").size(), 1u);
    EXPECT_EQ(names("QDT_OLSpareExtentStorageRedundancySet").size(), 1u);
    EXPECT_EQ(names("QDT_OLStoragePoolStorageExtent").size(), 2u) << "one Data disk in each controller's pool";
}

// Three target ports: two for A0 and one for B0. If paths crossed controllers, B0's "1I" target
// would also meet the first controller's "1I" initiator and give more than 3 paths.
TEST_F(ArrayProvider, InitiatorTargetPathsStayOnTheirController)
{
    qkbmic_sim::SimController& first = array.addController();
    qkbmic_sim::SimController& second = array.addController();
    array.addDisk(first, {0, "A0", 0, 0, SimDisk::Role::Data, {"1I", "2I"}});
    array.addDisk(second, {0, "B0", 0, 0, SimDisk::Role::Data, {"1I"}});

    EXPECT_EQ(names("QDT_OLTSASPort").size(), 3u);
    EXPECT_EQ(names("QDT_OLTSASSCSIProtocolEndpoint").size(), 3u);
    EXPECT_EQ(names("QDT_OLDiskDriveTSASSCSIProtocolEndpoint").size(), 3u);
    // Each target endpoint meets the initiator of its port on its own controller only.
    EXPECT_EQ(names("QDT_OLSCSIInitiatorTargetLogicalUnitPath").size(), 3u);
}

// Both enclosures are box 0, and the tags "1-0" and "2-0" tell them apart by controller number;
// each disk lands only in its own controller's cage.
TEST_F(ArrayProvider, EqualBoxNumbersOnTwoControllersKeepTheirDisksApart)
{
    qkbmic_sim::SimController& first = array.addController();
    qkbmic_sim::SimController& second = array.addController();
    for (qkbmic_sim::SimController* controller : {&first, &second}) {
        array.addEnclosure(*controller, {0, controller == &first ? "ENCA" : "ENCB"});
        array.addDisk(*controller, {0, controller == &first ? "DISKA" : "DISKB", 0, 3});
    }
    std::vector<std::string> tags;
    for (const CmpiCpp::CmpiInstance& enclosure : instances("QDT_OLStorageEnclosure"))
        tags.push_back(properties(enclosure)["Tag"]);
    EXPECT_THAT(tags, ElementsAre("1-0", "2-0"));

    const std::vector<std::string> contained = names("QDT_OLDriveCageDiskPhysicalPackage");
    ASSERT_EQ(contained.size(), 2u) << "one cage per disk, not both";
    EXPECT_THAT(contained[0], HasSubstr("QDT_OLDriveCage-1-0"));
    EXPECT_THAT(contained[0], HasSubstr("DISKA"));
    EXPECT_THAT(contained[1], HasSubstr("QDT_OLDriveCage-2-0"));
    EXPECT_THAT(contained[1], HasSubstr("DISKB"));
}

// The second controller's copy of serial SHARED gets the suffix "-2" in both the firmware ID and
// the position, while OWN, seen once, keeps no suffix; the two SHARED packages stay distinct.
TEST_F(ArrayProvider, DiskOfTwoControllersGetsTheSecondControllersSuffix)
{
    qkbmic_sim::SimController& first = array.addController();
    qkbmic_sim::SimController& second = array.addController();
    array.addDisk(first, {0, "SHARED", 0, 2});
    array.addDisk(second, {4, "SHARED", 0, 2});
    array.addDisk(second, {5, "OWN", 0, 3});

    std::vector<std::string> ids;
    for (const CmpiCpp::CmpiInstance& firmware : instances("QDT_OLDiskDriveFirmware"))
        ids.push_back(properties(firmware)["InstanceID"]);
    EXPECT_THAT(ids, ElementsAre("QKZ:QDT_OLDiskDriveFirmware-SHARED", "QKZ:QDT_OLDiskDriveFirmware-SHARED-2",
                                 "QKZ:QDT_OLDiskDriveFirmware-OWN"));
    std::vector<std::string> positions;
    for (const CmpiCpp::CmpiInstance& location : instances("QDT_OLDiskDriveLocation"))
        positions.push_back(properties(location)["PhysicalPosition"]);
    EXPECT_THAT(positions, ElementsAre("SHARED", "SHARED-2", "OWN"));
    const std::vector<std::string> packages = names("QDT_OLDiskPhysicalPackage");
    ASSERT_EQ(packages.size(), 3u);
    EXPECT_NE(packages[0], packages[1]);
}

// One controller per case: what the builders make for its enclosures and
// disks, counted by class.
struct BuilderCase {
    const char* name;
    std::vector<SimEnclosure> enclosures;
    std::vector<SimDisk> disks;
    std::vector<std::vector<unsigned>> logicalDrives;  // data drives, then after a 99 the spares
    // Expected number of instance names per class; classes not listed here are not checked.
    std::map<std::string, size_t> counts;
};

class BuilderCases : public ArrayProvider, public ::testing::WithParamInterface<BuilderCase> {};

// Builds one controller from the case and then checks only the classes in counts.
TEST_P(BuilderCases, InstancesByClass)
{
    const BuilderCase& c = GetParam();
    qkbmic_sim::SimController& controller = array.addController();
    for (const SimEnclosure& enclosure : c.enclosures)
        array.addEnclosure(controller, enclosure);
    for (const SimDisk& disk : c.disks)
        array.addDisk(controller, disk);
    for (size_t i = 0; i < c.logicalDrives.size(); ++i) {
        std::vector<unsigned> data, spares;
        bool spare = false;
        // A 99 switches to spares: {0, 1, 99, 2, 3} gives data {0, 1} and spares {2, 3}.
        for (unsigned drive : c.logicalDrives[i]) {
            if (drive == 99)
                spare = true;
            else
                (spare ? spares : data).push_back(drive);
        }
        controller.addLogicalDrive(static_cast<unsigned>(i), data, spares);
    }
    for (const auto& [className, count] : c.counts)
        EXPECT_EQ(names(className).size(), count) << className;
}

// Short names for the case table below.
const SimDisk::Role Data = SimDisk::Role::Data;
const SimDisk::Role Spare = SimDisk::Role::Spare;
const SimDisk::Role Unconfigured = SimDisk::Role::Unconfigured;

// Each case is named after its name field. An empty firmware string or serial number gives no
// firmware rows. The unconfigured disk gives two extents but only one pool link and one volume
// link. The disk in box 5, which has no enclosure, is placed in no cage.
INSTANTIATE_TEST_SUITE_P(
    Builders, BuilderCases,
    ::testing::Values(
        BuilderCase{"EnclosureWithFirmware",
                    {{0, "ENC0", "1.50"}},
                    {},
                    {},
                    {{"QDT_OLStorageEnclosure", 1}, {"QDT_OLEnclosureFirmware", 1},
                     {"QDT_OLStorageEnclosureProcessorEnclosureFirmware", 1}, {"QDT_OLDriveCage", 1},
                     {"QDT_OLStorageEnclosureDriveCage", 1}, {"QDT_OLArraySystemStorageEnclosureProcessor", 1}}},
        BuilderCase{"EnclosureWithoutFirmware",
                    {{0, "ENC0", ""}},
                    {},
                    {},
                    {{"QDT_OLStorageEnclosure", 1}, {"QDT_OLEnclosureFirmware", 0},
                     {"QDT_OLStorageEnclosureProcessorEnclosureFirmware", 0}, {"QDT_OLDriveCageLocation", 1},
                     {"QDT_OLStorageEnclosureEnclosureLocation", 1}}},
        BuilderCase{"DiskWithoutSerialNumber",
                    {},
                    {{0, "", 0, 4}},
                    {},
                    {{"QDT_OLDiskDrive", 1}, {"QDT_OLStorageExtent", 1}, {"QDT_OLDiskDriveFirmware", 0},
                     {"QDT_OLDiskPhysicalPackage", 1}, {"QDT_OLDiskDriveLocation", 1}, {"QDT_OLTSASPort", 1}}},
        BuilderCase{"DiskWithTwoPaths",
                    {},
                    {{0, "TWO", 0, 0, Data, {"1I", "2I"}}},
                    {},
                    {{"QDT_OLTSASPort", 2}, {"QDT_OLTSASSCSIProtocolEndpoint", 2}, {"QDT_OLArraySystemTSASPort", 2},
                     {"QDT_OLTSASPortTSASSCSIProtocolEndpoint", 2}, {"QDT_OLSCSIInitiatorTargetLogicalUnitPath", 2},
                     {"QDT_OLDiskDriveFirmware", 1}, {"QDT_OLMediaAccessStatData", 1}}},
        BuilderCase{"UnconfiguredDiskJoinsNoPoolOrVolume",
                    {},
                    {{0, "DATA0"}, {1, "LOOSE", 0, 1, Unconfigured}},
                    {{0, 1}},
                    {{"QDT_OLStoragePoolStorageExtent", 1}, {"QDT_OLStorageExtentStorageVolume", 1},
                     {"QDT_OLStorageExtent", 2}}},
        BuilderCase{"LogicalDriveWithoutSpares",
                    {},
                    {{0, "DATA0"}, {1, "DATA1", 0, 1}},
                    {{0, 1}},
                    {{"QDT_OLStorageVolume", 1}, {"QDT_OLStorageSetting", 1}, {"QDT_OLStoragePoolStorageVolume", 1},
                     {"QDT_OLSCSIProtocolControllerStorageVolume", 1}, {"QDT_OLStorageExtentStorageVolume", 2},
                     {"QDT_OLStorageRedundancySet", 0}, {"QDT_OLSpareExtentStorageRedundancySet", 0},
                     {"QDT_OLStorageRedundancySetStorageExtent", 0}}},
        BuilderCase{"LogicalDriveWithTwoSpares",
                    {},
                    {{0, "DATA0"}, {1, "DATA1", 0, 1}, {2, "SPARE2", 0, 2, Spare}, {3, "SPARE3", 0, 3, Spare}},
                    {{0, 1, 99, 2, 3}},
                    {{"QDT_OLStorageRedundancySet", 1}, {"QDT_OLSpareExtentStorageRedundancySet", 2},
                     {"QDT_OLStorageRedundancySetStorageExtent", 2}, {"QDT_OLSpareExtentStorageExtent", 0},
                     {"QDT_OLStorageExtentStorageVolume", 2}, {"QDT_OLStoragePoolStorageExtent", 2}}},
        BuilderCase{"DisksInTheEnclosureCage",
                    {{0, "ENC0"}, {1, "ENC1"}},
                    {{0, "IN0", 0, 0}, {1, "IN1", 1, 0}, {2, "NOWHERE", 5, 0}},
                    {},
                    {{"QDT_OLDriveCage", 2}, {"QDT_OLDriveCageDiskPhysicalPackage", 2}}}),
    [](const ::testing::TestParamInfo<BuilderCase>& info) { return std::string(info.param.name); });

TEST_F(ArrayProvider, SpareStandingInForAFailedDiskPointsAtItsExtent)
{
    qkbmic_sim::SimController& controller = array.addController();
    array.addDisk(controller, {0, "DATA0"});
    array.addDisk(controller, {1, "DATA1", 0, 1});
    array.addDisk(controller, {2, "SPARE2", 0, 2, SimDisk::Role::Spare});
    qkbmic_sim::SimLogicalDrive& drive = controller.addLogicalDrive(0, {0, 1}, {2});
    // Spare 2 active, standing in for drive 1.
    drive.status.setBit(827, 2).u8(843 + 2, 1);

    const std::vector<std::string> standsIn = names("QDT_OLSpareExtentStorageExtent");
    ASSERT_EQ(standsIn.size(), 1u);
    EXPECT_THAT(standsIn[0], HasSubstr("SPARE2"));
    EXPECT_THAT(standsIn[0], HasSubstr("DATA1"));
    EXPECT_THAT(env.log.text(), HasSubstr("spared disk id 1 for disk 2 for logical 0:"));
}

// The primordial pool's capabilities carry no array identifier: keyed and
// named by the controller alone, and found again by that key.
TEST_F(ArrayProvider, PrimordialPoolCapabilitiesAreKeyedByTheControllerAlone)
{
    // The primordial capabilities ("-1") have an ElementName with no "Array" in it, while the
    // pool's ("-1-1") ends in ": Array 1". The association and getInstance both find the
    // primordial capabilities by their key alone.
    array.addController();
    std::vector<std::string> ids, elementNames;
    for (const CmpiCpp::CmpiInstance& capabilities : instances("QDT_OLStorageCapabilities")) {
        ids.push_back(properties(capabilities)["InstanceID"]);
        elementNames.push_back(properties(capabilities)["ElementName"]);
    }
    EXPECT_THAT(ids, ElementsAre("QDT_OLStorageCapabilities-1", "QDT_OLStorageCapabilities-1-1"));
    ASSERT_EQ(elementNames.size(), 2u);
    EXPECT_THAT(elementNames[0], Not(HasSubstr("Array")));
    EXPECT_THAT(elementNames[1], EndsWith(": Array 1"));
    const std::vector<std::string> primordial = names("QDT_OLPrimordialPoolStorageCapabilities");
    ASSERT_EQ(primordial.size(), 1u);
    EXPECT_THAT(primordial[0], HasSubstr("QDT_OLStorageCapabilities-1)"));

    CmpiCpp::CmpiObjectPath path = OrbalTestCollection::classPath("QDT_OLStorageCapabilities");
    path.addKey("InstanceID", "QDT_OLStorageCapabilities-1");
    InstanceSink found;
    provider().getInstance(env.context, path, nullptr, found);
    ASSERT_EQ(found.delivered.size(), 1u);
    EXPECT_EQ(properties(found.delivered[0])["ElementName"], elementNames[0]);
}

// ---- requests ----

TEST_F(ArrayProvider, VanishedPathIsNotFoundAndTheNextEnumerationIsServed)
{
    // A disk path with a DeviceID that no instance has fails with status 6 and delivers nothing.
    // The enumerations and getInstance that follow still succeed, so the failure left the mutex
    // released.
    qkbmic_sim::SimController& controller = array.addController();
    array.addDisk(controller, {0, "SN0"});
    CmpiCpp::CmpiObjectPath gone = firstPath("QDT_OLDiskDrive");
    gone.addKey("DeviceID", "SIMDISK146-VANISHED");
    InstanceSink sink;
    EXPECT_EQ(statusOf([&] { provider().getInstance(env.context, gone, nullptr, sink); }), 6);
    EXPECT_THAT(sink.delivered, IsEmpty());
    EXPECT_EQ(instances("QDT_OLDiskDrive").size(), 1u) << "the mutex was released";

    InstanceSink found;
    provider().getInstance(env.context, firstPath("QDT_OLDiskDrive"), nullptr, found);
    EXPECT_EQ(found.delivered.size(), 1u);
}

// Identify answers 0 and makes the controller blink for a disk, a volume or a system. A pool, a
// location or an unknown path gets 17 with no blink. PerformWork on QDT_AutoStartOrbal delivers 0.
TEST_F(ArrayProvider, IdentifyGoesToTheDiskVolumeOrSystemOfThePath)
{
    qkbmic_sim::SimController& controller = array.addController();
    array.addDisk(controller, {0, "SN0"});
    array.addDisk(controller, {1, "SN1", 0, 1});
    controller.addLogicalDrive(0, {0, 1});

    for (const char* className : {"QDT_OLDiskDrive", "QDT_OLStorageVolume", "QDT_OLArraySystem"}) {
        SCOPED_TRACE(className);
        const CmpiCpp::CmpiObjectPath path = firstPath(className);
        controller.blinkRequests.clear();
        EXPECT_EQ(identify(path), 0u);
        EXPECT_FALSE(controller.blinkRequests.empty()) << "the controller was asked to blink";
    }
    controller.blinkRequests.clear();
    EXPECT_EQ(identify(firstPath("QDT_OLStoragePool")), 17u);
    EXPECT_EQ(identify(firstPath("QDT_OLDiskDriveLocation")), 17u);
    EXPECT_TRUE(controller.blinkRequests.empty());

    CmpiCpp::CmpiObjectPath none = OrbalTestCollection::classPath("QDT_OLDiskDrive");
    none.addKey("DeviceID", "nothing");
    EXPECT_EQ(identify(none), 17u) << "no instance with that path";

    ValueSink worker;
    provider().invokeMethod(env.context, OrbalTestCollection::classPath("QDT_AutoStartOrbal"),
                            CmpiCpp::CmpiName("PerformWork"), CmpiCpp::CmpiArgs(), worker);
    EXPECT_THAT(worker.delivered, ElementsAre(0u));
}

// An object that answers to a disk drive's path without being one.
class NotADiskDrive : public CmpiManagedInstance {
public:
    // A disk-drive path with the local host name and DeviceID "impostor", which no built disk has.
    CmpiCpp::CmpiObjectPath getPath() override
    {
        CmpiCpp::CmpiObjectPath path = OrbalTestCollection::classPath("QDT_OLDiskDrive");
        path.setHost(QDTUtil::getHostName());
        path.addKey("DeviceID", "impostor");
        return path;
    }
    CmpiCpp::CmpiInstance getInstance() override
    {
        return CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), getPath());
    }
    CmpiCpp::CmpiName getClassName() override { return "QDT_OLDiskDrive"; }
};

// The planted object has a disk drive's path and class name but is no disk drive. Identify on it
// fails with status 6 and delivers nothing, and a later Identify on the system still returns 0.
TEST_F(ArrayProvider, InstanceOfAnotherClassThanItsPathFailsWithNotFound)
{
    array.addDisk(array.addController(), {0, "SN0"});
    auto* impostor = new NotADiskDrive;
    OrbalProviderTesting::add(provider(), impostor);
    CmpiCpp::CmpiArgs in = CmpiCpp::makeCmpiArgs(env.broker);
    in.addArg("Duration", CmpiCpp::CmpiData(uint32_t(3)));
    ValueSink sink;
    EXPECT_EQ(statusOf([&] {
                  provider().invokeMethod(env.context, impostor->getPath(), CmpiCpp::CmpiName("Identify"), in, sink);
              }),
              6);
    EXPECT_THAT(sink.delivered, IsEmpty());
    EXPECT_EQ(identify(firstPath("QDT_OLArraySystem")), 0u) << "the mutex was released";
}

// Box 0 is removed from the stored enclosure list while its instances stay in the collection. Full
// enumeration of the three enclosure-backed classes then fails as a whole with status 100, while
// names, getInstance of box 1, and the next disk request still succeed.
TEST_F(ArrayProvider, EnumerationOfAGoneEnclosureFailsAsAWhole)
{
    qkbmic_sim::SimController& controller = array.addController();
    array.addEnclosure(controller, {0, "ENC0"});
    array.addEnclosure(controller, {1, "ENC1"});
    array.addDisk(controller, {0, "SN0"});
    ASSERT_EQ(instances("QDT_OLStorageEnclosure").size(), 2u);
    const CmpiCpp::CmpiObjectPath kept = instances("QDT_OLStorageEnclosure").back().getPath();

    // The stored list loses box 0, as a worker pass that has not yet removed its objects would leave it.
    OrbalController* adapterController = OrbalProviderTesting::controllers(provider()).front();
    std::vector<OrbalEnclosure> enclosures = adapterController->getLastAllEnclosures();
    enclosures.erase(enclosures.begin());
    adapterController->setLastAllEnclosures(enclosures);

    for (const char* className : {"QDT_OLStorageEnclosure", "QDT_OLDriveCage", "QDT_OLStorageEnclosureProcessor"}) {
        std::string message;
        EXPECT_EQ(statusOf([&] { instances(className); }, &message), 100) << className;
        EXPECT_EQ(message, "getInstance, findEnclosureInVector could not find enclosure");
    }
    EXPECT_EQ(names("QDT_OLStorageEnclosure").size(), 2u) << "names need no enclosure";
    InstanceSink one;
    provider().getInstance(env.context, kept, nullptr, one);
    EXPECT_EQ(one.delivered.size(), 1u);
    EXPECT_EQ(instances("QDT_OLDiskDrive").size(), 1u) << "the next request is not failed by the last";
}

// Cleanup, with termination or without it, leaves every row in place, and the provider asks never
// to be unloaded.
TEST_F(ArrayProvider, CleanupOnTerminationKeepsTheModel)
{
    array.addController();
    const size_t before = order().size();
    provider().cleanup(env.context, true);
    provider().cleanup(env.context, false);
    EXPECT_EQ(order().size(), before);
    EXPECT_EQ(instances("QDT_OLArraySystem").size(), 1u);
    EXPECT_EQ(provider().unloadOK(env.context), CmpiCpp::CmpiProvider::NeverUnload);
}

}  // namespace
