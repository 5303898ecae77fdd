// The provider's instance tree over fixture topologies (fc_host trees read by
// the adapter library, or adapters handed in through the reader seam when
// the HBA API cannot produce them), and the 21 association classes over
// element objects of two cards.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FCHBAAssociations.h"
#include "FCHBATestSupport.h"
#include "QDTFCHBAProvider.h"
#include "QDT_FCHBAComputerSystem.h"
#include "QDT_FCHBAFCPort.h"
#include "QDT_FCHBAFCPortStatistics.h"
#include "QDT_FCHBAFirmwareIdentityBIOS.h"
#include "QDT_FCHBAFirmwareIdentityFW.h"
#include "QDT_FCHBAGroupSystemSpecificCollection.h"
#include "QDT_FCHBALocation.h"
#include "QDT_FCHBALogicalPortGroup.h"
#include "QDT_FCHBAPhysicalPackage.h"
#include "QDT_FCHBAPortController.h"
#include "QDT_FCHBAProduct.h"
#include "QDT_FCHBASCSIProtocolController.h"
#include "QDT_FCHBASCSIProtocolEndpoint.h"
#include "QDT_FCHBASoftwareIdentityDrv.h"

using namespace CmpiCpp;
using namespace FcHbaTesting;
using ::testing::ElementsAreArray;

namespace QDT {

// Reads what the tree handed to the HBA system and the status collection.
class FCHBATreeInspector {
public:
    // The ports handed to the HBA system, in the order the tree built them.
    static std::vector<QDT_FCHBAFCPort*> systemPorts(QDTFCHBAProvider& provider)
    {
        return provider._system->ports();
    }
    static std::vector<QDT_FCHBAFCPort*> collectionPorts(QDTFCHBAProvider& provider)
    {
        // A provider without a status collection gives an empty list, which the NoAdapter row
        // compares with the system's empty list.
        return provider._statusCollection ? provider._statusCollection->ports() : std::vector<QDT_FCHBAFCPort*>{};
    }
};

}  // namespace QDT

using namespace QDT;

namespace {

const std::string Ns = "root/qkz";

// The 14 element classes and the 21 associations: 35 names whose enumerated counts the topology
// test adds up.
const char* const ServedClasses[] = {
    "QDT_FCHBAComputerSystem", "QDT_FCHBAPortController", "QDT_FCHBAPhysicalPackage", "QDT_FCHBAProduct",
    "QDT_FCHBALocation", "QDT_FCHBASoftwareIdentityDrv", "QDT_FCHBAFirmwareIdentityFW",
    "QDT_FCHBAFirmwareIdentityBIOS", "QDT_FCHBAFCPort", "QDT_FCHBAFCPortStatistics", "QDT_FCHBALogicalPortGroup",
    "QDT_FCHBAGroupSystemSpecificCollection", "QDT_FCHBASCSIProtocolEndpoint", "QDT_FCHBASCSIProtocolController",
    "QDT_FCHBAComputerSystemPortController", "QDT_FCHBAPhysicalPackagePortController",
    "QDT_FCHBAProductPhysicalComponent", "QDT_FCHBAPhysicalElementLocation", "QDT_FCHBASystemPackaging",
    "QDT_FCHBAPortControllerFirmwareIdentityBIOS", "QDT_FCHBAPortControllerFirmwareIdentityFW",
    "QDT_FCHBASoftwareIdentityDrvPortController", "QDT_FCHBAComputerSystemSoftwareIdentityDrv",
    "QDT_FCHBAPortControllerFCPort", "QDT_FCHBAComputerSystemFCPort", "QDT_FCHBAFCPortFCPortStatistics",
    "QDT_FCHBAComputerSystemLogicalPortGroup", "QDT_FCHBAFCPortLogicalPortGroup", "QDT_FCHBAGroupHostedCollection",
    "QDT_FCHBAFCPortGroupSystemSpecific", "QDT_FCHBAComputerSystemSCSIProtocolController",
    "QDT_FCHBAFCPortSCSIProtocolEndpoint", "QDT_FCHBASCSIProtocolControllerFCPort",
    "QDT_FCHBASystemServiceAccessPoint", "QDT_FCHBAConcreteIdentity",
};

// These sinks keep enumerated paths or instances for counting and comparison.
struct PathSink : CmpiObjectPathResult {
    std::vector<CmpiObjectPath> paths;
    void deliver(const CmpiObjectPath& path) override { paths.push_back(path); }
};

struct InstanceSink : CmpiInstanceResult {
    std::vector<CmpiInstance> instances;
    void deliver(const CmpiInstance& instance) override { instances.push_back(instance); }
};

// What the reader seam hands the provider; the provider takes the adapters.
struct Scripted {
    std::vector<std::vector<FcHbaAdapter*>> groups;
    std::vector<FcHbaAdapter*> adapters;
    bool grouped = false;
};
// The topology that readScripted reads. script() points it at a Scripted owned by the test, which
// must still be alive when the provider reads it.
Scripted* scripted = nullptr;

void readScripted(Logger&, std::vector<std::vector<FcHbaAdapter*>>& groups, std::vector<FcHbaAdapter*>& adapters,
                  bool& grouped)
{
    // Only the pointers are copied. The comment on Scripted gives the adapters themselves to the
    // provider.
    groups = scripted->groups;
    adapters = scripted->adapters;
    grouped = scripted->grouped;
}

class FcHbaTree : public FcHbaTest {
protected:
    // Clearing the seam makes the next test read the fixture's fc_host tree again.
    ~FcHbaTree() override { QDTFCHBAProvider::setAdapterReaderForTests(nullptr); }

    // Hands the adapters to the next provider through the seam.
    void script(Scripted& topology)
    {
        scripted = &topology;
        QDTFCHBAProvider::setAdapterReaderForTests(&readScripted);
    }

    std::vector<CmpiObjectPath> names(QDTFCHBAProvider& provider, const char* className)
    {
        PathSink sink;
        provider.enumInstanceNames(context, makeCmpiObjectPath(broker, Ns.c_str(), className), sink);
        return sink.paths;
    }
};

// Topologies: how each is set up, the instance count 1 + 3 + 16n + 2w + 13p,
// the cards n and groups w, and each FC port in enumeration order as
// "adapter number/port index/port number/card number".
class FcHbaTopology;
// Worked counts: two cards, two groups and two ports give 66 = 1 + 3 + 16·2 + 2·2 + 13·2. The same
// with one more port gives 79 = 66 + 13.
struct Topology {
    const char* name;
    std::function<void(FcHbaTopology&, Scripted&)> setUp;
    size_t instances;
    size_t cards;
    size_t groups;
    std::vector<std::string> ports;
};

class FcHbaTopology : public FcHbaTree, public ::testing::WithParamInterface<Topology> {
public:
    // The fixture's fc_host tree that the adapters are read from.
    FcHostTree& fc() { return host.fc; }
    // Adapter n of the tree, read, with the given number of scripted ports
    // (as read when -1); released, for the provider owns what the seam hands it.
    FcHbaAdapter* read(int number, int scriptedPorts = -1)
    {
        auto made = adapter(number);
        // With a count given, the ports as read are replaced by that many scripted ports, built
        // for i = 0 to count - 1.
        if (scriptedPorts >= 0) {
            std::vector<FcHbaPort> ports;
            for (int i = 0; i < scriptedPorts; ++i)
                ports.push_back(scriptedPort(log.logger, i));
            scriptPorts(*made, std::move(ports));
        }
        return made.release();
    }
    using FcHbaTree::script;
};

const Topology Topologies[] = {
    {"TwoUngroupedSinglePortAdapters",
     [](FcHbaTopology& test, Scripted&) {
         // No seam is set here, so the provider reads adapters 0 and 1 from the tree itself. Their
         // serials S0 and S1 differ, and the row expects two cards and two groups.
         test.fc().addHost(fcHost(0, "S0"));
         test.fc().addHost(fcHost(1, "S1"));
     },
     66, 2, 2, {"0/0/0/1", "1/0/0/1"}},
    {"OneUngroupedTwoPortAdapter",
     [](FcHbaTopology& test, Scripted& topology) {
         test.fc().addHost(fcHost(0));
         // Adapter 0 gets two scripted ports, so one card carries the ports of index 0 and 1: 48 =
         // 1 + 3 + 16 + 2 + 26.
         topology.adapters = {test.read(0, 2)};
         test.script(topology);
     },
     48, 1, 1, {"0/0/0/1", "0/1/0/1"}},
    {"SerialsABBMakeTwoCards",
     [](FcHbaTopology& test, Scripted&) {
         // Serials A, B, B: the row expects three ports but only two cards and two groups. The
         // third adapter's port is expected with port number 1.
         test.fc().addHost(fcHost(0, "A"));
         test.fc().addHost(fcHost(1, "B"));
         test.fc().addHost(fcHost(2, "B"));
     },
     79, 2, 2, {"0/0/0/1", "1/0/0/1", "2/0/1/1"}},
    {"OneGroupedCardOfTwoAdaptersOneWithTwoPorts",
     [](FcHbaTopology& test, Scripted& topology) {
         test.fc().addHost(fcHost(0, "C"));
         test.fc().addHost(fcHost(1, "C"));
         // Both adapters carry serial C and are handed over as one group with grouping on. The
         // second adapter gets two scripted ports, yet the row lists one port for it, with port
         // number 1.
         FcHbaAdapter* first = test.read(0);
         FcHbaAdapter* second = test.read(1, 2);
         topology.adapters = {first, second};
         topology.groups = {{first, second}};
         topology.grouped = true;
         test.script(topology);
     },
     48, 1, 1, {"0/0/0/1", "1/0/1/1"}},
    {"AnAdapterWhoseReadFailedAndANullEntry",
     [](FcHbaTopology& test, Scripted& topology) {
         // A null entry plus an adapter the tree lacks: the row still expects one card and one
         // group but no port, so 22 = 1 + 3 + 16 + 2.
         topology.adapters = {nullptr, test.read(7)};  // no such adapter: nothing read, no port
         test.script(topology);
     },
     22, 1, 1, {}},
    {"NoAdapter", [](FcHbaTopology&, Scripted&) {}, 1, 0, 0, {}},
};

TEST_P(FcHbaTopology, CountOrderAndShape)
{
    const Topology& row = GetParam();
    Scripted topology;
    // The setup, seam included, runs first, because the seam serves the next provider built.
    row.setUp(*this, topology);
    QDTFCHBAProvider provider(broker, log.logger);

    size_t total = 0;
    // Adds up the names of every served class. The NoAdapter row expects 1 here, not 1 + 3, and no
    // status collection.
    for (const char* className : ServedClasses)
        total += names(provider, className).size();
    EXPECT_EQ(total, row.instances);
    EXPECT_EQ(names(provider, "QDT_FCHBAPortController").size(), row.cards);
    EXPECT_EQ(names(provider, "QDT_FCHBALogicalPortGroup").size(), row.groups);
    EXPECT_EQ(names(provider, "QDT_FCHBAGroupSystemSpecificCollection").size(), row.cards ? 1u : 0u);

    // The HBA system and the status collection must hold the same port objects in the same order,
    // and enumeration must list their paths in that order too.
    const std::vector<QDT_FCHBAFCPort*> ports = FCHBATreeInspector::systemPorts(provider);
    EXPECT_EQ(FCHBATreeInspector::collectionPorts(provider), ports);
    std::vector<std::string> shapes, listed;
    for (QDT_FCHBAFCPort* port : ports) {
        // Builds each port's shape as adapter number/port index/port number/card number, to
        // compare with the row's list in order.
        shapes.push_back(std::to_string(port->adapter()->adapterNumber) + "/" + std::to_string(port->portIndex()) +
                         "/" + std::to_string(port->portNumber()) + "/" + std::to_string(port->cardNumber()));
        listed.push_back(describe(port->getPath()));
    }
    EXPECT_THAT(shapes, ElementsAreArray(row.ports));
    std::vector<std::string> enumerated;
    for (const CmpiObjectPath& path : names(provider, "QDT_FCHBAFCPort"))
        enumerated.push_back(describe(path));
    EXPECT_THAT(enumerated, ElementsAreArray(listed));
}

INSTANTIATE_TEST_SUITE_P(Topologies, FcHbaTopology, ::testing::ValuesIn(Topologies),
                         [](const auto& info) { return std::string(info.param.name); });

// Port 0 of a two-port adapter missing from the first read: the port that
// was read is served as itself, under its own number.
TEST_F(FcHbaTree, APortMissingFromTheFirstReadTakesNoOtherPortsPlace)
{
    // The tree has adapter 0, but its read is scripted with only the port built by scriptedPort(…,
    // 1).
    host.fc.addHost(fcHost(0));
    std::unique_ptr<FcHbaAdapter> made = adapter(0);
    scriptPorts(*made, {scriptedPort(log.logger, 1)});
    Scripted topology;
    topology.adapters = {made.release()};
    script(topology);
    QDTFCHBAProvider provider(broker, log.logger);

    InstanceSink ports;
    provider.enumInstances(context, makeCmpiObjectPath(broker, Ns.c_str(), "QDT_FCHBAFCPort"), nullptr, ports);
    ASSERT_EQ(ports.instances.size(), 1u);
    const auto p = properties(ports.instances[0]);
    // The one port is served with its own address and PortNumber 1, and reads OK (2).
    EXPECT_EQ(valueOf(p, "PermanentAddress"), "51:51:51:51:51:51:51:51");
    EXPECT_EQ(valueOf(p, "PortNumber"), "1");
    EXPECT_EQ(valueOf(p, "OperationalStatus"), "{2}");
    InstanceSink statistics;
    provider.enumInstances(context, makeCmpiObjectPath(broker, Ns.c_str(), "QDT_FCHBAFCPortStatistics"), nullptr,
                           statistics);
    ASSERT_EQ(statistics.instances.size(), 1u);
    // The statistics object carries the same id as its port, which is how the two pair up.
    EXPECT_EQ(valueOf(properties(statistics.instances[0]), "InstanceID"), valueOf(p, "DeviceID"));
}

// ---- the association classes ----

// The element objects of one card with one port.
struct Card {
    // Builds one object of each element class on the given adapter: card number 1, port index 0,
    // and no card adapter. Two cards built this way differ only in their adapter.
    Card(Logger& logger, FcHbaAdapter* adapter)
    {
        bool grouped = false;
        int index = 0;
        system = std::make_unique<QDT_FCHBAComputerSystem>(logger, Ns);
        controller = std::make_unique<QDT_FCHBAPortController>(logger, Ns, 1, adapter);
        package = std::make_unique<QDT_FCHBAPhysicalPackage>(logger, Ns, 1, adapter);
        product = std::make_unique<QDT_FCHBAProduct>(logger, Ns, 1, adapter);
        location = std::make_unique<QDT_FCHBALocation>(logger, Ns, 1, adapter);
        driver = std::make_unique<QDT_FCHBASoftwareIdentityDrv>(logger, Ns, 1, adapter);
        firmware = std::make_unique<QDT_FCHBAFirmwareIdentityFW>(logger, Ns, 1, adapter);
        optionRom = std::make_unique<QDT_FCHBAFirmwareIdentityBIOS>(logger, Ns, 1, adapter);
        group = std::make_unique<QDT_FCHBALogicalPortGroup>(logger, Ns, adapter);
        collection = std::make_unique<QDT_FCHBAGroupSystemSpecificCollection>(logger, Ns);
        port = std::make_unique<QDT_FCHBAFCPort>(logger, Ns, adapter, nullptr, &grouped, 1, 0, 0);
        statistics = std::make_unique<QDT_FCHBAFCPortStatistics>(logger, Ns, adapter, nullptr, &grouped, 0);
        endpoint = std::make_unique<QDT_FCHBASCSIProtocolEndpoint>(logger, Ns, adapter, nullptr, &grouped, 0);
        scsiController = std::make_unique<QDT_FCHBASCSIProtocolController>(logger, Ns, &index, adapter);
    }
    std::unique_ptr<QDT_FCHBAComputerSystem> system;
    std::unique_ptr<QDT_FCHBAPortController> controller;
    std::unique_ptr<QDT_FCHBAPhysicalPackage> package;
    std::unique_ptr<QDT_FCHBAProduct> product;
    std::unique_ptr<QDT_FCHBALocation> location;
    std::unique_ptr<QDT_FCHBASoftwareIdentityDrv> driver;
    std::unique_ptr<QDT_FCHBAFirmwareIdentityFW> firmware;
    std::unique_ptr<QDT_FCHBAFirmwareIdentityBIOS> optionRom;
    std::unique_ptr<QDT_FCHBALogicalPortGroup> group;
    std::unique_ptr<QDT_FCHBAGroupSystemSpecificCollection> collection;
    std::unique_ptr<QDT_FCHBAFCPort> port;
    std::unique_ptr<QDT_FCHBAFCPortStatistics> statistics;
    std::unique_ptr<QDT_FCHBASCSIProtocolEndpoint> endpoint;
    std::unique_ptr<QDT_FCHBASCSIProtocolController> scsiController;
};

using EndOf = std::function<AssociationEnd(Card&)>;
using Make = std::function<std::unique_ptr<TwoEndedAssociation>(AssociationEnd, AssociationEnd)>;

// Gives every row the same way to build its association from two ends.
template <class Class>
Make make()
{
    return [](AssociationEnd first, AssociationEnd second) {
        return std::make_unique<Class>(std::move(first), std::move(second));
    };
}

// Turns a Card member into an association end, taken from whichever card the row is applied to.
#define END(member) [](Card& card) { return AssociationEnd(card.member.get()); }
// The server end is made from the path function, not from a card, so both cards give the same end.
const EndOf Server = [](Card&) { return AssociationEnd(QDTUtil::getComputerSystemPath); };

// Class, construction, first and second end, the keys (and properties) in order.
struct AssociationRow {
    const char* className;
    Make makeAssociation;
    EndOf first, second;
    std::vector<std::string> keys;
    // True when key 0 holds the second end. Example: ProductPhysicalComponent has ends package
    // then product, so GroupComponent holds the product and PartComponent the package.
    bool secondEndKeyFirst = false;
};

// 21 rows, which the test checks by size. Each row lists its keys in the order both the
// association's path and its instance must show them.
const AssociationRow Associations[] = {
    {"QDT_FCHBAComputerSystemPortController", make<QDT_FCHBAComputerSystemPortController>(), END(system),
     END(controller), {"GroupComponent", "PartComponent"}},
    {"QDT_FCHBAPhysicalPackagePortController", make<QDT_FCHBAPhysicalPackagePortController>(), END(controller),
     END(package), {"Dependent", "Antecedent"}},
    {"QDT_FCHBAProductPhysicalComponent", make<QDT_FCHBAProductPhysicalComponent>(), END(package), END(product),
     {"GroupComponent", "PartComponent"}, true},
    {"QDT_FCHBAPhysicalElementLocation", make<QDT_FCHBAPhysicalElementLocation>(), END(package), END(location),
     {"PhysicalLocation", "Element"}, true},
    {"QDT_FCHBASystemPackaging", make<QDT_FCHBASystemPackaging>(), END(system), END(package),
     {"Dependent", "Antecedent"}},
    {"QDT_FCHBAPortControllerFirmwareIdentityBIOS", make<QDT_FCHBAPortControllerFirmwareIdentityBIOS>(),
     END(controller), END(optionRom), {"Dependent", "Antecedent"}},
    {"QDT_FCHBAPortControllerFirmwareIdentityFW", make<QDT_FCHBAPortControllerFirmwareIdentityFW>(), END(controller),
     END(firmware), {"Dependent", "Antecedent"}},
    {"QDT_FCHBASoftwareIdentityDrvPortController", make<QDT_FCHBASoftwareIdentityDrvPortController>(),
     END(controller), END(driver), {"Dependent", "Antecedent"}},
    {"QDT_FCHBAComputerSystemSoftwareIdentityDrv", make<QDT_FCHBAComputerSystemSoftwareIdentityDrv>(), END(driver),
     END(system), {"InstalledSoftware", "System"}},
    {"QDT_FCHBAPortControllerFCPort", make<QDT_FCHBAPortControllerFCPort>(), END(controller), END(port),
     {"Dependent", "Antecedent"}, true},
    {"QDT_FCHBAComputerSystemFCPort", make<QDT_FCHBAComputerSystemFCPort>(), END(system), END(port),
     {"GroupComponent", "PartComponent"}},
    {"QDT_FCHBAFCPortFCPortStatistics", make<QDT_FCHBAFCPortFCPortStatistics>(), END(port), END(statistics),
     {"ManagedElement", "Stats"}},
    {"QDT_FCHBAComputerSystemLogicalPortGroup", make<QDT_FCHBAComputerSystemLogicalPortGroup>(), END(system),
     END(group), {"Antecedent", "Dependent"}},
    {"QDT_FCHBAFCPortLogicalPortGroup", make<QDT_FCHBAFCPortLogicalPortGroup>(), END(group), END(port),
     {"Collection", "Member"}},
    {"QDT_FCHBAGroupHostedCollection", make<QDT_FCHBAGroupHostedCollection>(), Server, END(collection),
     {"Dependent", "Antecedent"}, true},
    {"QDT_FCHBAFCPortGroupSystemSpecific", make<QDT_FCHBAFCPortGroupSystemSpecific>(), END(collection), END(port),
     {"Collection", "Member"}},
    {"QDT_FCHBAComputerSystemSCSIProtocolController", make<QDT_FCHBAComputerSystemSCSIProtocolController>(),
     END(system), END(scsiController), {"GroupComponent", "PartComponent"}},
    {"QDT_FCHBAFCPortSCSIProtocolEndpoint", make<QDT_FCHBAFCPortSCSIProtocolEndpoint>(), END(endpoint), END(port),
     {"Antecedent", "Dependent"}, true},
    {"QDT_FCHBASCSIProtocolControllerFCPort", make<QDT_FCHBASCSIProtocolControllerFCPort>(), END(scsiController),
     END(port), {"Antecedent", "Dependent"}},
    {"QDT_FCHBASystemServiceAccessPoint", make<QDT_FCHBASystemServiceAccessPoint>(), END(system), END(endpoint),
     {"Antecedent", "Dependent"}},
    {"QDT_FCHBAConcreteIdentity", make<QDT_FCHBAConcreteIdentity>(), Server, END(system),
     {"SystemElement", "SameElement"}},
};

std::string keyText(const CmpiObjectPath& path, unsigned index)
{
    // getKeyAt also fills in the key's name, which is not used here.
    CmpiName name;
    return path.getKeyAt(index, name).str();
}

// A reference's text as a key holding it shows it.
std::string referenceText(const CmpiObjectPath& end)
{
    // A throwaway path with the end as its only key renders the reference exactly as an
    // association key does, so the two texts can be compared.
    CmpiObjectPath holder = makeCmpiObjectPath(CmpiBroker(QDTUtil::getBroker()), "root/qkz", "Holder");
    holder.addKey("End", end);
    return keyText(holder, 0);
}

TEST_F(FcHbaTree, EveryAssociationJoinsItsEndsInTheTablesKeyOrder)
{
    host.fc.addHost(fcHost(0, "S0"));
    host.fc.addHost(fcHost(1, "S1"));
    // The two adapters have different serials, so each Card builds its own objects. Ends that
    // differ between the cards then make strangers for the other card's association.
    auto adapter0 = adapter(0), adapter1 = adapter(1);
    Card card(log.logger, adapter0.get()), other(log.logger, adapter1.get());
    ASSERT_EQ(std::size(Associations), 21u);
    for (const AssociationRow& row : Associations) {
        SCOPED_TRACE(row.className);
        // The association is built from this card's ends and must map each end to the other.
        const auto association = row.makeAssociation(row.first(card), row.second(card));
        const CmpiObjectPath first = row.first(card).path(), second = row.second(card).path();
        EXPECT_EQ(association->getClassName().str(), row.className);
        EXPECT_EQ(describe(association->getAssociatedPath(first)), describe(second));
        EXPECT_EQ(describe(association->getAssociatedPath(second)), describe(first));
        const CmpiObjectPath own = association->getPath();
        // The association's own path matches neither end, so asking with it must give an empty
        // path.
        EXPECT_TRUE(association->getAssociatedPath(own).empty());
        // An object of an end's class on the other card; the server, the HBA
        // system and the status collection are one for both, so then its port.
        CmpiObjectPath stranger = other.port->getPath();
        // The stranger becomes the last end whose path differs between the two cards. For
        // ConcreteIdentity both ends are shared, so the other card's port remains the stranger.
        for (const EndOf& end : {row.first, row.second})
            if (describe(end(other).path()) != describe(end(card).path()))
                stranger = end(other).path();
        EXPECT_TRUE(association->getAssociatedPath(stranger).empty());

        // Both the path keys and the instance properties must follow the row's key order.
        EXPECT_THAT(keyNames(own), ElementsAreArray(row.keys));
        const CmpiInstance instance = association->getInstance();
        EXPECT_THAT(propertyNames(instance), ElementsAreArray(row.keys));
        EXPECT_EQ(describe(instance.getPath()), describe(own));
        // Each key holds the end of its role: the first end's unless the second comes first.
        const bool secondFirst = row.secondEndKeyFirst;
        // Example: for PhysicalElementLocation secondFirst is true, so PhysicalLocation holds the
        // location and Element holds the package.
        EXPECT_EQ(keyText(own, 0), referenceText(secondFirst ? second : first));
        EXPECT_EQ(keyText(own, 1), referenceText(secondFirst ? first : second));
    }
}

TEST_F(FcHbaTree, TheHostEndsFollowTheServerPath)
{
    host.fc.addHost(fcHost(0));
    auto card = adapter(0);
    Card objects(log.logger, card.get());
    const CmpiObjectPath server = QDTUtil::getComputerSystemPath();
    // Both host-side associations are built with the path function directly. Each must map the
    // server to its element and the element back to the server.
    QDT_FCHBAGroupHostedCollection hosted(QDTUtil::getComputerSystemPath, objects.collection.get());
    QDT_FCHBAConcreteIdentity identity(QDTUtil::getComputerSystemPath, objects.system.get());
    EXPECT_EQ(describe(hosted.getAssociatedPath(server)), describe(objects.collection->getPath()));
    EXPECT_EQ(describe(hosted.getAssociatedPath(objects.collection->getPath())), describe(server));
    EXPECT_EQ(describe(identity.getAssociatedPath(server)), describe(objects.system->getPath()));
    EXPECT_EQ(describe(identity.getAssociatedPath(objects.system->getPath())), describe(server));
    // The expected server path names the fixture host, fc-host.
    EXPECT_EQ(describe(server), "QDT_ComputerSystem(QDT_ComputerSystem,fc-host)");
}

}  // namespace
