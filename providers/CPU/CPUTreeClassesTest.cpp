// The classes below each processor: capabilities, caches, cores, hardware
// threads, chip, location and their associations, over SMBIOS fixtures read
// by the CPU adapter and the small CIMOM's broker.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Broker.h"
#include "CPUServer.h"
#include "CapturedLog.h"
#include "ObjectArena.h"
#include "QDTUtil.h"
#include "QDT_AssociatedProcessorCacheMemory.h"
#include "QDT_CacheMemory.h"
#include "QDT_HWThreadComponent.h"
#include "QDT_HardwareThread.h"
#include "QDT_Processor.h"
#include "QDT_ProcessorCapabilities.h"
#include "QDT_ProcessorChip.h"
#include "QDT_ProcessorCollection.h"
#include "QDT_ProcessorCore.h"
#include "QDT_ProcessorCoreComponent.h"
#include "QDT_ProcessorElementCapabilities.h"
#include "QDT_ProcessorElementLocation.h"
#include "QDT_ProcessorLocation.h"
#include "QDT_RealizesProcessor.h"
#include "QDT_SystemPhysicalProcessor.h"
#include "QDT_SystemProcessor.h"

using namespace CmpiCpp;
using namespace QDT;
using CPUTesting::Socket;
using ::testing::ElementsAre;
using ::testing::EndsWith;

namespace {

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

std::string valueOf(const CmpiInstance& instance, const std::string& name)
{
    const auto properties = propertyMap(instance);
    const auto found = properties.find(name);
    // "(absent)" keeps a missing property apart from one set to an empty string.
    return found == properties.end() ? "(absent)" : found->second;
}

class CPUTreeClasses : public ::testing::Test {
protected:
    // The global broker points at this test's CIMOM and is reset in the destructor, so it never
    // outlives cimom.
    CPUTreeClasses() { QDTUtil::setBroker(CmpiBroker(cimom.toCMPI())); }
    ~CPUTreeClasses() override { QDTUtil::setBroker(CmpiBroker()); }

    // The processors' data as the adapter reads the placed server.
    std::vector<CPUMRADataObject> read(const std::vector<Socket>& sockets)
    {
        server.place(sockets);
        // The adapter reads the placed server through a collection, giving one data object per
        // socket in the order placed.
        return QDT_ProcessorCollection(log.logger, "root/qkz").readProcessors();
    }

    CPUTesting::Server server;
    Cimom::Broker cimom;
    Cimom::RequestScope request;
    CapturedLog log;
};

// ---- capabilities ----

TEST_F(CPUTreeClasses, CapabilitiesCountCoresAndThreadsOfTheirProcessor)
{
    Socket big;
    big.cores = 8;
    big.threads = 16;
    big.coresEnabled = 8;
    Socket unknownThreads;
    // An unknown thread count (0) leaves NumberOfHardwareThreads out, while the cores keep the
    // default 4.
    unknownThreads.threads = 0;
    const auto data = read({big, unknownThreads, Socket()});
    ASSERT_EQ(data.size(), 3u);

    QDT_ProcessorCapabilities first(log.logger, "root/qkz", data[0]);
    EXPECT_EQ(valueOf(first.getInstance(), "NumberOfProcessorCores"), "8");
    EXPECT_EQ(valueOf(first.getInstance(), "NumberOfHardwareThreads"), "16");
    EXPECT_EQ(valueOf(first.getInstance(), "ElementNameEditSupported"), "false");
    EXPECT_EQ(valueOf(first.getInstance(), "Caption"), "Processor Capabilities");

    QDT_ProcessorCapabilities second(log.logger, "root/qkz", data[1]);
    EXPECT_EQ(valueOf(second.getInstance(), "NumberOfProcessorCores"), "4");
    EXPECT_EQ(valueOf(second.getInstance(), "NumberOfHardwareThreads"), "(absent)");

    QDT_ProcessorCapabilities third(log.logger, "root/qkz", data[2]);
    // Capabilities are numbered by the processor's place in the read order: the third socket is 3.
    EXPECT_EQ(third.getPath().getKey("InstanceID").str(), "QKZ:QDT_ProcessorCapabilities:3");
    EXPECT_EQ(valueOf(third.getInstance(), "InstanceID"), "QKZ:QDT_ProcessorCapabilities:3");
}

// ---- caches ----

TEST_F(CPUTreeClasses, ACacheCarriesItsProcessorsStatusAndItsSizeInBytes)
{
    Socket failed;
    failed.cpuStatus = 3;  // Error
    failed.caches = {{2, 512, 5}};
    const auto data = read({failed});
    ASSERT_EQ(data.size(), 1u);
    ASSERT_EQ(data[0].caches.size(), 1u);
    QDT_Processor processor(log.logger, "root/qkz", data[0]);
    QDT_CacheMemory cache(log.logger, "root/qkz", data[0], data[0].caches[0]);

    const CmpiObjectPath path = cache.getPath();
    EXPECT_EQ(path.getKey("DeviceID").str(), "Proc 1 Level 2 Unified Cache");
    EXPECT_EQ(path.getKey("SystemCreationClassName").str(), "QDT_ComputerSystem");
    const CmpiInstance instance = cache.getInstance();
    // A cache takes its processor's status, not a status of its own: the Error socket gives {6},
    // health 25 and "Error".
    EXPECT_EQ(valueOf(instance, "OperationalStatus"), "{6}");
    EXPECT_EQ(valueOf(instance, "HealthState"), "25");
    EXPECT_EQ(valueOf(instance, "StatusDescriptions"), "{Error}");
    EXPECT_EQ(valueOf(instance, "BlockSize"), "1");
    // The 512 in the fixture is in kilobytes: 512 × 1024 = 524288 blocks of 1 byte.
    EXPECT_EQ(valueOf(instance, "NumberOfBlocks"), "524288");
    EXPECT_EQ(valueOf(instance, "EnabledState"), "5");
    EXPECT_EQ(valueOf(instance, "Caption"), "Level 2 Unified Cache");

    // A later cache of the same description is numbered by its place.
    QDT_CacheMemory repeated(log.logger, "root/qkz", data[0], data[0].caches[0], 3);
    EXPECT_EQ(repeated.getPath().getKey("DeviceID").str(), "Proc 1 Level 2 Unified Cache #3");
    EXPECT_FALSE(repeated.getPath() == cache.getPath());

    QDT_AssociatedProcessorCacheMemory association(&cache, &processor, data[0].caches[0]);
    const CmpiInstance properties = association.getInstance();
    // Level, read policy and the other cache details sit on the association, taken from the cache
    // data passed in.
    EXPECT_EQ(valueOf(properties, "Level"), "2");
    EXPECT_EQ(valueOf(properties, "ReadPolicy"), "0");
    EXPECT_NE(valueOf(properties, "CacheType"), "(absent)");
    EXPECT_NE(valueOf(properties, "WritePolicy"), "(absent)");
    EXPECT_NE(valueOf(properties, "Associativity"), "(absent)");
    EXPECT_TRUE(CmpiObjectPath(association.getPath().getKey("Antecedent")) == cache.getPath());
    EXPECT_TRUE(CmpiObjectPath(association.getPath().getKey("Dependent")) == processor.getPath());
}

// ---- cores and threads ----

TEST_F(CPUTreeClasses, CoresAndThreadsAreNamedByTheirPlaceInTheProcessor)
{
    Socket only32Bit;
    only32Bit.capable64 = false;
    const auto data = read({Socket(), only32Bit});
    ASSERT_EQ(data.size(), 2u);
    std::string description;
    // The core's description is this text followed by its place in parentheses.
    data[0].getCpuDescription(description);

    QDT_ProcessorCore core(log.logger, "root/qkz", data[0], 4);
    EXPECT_EQ(core.getPath().getKey("InstanceID").str(), "QKZ:QDT_ProcessorCore Proc:1 Core:4");
    const CmpiInstance instance = core.getInstance();
    EXPECT_EQ(valueOf(instance, "Caption"), "Processor:1 Core:4");
    EXPECT_EQ(valueOf(instance, "Name"), "Processor:1 Core:4");
    EXPECT_EQ(valueOf(instance, "Description"), description + " (Processor:1 Core:4)");
    EXPECT_EQ(valueOf(instance, "OperationalStatus"), "{2}");
    EXPECT_EQ(valueOf(instance, "HealthState"), "5");
    EXPECT_EQ(valueOf(instance, "CoreEnabledState"), "2");
    // Clearing capable64 drops the 2 and leaves {3}.
    EXPECT_EQ(valueOf(instance, "Characteristics"), "{3, 2}");
    EXPECT_EQ(valueOf(QDT_ProcessorCore(log.logger, "root/qkz", data[1], 1).getInstance(), "Characteristics"),
              "{3}");

    QDT_HardwareThread thread(log.logger, "root/qkz", data[0], 4, 2);
    EXPECT_EQ(thread.getPath().getKey("InstanceID").str(), "QKZ:QDT_HardwareThread Proc:1 Core:4 Thread:2");
    const CmpiInstance threadInstance = thread.getInstance();
    EXPECT_EQ(valueOf(threadInstance, "ElementName"), "Processor:1 Core:4 Thread:2");
    EXPECT_THAT(valueOf(threadInstance, "Description"), EndsWith(" (Processor:1 Core:4 Thread:2)"));
    // Properties a core carries, such as CoreEnabledState and Characteristics, are absent on a
    // thread.
    EXPECT_EQ(valueOf(threadInstance, "CoreEnabledState"), "(absent)");
    EXPECT_EQ(valueOf(threadInstance, "Characteristics"), "(absent)");
    EXPECT_EQ(valueOf(threadInstance, "Bootstrap"), "(absent)");
}

// ---- chip and location ----

TEST_F(CPUTreeClasses, LocationPositionPutsTheSocketFirstWhenTheSecondItemHasNoType)
{
    const struct {
        std::vector<std::string> items;
        std::vector<unsigned short> codes;
        std::string expected;
    } cases[] = {
        {{"2", "1"}, {4, 0}, "1:2"},
        {{"2", "1"}, {4, 5}, "2:1"},
        {{"7"}, {0}, "7"},
        {{"2", "1", "3"}, {4, 0, 0}, "1:2:3"},
        {{}, {}, ""},
    };
    // When the second item's code is 0, the first two items swap: {2, 1} with codes {4, 0} gives
    // "1:2". Typed items keep their order, a third item stays last, and an empty list gives "".
    for (const auto& c : cases)
        EXPECT_EQ(QDT_ProcessorLocation::positionText(c.items, c.codes), c.expected);
}

TEST_F(CPUTreeClasses, TheChipNamesModelAndSteppingAndItsLocationServesWithoutAController)
{
    const auto data = read({Socket()});
    ASSERT_EQ(data.size(), 1u);
    QDT_ProcessorChip chip(log.logger, "root/qkz", data[0]);
    const CmpiInstance instance = chip.getInstance();
    // The fixture's cpuid names family 6, model 23, stepping 10.
    EXPECT_EQ(valueOf(instance, "Model"), "Model 23");
    EXPECT_EQ(valueOf(instance, "Version"), "Model 23 Stepping 10");
    EXPECT_EQ(valueOf(instance, "ProcessorChipRevision"), "Stepping 10");
    EXPECT_EQ(valueOf(instance, "Manufacturer"), "Intel");
    EXPECT_EQ(valueOf(instance, "PoweredOn"), "true");
    EXPECT_EQ(valueOf(instance, "HealthState"), "5");
    EXPECT_EQ(valueOf(instance, "FirmwareRevision"), "(absent)");
    EXPECT_EQ(valueOf(instance, "Tag"), chip.tag());
    EXPECT_EQ(chip.getPath().getKey("Tag").str(), chip.tag());
    EXPECT_THAT(chip.tag(), ::testing::StartsWith("Intel "));

    const std::string first = chip.tag();
    // numberTag appends " Proc " and the processor number; the equal-chips test relies on this to
    // keep two identical chips apart.
    chip.numberTag();
    EXPECT_EQ(chip.tag(), first + " Proc 1");

    // Socket 1 (type 4) on slot 0 (no type): the position names the slot first.
    QDT_ProcessorLocation location(log.logger, 1, "root/qkz", data[0]);
    const CmpiInstance place = location.getInstance();
    EXPECT_EQ(valueOf(place, "LocationInformation"), "{1, 0}");
    EXPECT_EQ(valueOf(place, "LocationInfoDesc"), "{4, 0}");
    // LocationInformation {1, 0} with codes {4, 0} has an untyped second item, so the position
    // reads "0:1".
    EXPECT_EQ(valueOf(place, "PhysicalPosition"), "0:1");
    EXPECT_EQ(valueOf(place, "ElementLocationTagDesc"), "14");
    EXPECT_EQ(valueOf(place, "Name"), location.getPath().getKey("Name").str());
}

// ---- the associations ----

TEST_F(CPUTreeClasses, EachAssociationAnswersForItsEndsOnly)
{
    const auto data = read({Socket()});
    ASSERT_EQ(data.size(), 1u);
    QDT_Processor processor(log.logger, "root/qkz", data[0]);
    QDT_ProcessorCapabilities capabilities(log.logger, "root/qkz", data[0]);
    QDT_ProcessorCore core(log.logger, "root/qkz", data[0], 1);
    QDT_HardwareThread thread(log.logger, "root/qkz", data[0], 1, 1);
    QDT_ProcessorChip chip(log.logger, "root/qkz", data[0]);
    QDT_ProcessorLocation location(log.logger, 1, "root/qkz", data[0]);
    CPUMRACacheObject cacheData;
    // A default-built cache object is enough here, since only the association's ends are checked.
    QDT_CacheMemory cache(log.logger, "root/qkz", data[0], cacheData);
    // This gives getChassisPath the no-argument form that PathOf and the association expect; it is
    // called with an argument further down.
    const auto chassis = [] { return QDTUtil::getChassisPath(); };

    QDT_SystemProcessor system(&processor, QDTUtil::getComputerSystemPath);
    QDT_ProcessorElementCapabilities elementCapabilities(&processor, &capabilities);
    QDT_AssociatedProcessorCacheMemory cacheMemory(&cache, &processor, cacheData);
    QDT_ProcessorCoreComponent coreComponent(&core, &processor);
    QDT_HWThreadComponent threadComponent(&core, &thread);
    QDT_RealizesProcessor realizes(&processor, &chip);
    QDT_SystemPhysicalProcessor physical(&chip, chassis);
    QDT_ProcessorElementLocation elementLocation(&location, &chip);

    using PathOf = std::function<CmpiObjectPath()>;
    // Each lambda captures by reference, so every end's path is taken when it is compared, not
    // when the table is built.
    const PathOf processorPath = [&] { return processor.getPath(); };
    const PathOf capabilitiesPath = [&] { return capabilities.getPath(); };
    const PathOf corePath = [&] { return core.getPath(); };
    const PathOf threadPath = [&] { return thread.getPath(); };
    const PathOf chipPath = [&] { return chip.getPath(); };
    const PathOf locationPath = [&] { return location.getPath(); };
    const PathOf cachePath = [&] { return cache.getPath(); };
    const struct {
        const char* name;
        CmpiManagedInstanceAssociation* association;
        // Reference keys in order, with the end each names.
        std::string firstKey;
        PathOf firstEnd;
        std::string secondKey;
        PathOf secondEnd;
    } cases[] = {
        {"QDT_SystemProcessor", &system, "PartComponent", processorPath, "GroupComponent",
         QDTUtil::getComputerSystemPath},
        {"QDT_ProcessorElementCapabilities", &elementCapabilities, "ManagedElement", processorPath, "Capabilities",
         capabilitiesPath},
        {"QDT_AssociatedProcessorCacheMemory", &cacheMemory, "Antecedent", cachePath, "Dependent", processorPath},
        {"QDT_ProcessorCoreComponent", &coreComponent, "GroupComponent", processorPath, "PartComponent", corePath},
        {"QDT_HWThreadComponent", &threadComponent, "GroupComponent", corePath, "PartComponent", threadPath},
        {"QDT_RealizesProcessor", &realizes, "Antecedent", chipPath, "Dependent", processorPath},
        {"QDT_SystemPhysicalProcessor", &physical, "PartComponent", chipPath, "GroupComponent", chassis},
        {"QDT_ProcessorElementLocation", &elementLocation, "PhysicalLocation", locationPath, "Element", chipPath},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.association->getClassName().str(), c.name);
        const CmpiObjectPath path = c.association->getPath();
        // Exactly two keys, and the first one listed must be firstKey, so the order of the
        // reference keys is checked too.
        EXPECT_EQ(path.getKeyCount(), 2u);
        CmpiName key;
        path.getKeyAt(0, key);
        EXPECT_EQ(key.str(), c.firstKey);
        EXPECT_TRUE(CmpiObjectPath(path.getKey(c.firstKey)) == c.firstEnd());
        EXPECT_TRUE(CmpiObjectPath(path.getKey(c.secondKey)) == c.secondEnd());
        // getAssociatedPath maps either end to the other one, whichever side it is given.
        EXPECT_TRUE(c.association->getAssociatedPath(c.firstEnd()) == c.secondEnd());
        EXPECT_TRUE(c.association->getAssociatedPath(c.secondEnd()) == c.firstEnd());
        // The collection's path names neither end.
        EXPECT_TRUE(c.association->getAssociatedPath(QDTUtil::getChassisPath(7)).empty());
    }
}

}  // namespace
