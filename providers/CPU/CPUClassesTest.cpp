// The processor, the processor collection and its two associations, over
// SMBIOS fixtures read by the CPU adapter, the simulated controller's
// management log and the small CIMOM's broker.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Broker.h"
#include "CPUServer.h"
#include "CapturedLog.h"
#include "ObjectArena.h"
#include "ProcessorChassis.h"
#include "ProcessorHealth.h"
#include "QDTUtil.h"
#include "QDT_HostedProcessorCollection.h"
#include "QDT_MemberOfProcessorCollection.h"
#include "QDT_Processor.h"
#include "QDT_ProcessorCollection.h"

using namespace CmpiCpp;
using namespace QDT;
using CPUTesting::Socket;
using ::testing::ElementsAre;

namespace {

using Names = std::vector<std::string>;

// Maps each property name to its value in CmpiData's string form; arrays show as "{a, b}", as the
// expectations below rely on. A repeated name would keep the last value.
std::map<std::string, std::string> propertyMap(const CmpiInstance& instance)
{
    std::map<std::string, std::string> properties;
    for (unsigned i = 0; i < instance.getPropertyCount(); ++i) {
        CmpiName name;
        const CmpiData value = instance.getPropertyAt(i, name);
        properties[name.str()] = value.str();
    }
    return properties;
}

// Keeps the instance's own property order, which some tests check element by element.
Names propertyNames(const CmpiInstance& instance)
{
    Names names;
    for (unsigned i = 0; i < instance.getPropertyCount(); ++i) {
        CmpiName name;
        instance.getPropertyAt(i, name);
        names.push_back(name.str());
    }
    return names;
}

// "(absent)" lets a missing property be compared like any other value.
std::string valueOf(const std::map<std::string, std::string>& properties, const std::string& name)
{
    const auto found = properties.find(name);
    return found == properties.end() ? "(absent)" : found->second;
}

// Sockets with these SMBIOS CPU statuses: 1 gives OK (2), 0 Unknown (0),
// 2 Stopped (10), 3 Error (6); a predicted failure gives 5.
Socket withStatus(int status)
{
    // A default socket reads as OK with CPU status 1, as the Proc 2 test shows.
    Socket socket;
    switch (status) {
    case OpStatusOK:
        socket.cpuStatus = 1;
        break;
    case OpStatusUnknown:
        socket.cpuStatus = 0;
        break;
    case OpStatusStopped:
        socket.cpuStatus = 2;
        break;
    case OpStatusError:
        socket.cpuStatus = 3;
        break;
    // Leaves the default CPU status in place and only sets the flag, so the failure is predicted
    // on an otherwise healthy socket.
    case OpStatusPredictedFailure:
        socket.predictedFailure = true;
        break;
    default:
        // ADD_FAILURE does not stop the test; the default socket is still returned.
        ADD_FAILURE() << "no socket gives status " << status;
    }
    return socket;
}

class CPUClasses : public ::testing::Test {
protected:
    // Sets the CIMOM's broker for QDTUtil::getBroker, which cpuArray and the path builders use;
    // the destructor clears it again.
    CPUClasses() { QDTUtil::setBroker(CmpiBroker(cimom.toCMPI())); }
    ~CPUClasses() override { QDTUtil::setBroker(CmpiBroker()); }

    // A collection over the placed server, with the adapter it makes.
    std::unique_ptr<QDT_ProcessorCollection> collection(const std::vector<Socket>& sockets)
    {
        // The sockets must be placed before the collection is made, since the collection makes its
        // adapter over the placed server.
        server.place(sockets);
        return std::make_unique<QDT_ProcessorCollection>(log.logger, "root/qkz");
    }
    std::vector<std::unique_ptr<QDT_Processor>> processors(const std::vector<Socket>& sockets)
    {
        std::vector<std::unique_ptr<QDT_Processor>> made;
        // One QDT_Processor per data object the collection reads, in the adapter's order.
        for (const CPUMRADataObject& data : collection(sockets)->readProcessors())
            made.push_back(std::make_unique<QDT_Processor>(log.logger, "root/qkz", data));
        return made;
    }
    // "{codes} {texts}" of the collection's group status.
    static std::string groupStatus(QDT_ProcessorCollection& group)
    {
        const auto properties = propertyMap(group.getInstance());
        return valueOf(properties, "GroupOperationalStatus") + " " + valueOf(properties, "GroupStatusDescriptions");
    }

    CPUTesting::Server server;
    Cimom::Broker cimom;
    Cimom::RequestScope request;
    CapturedLog log;
};

// ---- the processor ----

TEST_F(CPUClasses, StatusesGiveTheProcessorsOwnHealthStates)
{
    // Each processor gets its own health state from its status: OK 5, predicted failure 20, Error
    // 25, Stopped 15, Unknown 0.
    const struct {
        int status;
        std::string health;
        std::string text;
    } cases[] = {
        {OpStatusOK, "5", "OK"},
        {OpStatusPredictedFailure, "20", "Predicted failure"},
        {OpStatusError, "25", "Error"},
        {OpStatusStopped, "15", "Stopped"},
        {OpStatusUnknown, "0", "Unknown"},
    };
    std::vector<Socket> sockets;
    for (const auto& c : cases)
        sockets.push_back(withStatus(c.status));
    // One socket per case, in order, so made[i] belongs to cases[i].
    const auto made = processors(sockets);
    ASSERT_EQ(made.size(), std::size(cases));
    for (size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(cases[i].text);
        const auto properties = propertyMap(made[i]->getInstance());
        // OperationalStatus is a one-element array holding the status code.
        EXPECT_EQ(valueOf(properties, "OperationalStatus"), "{" + std::to_string(cases[i].status) + "}");
        EXPECT_EQ(valueOf(properties, "HealthState"), cases[i].health);
        EXPECT_EQ(valueOf(properties, "StatusDescriptions"), "{" + cases[i].text + "}");
    }
    // Statuses the adapter does not give follow the same rule: only these four are known.
    EXPECT_EQ(processorHealthState(OpStatusDegraded), 0);
    EXPECT_EQ(processorHealthState(OpStatusNonRecoverableError), 0);
}

TEST_F(CPUClasses, TheSecondProcessorIsProc2InItsKeysAndIdentity)
{
    // Processors are numbered from 1, so the second socket is "Proc 2".
    const auto made = processors({Socket(), Socket()});
    ASSERT_EQ(made.size(), 2u);
    const CmpiObjectPath path = made[1]->getPath();
    EXPECT_EQ(path.getKey("DeviceID").str(), "Proc 2");
    EXPECT_EQ(path.getKey("SystemName").str(), QDTUtil::getHostName());
    EXPECT_EQ(path.getKey("SystemCreationClassName").str(), "QDT_ComputerSystem");
    EXPECT_EQ(path.getKey("CreationClassName").str(), "QDT_Processor");
    EXPECT_EQ(path.getHost().str(), QDTUtil::getHostName());

    const CmpiInstance instance = made[1]->getInstance();
    // The full property list, in order; adding or moving a property fails here.
    EXPECT_THAT(propertyNames(instance),
                ElementsAre("Caption", "ElementName", "Name", "Description", "OperationalStatus", "HealthState",
                            "StatusDescriptions", "EnabledState", "RequestedState", "EnabledDefault",
                            "SystemCreationClassName", "SystemName", "CreationClassName", "DeviceID", "CPUStatus",
                            "Family", "MaxClockSpeed", "CurrentClockSpeed", "DataWidth", "AddressWidth",
                            "ExternalBusClockSpeed", "Characteristics", "NumberOfEnabledCores", "Role", "Stepping",
                            "UniqueID"));
    const auto properties = propertyMap(instance);
    EXPECT_EQ(valueOf(properties, "UniqueID"), "Proc 2");
    EXPECT_EQ(valueOf(properties, "DeviceID"), "Proc 2");
    // rfind with position 0 only matches at the start, so this checks that the Caption starts with
    // that text.
    EXPECT_EQ(valueOf(properties, "Caption").rfind("Processor in ", 0), 0u) << valueOf(properties, "Caption");
    EXPECT_EQ(valueOf(properties, "ElementName"), valueOf(properties, "Caption"));
    EXPECT_EQ(valueOf(properties, "Name"), valueOf(properties, "Caption"));
    // The values come from the default Socket, so changing its defaults means changing these
    // numbers.
    EXPECT_EQ(valueOf(properties, "MaxClockSpeed"), "3600");
    EXPECT_EQ(valueOf(properties, "CurrentClockSpeed"), "2933");
    EXPECT_EQ(valueOf(properties, "ExternalBusClockSpeed"), "133");
    EXPECT_EQ(valueOf(properties, "Family"), "6");
    EXPECT_EQ(valueOf(properties, "Stepping"), "10");
    EXPECT_EQ(valueOf(properties, "CPUStatus"), "1");
    EXPECT_EQ(valueOf(properties, "NumberOfEnabledCores"), "4");
    EXPECT_EQ(valueOf(properties, "Role"), "Central Processor");
    // EnabledState 2 and RequestedState 12 are the same for every processor built here.
    EXPECT_EQ(valueOf(properties, "EnabledState"), "2");
    EXPECT_EQ(valueOf(properties, "RequestedState"), "12");
}

// A zero speed is still published as 0, but zero enabled cores leaves NumberOfEnabledCores out
// entirely. A socket that is not 64-bit capable loses the 2 from Characteristics, leaving {3}.
TEST_F(CPUClasses, MissingValuesGiveZeroOrNoProperty)
{
    Socket unknownSpeed;
    unknownSpeed.maxSpeed = 0;
    Socket only32Bit;
    only32Bit.capable64 = false;
    Socket noCoreEnabled;
    noCoreEnabled.coresEnabled = 0;
    const auto made = processors({unknownSpeed, only32Bit, noCoreEnabled});
    ASSERT_EQ(made.size(), 3u);
    const auto speedless = propertyMap(made[0]->getInstance());
    EXPECT_EQ(valueOf(speedless, "MaxClockSpeed"), "0");
    EXPECT_EQ(valueOf(speedless, "Characteristics"), "{3, 2}");
    EXPECT_EQ(valueOf(propertyMap(made[1]->getInstance()), "Characteristics"), "{3}");
    EXPECT_EQ(valueOf(propertyMap(made[2]->getInstance()), "NumberOfEnabledCores"), "(absent)");
}

// ---- the collection ----

TEST_F(CPUClasses, GroupStatusRollsTheProcessorsUpInTheirOrder)
{
    const int K = OpStatusOK, P = OpStatusPredictedFailure, E = OpStatusError, S = OpStatusStopped,
              U = OpStatusUnknown;
    // GroupOperationalStatus begins with the roll-up and then lists each processor's own status in
    // socket order. For {K, P, K}: the roll-up is 5, then 2, 5, 2. Error beats predicted failure,
    // and Stopped beats Unknown, in either order. No processors gives just {2} {OK}.
    const struct {
        std::vector<int> statuses;
        std::string expected;
    } cases[] = {
        {{K, P, K}, "{5, 2, 5, 2} {Predicted failure, OK, Predicted failure, OK}"},
        {{P, E}, "{6, 5, 6} {Error, Predicted failure, Error}"},
        {{E, P}, "{6, 6, 5} {Error, Error, Predicted failure}"},
        {{S, U}, "{10, 10, 0} {Stopped, Stopped, Unknown}"},
        {{U, S}, "{10, 0, 10} {Stopped, Unknown, Stopped}"},
        {{U}, "{0, 0} {Unknown, Unknown}"},
        {{}, "{2} {OK}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        std::vector<Socket> sockets;
        for (int status : c.statuses)
            sockets.push_back(withStatus(status));
        // Each case places new sockets and builds a new collection, so no status carries over
        // between cases.
        server.place(sockets);
        QDT_ProcessorCollection group(log.logger, "root/qkz");
        EXPECT_EQ(groupStatus(group), c.expected);
    }
}

TEST_F(CPUClasses, RollUpOfStatusesTheAdapterDoesNotGive)
{
    const struct {
        // combineGroupStatus folds the next status into the current roll-up; it is static, so it
        // can be checked without any processors.
        operationalStatus current, next, result;
    } cases[] = {
        {OpStatusDegraded, OpStatusStopped, OpStatusDegraded}, {OpStatusDegraded, OpStatusPredictedFailure, OpStatusPredictedFailure},
        {OpStatusPredictedFailure, OpStatusDegraded, OpStatusPredictedFailure}, {OpStatusStopped, OpStatusDegraded, OpStatusDegraded},
        // A value outside the known ones replaces any but Error and is replaced by what follows.
        {OpStatusPredictedFailure, OpStatusNonRecoverableError, OpStatusNonRecoverableError},
        {OpStatusError, OpStatusNonRecoverableError, OpStatusError},
        {OpStatusNonRecoverableError, OpStatusOK, OpStatusOK},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QDT_ProcessorCollection::combineGroupStatus(c.current, c.next), c.result)
            << c.current << " then " << c.next;
}

TEST_F(CPUClasses, EachBuildReadsTheLatestPredictedFailures)
{
    const auto group = collection({Socket(), Socket()});
    const auto path = group->getPath();
    // The collection's InstanceID is fixed and does not depend on the number of processors.
    EXPECT_EQ(path.getKey("InstanceID").str(), "QKZ:QDT_ProcessorCollection-1");
    EXPECT_EQ(groupStatus(*group), "{2, 2, 2} {OK, OK, OK}");
    // The new management-log entry turns the first processor into a predicted failure without the
    // group being rebuilt; the next getInstance reads it.
    server.controller().addRxlEntry(CPUTesting::predictedFailureEntry(0, 2));
    EXPECT_EQ(groupStatus(*group), "{5, 2, 5} {Predicted failure, OK, Predicted failure}");

    const auto properties = propertyMap(group->getInstance());
    EXPECT_EQ(valueOf(properties, "Caption"), "Processor Package Collection");
    EXPECT_EQ(valueOf(properties, "ElementName"), "QDT_ProcessorCollection");
    EXPECT_EQ(valueOf(properties, "Description"), "A collection of processor packages with group aggregate status");
}

// ---- the associations ----

TEST_F(CPUClasses, AssociationsAnswerForTheirEndsOnly)
{
    const auto group = collection({Socket()});
    QDT_Processor processor(log.logger, "root/qkz", group->readProcessors().at(0));
    QDT_MemberOfProcessorCollection member(group.get(), &processor);
    // The hosted end is given as a function rather than a path, so the computer-system path is
    // worked out on each use.
    QDT_HostedProcessorCollection hosted(QDTUtil::getComputerSystemPath, group.get());

    EXPECT_TRUE(member.getAssociatedPath(processor.getPath()) == group->getPath());
    EXPECT_TRUE(member.getAssociatedPath(group->getPath()) == processor.getPath());
    // The member association answers only for the processor and the collection; any other path
    // gets an empty result.
    EXPECT_TRUE(member.getAssociatedPath(QDTUtil::getComputerSystemPath()).empty());
    EXPECT_TRUE(hosted.getAssociatedPath(QDTUtil::getComputerSystemPath()) == group->getPath());

    const CmpiObjectPath path = member.getPath();
    // The member path's keys are references; converting them back must give the same paths as the
    // ends.
    EXPECT_TRUE(CmpiObjectPath(path.getKey("Collection")) == group->getPath());
    EXPECT_TRUE(CmpiObjectPath(path.getKey("Member")) == processor.getPath());
    // The hosted association's instance holds its two references and nothing else.
    EXPECT_THAT(propertyNames(hosted.getInstance()), ElementsAre("Antecedent", "Dependent"));
}

}  // namespace

// Outside the anonymous namespace, but it still uses the same fixture.
TEST_F(CPUClasses, AssociationEndsFollowAHostRename)
{
    const auto group = collection({Socket()});
    QDT_Processor processor(log.logger, "root/qkz", group->readProcessors().at(0));
    QDT_MemberOfProcessorCollection member(group.get(), &processor);
    QDT_HostedProcessorCollection hosted(QDTUtil::getComputerSystemPath, group.get());

    // A lambda with no captures converts to the plain function pointer the hook takes.
    QDTUtil::setHostNameSourceForTests([](char* name, size_t length) {
        snprintf(name, length, "%s", "renamed-cpu-host");
        return 0;
    });
    const CmpiObjectPath system = QDTUtil::getComputerSystemPath();
    const CmpiObjectPath antecedent(hosted.getPath().getKey("Antecedent"));
    const CmpiObjectPath memberEnd(member.getPath().getKey("Member"));
    const CmpiObjectPath found = hosted.getAssociatedPath(system);
    // The fixture destructor does not remove the hook, so this test does it itself, after every
    // value has been read under the new name.
    QDTUtil::setHostNameSourceForTests(nullptr);

    EXPECT_EQ(system.getKey("Name").str(), "renamed-cpu-host");
    // The hosted association's Antecedent is worked out at the time of the call, so it follows the
    // rename.
    EXPECT_TRUE(antecedent == system);
    // The processor end also takes the current host name as its SystemName.
    EXPECT_EQ(memberEnd.getKey("SystemName").str(), "renamed-cpu-host");
    EXPECT_FALSE(found.empty());
}

// ---- the chassis of a processor ----

namespace {

// Returns a location equal to BMC_physloc_NULL except for byte 4, which holds the blade number.
physloc_t onBlade(uint8_t blade)
{
    physloc_t location = BMC_physloc_NULL;
    location.byte[4] = blade;
    return location;
}

}  // namespace

TEST_F(CPUClasses, TheChassisFollowsTheBladeOnTalvorenReadingThePlatformOncePerRun)
{
    // When the platform check reports true, the tag is the blade number if it is among those read
    // (3 gives "3") and "1" if not (4 gives "1"); otherwise it is always "1".
    const struct {
        bool talvoren;
        uint8_t blade;
        std::string tag;
    } cases[] = {{true, 3, "3"}, {true, 4, "1"}, {false, 3, "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag + (c.talvoren ? " on Talvoren" : ""));
        int platformReads = 0, bladeReads = 0;
        ProcessorChassis chassis(log.logger,
                                 {[&](Logger&) { return ++platformReads, c.talvoren; },
                                  [&](Logger&, std::vector<unsigned int>& numbers) {
                                      ++bladeReads;
                                      // The blade-number reader always reports blades 1 and 3.
                                      numbers = {1, 3};
                                  }});
        // Three lookups on one chassis object, so the counts below show that the reads are cached.
        for (int processor = 0; processor < 3; ++processor)
            EXPECT_EQ(chassis.endFor(onBlade(c.blade)).path().getKey("Tag").str(), c.tag);
        EXPECT_EQ(platformReads, 1);
        // The blade numbers are read only when the platform check reports true, and only once.
        EXPECT_EQ(bladeReads, c.talvoren ? 1 : 0);
    }
}
