// The frame every array class shares, shown on the array system, an element
// class and two associations of the test's own: association ends either way,
// keys that follow the controller's name through the collection without a
// re-index, and an element that has left the snapshot failing only itself.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "OrbalAssociation.h"
#include "OrbalIdentify.h"
#include "OrbalInstance.h"
#include "OrbalRecordBuilders.h"
#include "OrbalTestCollection.h"
#include "QDT_OLArraySystem.h"

using namespace QDT;
using namespace OrbalTesting;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// An element class as the storage classes are written: a device of the
// array system keyed by its logical drive's serial number.
class TestVolume : public OrbalInstance {
public:
    static constexpr const char* ClassName = "QDT_OLTestVolume";
    // The error message of a get whose logical drive is gone; the tests compare it exactly.
    static constexpr const char* GoneText = "getInstance, test volume could not find its logical drive";

    // Only the drive's serial number is kept; the path and properties are read from the controller
    // on each call.
    TestVolume(Logger& logger, const std::string& nameSpace, int controllerIndex, const OrbalLogicalDisk& drive,
               OrbalController* controller)
        : OrbalInstance(logger, nameSpace, ClassName, controllerIndex, controller),
          _serialNumber(drive.getSerialNumber())
    {
    }

    // The path is rebuilt on each call; SystemName comes from the controller's current data, so a
    // new controller serial changes every path without re-registering the object.
    CmpiCpp::CmpiObjectPath getPath() override
    {
        CmpiCpp::CmpiObjectPath path = _newPath();
        path.addKey("SystemCreationClassName", Orbal::ArraySystemClassName);
        path.addKey("CreationClassName", ClassName);
        path.addKey("SystemName", _systemName(_lastData()));
        path.addKey("DeviceID", _serialNumber);
        return path;
    }

    CmpiCpp::CmpiInstance getInstance() override
    {
        // The drive is looked up before the instance is built, so a gone drive throws with
        // GoneText before any property is added.
        const OrbalLogicalDisk drive = _lastLogicalDisk(_serialNumber, GoneText);
        CmpiCpp::CmpiInstance instance = _newInstance(getPath());
        instance.addProperty("DeviceID", _serialNumber);
        instance.addProperty("BlockSize", uint64_t(drive.getBlockSize()));
        return instance;
    }

private:
    std::string _serialNumber;
};

namespace Samples {
// The computer system holds the array system.
const AssociationShape SampleSystemShape("QDT_OLSampleComputerSystemArraySystem", "GroupComponent",
                                         "PartComponent");
// The array system's end comes first, in the keys and when an end is tested.
const AssociationShape SampleVolumeShape = AssociationShape("QDT_OLSampleVolumeArraySystem", "Dependent", "Antecedent")
                                               .keysSecondEndFirst()
                                               .testsSecondEndFirst()
                                               .with("Sample", uint16_t(7));
}  // namespace Samples

using SampleSystemAssociation = OrbalAssociation<Samples::SampleSystemShape, OrbalComputerSystem, QDT_OLArraySystem>;
using SampleVolumeAssociation = OrbalAssociation<Samples::SampleVolumeShape, TestVolume, QDT_OLArraySystem>;

class OrbalFrame : public ::testing::Test {
protected:
    OrbalFrame()
    {
        // Serial "SN1" and three logical disks, one for each volume below, so every object is
        // found at first.
        setSerial("SN1");
        controller.setLastLogicalDisks({testLogicalDisk("600A"), testLogicalDisk("600B"), testLogicalDisk("600C")});
    }

    void setSerial(const char* serial)
    {
        // Replaces the whole controller data with one holding only the serial number.
        OrbalControllerData data;
        data.setControllerSerialNumber(serial);
        controller.setLastOLData(data);
    }

    OrbalController controller;
    OrbalTestCollection host{controller};
    QDT_OLArraySystem* system = host.add<QDT_OLArraySystem>();
    TestVolume* volumeA = host.add<TestVolume>(testLogicalDisk("600A"));
    TestVolume* volumeB = host.add<TestVolume>(testLogicalDisk("600B"));
    TestVolume* volumeC = host.add<TestVolume>(testLogicalDisk("600C"));
    SampleSystemAssociation* systemLink = host.addAssociation<SampleSystemAssociation>(Orbal::computerSystem, system);
    // Links only volumeA with the system; volumeB and volumeC have no association, which later
    // tests use as the "third path" case.
    SampleVolumeAssociation* volumeLink = host.addAssociation<SampleVolumeAssociation>(volumeA, system);
};

TEST_F(OrbalFrame, ObjectsLogUnderTheirClassAndServeNoMethodOfTheirBase)
{
    EXPECT_THAT(host.log.text(), HasSubstr("[:QDT_OLArraySystem][Info] cxtor()"));
    EXPECT_THAT(host.log.text(), HasSubstr("[:QDT_OLTestVolume][Info] cxtor()"));
    EXPECT_THAT(host.log.text(), HasSubstr("[:QDT_OLSampleComputerSystemArraySystem][Info] cxtor()"));
    EXPECT_EQ(volumeA->getClassName().str(), "QDT_OLTestVolume");
    EXPECT_EQ(systemLink->getClassName().str(), "QDT_OLSampleComputerSystemArraySystem");

    volumeA->manageDynamic(true, host.context);
    EXPECT_THAT(host.log.text(), HasSubstr("[:QDT_OLTestVolume][Info] manageDynamic()"));

    // "Identify" on a class that does not serve it.
    CmpiCpp::CmpiMethodResult result;
    const CmpiCpp::CmpiArgs none;
    // The base classes answer an unserved method with CMPI_RC_ERR_METHOD_NOT_FOUND, both for an
    // element and for an association.
    EXPECT_EQ(statusOf([&] { volumeA->invokeMethod("Identify", none, result); }), CMPI_RC_ERR_METHOD_NOT_FOUND);
    EXPECT_EQ(statusOf([&] { volumeLink->invokeMethod("Identify", none, result); }), CMPI_RC_ERR_METHOD_NOT_FOUND);

    // Deleting through the collection destroys the association, which logs "dxtor()" under its own
    // class name.
    host.collection.deleteInstance(volumeLink->getPath());
    EXPECT_THAT(host.log.text(), HasSubstr("[:QDT_OLSampleVolumeArraySystem][Info] dxtor()"));
}

TEST_F(OrbalFrame, AnAssociationGivesEitherEndTheOtherAndAThirdPathNothing)
{
    const CmpiCpp::CmpiObjectPath computerSystem = QDTUtil::getComputerSystemPath();
    const CmpiCpp::CmpiObjectPath arraySystem = system->getPath();
    const CmpiCpp::CmpiObjectPath volume = volumeA->getPath();

    // Given either end, an association returns the other; a path matching neither end, such as the
    // volume for the system link, gives an empty path.
    EXPECT_EQ(describe(systemLink->getAssociatedPath(computerSystem)), describe(arraySystem));
    EXPECT_EQ(describe(systemLink->getAssociatedPath(arraySystem)), describe(computerSystem));
    EXPECT_EQ(describe(systemLink->getAssociatedPath(volume)), "(empty)");
    EXPECT_EQ(describe(volumeLink->getAssociatedPath(volume)), describe(arraySystem));
    EXPECT_EQ(describe(volumeLink->getAssociatedPath(arraySystem)), describe(volume));
    EXPECT_EQ(describe(volumeLink->getAssociatedPath(volumeB->getPath())), "(empty)");

    // Keys in the shape's order; the instance repeats them, then its fixed properties.
    EXPECT_THAT(keyNames(systemLink->getPath()), ElementsAre("GroupComponent", "PartComponent"));
    // keysSecondEndFirst puts the array system's end, Antecedent, before Dependent; the instance
    // repeats the keys in that order and then adds Sample from with().
    EXPECT_THAT(keyNames(volumeLink->getPath()), ElementsAre("Antecedent", "Dependent"));
    const CmpiCpp::CmpiInstance instance = volumeLink->getInstance();
    EXPECT_THAT(propertyNames(instance), ElementsAre("Antecedent", "Dependent", "Sample"));
    EXPECT_EQ(properties(instance)["Antecedent"], describe(arraySystem));
    EXPECT_EQ(properties(instance)["Dependent"], describe(volume));

    // Through the collection, from either end.
    EXPECT_THAT(host.associatorNames(computerSystem), ElementsAre(describe(arraySystem)));
    // The array system is an end of both links, so it reaches the computer system and volumeA;
    // volumeB has no link and yields no references.
    EXPECT_THAT(host.associatorNames(arraySystem), ElementsAre(describe(computerSystem), describe(volume)));
    EXPECT_THAT(host.referenceNames(volume), ElementsAre(describe(volumeLink->getPath())));
    EXPECT_THAT(host.references(volumeB->getPath()), IsEmpty());
}

TEST_F(OrbalFrame, KeysFollowTheControllersNameWithoutAReindex)
{
    const CmpiCpp::CmpiObjectPath oldSystem = system->getPath();
    const CmpiCpp::CmpiObjectPath oldVolume = volumeB->getPath();
    ASSERT_TRUE(host.get(oldSystem));
    EXPECT_EQ(describe(oldVolume), "QDT_OLTestVolume(QDT_OLArraySystem,QDT_OLTestVolume,SN1,600B)");

    // The serial number is read later: every object of the controller has a new path.
    setSerial("SN2");
    const CmpiCpp::CmpiObjectPath newSystem = system->getPath();
    const CmpiCpp::CmpiObjectPath newVolume = volumeB->getPath();
    EXPECT_EQ(describe(newVolume), "QDT_OLTestVolume(QDT_OLArraySystem,QDT_OLTestVolume,SN2,600B)");
    CmpiCpp::CmpiInstance instance;
    EXPECT_TRUE(host.get(newSystem, &instance));
    EXPECT_EQ(properties(instance)["Name"], "SN2");
    EXPECT_TRUE(host.get(newVolume));
    EXPECT_FALSE(host.get(oldSystem));
    EXPECT_FALSE(host.get(oldVolume));
    EXPECT_THAT(host.associatorNames(QDTUtil::getComputerSystemPath()), ElementsAre(describe(newSystem)));
    EXPECT_THAT(host.associatorNames(oldSystem), IsEmpty());
    EXPECT_EQ(host.collection.getManagedInstance(newVolume), volumeB);
}

TEST_F(OrbalFrame, AnElementThatLeftTheSnapshotFailsOnlyItself)
{
    // Drive "600B" leaves the snapshot: enumeration delivers volumeA and volumeC and logs one left
    // out, while names still list all three because paths use the stored serial.
    controller.setLastLogicalDisks({testLogicalDisk("600A"), testLogicalDisk("600C")});

    std::vector<std::string> delivered;
    for (const CmpiCpp::CmpiInstance& instance : host.enumerate("QDT_OLTestVolume"))
        delivered.push_back(describe(instance.getPath()));
    EXPECT_THAT(delivered, ElementsAre(describe(volumeA->getPath()), describe(volumeC->getPath())));
    EXPECT_THAT(host.log.text(), HasSubstr("left out 1 instance(s)"));
    EXPECT_EQ(host.enumerateNames("QDT_OLTestVolume").size(), 3u) << "its path is made from the stored key";

    std::string message;
    // A direct get of the gone volume fails with OrbalElementGone::Code and its GoneText, logged
    // at Error level; the other volumes still answer.
    EXPECT_EQ(statusOf([&] { host.get(volumeB->getPath()); }, &message), OrbalElementGone::Code);
    EXPECT_EQ(message, TestVolume::GoneText);
    EXPECT_THAT(host.log.text(), HasSubstr(std::string("[:QDT_OLTestVolume][Error] ") + TestVolume::GoneText));
    EXPECT_TRUE(host.get(volumeA->getPath()));
}

TEST_F(OrbalFrame, IdentifyPassesAGoneElementOnAndAnyOtherFailureIs17)
{
    CmpiCpp::CmpiArgs in = CmpiCpp::makeCmpiArgs(host.broker);
    // Duration 3 reaches the callback as 30 tenths; a callback result of 0 gives IdentifyStarted.
    in.addArg("Duration", CmpiCpp::CmpiData(uint32_t(3)));
    unsigned int asked = 0;
    EXPECT_EQ(Orbal::identify(host.log.logger, "Identify", in, [&](unsigned int tenths) {
                  asked = tenths;
                  return 0;
              }),
              Orbal::IdentifyStarted);
    EXPECT_EQ(asked, 30u);

    // A gone element passes through unchanged with its own code and logs no Duration warning; any
    // other CmpiStatus from the callback gives IdentifyNotServed and the warning line checked at
    // 785.
    EXPECT_EQ(statusOf([&] {
                  Orbal::identify(host.log.logger, "Identify", in,
                                  [](unsigned int) -> int { throw OrbalElementGone("invokeMethod, gone"); });
              }),
              OrbalElementGone::Code);
    EXPECT_THAT(host.log.text(), ::testing::Not(HasSubstr("failed to extract Duration arg")));
    EXPECT_EQ(Orbal::identify(host.log.logger, "Identify", in,
                              [](unsigned int) -> int { throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_FAILED); }),
              Orbal::IdentifyNotServed);
    EXPECT_THAT(host.log.text(), HasSubstr("[Warn] :invokeMethod Identify, failed to extract Duration arg"));
}

}  // namespace
