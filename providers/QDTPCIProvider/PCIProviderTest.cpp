// The PCI provider driven directly over the small CIMOM's broker: the card
// and slot rules on scripted adapters, the chassis of Talvoren slots, the
// worker, requests and failing adapters; and the whole build from a PCI
// sysfs fixture tree with the simulated BMC.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "ComputerSystemMRA.h"
#include "PCITestSupport.h"
#include "PciSysfsTree.h"
#include "QDTPCIProvider.h"
#include "ScratchDirectory.h"
#include "ScriptedPciAdapters.h"
#include "SystemAdapters.h"
#include "testing/NoSystemAdapters.h"

using namespace CmpiCpp;
using namespace PciTesting;
using QDT::QDTPCIProvider;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::UnorderedElementsAre;

namespace {

// Collects the paths an enumeration delivers, in delivery order, so tests can check the order.
struct PathSink : CmpiObjectPathResult {
    std::vector<CmpiObjectPath> paths;
    void deliver(const CmpiObjectPath& path) override { paths.push_back(path); }
};

// Collects delivered instances in delivery order.
struct InstanceSink : CmpiInstanceResult {
    std::vector<CmpiInstance> instances;
    void deliver(const CmpiInstance& instance) override { instances.push_back(instance); }
};

// Collects a method's return values; invoke expects exactly one.
struct MethodSink : CmpiMethodResult {
    std::vector<uint32_t> values;
    void deliver(uint32_t value) override { values.push_back(value); }
};

// The object manager's side: keeps every indication delivered.
class IndicationSink : public Cimom::BrokerBackend {
public:
    // Counts each indication and returns a default-constructed status; the tests only check how
    // many arrived.
    Cimom::CimStatus deliverIndication(const Cimom::CimContext&, const char*, const Cimom::CimInstance&) override
    {
        ++delivered;
        return Cimom::CimStatus();
    }
    int delivered = 0;
};

// A Talvoren server whose chassis records carry the given blade numbers.
std::vector<unsigned int>& bladeNumbers()
{
    // Shared by every TalvorenSystem and read at each call; the fixture's destructor clears it so
    // that one test's blades do not reach the next.
    static std::vector<unsigned int> numbers;
    return numbers;
}

// A computer-system adapter that marks the server as Talvoren in its first record and hands out
// bladeNumbers() as the blade list. Its other reads return 2 and commitSet returns 1, and none of
// them touches the data.
class TalvorenSystem : public ComputerSystemMRA {
public:
    TalvorenSystem() : ComputerSystemMRA(nullptr) {}
    int getFirstData(bool, ComputerSystemMRADataObject& data) override
    {
        data.set_isTalvoren(true);
        return 0;
    }
    int getNextData(bool, ComputerSystemMRADataObject&) override { return 2; }
    int commitSet(ComputerSystemMRADataObject&) override { return 1; }
    int getFirstChassisData(bool, ComputerSystemChassisMRADataObject&) override { return 2; }
    int getNextChassisData(bool, ComputerSystemChassisMRADataObject&) override { return 2; }
    int getFirstBladeData(bool, ComputerSystemChassisMRADataObject&) override { return 2; }
    int getNextBladeData(bool, ComputerSystemChassisMRADataObject&) override { return 2; }
    void getComputerSystemChassisBladeNumArray(std::vector<unsigned int>& numbers) override
    {
        numbers = bladeNumbers();
    }
};

// A factory of the shape setFactoriesForTests takes, making a new adapter on each call.
ComputerSystemMRA* talvorenSystem(Logger&)
{
    return new TalvorenSystem;
}

using QDT::testing::noBlade;
using QDT::testing::noComputerSystem;

class PciProvider : public PciTest {
protected:
    PciProvider()
    {
        // Not a Talvoren server unless a test says so.
        QDT::SystemAdapters::setFactoriesForTests(noComputerSystem, noBlade);
        // Marker files are looked up in this scratch directory, so the only markers are those a
        // test places with placeMarker.
        QDT::QDTUtil::setMarkerDirectoryForTests(markers.path() + "/");
    }
    ~PciProvider() override
    {
        // The provider is destroyed first, before the hooks it was built with are undone; left to
        // member destruction, it would go only after this body has run.
        provider.reset();
        QDT::QDTUtil::setMarkerDirectoryForTests("");
        QDT::SystemAdapters::setFactoriesForTests(nullptr, nullptr);
        // The list is static, so it is cleared here for the next test.
        bladeNumbers().clear();
    }

    // A function with its address (device number = its position) and location code.
    ScriptedFunction& addFunction(std::optional<physloc_t> location, bool withTuple = true)
    {
        auto function = std::make_unique<ScriptedFunction>(log.logger);
        // Device numbers follow position from 1, so the third function's DeviceID ends in
        // "00:03.0". Without a tuple, the DeviceID falls back to the instance number.
        const unsigned number = static_cast<unsigned>(devices->records.size()) + 1;
        if (withTuple)
            function->tuple = pcidev_t{0, 0, number, 0};
        function->location = location;
        // The returned reference stays valid as records grows, because each function lives in its
        // own heap object.
        devices->records.push_back(std::move(function));
        return *devices->records.back();
    }
    ScriptedSlot& addSlot(std::optional<physloc_t> location)
    {
        auto slot = std::make_unique<ScriptedSlot>(log.logger);
        slot->location = location;
        slots->records.push_back(std::move(slot));
        return *slots->records.back();
    }

    // Builds the provider; the factories hand it the scripted adapters (or none).
    QDTPCIProvider& start()
    {
        // Records must be added before this call: once the provider calls the factories, devices
        // and slots are released and become null. With giveDevices or giveSlots false, the
        // matching factory hands over no adapter at all.
        provider = std::make_unique<QDTPCIProvider>(
            broker, log.logger,
            [this](Logger&) -> PCIDeviceMRA* { return giveDevices ? devices.release() : nullptr; },
            [this](Logger&) -> PCISlotMRA* { return giveSlots ? slots.release() : nullptr; });
        return *provider;
    }

    std::vector<std::string> names(const char* className)
    {
        PathSink sink;
        // Gives the enumerated names, each passed through describe, in the order the provider
        // delivers them.
        provider->enumInstanceNames(context, makeCmpiObjectPath(broker, "root/qkz", className), sink);
        std::vector<std::string> out;
        for (const CmpiObjectPath& path : sink.paths)
            out.push_back(describe(path));
        return out;
    }

    // "card <- function" for each realization; "slot <- card" for each card in a slot.
    std::vector<std::string> pairs(const char* className, const char* from, const char* to)
    {
        // from and to are the association's reference properties; identity shortens each side to
        // one key.
        InstanceSink sink;
        provider->enumInstances(context, makeCmpiObjectPath(broker, "root/qkz", className), nullptr, sink);
        std::vector<std::string> out;
        for (const CmpiInstance& instance : sink.instances)
            out.push_back(identity(instance.getProperty(from)) + " <- " + identity(instance.getProperty(to)));
        return out;
    }
    // The key that tells one instance of the class from another.
    static std::string identity(const CmpiObjectPath& path)
    {
        // Tries DeviceID, then Tag, then Name, whatever their place in the path. A card path gives
        // "PCI Card 1", and a slot location path gives its Name. With none of them, the whole path
        // is described.
        for (const char* key : {"DeviceID", "Tag", "Name"})
            for (unsigned i = 0; i < path.getKeyCount(); ++i) {
                CmpiName name;
                const CmpiData value = path.getKeyAt(i, name);
                if (name == key)
                    return value.str();
            }
        return describe(path);
    }

    uint32_t invoke(const char* method)
    {
        MethodSink sink;
        CmpiObjectPath on = makeCmpiObjectPath(broker, "root/qkz", "QDT_AutoStartPCI");
        on.addKey("ProviderName", "QDTPCI");
        provider->invokeMethod(context, on, method, CmpiArgs(), sink);
        EXPECT_EQ(sink.values.size(), 1u);
        // Returns 99 when nothing was delivered, so the caller's comparison fails instead of
        // reading an empty vector.
        return sink.values.empty() ? 99 : sink.values[0];
    }

    void placeMarker(const char* name)
    {
        // Creates an empty marker file; O_NOFOLLOW refuses to open through a symbolic link at that
        // name.
        const int fd = open(markers.path(name).c_str(), O_CREAT | O_WRONLY | O_NOFOLLOW, 0600);
        // An ASSERT in a void helper ends only the helper on failure; the test then goes on.
        ASSERT_GE(fd, 0);
        close(fd);
    }

    std::unique_ptr<ScriptedDeviceAdapter> devices = std::make_unique<ScriptedDeviceAdapter>(log.logger);
    std::unique_ptr<ScriptedSlotAdapter> slots = std::make_unique<ScriptedSlotAdapter>(log.logger);
    bool giveDevices = true, giveSlots = true;
    // Deleted with the fixture, after the destructor body has already pointed the marker lookup
    // away from it.
    ScratchDirectory markers{"qdt-pci-markers"};
    std::unique_ptr<QDTPCIProvider> provider;

};

// ---- cards ----

TEST_F(PciProvider, FunctionsFormCardsByTheirSlotCodes)
{
    // A new card starts whenever a function's code differs from the previous function's code.
    // Function 4 has slot 3's code again but follows slot 4's function, so it becomes card 3, not
    // card 1.
    addFunction(slotCode(3));                            // 1: card 1
    addFunction(slotCode(3));                            // 2: card 1
    addFunction(slotCode(4));                            // 3: card 2
    addFunction(slotCode(3));                            // 4: card 3, the same slot again
    addFunction(code({0x85, 0xFF, 0xFF}));               // 5: sub-kind 5 without a slot number
    addFunction(code({0x88, 0xFF, 3}));                  // 6: embedded
    addFunction(std::nullopt, false);                    // 7: no code, no address
    addFunction(code({0x85, 0xFF, 4, 1, 2}));            // 8: card 4, after card 3
    addFunction(code({0x85, 0xFF, 4, 7, 9}));            // 9: only bytes 3 and 4 differ from 8: card 4
    addSlot(slotCode(3));
    addSlot(slotCode(4));
    start();

    // Functions 5, 6 and 7 get no card, which leaves four cards.
    EXPECT_THAT(names("QDT_PCICard"),
                ElementsAre("QDT_PCICard(QDT_PCICard,PCI Card 1)", "QDT_PCICard(QDT_PCICard,PCI Card 2)",
                            "QDT_PCICard(QDT_PCICard,PCI Card 3)", "QDT_PCICard(QDT_PCICard,PCI Card 4)"));
    const std::string d = "QKZ:QDT_PCIDevice:0000:00:";
    EXPECT_THAT(pairs("QDT_RealizesPCIDevice", "Antecedent", "Dependent"),
                ElementsAre("PCI Card 1 <- " + d + "01.0", "PCI Card 1 <- " + d + "02.0", "PCI Card 2 <- " + d + "03.0",
                            "PCI Card 3 <- " + d + "04.0", "PCI Card 4 <- " + d + "08.0",
                            "PCI Card 4 <- " + d + "09.0"));
    // Every function is a device of the computer system, whether it has a card or not; the seventh
    // has no address, so its DeviceID ends in its instance number 7.
    EXPECT_EQ(names("QDT_PCIDevice").size(), 9u);
    EXPECT_THAT(names("QDT_PCIDevice")[6], HasSubstr("QKZ:QDT_PCIDevice:7)"));
    EXPECT_EQ(names("QDT_SystemPCIDevice").size(), 9u);
    // Slot 3 holds cards 1 and 3; slot 4's code differs from card 4's in bytes 3 and 4.
    EXPECT_THAT(pairs("QDT_PCICardInSlot", "Antecedent", "Dependent"),
                ElementsAre("QKZ:QDT_PCISlot:3 <- PCI Card 1", "QKZ:QDT_PCISlot:3 <- PCI Card 3",
                            "QKZ:QDT_PCISlot:4 <- PCI Card 2"));
}

TEST_F(PciProvider, TalvorenCardsCompareOtherBytes)
{
    // Set before start so the provider sees a Talvoren server. The next test uses similar codes
    // off Talvoren, where a difference in byte 6 splits cards and bytes 3 and 4 do not.
    QDT::SystemAdapters::setFactoriesForTests(talvorenSystem, noBlade);
    addFunction(code({0x85, 0xFF, 3, 1, 1, 1, 1, 1}));  // card 1
    addFunction(code({0x85, 0xFF, 3, 1, 1, 1, 9, 1}));  // byte 6 differs: card 1
    addFunction(code({0x85, 0xFF, 3, 2, 1, 1, 9, 1}));  // byte 3 differs: card 2
    addFunction(code({0x85, 0xFF, 3, 2, 1, 1, 9, 1}));  // card 2
    start();
    const std::string d = "QKZ:QDT_PCIDevice:0000:00:";
    EXPECT_THAT(pairs("QDT_RealizesPCIDevice", "Antecedent", "Dependent"),
                ElementsAre("PCI Card 1 <- " + d + "01.0", "PCI Card 1 <- " + d + "02.0", "PCI Card 2 <- " + d + "03.0",
                            "PCI Card 2 <- " + d + "04.0"));
}

TEST_F(PciProvider, OnOtherServersCodesDifferingInBytesThreeOrFourShareACard)
{
    // Off Talvoren, these three functions make two cards, and all three are realized.
    addFunction(code({0x85, 0xFF, 3, 1, 1, 1, 1, 1}));
    addFunction(code({0x85, 0xFF, 3, 2, 5, 1, 1, 1}));  // bytes 3 and 4 differ: the same card
    addFunction(code({0x85, 0xFF, 3, 2, 5, 1, 2, 1}));  // byte 6 differs: a new card
    start();
    EXPECT_EQ(names("QDT_PCICard").size(), 2u);
    EXPECT_EQ(names("QDT_RealizesPCIDevice").size(), 3u);
}

// ---- slots ----

TEST_F(PciProvider, SlotsMatchCardsInBytesTwoToSevenAndKeepTheirLocationsWithoutOne)
{
    // The card's code differs from the first slot only in byte 1 and from the second in byte 3, so
    // only the first slot holds it.
    addFunction(code({0x85, 0x01, 3, 4, 5, 6, 7, 8}));
    addSlot(code({0x85, 0xFF, 3, 4, 5, 6, 7, 8}));  // byte 1 is not compared: the card is in it
    addSlot(code({0x85, 0x01, 3, 9, 5, 6, 7, 8}));  // byte 3 differs: empty
    addSlot(std::nullopt);                          // unreadable: empty
    start();
    // Empty and unreadable slots still each yield a slot, a location, an element location and a
    // chassis link.
    EXPECT_EQ(pairs("QDT_PCICardInSlot", "Antecedent", "Dependent").size(), 1u);
    EXPECT_EQ(names("QDT_PCISlot").size(), 3u);
    EXPECT_EQ(names("QDT_PCISlotLocation").size(), 3u);
    EXPECT_EQ(names("QDT_PCISlotElementLocation").size(), 3u);
    EXPECT_EQ(names("QDT_SystemPCISlot").size(), 3u);
    // The unreadable third slot uses its instance number 3 for its Tag.
    EXPECT_THAT(names("QDT_PCISlot")[2], HasSubstr("QKZ:QDT_PCISlot:3,"));
    // Each slot's location is the one of its own number.
    const std::vector<std::string> located = pairs("QDT_PCISlotElementLocation", "PhysicalLocation", "Element");
    ASSERT_EQ(located.size(), 3u);
    // Each slot is paired with the location of the same instance number, the third slot included.
    EXPECT_THAT(located[2], HasSubstr("QKZ:QDT_PCISlotLocation:3 <- "));
}

TEST_F(PciProvider, TalvorenSlotsStayWithTheLastBladeChassisNamed)
{
    QDT::SystemAdapters::setFactoriesForTests(talvorenSystem, noBlade);
    // Only blade 3 exists, and the expected chassis run 1, 3, 3. A slot naming an unknown blade
    // stays with the chassis of the slot before it, and before any blade is found that chassis is
    // the server's.
    bladeNumbers() = {3};
    addSlot(code({0x85, 0xFF, 1, 0xFF, 7}));  // no such blade: the server's chassis
    addSlot(code({0x85, 0xFF, 2, 0xFF, 3}));  // blade 3
    addSlot(code({0x85, 0xFF, 4, 0xFF, 9}));  // no such blade: still blade 3
    start();
    std::vector<std::string> chassis;
    for (const std::string& pair : pairs("QDT_SystemPCISlot", "GroupComponent", "PartComponent"))
        chassis.push_back(pair.substr(0, pair.find(' ')));
    EXPECT_THAT(chassis, ElementsAre("1", "3", "3"));
}

TEST_F(PciProvider, OnOtherServersEverySlotIsInTheServersChassis)
{
    // Blade numbers are set but play no part without Talvoren, so the slot that would go to blade
    // 3 stays in chassis "1".
    bladeNumbers() = {3};
    addSlot(code({0x85, 0xFF, 2, 0xFF, 3}));
    start();
    EXPECT_THAT(pairs("QDT_SystemPCISlot", "GroupComponent", "PartComponent"), ElementsAre(HasSubstr("1 <- ")));
}

// ---- failing adapters ----

TEST_F(PciProvider, AnAdapterThatDeliversNothingLosesOnlyItsOwnClasses)
{
    // No functions are added, so the device adapter has no first record; the slots are built all
    // the same.
    addSlot(slotCode(2));
    start();
    EXPECT_THAT(log.text(), HasSubstr("failed to _pciDevMRA::getFirstData()"));
    EXPECT_THAT(names("QDT_PCIDevice"), IsEmpty());
    EXPECT_EQ(names("QDT_PCISlot").size(), 1u);
    EXPECT_EQ(names("QDT_SystemPCISlot").size(), 1u);
}

TEST_F(PciProvider, AMissingSlotAdapterLeavesTheFunctions)
{
    addFunction(slotCode(2));
    // The slot factory hands back null; the provider logs the same getFirstData failure and still
    // builds the functions and the card.
    giveSlots = false;
    start();
    EXPECT_THAT(log.text(), HasSubstr("failed to _pciSlotMRA::getFirstData()"));
    EXPECT_EQ(names("QDT_PCIDevice").size(), 1u);
    EXPECT_EQ(names("QDT_PCICard").size(), 1u);
    EXPECT_THAT(names("QDT_PCISlot"), IsEmpty());
}

TEST_F(PciProvider, AFailureOnALaterRecordKeepsWhatWasBuilt)
{
    addFunction(slotCode(2));
    addFunction(slotCode(3));
    devices->failAfter = 1;
    devices->end = 3;
    addSlot(slotCode(2));
    addSlot(slotCode(3));
    slots->failAfter = 1;
    slots->end = 1;
    start();
    // Both adapters fail after their first record, as the logged getNextData failures show. The
    // first function and the first slot survive, and they still pair into one card in a slot.
    const std::string text = log.text();
    EXPECT_THAT(text, HasSubstr("failed to _pciDevMRA::getNextData()"));
    EXPECT_THAT(text, HasSubstr("failed to _pciSlotMRA::getNextData()"));
    EXPECT_EQ(names("QDT_PCIDevice").size(), 1u);
    EXPECT_EQ(names("QDT_PCISlot").size(), 1u);
    EXPECT_EQ(names("QDT_PCICardInSlot").size(), 1u);
}

// ---- requests and the worker ----

TEST_F(PciProvider, GetsOfPathsNotHeldAreNotFound)
{
    addFunction(slotCode(2));
    start();
    PathSink held;
    // A path the provider has just enumerated must be found again by getInstance.
    provider->enumInstanceNames(context, makeCmpiObjectPath(broker, "root/qkz", "QDT_PCIDevice"), held);
    ASSERT_EQ(held.paths.size(), 1u);
    InstanceSink found;
    provider->getInstance(context, held.paths[0], nullptr, found);
    EXPECT_EQ(found.instances.size(), 1u);

    CmpiObjectPath unknownKey = makeCmpiObjectPath(broker, "root/qkz", "QDT_PCIDevice");
    unknownKey.addKey("CreationClassName", "QDT_PCIDevice");
    unknownKey.addKey("SystemCreationClassName", "QDT_ComputerSystem");
    unknownKey.addKey("SystemName", "pci-host");
    // Same class and keys as a held device, but with an address that no function has.
    unknownKey.addKey("DeviceID", "QKZ:QDT_PCIDevice:0000:00:09.0");
    CmpiObjectPath foreign = makeCmpiObjectPath(broker, "root/qkz", "QDT_Fan");
    // A held DeviceID on another class; the lookup must compare the class as well as the keys.
    foreign.addKey("DeviceID", "QKZ:QDT_PCIDevice:0000:00:01.0");
    for (const CmpiObjectPath& path : {unknownKey, foreign}) {
        InstanceSink none;
        EXPECT_EQ(statusOf([&] { provider->getInstance(context, path, nullptr, none); }), CMPI_RC_ERR_NOT_FOUND)
            << describe(path);
    }
}

TEST_F(PciProvider, NeverUnloadsAndAnswersOtherMethodsWithOne)
{
    start();
    // unloadOK answers 2. PerformWork returns 0, and any other method name returns 1.
    EXPECT_EQ(provider->unloadOK(context), 2);
    EXPECT_EQ(invoke("PerformWork"), 0u);
    EXPECT_EQ(invoke("Reset"), 1u);
}

TEST_F(PciProvider, TheHeartbeatFindsNoEventRowAndSendsNothing)
{
    IndicationSink sink;
    cimom.setBackend(&sink);
    // With the marker placed, the worker makes an indication sender. The sender finds no event row
    // for EventID 100, so nothing is delivered.
    placeMarker("QDT.heartbeats");
    start();
    provider->enableIndications(context);
    EXPECT_EQ(invoke("PerformWork"), 0u);
    const std::string text = log.text();
    EXPECT_THAT(text, HasSubstr("Creating PCIIndication object"));
    EXPECT_THAT(text, HasSubstr("No DB record for EventID: 100"));
    EXPECT_EQ(sink.delivered, 0);

    provider->disableIndications(context);
    // After indications are disabled, each PerformWork still runs the worker once more, and the
    // sender made earlier is not made again.
    const size_t before = count(log.text(), "::_backgroundWorker");
    EXPECT_EQ(invoke("PerformWork"), 0u);
    EXPECT_EQ(count(log.text(), "::_backgroundWorker"), before + 1);
    EXPECT_EQ(count(log.text(), "Creating PCIIndication object"), 1u);
}

TEST_F(PciProvider, WithoutTheHeartbeatMarkerNoSenderIsMade)
{
    start();
    provider->enableIndications(context);
    EXPECT_EQ(invoke("PerformWork"), 0u);
    EXPECT_THAT(log.text(), HasSubstr("::_backgroundWorker"));
    // Without the marker the worker still runs, but no sender is created.
    EXPECT_THAT(log.text(), Not(HasSubstr("Creating PCIIndication object")));
}

// ---- the whole build from a sysfs tree ----

PciFunction pciFunction(unsigned bus, unsigned device, unsigned fn)
{
    PciFunction f;
    f.bus = bus;
    f.device = device;
    f.function = fn;
    f.config = configHeader(f);
    return f;
}

class PciSysfsProvider : public PciTest {
protected:
    void SetUp() override
    {
        // A reference left by an earlier test would hide whether this provider releases its own.
        ASSERT_FALSE(IsPCILibInit()) << "a reference left by an earlier test";
        // The PCI library reads the fixture tree instead of the real sysfs until TearDown clears
        // the root.
        PCI_setSysfsRootForTests(tree.root().c_str());
    }
    void TearDown() override { PCI_setSysfsRootForTests(nullptr); }

    PciSysfsTree tree;
};

TEST_F(PciSysfsProvider, AStorageCardInSlotThreeBehindABridge)
{
    tree.addFunction(pciFunction(0, 0x19, 0));  // embedded NIC
    PciFunction bridge = pciFunction(0, 0x1C, 0);
    bridge.classCode = 0x060400;
    tree.addFunction(bridge);
    for (unsigned fn : {0u, 1u}) {
        PciFunction raid = pciFunction(3, 0, fn);
        raid.vendor = 0x1D5A;
        raid.deviceId = 0x323A;
        raid.classCode = 0x010400;
        // Both RAID functions sit on bus 3 below the bridge at 0000:00:1c.0.
        raid.parent = "0000:00:1c.0";
        raid.linkWidth = 8;
        tree.addFunction(raid);
    }
    // Slot "3" is tied to the RAID card's address on bus 3; slot "4" points at a bus with no
    // function.
    tree.addSlot("3", "0000:03:00");
    tree.addSlot("4", "0000:04:00");  // empty
    tree.writePciIds("8086  Intel Corporation\n\t10c9  82576 Gigabit Network Connection\n1d5a  QK Systems\n");
    {
        QDTPCIProvider provider(broker, log.logger);
        PathSink devices;
        provider.enumInstanceNames(context, makeCmpiObjectPath(broker, "root/qkz", "QDT_PCIDevice"), devices);
        std::vector<std::string> ids;
        for (const CmpiObjectPath& path : devices.paths)
            ids.push_back(path.getKey("DeviceID").str());
        // DeviceID prints the device number in decimal: device 0x19 reads "25" and the bridge's
        // 0x1C reads "28".
        EXPECT_THAT(ids, ElementsAre("QKZ:QDT_PCIDevice:0000:00:25.0", "QKZ:QDT_PCIDevice:0000:00:28.0",
                                     "QKZ:QDT_PCIDevice:0000:03:00.0", "QKZ:QDT_PCIDevice:0000:03:00.1"));
        InstanceSink nic;
        provider.getInstance(context, devices.paths[0], nullptr, nic);
        ASSERT_EQ(nic.instances.size(), 1u);
        // The Name joins the vendor line and the device line of the pci.ids text with ": ".
        EXPECT_EQ(valueOf(properties(nic.instances[0]), "Name"),
                  "Intel Corporation: 82576 Gigabit Network Connection");

        auto count = [&](const char* className) {
            PathSink sink;
            provider.enumInstanceNames(context, makeCmpiObjectPath(broker, "root/qkz", className), sink);
            return sink.paths.size();
        };
        // The two RAID functions make one card, all four functions are devices, and each of the
        // two slots gets a location, an element location and a chassis link.
        EXPECT_EQ(count("QDT_PCICard"), 1u);
        EXPECT_EQ(count("QDT_RealizesPCIDevice"), 2u);
        EXPECT_EQ(count("QDT_SystemPCIDevice"), 4u);
        EXPECT_EQ(count("QDT_PCISlot"), 2u);
        EXPECT_EQ(count("QDT_PCISlotLocation"), 2u);
        EXPECT_EQ(count("QDT_PCISlotElementLocation"), 2u);
        EXPECT_EQ(count("QDT_SystemPCISlot"), 2u);

        InstanceSink cardsInSlots;
        provider.enumInstances(context, makeCmpiObjectPath(broker, "root/qkz", "QDT_PCICardInSlot"), nullptr,
                               cardsInSlots);
        ASSERT_EQ(cardsInSlots.instances.size(), 1u);
        // The only card sits in slot 3, and slot 4 stays empty.
        EXPECT_EQ(describe(cardsInSlots.instances[0].getPath()),
                  "QDT_PCICardInSlot(QDT_PCISlot(QKZ:QDT_PCISlot:3,QDT_PCISlot),"
                  "QDT_PCICard(QDT_PCICard,PCI Card 1))");

        // The slot's element location, asked from the slot's side.
        PathSink located;
        PathSink slots;
        provider.enumInstanceNames(context, makeCmpiObjectPath(broker, "root/qkz", "QDT_PCISlot"), slots);
        // Asked from slot 3's side, the association returns only that slot's location, whose
        // PhysicalPosition is the slot's code.
        provider.associatorNames(context, slots.paths[0], "QDT_PCISlotElementLocation", CmpiName(), CmpiName(),
                                 CmpiName(), located);
        ASSERT_EQ(located.paths.size(), 1u);
        EXPECT_EQ(describe(located.paths[0]),
                  "QDT_PCISlotLocation(85-FF-03-FF-FF-FF-FF-FF,QKZ:QDT_PCISlotLocation:3)");
    }
    // Destroying the provider must release its library reference; the next test's SetUp checks the
    // same.
    EXPECT_FALSE(IsPCILibInit()) << "the provider kept a reference on the PCI library";
}

}  // namespace
