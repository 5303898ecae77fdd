// The four SAS classes of a controller: the initiator keys from the
// controller's serial number and the port, the target keys from the disk's
// identity and the path index (a serial of blanks counting as none), their
// texts, and their fixed statuses.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "OrbalControllerFixture.h"
#include "OrbalRecordBuilders.h"
#include "QDT_OLISASPort.h"
#include "QDT_OLISASSCSIProtocolEndpoint.h"
#include "QDT_OLTSASPort.h"
#include "QDT_OLTSASSCSIProtocolEndpoint.h"

using namespace QDT;
using namespace OrbalTesting;
using ::testing::ElementsAre;

namespace {

// Builds a physical disk from testDisk with the given serial, box and bay, then sets the model and
// an OK status, so only the fields the target keys read vary between cases.
OrbalPhysicalDisk disk(const std::string& model, const std::string& serial, int box, int bay)
{
    OrbalPhysicalDisk d = testDisk(7, serial, box, bay);
    d.setModel(model);
    d.setStatus(diskStatusOK);
    return d;
}

// Every test starts with the controller in Slot3 published with the serial "AB 12 CD", which the
// expected SystemName and initiator keys show without blanks as AB12CD.
class SASClasses : public OrbalControllerFixture {
protected:
    SASClasses() { publish(Slot3, "AB 12 CD"); }

    // An initiator object as the provider core makes it: the port after the controller.
    template <class T>
    T* addInitiator(const std::string& port)
    {
        // The object is constructed with the fixture's logger, namespace, controller index and
        // controller, then given to the collection so host.get and host.enumerateNames can answer
        // for it.
        T* object = new T(host.log.logger, providerNameSpace, ControllerIndex, &controller, port);
        host.collection.createInstance(object);
        return object;
    }

    template <class T>
    T* addTarget(const OrbalPhysicalDisk& d, const std::string& port, int pathIndex)
    {
        // The path is built on the given port and the disk's enclosure box number; the target
        // takes only the port from it, since its box and bay come from the disk itself.
        return host.add<T>(d, testPath(port, unsigned(d.getEnclosureBoxNumber())), pathIndex);
    }

    // EXPECT_TRUE is used rather than ASSERT_TRUE because gtest's ASSERT macros need a void
    // function. On a failed get, the failure is recorded and the properties of the untouched
    // instance are returned.
    std::map<std::string, std::string> propertiesOf(CmpiManagedInstance* object)
    {
        CmpiCpp::CmpiInstance instance;
        EXPECT_TRUE(host.get(object->getPath(), &instance));
        return properties(instance);
    }
};

// The ports are read back with getOLPorts after publishing, and both initiator classes are added
// per port in that order. ElementsAre then requires enumeration in board order 1I, 2I, 1E, 2E.
// Each DeviceID or Name is AB12CD, then ":" and the port.
TEST_F(SASClasses, InitiatorsOfEveryPortInBoardOrderKeyedBySerialAndPort)
{
    data.setOLPorts({"1I", "2I", "1E", "2E"});
    publish();
    std::vector<std::string> ports;
    // A nonzero result stops the test here instead of letting it fail later on empty enumerations.
    ASSERT_EQ(data.getOLPorts(ports), 0);
    for (const std::string& port : ports) {
        addInitiator<QDT_OLISASPort>(port);
        addInitiator<QDT_OLISASSCSIProtocolEndpoint>(port);
    }

    EXPECT_THAT(host.enumerateNames("QDT_OLISASPort"),
                ElementsAre("QDT_OLISASPort(QDT_OLISASPort,QDT_OLArraySystem,AB12CD,AB12CD:1I)",
                            "QDT_OLISASPort(QDT_OLISASPort,QDT_OLArraySystem,AB12CD,AB12CD:2I)",
                            "QDT_OLISASPort(QDT_OLISASPort,QDT_OLArraySystem,AB12CD,AB12CD:1E)",
                            "QDT_OLISASPort(QDT_OLISASPort,QDT_OLArraySystem,AB12CD,AB12CD:2E)"));
    EXPECT_THAT(host.enumerateNames("QDT_OLISASSCSIProtocolEndpoint"),
                ElementsAre("QDT_OLISASSCSIProtocolEndpoint(QDT_OLISASSCSIProtocolEndpoint,QDT_OLArraySystem,"
                            "AB12CD,AB12CD:1I)",
                            "QDT_OLISASSCSIProtocolEndpoint(QDT_OLISASSCSIProtocolEndpoint,QDT_OLArraySystem,"
                            "AB12CD,AB12CD:2I)",
                            "QDT_OLISASSCSIProtocolEndpoint(QDT_OLISASSCSIProtocolEndpoint,QDT_OLArraySystem,"
                            "AB12CD,AB12CD:1E)",
                            "QDT_OLISASSCSIProtocolEndpoint(QDT_OLISASSCSIProtocolEndpoint,QDT_OLArraySystem,"
                            "AB12CD,AB12CD:2E)"));
}

// Pins both the property names, in the order the instance yields them, and the text of every
// value. Arrays print in braces, so {2} is a one-element array.
TEST_F(SASClasses, InitiatorPropertiesAreFixedAndNameTheirPort)
{
    auto* port = addInitiator<QDT_OLISASPort>("1I");
    auto* endpoint = addInitiator<QDT_OLISASSCSIProtocolEndpoint>("1I");
    EXPECT_EQ(port->getPort(), "1I");
    EXPECT_EQ(endpoint->getPort(), "1I");
    EXPECT_EQ(endpoint->getControllerIndex(), ControllerIndex);

    CmpiCpp::CmpiInstance instance;
    ASSERT_TRUE(host.get(port->getPath(), &instance));
    EXPECT_THAT(propertyNames(instance),
                ElementsAre("CreationClassName", "SystemCreationClassName", "SystemName", "DeviceID", "PortType",
                            "ElementName", "Caption", "OperationalStatus", "HealthState", "StatusDescriptions",
                            "EnabledDefault", "EnabledState", "RequestedState", "UsageRestriction"));
    EXPECT_EQ(properties(instance), (std::map<std::string, std::string>{
                                        {"CreationClassName", "QDT_OLISASPort"},
                                        {"SystemCreationClassName", "QDT_OLArraySystem"},
                                        {"SystemName", "AB12CD"},
                                        {"DeviceID", "AB12CD:1I"},
                                        {"PortType", "94"},
                                        {"ElementName", "Port:1I"},
                                        {"Caption", "Port:1I"},
                                        {"OperationalStatus", "{2}"},
                                        {"HealthState", "5"},
                                        {"StatusDescriptions", "{Controller port is operating properly}"},
                                        {"EnabledDefault", "2"},
                                        {"EnabledState", "5"},
                                        {"RequestedState", "12"},
                                        {"UsageRestriction", "4"},
                                    }));
    // The string map cannot tell integer widths apart, so the CIM types of one scalar and one
    // array property are checked separately.
    EXPECT_EQ(instance.getProperty("PortType").getType(), CMPI_uint16);
    EXPECT_EQ(instance.getProperty("OperationalStatus").getType(), CMPI_uint16A);

    // The same instance variable is reused, and the expectations below rely on host.get replacing
    // the port's properties with the endpoint's.
    ASSERT_TRUE(host.get(endpoint->getPath(), &instance));
    EXPECT_THAT(propertyNames(instance),
                ElementsAre("CreationClassName", "SystemCreationClassName", "SystemName", "Name", "ElementName",
                            "Caption", "ProtocolIFType", "OtherTypeDescription", "Role", "HealthState",
                            "OperationalStatus", "StatusDescriptions", "EnabledDefault", "EnabledState",
                            "RequestedState"));
    // The endpoint's ElementName is "Protocol Endpoint for " followed by the port's ElementName,
    // Port:1I. Role is 2 here and 3 for a target endpoint; the fixed SCSI and status values are
    // the same for both.
    EXPECT_EQ(properties(instance), (std::map<std::string, std::string>{
                                        {"CreationClassName", "QDT_OLISASSCSIProtocolEndpoint"},
                                        {"SystemCreationClassName", "QDT_OLArraySystem"},
                                        {"SystemName", "AB12CD"},
                                        {"Name", "AB12CD:1I"},
                                        {"ElementName", "Protocol Endpoint for Port:1I"},
                                        {"Caption", "Protocol Endpoint for Port:1I"},
                                        {"ProtocolIFType", "1"},
                                        {"OtherTypeDescription", "SCSI"},
                                        {"Role", "2"},
                                        {"HealthState", "5"},
                                        {"OperationalStatus", "{2}"},
                                        {"StatusDescriptions", "{Endpoint is operating properly}"},
                                        {"EnabledDefault", "2"},
                                        {"EnabledState", "5"},
                                        {"RequestedState", "12"},
                                    }));
}

// SystemName names such a controller by its place; the key keeps the serial text.
TEST_F(SASClasses, InitiatorKeyKeepsTheSerialTextWhenSystemNameIsTheLocation)
{
    // With the serial "NoSerialNum" the SystemName becomes the location PCISLOT-3, while the
    // DeviceID keeps NoSerialNum:1E, because the initiator key uses whatever serial text the data
    // returns.
    publish(Slot3, "NoSerialNum");
    auto* port = addInitiator<QDT_OLISASPort>("1E");
    EXPECT_EQ(describe(port->getPath()), "QDT_OLISASPort(QDT_OLISASPort,QDT_OLArraySystem,PCISLOT-3,NoSerialNum:1E)");
    // The key follows the controller's current serial number.
    publish(Slot3, "EF 34");
    // The same object now answers with EF34 in both places: getPath reads the last data on every
    // call, so the object needs no rebuild.
    EXPECT_EQ(describe(port->getPath()), "QDT_OLISASPort(QDT_OLISASPort,QDT_OLArraySystem,EF34,EF34:1E)");
}

// Each row's key follows OrbalTargetInstance::_keyValue. "XY 146" and "3LQ 0A1" lose their blanks
// to give XY146-3LQ0A1, then ":" and the path index. A serial that is empty or all blanks gives
// port, box and bay instead, so "   " at box 1, bay 3 gives 1I:1:3:0.
TEST_F(SASClasses, TargetKeysFromTheDiskIdentityAndPathIndex)
{
    struct Case {
        const char* what;
        OrbalPhysicalDisk disk;
        const char* port;
        int pathIndex;
        const char* key;
    };
    // The two blank-serial disks differ only in bay, 3 and 4, and get 1I:1:3:0 and 1I:1:4:0, where
    // model and serial would have given both XY146-.
    const Case cases[] = {
        {"model and serial without blanks", disk("XY 146", "3LQ 0A1", 1, 3), "1I", 0, "XY146-3LQ0A1:0"},
        {"second path", disk("XY 146", "3LQ 0A1", 1, 3), "2I", 1, "XY146-3LQ0A1:1"},
        {"no serial number", disk("XY 146", "", 1, 3), "1I", 0, "1I:1:3:0"},
        {"a serial of blanks counts as none", disk("XY 146", "   ", 1, 3), "1I", 0, "1I:1:3:0"},
        {"the blank-serial disk next to it", disk("XY 146", " ", 1, 4), "1I", 0, "1I:1:4:0"},
        {"port and numbers as stored", disk("XY 146", "", 12, 25), "2E", 3, "2E:12:25:3"},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE adds the row's description to any failure inside this iteration.
        SCOPED_TRACE(c.what);
        // Every row adds a new port and endpoint to the same host; earlier rows' objects stay, and
        // each check goes through the new objects' own paths.
        auto* port = addTarget<QDT_OLTSASPort>(c.disk, c.port, c.pathIndex);
        auto* endpoint = addTarget<QDT_OLTSASSCSIProtocolEndpoint>(c.disk, c.port, c.pathIndex);
        EXPECT_EQ(describe(port->getPath()),
                  std::string("QDT_OLTSASPort(QDT_OLTSASPort,QDT_OLArraySystem,AB12CD,") + c.key + ")");
        EXPECT_EQ(describe(endpoint->getPath()),
                  std::string("QDT_OLTSASSCSIProtocolEndpoint(QDT_OLTSASSCSIProtocolEndpoint,QDT_OLArraySystem,"
                              "AB12CD,") +
                      c.key + ")");
        // The endpoint's own key is Name, after the three shared keys in the order _pathFor adds
        // them.
        EXPECT_THAT(keyNames(endpoint->getPath()),
                    ElementsAre("CreationClassName", "SystemCreationClassName", "SystemName", "Name"));
        // What the provider core matches by: the identity as the disk reported it.
        EXPECT_EQ(endpoint->getPort(), c.port);
        // The getter returns the serial as reported, blanks kept ("3LQ 0A1", "   "), not the
        // blank-free text used in the key.
        EXPECT_EQ(endpoint->getSerialNumber(), c.disk.getSerialNumber());
        // Box and bay are the disk's values copied at construction, the same numbers that appear
        // in a fallback key such as 2E:12:25:3.
        EXPECT_EQ(port->getEnclosureBoxNumber(), c.disk.getEnclosureBoxNumber());
        EXPECT_EQ(port->getBay(), c.disk.getBay());
        EXPECT_EQ(port->getControllerIndex(), ControllerIndex);
    }
}

// The targets are built while the disk is OK, and the failing copy is then put into the snapshot.
// The expected HealthState 5 and OperationalStatus {2} show that target statuses do not follow the
// disk.
TEST_F(SASClasses, TargetTextsAndStatusesAreFixedWhileTheDiskFails)
{
    OrbalPhysicalDisk d = disk("XY 146", "3LQ 0A1", 1, 3);
    auto* port = addTarget<QDT_OLTSASPort>(d, "1I", 0);
    auto* endpoint = addTarget<QDT_OLTSASSCSIProtocolEndpoint>(d, "1I", 0);
    // d is the test's own copy, so changing it does not reach the targets, which copied the disk's
    // identity. Only setLastAllPhysicalDisks puts the failing disk into the controller's snapshot.
    d.setStatus(diskStatusError);
    controller.setLastAllPhysicalDisks({d});

    CmpiCpp::CmpiInstance instance;
    ASSERT_TRUE(host.get(port->getPath(), &instance));
    // Unlike the initiator port, the target port lists HealthState before OperationalStatus.
    EXPECT_THAT(propertyNames(instance),
                ElementsAre("CreationClassName", "SystemCreationClassName", "SystemName", "DeviceID", "PortType",
                            "ElementName", "Caption", "HealthState", "OperationalStatus", "StatusDescriptions",
                            "EnabledDefault", "EnabledState", "RequestedState", "UsageRestriction"));
    // ElementName and Caption are the path index as text, "0", rather than a port name.
    EXPECT_EQ(properties(instance), (std::map<std::string, std::string>{
                                        {"CreationClassName", "QDT_OLTSASPort"},
                                        {"SystemCreationClassName", "QDT_OLArraySystem"},
                                        {"SystemName", "AB12CD"},
                                        {"DeviceID", "XY146-3LQ0A1:0"},
                                        {"PortType", "94"},
                                        {"ElementName", "0"},
                                        {"Caption", "0"},
                                        {"HealthState", "5"},
                                        {"OperationalStatus", "{2}"},
                                        {"StatusDescriptions", "{Target port is operating properly}"},
                                        {"EnabledDefault", "2"},
                                        {"EnabledState", "5"},
                                        {"RequestedState", "12"},
                                        {"UsageRestriction", "4"},
                                    }));

    // Kept to compare against the same endpoint after the disk leaves the snapshot.
    const std::map<std::string, std::string> endpointProperties = propertiesOf(endpoint);
    EXPECT_EQ(endpointProperties, (std::map<std::string, std::string>{
                                      {"CreationClassName", "QDT_OLTSASSCSIProtocolEndpoint"},
                                      {"SystemCreationClassName", "QDT_OLArraySystem"},
                                      {"SystemName", "AB12CD"},
                                      {"Name", "XY146-3LQ0A1:0"},
                                      {"ElementName", "Protocol Endpoint for 0"},
                                      {"Caption", "Protocol Endpoint for 0"},
                                      {"ProtocolIFType", "1"},
                                      {"OtherTypeDescription", "SCSI"},
                                      {"Role", "3"},
                                      {"HealthState", "5"},
                                      {"OperationalStatus", "{2}"},
                                      {"StatusDescriptions", "{Endpoint is operating properly}"},
                                      {"EnabledDefault", "2"},
                                      {"EnabledState", "5"},
                                      {"RequestedState", "12"},
                                  }));

    // Gone from the snapshot altogether, the targets still answer.
    controller.setLastAllPhysicalDisks({});
    // Equal maps show the endpoint answers from its copied identity, not from a lookup in the
    // snapshot.
    EXPECT_EQ(propertiesOf(endpoint), endpointProperties);
}

}  // namespace
