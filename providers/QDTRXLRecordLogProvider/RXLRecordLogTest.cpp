// The RXL record-log provider driven directly, over the small CIMOM's broker
// and a simulated BMC's RXL: the instance set of a request, the log's health
// from its worst record, the values of an entry, the server identity, the
// methods, and an RXL that answers out of order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Broker.h"
#include "CapturedLog.h"
#include "LoggedProvider.h"
#include "ObjectArena.h"
#include "QDTConstants.h"
#include "QDTRXLRecordLogProvider.h"
#include "QDT_RXLRecordLog.h"
#include "QDTUtil.h"
#include "RXLMRALogEntryDataObject.h"
#include "RxlRecordLogConstants.h"
#include "SimulatedBmc.h"
#include "SmBios.h"
#include "SmBiosImage.h"

using namespace CmpiCpp;
using QDT::QDTRXLRecordLogProvider;
using QDT::RecordLogSources;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// describe returns this in place of any computer-system path, so expected labels need not spell
// out that path's keys.
const char* const System = "system";
// Read anew on every host-name lookup through testHostName; a test may change it after the
// provider is built to show which values follow the current name.
std::string currentHostName = "rxl-host";

int testHostName(char* name, size_t length)
{
    // Copies at most length bytes and reports success every time.
    strncpy(name, currentHostName.c_str(), length);
    return 0;
}

// "Class(key, key)" with reference keys described alike; the computer system is "system".
std::string describe(const CmpiObjectPath& path)
{
    // Keys appear comma-separated in the path's own key order. A reference key is described
    // recursively, so a use-of-log path reads as its class name around the log's label and
    // "system".
    const std::string className = path.getClassName().str();
    if (className == QDT::ComputerSystemClassName)
        return System;
    std::string text = className + "(";
    for (unsigned i = 0; i < path.getKeyCount(); ++i) {
        CmpiName name;
        const CmpiData value = path.getKeyAt(i, name);
        text += (i ? "," : "") +
                (value.getType() == CMPI_ref ? describe(static_cast<CmpiObjectPath>(value)) : value.str());
    }
    return text + ")";
}

// Runs call and turns a thrown CmpiStatus into its return code, copying the message out when a
// pointer is given. A call that returns normally gives 0, and any other exception passes through.
int statusOf(const std::function<void()>& call, std::string* message = nullptr)
{
    try {
        call();
    } catch (const CmpiStatus& status) {
        if (message)
            *message = status.getMsg();
        return status.getRC();
    }
    return 0;
}

struct PathSink : CmpiObjectPathResult {
    std::vector<CmpiObjectPath> paths;
    // Keeps delivery order, which the tests compare exactly.
    void deliver(const CmpiObjectPath& path) override { paths.push_back(path); }
    std::vector<std::string> described() const
    {
        std::vector<std::string> out;
        for (const CmpiObjectPath& path : paths)
            out.push_back(describe(path));
        return out;
    }
};

struct InstanceSink : CmpiInstanceResult {
    std::vector<CmpiInstance> instances;
    void deliver(const CmpiInstance& instance) override { instances.push_back(instance); }
};

struct MethodSink : CmpiMethodResult {
    std::vector<uint32_t> values;
    // Keeps every delivered value, so a caller can check that exactly one was answered.
    void deliver(uint32_t value) override { values.push_back(value); }
};

// Names come in the instance's own property order; the tests compare that order, so adding
// properties in another order in getInstance fails them.
std::vector<std::string> propertyNames(const CmpiInstance& instance)
{
    std::vector<std::string> out;
    for (unsigned i = 0; i < instance.getPropertyCount(); ++i) {
        CmpiName name;
        instance.getPropertyAt(i, name);
        out.push_back(name.str());
    }
    return out;
}

std::string text(const CmpiInstance& instance, const char* property)
{
    return static_cast<std::string>(instance.getProperty(property));
}

uint16_t number16(const CmpiInstance& instance, const char* property)
{
    return static_cast<uint16_t>(instance.getProperty(property));
}

// An RXL entry with the given severity code and times; its data bytes count up from the index.
RXL_entry_t rxlEntry(uint32_t index, uint8_t severityCode, int64_t time = 1000, int64_t updateTime = 2000)
{
    // Zero-initialised first, so fields not set below stay 0. Occurrence count, event class and
    // event code are the same for every entry. Data byte i is index + i cut to 8 bits, so record
    // 17 starts 17, 18, 19 and wraps to 0 past 255.
    RXL_entry_t entry{};
    entry.index = index;
    entry.severity = severityCode;
    entry.time = time;
    entry.update_time = updateTime;
    entry.occurrence_count = 3;
    entry.event_class = 0x10;
    entry.event_code = 0x22;
    for (size_t i = 0; i < sizeof entry.data; ++i)
        entry.data[i] = static_cast<uint8_t>(index + i);
    return entry;
}

std::string logLabel()
{
    // Built the way describe prints these paths, so they must change along with it.
    return std::string(QDT::Rxl::LogClassName) + "(" + QDT::Rxl::LogInstanceID + ")";
}
std::string entryLabel(uint32_t index)
{
    return std::string(QDT::Rxl::EntryClassName) + "(" + QDT::Rxl::EntryInstanceIDPrefix + std::to_string(index) +
           ")";
}
std::string managesLabel(uint32_t index)
{
    return std::string(QDT::Rxl::LogManagesRecordClassName) + "(" + logLabel() + "," + entryLabel(index) + ")";
}
std::string useOfLogLabel()
{
    return std::string(QDT::Rxl::UseOfLogClassName) + "(" + logLabel() + "," + System + ")";
}

// The provider, and the instance set one request builds, in its order.
class Provider : public QDTRXLRecordLogProvider {
public:
    using QDTRXLRecordLogProvider::QDTRXLRecordLogProvider;
    // Runs the base class's instance factory into a fresh collection, as one request would, and
    // describes each member's path in the collection's order.
    std::vector<std::string> instanceSet()
    {
        Logger logger;
        logger.setFilter(0);
        QDT::CmpiManagedInstanceCollection collection(logger);
        _cmpiManagedInstanceFactory(collection);
        std::vector<std::string> out;
        for (unsigned i = 0; i < collection.size(); ++i)
            out.push_back(describe(collection.getManagedInstance(i)->getPath()));
        return out;
    }
};

// A broker knowing the plug-in's classes, a simulated BMC, no SMBIOS unless
// a test places it, and the host name "rxl-host".
class RxlRecordLogTest : public ::testing::Test {
protected:
    RxlRecordLogTest()
    {
        // Order: the host-name source and the broker go into QDTUtil before any provider is built,
        // since providers and their instances read both from there. SMBIOS points at an empty
        // firmware root, so the identity has no SMBIOS values unless a test places a table. Each
        // class is registered with its parent, so the associations descend from
        // CIM_LogManagesRecord and CIM_Dependency.
        currentHostName = "rxl-host";
        QDT::QDTUtil::setHostNameSourceForTests(&testHostName);
        QDT::QDTUtil::setBroker(broker);
        SmBios::setDefaultRootForTests(_noFirmware.path());
        auto& classes = cimom.classes();
        classes.addClass("CIM_ManagedElement");
        classes.addClass("CIM_Dependency");
        classes.addClass("CIM_LogManagesRecord");
        classes.addClass(QDT::ComputerSystemClassName, "CIM_ManagedElement");
        classes.addClass(QDT::Rxl::LogClassName, "CIM_ManagedElement");
        classes.addClass(QDT::Rxl::EntryClassName, "CIM_ManagedElement");
        classes.addClass(QDT::Rxl::LogManagesRecordClassName, "CIM_LogManagesRecord");
        classes.addClass(QDT::Rxl::UseOfLogClassName, "CIM_Dependency");
    }
    ~RxlRecordLogTest() override
    {
        // Undoes the global settings, so no later test sees this fixture's firmware root, broker
        // or host-name source.
        SmBios::setDefaultRootForTests("");
        QDT::QDTUtil::setBroker(CmpiBroker());
        QDT::QDTUtil::setHostNameSourceForTests(nullptr);
    }

    CmpiObjectPath path(const char* className, const std::string& instanceID = std::string())
    {
        // Without an instance ID the path is a keyless class path, as the enumerations use.
        CmpiObjectPath made = makeCmpiObjectPath(broker, QDT::ProviderNameSpace, className);
        if (!instanceID.empty())
            made.addKey("InstanceID", instanceID);
        return made;
    }
    CmpiObjectPath logPath() { return path(QDT::Rxl::LogClassName, QDT::Rxl::LogInstanceID); }
    CmpiObjectPath entryPath(uint32_t index)
    {
        return path(QDT::Rxl::EntryClassName, QDT::Rxl::EntryInstanceIDPrefix + std::to_string(index));
    }

    // With default sources the RXL read goes to the simulated BMC.
    std::unique_ptr<Provider> provider() { return std::make_unique<Provider>(broker, log.logger); }
    std::unique_ptr<Provider> provider(RecordLogSources sources)
    {
        return std::make_unique<Provider>(broker, log.logger, std::move(sources));
    }
    void addRecords(const std::vector<uint32_t>& indexes, uint8_t severityCode = 2)
    {
        for (uint32_t index : indexes)
            bmc->addRxlEntry(rxlEntry(index, severityCode, 1000 + index));
    }

    std::vector<std::string> names(QDTRXLRecordLogProvider& p, const char* className)
    {
        // Enumerates the names of one class through a keyless path and describes them in delivery
        // order.
        PathSink sink;
        p.enumInstanceNames(context, path(className), sink);
        return sink.described();
    }
    CmpiInstance get(QDTRXLRecordLogProvider& p, const CmpiObjectPath& request)
    {
        InstanceSink sink;
        p.getInstance(context, request, nullptr, sink);
        // A get must deliver exactly one instance; when none came, at(0) throws instead of reading
        // past an empty vector.
        EXPECT_EQ(sink.instances.size(), 1u);
        return sink.instances.at(0);
    }
    // The status, or 0 with the value answered in `value`.
    int invoke(QDTRXLRecordLogProvider& p, const CmpiObjectPath& on, const char* method, uint32_t& value)
    {
        MethodSink sink;
        // value is written only when the call succeeded; a failing status leaves it as the caller
        // set it.
        const int status = statusOf([&] { p.invokeMethod(context, on, method, CmpiArgs(), sink); });
        if (status == 0) {
            EXPECT_EQ(sink.values.size(), 1u);
            value = sink.values.at(0);
        }
        return status;
    }

    BmcSimulation bmc;
    Cimom::Broker cimom;
    Cimom::RequestScope request;
    Cimom::CimContext cimContext;
    // Members are built in declaration order, so broker is made after cimom and context after
    // cimContext, both of which they need.
    CmpiBroker broker{cimom.toCMPI()};
    CmpiContext context{cimContext.cmpi()};
    CapturedLog log;

private:
    SmBiosTesting::FirmwareRoot _noFirmware;
};

// ---- the instance set ----

TEST_F(RxlRecordLogTest, EmptyRxlIsTheLogAndItsUseOfLog)
{
    auto p = provider();
    EXPECT_THAT(p->instanceSet(), ElementsAre(logLabel(), useOfLogLabel()));
    EXPECT_THAT(names(*p, QDT::Rxl::LogClassName), ElementsAre(logLabel()));
    EXPECT_THAT(names(*p, QDT::Rxl::UseOfLogClassName), ElementsAre(useOfLogLabel()));
    EXPECT_THAT(names(*p, QDT::Rxl::EntryClassName), IsEmpty());
    EXPECT_THAT(names(*p, QDT::Rxl::LogManagesRecordClassName), IsEmpty());

    const CmpiInstance instance = get(*p, logPath());
    // Everything a get of the log returns, in the exact order getInstance adds it.
    EXPECT_THAT(propertyNames(instance),
                ElementsAre("InstanceID", "Caption", "Description", "ElementName", "Name", "MaxNumberOfRecords",
                            "LogState", "OverwritePolicy", "RequestedState", "EnabledState", "OperationalStatus",
                            "StatusDescriptions", "HealthState", "TimeOfLastChange", "CurrentNumberOfRecords"));
    EXPECT_EQ(text(instance, "InstanceID"), "QKZ:QDT_RXLRecordLog:1");
    EXPECT_EQ(text(instance, "Caption"), "RXL record log");
    EXPECT_EQ(text(instance, "Description"), "Recorded eXtended Log");
    EXPECT_EQ(text(instance, "ElementName"), "RXL record log");
    EXPECT_EQ(text(instance, "Name"), "RXL record log");
    EXPECT_EQ(static_cast<uint64_t>(instance.getProperty("MaxNumberOfRecords")), 0u);
    EXPECT_EQ(number16(instance, "LogState"), 2);
    EXPECT_EQ(number16(instance, "OverwritePolicy"), 2);
    EXPECT_EQ(number16(instance, "RequestedState"), 5);
    EXPECT_EQ(number16(instance, "EnabledState"), 2);
    const CmpiArray status = instance.getProperty("OperationalStatus");
    ASSERT_EQ(status.getSize(), 1u);
    EXPECT_EQ(static_cast<uint16_t>(status.getElementAt(0)), 2);
    const CmpiArray descriptions = instance.getProperty("StatusDescriptions");
    ASSERT_EQ(descriptions.getSize(), 1u);
    EXPECT_EQ(static_cast<std::string>(descriptions.getElementAt(0)), "RXL log has no critical or degraded events");
    EXPECT_EQ(number16(instance, "HealthState"), 5);
    // No record supplied a creation time, so the newest time stays 0.
    EXPECT_EQ(static_cast<CmpiDateTime>(instance.getProperty("TimeOfLastChange")).getBinaryFormat(), 0u);
    EXPECT_EQ(static_cast<uint64_t>(instance.getProperty("CurrentNumberOfRecords")), 0u);
}

TEST_F(RxlRecordLogTest, RecordsThenLogThenAssociationsInRxlOrder)
{
    // Record numbers with gaps. The set lists the entries, then the log, the use-of-log
    // association and one log-manages-record per entry, each group in RXL order.
    addRecords({4, 9, 30});
    auto p = provider();
    EXPECT_THAT(p->instanceSet(), ElementsAre(entryLabel(4), entryLabel(9), entryLabel(30), logLabel(),
                                              useOfLogLabel(), managesLabel(4), managesLabel(9), managesLabel(30)));
    EXPECT_THAT(names(*p, QDT::Rxl::EntryClassName), ElementsAre(entryLabel(4), entryLabel(9), entryLabel(30)));
    EXPECT_THAT(names(*p, QDT::Rxl::LogManagesRecordClassName),
                ElementsAre(managesLabel(4), managesLabel(9), managesLabel(30)));
    EXPECT_EQ(static_cast<uint64_t>(get(*p, logPath()).getProperty("CurrentNumberOfRecords")), 3u);

    // The collection follows the associations both ways; the computer system is another provider's.
    const struct {
        CmpiObjectPath from;
        const char* resultClass;
        std::vector<std::string> expected;
    } associators[] = {
        {logPath(), QDT::Rxl::EntryClassName, {entryLabel(4), entryLabel(9), entryLabel(30)}},
        {entryPath(9), "", {logLabel()}},
        {QDT::QDTUtil::getComputerSystemPath(), "", {logLabel()}},
    };
    // Walks from the log restricted to entries, from one entry back to its log, and from the
    // computer system's path to the log through the use-of-log association.
    for (const auto& a : associators) {
        PathSink sink;
        p->associatorNames(context, a.from, "", a.resultClass, "", "", sink);
        EXPECT_THAT(sink.described(), ElementsAreArray(a.expected)) << describe(a.from);
    }
    PathSink references;
    // Only the association for entry 30 refers to that entry; the use-of-log association is not
    // among its references.
    p->referenceNames(context, entryPath(30), "", "", references);
    EXPECT_THAT(references.described(), ElementsAre(managesLabel(30)));
}

TEST_F(RxlRecordLogTest, HealthFollowsTheWorstRecord)
{
    const struct {
        std::vector<uint8_t> severityCodes;
        uint16_t status;
        uint16_t health;
        const char* description;
    } cases[] = {
        {{3, 15, 9}, 6, 20, "RXL log has at least one critical event"},  // worst severity 7
        {{6, 9, 2}, 3, 10, "RXL log has at least one degraded event"},   // worst severity 4
        {{2, 6, 3}, 2, 5, "RXL log has no critical or degraded events"},  // worst severity 3
        {{1, 200}, 2, 5, "RXL log has no critical or degraded events"},   // codes the adapter does not know: 0
    };
    // Numbering runs on across cases, so no two cases share record numbers. Worst severities 7, 4,
    // 3 and 0, as the row comments give them, meet healthOf's thresholds 5 and 4 as Error,
    // Degraded, OK and OK, with HealthState 20, 10, 5 and 5.
    uint32_t index = 1;
    for (const auto& c : cases) {
        BmcSimulation own;  // an RXL of this case's records only
        for (uint8_t code : c.severityCodes)
            own->addRxlEntry(rxlEntry(index++, code));
        auto p = provider();
        const CmpiInstance instance = get(*p, logPath());
        const CmpiArray status = instance.getProperty("OperationalStatus");
        const CmpiArray descriptions = instance.getProperty("StatusDescriptions");
        EXPECT_EQ(static_cast<uint16_t>(status.getElementAt(0)), c.status) << c.description;
        EXPECT_EQ(static_cast<std::string>(descriptions.getElementAt(0)), c.description);
        EXPECT_EQ(number16(instance, "HealthState"), c.health) << c.description;
    }

    // The boundaries, compared as signed numbers.
    const std::map<int32_t, QDT::operationalStatus> expected{
        {-7, QDT::OpStatusOK}, {3, QDT::OpStatusOK}, {4, QDT::OpStatusDegraded}, {5, QDT::OpStatusError},
        {7, QDT::OpStatusError}};
    for (const auto& [severity, status] : expected)
        EXPECT_EQ(QDT::QDT_RXLRecordLog::healthOf(severity).status, status) << severity;
}

// ---- an entry ----

TEST_F(RxlRecordLogTest, EntryValues)
{
    bmc->addRxlEntry(rxlEntry(17, 9, 1700, 1800));
    auto p = provider();
    PathSink paths;
    p->enumInstanceNames(context, path(QDT::Rxl::EntryClassName), paths);
    ASSERT_EQ(paths.paths.size(), 1u);
    // The entry's path has exactly one key, so any further key added in getPath fails here.
    EXPECT_EQ(paths.paths[0].getKeyCount(), 1u);
    EXPECT_EQ(static_cast<std::string>(paths.paths[0].getKey("InstanceID")), "QKZ:QDT_RXLLogEntry:17");

    const CmpiInstance entry = get(*p, entryPath(17));
    EXPECT_THAT(propertyNames(entry),
                ElementsAre("InstanceID", "RecordID", "CreationTimestamp", "UpdateTimestamp", "RawData", "Severity",
                            "OccurrenceCount", "Description", "LogInstanceID", "LogName", "ElementName", "Caption",
                            "RecordDataType", "MajorClass", "MinorClass", "OSType", "SystemSerialNumber",
                            "SystemProductID", "SystemModel", "SystemName", "VendorID",
                            "ServerHardwareArchitecture", "LoggerType"));
    EXPECT_EQ(text(entry, "InstanceID"), "QKZ:QDT_RXLLogEntry:17");
    EXPECT_EQ(text(entry, "RecordID"), "17");
    EXPECT_EQ(text(entry, "ElementName"), "RXL record log entry 17");
    EXPECT_EQ(text(entry, "Caption"), "RXL record log entry 17");
    EXPECT_EQ(static_cast<CmpiDateTime>(entry.getProperty("CreationTimestamp")).getBinaryFormat(), 1700000000u);
    EXPECT_EQ(static_cast<CmpiDateTime>(entry.getProperty("UpdateTimestamp")).getBinaryFormat(), 1800000000u);
    const CmpiArray raw = entry.getProperty("RawData");
    ASSERT_EQ(raw.getSize(), 320u);
    // Rebuilt with the same index, so the expected bytes match; the times given to rxlEntry do not
    // touch the data.
    const RXL_entry_t expected = rxlEntry(17, 9);
    for (unsigned i = 0; i < 320; ++i)
        ASSERT_EQ(static_cast<uint8_t>(raw.getElementAt(i)), expected.data[i]) << i;
    EXPECT_EQ(number16(entry, "Severity"), 4);
    EXPECT_EQ(static_cast<uint32_t>(entry.getProperty("OccurrenceCount")), 3u);
    // Only non-emptiness is checked, since the description's text comes from the adapter.
    EXPECT_FALSE(text(entry, "Description").empty());
    EXPECT_EQ(text(entry, "LogInstanceID"), "QKZ:QDT_RXLRecordLog:1");
    EXPECT_EQ(text(entry, "LogName"), "RXL record log");
    const std::map<const char*, uint16_t> fixed{{"RecordDataType", 3}, {"MajorClass", 18}, {"MinorClass", 2},
                                                {"VendorID", 3},       {"ServerHardwareArchitecture", 10},
                                                {"LoggerType", 2}};
    for (const auto& [property, value] : fixed)
        EXPECT_EQ(number16(entry, property), value) << property;
}

TEST_F(RxlRecordLogTest, TimesOfZeroOrLessAreLeftOutAndNeverNewest)
{
    // Record 1 has both times, record 2 neither (0 and -5), record 3 only the update time, and
    // record 4 only the creation time. TimeOfLastChange is record 1's 1500 seconds, above record
    // 4's 1200, read back as binary 1500000000.
    bmc->addRxlEntry(rxlEntry(1, 2, 1500, 1600));
    bmc->addRxlEntry(rxlEntry(2, 2, 0, -5));
    bmc->addRxlEntry(rxlEntry(3, 2, -1, 1900));
    bmc->addRxlEntry(rxlEntry(4, 2, 1200, 0));
    auto p = provider();
    const std::vector<std::pair<bool, bool>> present{{true, true}, {false, false}, {false, true}, {true, false}};
    for (uint32_t index = 1; index <= 4; ++index) {
        const std::vector<std::string> properties = propertyNames(get(*p, entryPath(index)));
        auto has = [&](const char* name) { return std::count(properties.begin(), properties.end(), name) == 1; };
        EXPECT_EQ(has("CreationTimestamp"), present[index - 1].first) << index;
        EXPECT_EQ(has("UpdateTimestamp"), present[index - 1].second) << index;
    }
    const CmpiInstance instance = get(*p, logPath());
    EXPECT_EQ(static_cast<CmpiDateTime>(instance.getProperty("TimeOfLastChange")).getBinaryFormat(),
              1500u * 1000000u);
}

// ---- who the server is ----

TEST_F(RxlRecordLogTest, IdentityIsReadAtConstructionAndPathsFollowTheHostName)
{
    using namespace SmBiosTesting;
    FirmwareRoot firmware;
    // An SMBIOS type 1 structure holds maker, model, version and serial strings, a 16-byte UUID, a
    // wake-up type byte, the SKU and the family. The type 11 OEM string's text after its label
    // becomes SystemProductID.
    const Structure system = Structure(1, 0x0001)
                                 .str("Maker Inc")
                                 .str("Model 9")
                                 .str("Rev A")
                                 .str("SN1")
                                 .raw(Bytes(16, 0x33))
                                 .u8(6)
                                 .str("SKU-1")
                                 .str("Rack Server");
    const Structure oem = Structure(11, 0x0002).u8(1).str("Product ID: 123456-B21");
    firmware.placeLegacy(table({system, oem}), 2);
    SmBios::setDefaultRootForTests(firmware.path());
    bmc->addRxlEntry(rxlEntry(17, 2));
    auto p = provider();
    // Renamed after construction: SystemName keeps the name read then, while both paths take the
    // current one.
    currentHostName = "renamed-host";

    const CmpiInstance entry = get(*p, entryPath(17));
    EXPECT_EQ(text(entry, "SystemModel"), "Model 9");
    EXPECT_EQ(text(entry, "SystemSerialNumber"), "SN1");
    EXPECT_EQ(text(entry, "SystemProductID"), "123456-B21");
    EXPECT_EQ(number16(entry, "OSType"), 36);  // Linux
    EXPECT_EQ(text(entry, "SystemName"), "rxl-host");
    EXPECT_EQ(static_cast<std::string>(entry.getPath().getHost()), "renamed-host");
    EXPECT_EQ(static_cast<std::string>(get(*p, logPath()).getPath().getHost()), "renamed-host");
}

TEST_F(RxlRecordLogTest, WithoutComputerSystemDataTheIdentityIsEmpty)
{
    bmc->addRxlEntry(rxlEntry(17, 2));
    RecordLogSources noComputerSystem;
    // A computer-system source that yields no adapter leaves the identity strings empty and OSType
    // 0, but SystemName still comes from the host-name lookup.
    noComputerSystem.computerSystem = [](Logger&) -> ComputerSystemMRA* { return nullptr; };
    auto p = provider(noComputerSystem);
    const CmpiInstance entry = get(*p, entryPath(17));
    for (const char* property : {"SystemSerialNumber", "SystemProductID", "SystemModel"})
        EXPECT_EQ(text(entry, property), "") << property;
    EXPECT_EQ(number16(entry, "OSType"), 0);
    EXPECT_EQ(text(entry, "SystemName"), "rxl-host");
}

// ---- methods and gets ----

TEST_F(RxlRecordLogTest, MethodsAnswerWithoutActing)
{
    addRecords({1, 2});
    auto p = provider();
    // Same log path on a host other than the current one.
    CmpiObjectPath elsewhere = logPath();
    elsewhere.setHost("another-host");
    const struct {
        const char* what;
        CmpiObjectPath on;
        const char* method;
        int status;
    } cases[] = {
        {"ClearLog on the log", logPath(), "ClearLog", 0},
        {"ClearLog again", logPath(), "clearlog", 0},
        {"RepairAll on the log", logPath(), "RepairAll", 0},
        {"Repair on an entry", entryPath(2), "Repair", 0},
        {"ClearLog on an entry", entryPath(2), "ClearLog", CMPI_RC_ERR_METHOD_NOT_FOUND},
        {"Repair on the log", logPath(), "Repair", CMPI_RC_ERR_METHOD_NOT_FOUND},
        {"Repair on a record not held", entryPath(3), "Repair", CMPI_RC_ERR_METHOD_NOT_FOUND},
        {"RequestStateChange on the log", logPath(), "RequestStateChange", CMPI_RC_ERR_METHOD_NOT_FOUND},
        {"ClearLog on another host's log", elsewhere, "ClearLog", CMPI_RC_ERR_METHOD_NOT_FOUND},
    };
    // Method names match regardless of case, and each supported method answers 1. A method on the
    // wrong class, on an unheld record or on another host's path is not found.
    for (const auto& c : cases) {
        uint32_t answer = 99;
        EXPECT_EQ(invoke(*p, c.on, c.method, answer), c.status) << c.what;
        if (c.status == 0) {
            EXPECT_EQ(answer, 1u) << c.what;
        }
    }
    // Nothing changed, and a method on the log's path reads nothing.
    EXPECT_THAT(names(*p, QDT::Rxl::EntryClassName), ElementsAre(entryLabel(1), entryLabel(2)));
    // The read count taken before one more ClearLog shows the method does not walk the RXL, and no
    // BMC command was sent by any of them.
    const int reads = bmc->calls(SimulatedBmc::Call::RxlGetEntry);
    uint32_t answer = 0;
    EXPECT_EQ(invoke(*p, logPath(), "ClearLog", answer), 0);
    EXPECT_EQ(bmc->calls(SimulatedBmc::Call::RxlGetEntry), reads);
    EXPECT_TRUE(bmc->commandsSent().empty());
}

TEST_F(RxlRecordLogTest, GetOfARecordNotHeldIsNotFound)
{
    addRecords({1});
    auto p = provider();
    // An unheld record number, an instance ID without the entry prefix and a log instance ID other
    // than the one served each give not-found, with nothing delivered.
    for (const CmpiObjectPath& request : {entryPath(2), path(QDT::Rxl::EntryClassName, "QKZ:1"),
                                          path(QDT::Rxl::LogClassName, "QKZ:QDT_RXLRecordLog:2")}) {
        InstanceSink sink;
        EXPECT_EQ(statusOf([&] { p->getInstance(context, request, nullptr, sink); }), CMPI_RC_ERR_NOT_FOUND)
            << describe(request);
        EXPECT_THAT(sink.instances, IsEmpty());
    }
}

CmpiProvider* makeArea(const CmpiBroker& broker, Logger& logger)
{
    // The factory LoggedProvider is given; it returns a new provider by raw pointer.
    return new QDTRXLRecordLogProvider(broker, logger);
}

TEST_F(RxlRecordLogTest, NoIndicationsThroughTheLoggedProvider)
{
    QDT::LoggedProvider logged(broker, log.logger, &makeArea);
    std::string message;
    // Asking for indications fails with a system error and this message, yet the wrapped provider
    // still agrees to unload.
    EXPECT_EQ(statusOf([&] { logged.enableIndications(context); }, &message), CMPI_RC_ERROR_SYSTEM);
    EXPECT_EQ(message, "Not an indication provider");
    EXPECT_EQ(logged.unloadOK(context), CmpiProvider::OkToUnload);
}

// Requests on several threads read the RXL one after the other, through the one adapter.
TEST_F(RxlRecordLogTest, ConcurrentRequestsEachSeeTheWholeRxl)
{
    addRecords({1, 2, 3});
    auto p = provider();
    // Counted after the provider is built; the forty requests across four threads together add
    // exactly one open.
    const int opens = bmc->calls(SimulatedBmc::Call::Open);
    std::vector<std::thread> threads;
    std::vector<int> whole(4, 0);
    for (size_t t = 0; t < whole.size(); ++t) {
        threads.emplace_back([&, t] {
            for (int request = 0; request < 10; ++request) {
                Cimom::RequestScope scope;
                PathSink sink;
                p->enumInstanceNames(context, path(QDT::Rxl::LogManagesRecordClassName), sink);
                // Each thread writes only its own element; a request adds 1 only when it saw all
                // three associations, in order.
                whole[t] += sink.described() == std::vector<std::string>{managesLabel(1), managesLabel(2),
                                                                            managesLabel(3)};
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_THAT(whole, ::testing::Each(10));
    EXPECT_EQ(bmc->calls(SimulatedBmc::Call::Open), opens + 1);
}

// ---- an RXL that misbehaves ----

// An adapter that hands out records of the given numbers, in the order given.
class ListedRxl : public RXLMRA {
public:
    ListedRxl(Logger& logger, std::vector<uint32_t> numbers) : RXLMRA(logger), _numbers(std::move(numbers)) {}
    int getFirstData(RXLMRADataObject** data) override
    {
        // Restarting from 0 lets each walk from the first record see every number again.
        _next = 0;
        return getNextData(data);
    }
    int getNextData(RXLMRADataObject** data) override
    {
        // Past the end it returns 2 and hands out nothing.
        if (_next >= _numbers.size())
            return 2;
        RXL_entry_t entry = rxlEntry(_numbers[_next++], 2);
        *data = new RXLMRALogEntryDataObject(_logger, entry);
        return 0;
    }

private:
    std::vector<uint32_t> _numbers;
    size_t _next = 0;
};

TEST_F(RxlRecordLogTest, WalkEndsWhereARecordNumberDoesNotRise)
{
    // The BMC answers an earlier index again: the adapter's walk ends there.
    addRecords({1, 2, 3});
    // The BMC's third answer is record 1 again, so the entries stop after record 2.
    bmc->setRxlAnswer(3, rxlEntry(1, 2));
    auto simulated = provider();
    EXPECT_THAT(names(*simulated, QDT::Rxl::EntryClassName), ElementsAre(entryLabel(1), entryLabel(2)));

    // An adapter that does not end it: the provider does, and says so once.
    RecordLogSources sources;
    // Number 6 repeats, so on both requests the provider keeps 5 and 6 and stops at the second 6.
    // The line is logged once across the two requests, shown by the first and last find agreeing.
    sources.rxl = [](Logger& logger) -> RXLMRA* { return new ListedRxl(logger, {5, 6, 6, 7}); };
    auto p = provider(sources);
    for (int request = 0; request < 2; ++request)
        EXPECT_THAT(names(*p, QDT::Rxl::EntryClassName), ElementsAre(entryLabel(5), entryLabel(6)));
    const std::string text = log.text();
    const std::string line = "RXL record 6 does not follow record 6: the walk of the RXL ends there";
    EXPECT_NE(text.find(line), std::string::npos);
    EXPECT_EQ(text.find(line), text.rfind(line));
}

TEST_F(RxlRecordLogTest, WithoutAnRxlOnlyTheEmptyLogIsServed)
{
    RecordLogSources noAdapter;
    // An RXL source that yields no adapter still serves the log and its use-of-log association.
    noAdapter.rxl = [](Logger&) -> RXLMRA* { return nullptr; };
    auto p = provider(noAdapter);
    EXPECT_THAT(p->instanceSet(), ElementsAre(logLabel(), useOfLogLabel()));

    // No BMC: the adapter is made once, its reads fail, each request sees an empty RXL.
    addRecords({1});
    // Every open fails with no device. Two requests on the same provider add one open in total, so
    // the adapter is not made again for each request.
    bmc->failCall(SimulatedBmc::Call::Open, BMC_E_NO_DEVICE);
    auto noBmc = provider();
    const int opens = bmc->calls(SimulatedBmc::Call::Open);
    for (int request = 0; request < 2; ++request)
        EXPECT_THAT(noBmc->instanceSet(), ElementsAre(logLabel(), useOfLogLabel()));
    EXPECT_EQ(bmc->calls(SimulatedBmc::Call::Open), opens + 1);
}

}  // namespace
