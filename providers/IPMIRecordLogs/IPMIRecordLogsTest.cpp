// The two IPMI record-log providers driven directly, over the small CIMOM's
// broker and a simulated BMC: what each class enumerates, the association
// rules, gets, methods and the values of the log and its entries.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Broker.h"
#include "CapturedLog.h"
#include "IpmiLogKinds.h"
#include "ObjectArena.h"
#include "QDTFPLRecordLogProvider.h"
#include "QDTSELRecordLogProvider.h"
#include "QDTUtil.h"
#include "SimulatedBmc.h"
#include "SmBios.h"
#include "SmBiosImage.h"

using namespace CmpiCpp;
using QDT::BaseRecordLogProvider;
using QDT::IpmiLogTexts;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// Host name every test sees, through testHostName below. EntryValues and the entry paths compare
// against it.
const char* const HostName = "logs-host";
const char* const System = "system";

// Stands in for the system host name lookup. Names longer than length are cut by strncpy without a
// terminator.
int testHostName(char* name, size_t length)
{
    strncpy(name, HostName, length);
    return 0;
}

// "Class(key, key)" with reference keys described alike; the computer system is "system".
std::string describe(const CmpiObjectPath& path)
{
    // Gives the text the label helpers of RecordLogTest build. An entry path becomes
    // "Entry(QKZ:0x0000002a)", and a reference key is described recursively. Keys are joined by a
    // bare comma, so the labels must match this spelling exactly.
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

// Returns the CMPI return code of a thrown CmpiStatus, or 0 when the call returns normally. Any
// other exception passes through and fails the test.
int statusOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const CmpiStatus& status) {
        return status.getRC();
    }
    return 0;
}

// Collects every path a provider delivers, in delivery order, so the order checks in the tests are
// meaningful.
struct PathSink : CmpiObjectPathResult {
    std::vector<CmpiObjectPath> paths;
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
    std::vector<std::string> described() const
    {
        std::vector<std::string> out;
        for (const CmpiInstance& instance : instances)
            out.push_back(describe(instance.getPath()));
        return out;
    }
};

// Holds each uint32 return value of a method; invoke expects exactly one.
struct MethodSink : CmpiMethodResult {
    std::vector<uint32_t> values;
    void deliver(uint32_t value) override { values.push_back(value); }
};

// The object manager's side: another provider serves the computer system.
class ComputerSystemHost : public Cimom::BrokerBackend {
public:
    // Answers only for the computer system class, with an instance that has just the requested
    // path. Any other class gets NOT_FOUND, which is how the associator test sees the system
    // instance come through the object manager and not from the log provider.
    Cimom::CimStatus getInstance(const Cimom::CimContext&, const Cimom::CimObjectPath& op, const char**,
                                 Cimom::CimResult& result) override
    {
        const CmpiObjectPath path = CmpiObjectPath::borrow(op.cmpi());
        if (!(path.getClassName() == QDT::ComputerSystemClassName))
            return Cimom::CimStatus(CMPI_RC_ERR_NOT_FOUND, "not served here");
        CmpiInstanceResult(result.cmpi()).deliver(makeCmpiInstance(CmpiBroker(QDT::QDTUtil::getBroker()), path));
        return Cimom::CimStatus();
    }
};

// One of the two logs, as the tests see it.
struct LogCase {
    // One log's test description. The texts give its class names and fixed strings. The member
    // pointers add entries or set log info on the simulated BMC. make builds the provider; the
    // caller owns the returned pointer.
    const char* name;
    const IpmiLogTexts& texts;
    void (SimulatedBmc::*addEntry)(uint32_t, int64_t, const SimulatedBmc::Record&);
    void (SimulatedBmc::*setInfo)(int64_t, int64_t, uint32_t);
    BmcLog log;
    std::function<BaseRecordLogProvider*(const CmpiBroker&, Logger&)> make;
};

// The two cases differ only in data and factory, which lets BothLogs run every parameterised test
// twice.
const LogCase Sel{"SEL", QDT::SelLog::texts, &SimulatedBmc::addSelEntry, &SimulatedBmc::setSelInfo, BmcLog::Sel,
                  [](const CmpiBroker& broker, Logger& logger) -> BaseRecordLogProvider* {
                      return new QDT::QDTSELRecordLogProvider(broker, logger);
                  }};
const LogCase Fpl{"FPL", QDT::FplLog::texts, &SimulatedBmc::addFplEntry, &SimulatedBmc::setFplInfo, BmcLog::Fpl,
                  [](const CmpiBroker& broker, Logger& logger) -> BaseRecordLogProvider* {
                      return new QDT::QDTFPLRecordLogProvider(broker, logger);
                  }};

// The record ID is written as eight lower-case hex digits: 42 gives "QKZ:0x0000002a" and 99 gives
// "QKZ:0x00000063".
std::string entryID(uint32_t recordID)
{
    char text[32];
    snprintf(text, sizeof text, "QKZ:0x%08x", recordID);
    return text;
}

// Returns the same bytes for the same stamp, so EntryValues can compare RawData with a record
// built again here.
SimulatedBmc::Record fanEvent(uint32_t stamp)
{
    return systemEventRecord(stamp, 0x04, 0x30, 0x01, 0x02);
}

// A broker with the plug-in's classes, a simulated BMC, no SMBIOS unless a
// test places it, and the host name "logs-host".
class RecordLogTest : public ::testing::Test {
protected:
    // Sets up the process-wide hooks before any provider exists: the host name source, the broker
    // and an empty SMBIOS root. With that root, SystemModel and SystemSerialNumber read back
    // empty. Each log's four classes are registered under their base classes next to the computer
    // system class.
    RecordLogTest()
    {
        QDT::QDTUtil::setHostNameSourceForTests(&testHostName);
        QDT::QDTUtil::setBroker(broker);
        SmBios::setDefaultRootForTests(_noFirmware.path());
        auto& classes = cimom.classes();
        classes.addClass("CIM_ManagedElement");
        classes.addClass(QDT::ComputerSystemClassName, "CIM_ManagedElement");
        classes.addClass("CIM_Dependency");
        classes.addClass("CIM_LogManagesRecord");
        for (const IpmiLogTexts* texts : {&Sel.texts, &Fpl.texts}) {
            classes.addClass(texts->logClass, "CIM_ManagedElement");
            classes.addClass(texts->entryClass, "CIM_ManagedElement");
            classes.addClass(texts->managesRecordClass, "CIM_LogManagesRecord");
            classes.addClass(texts->useOfLogClass, "CIM_Dependency");
        }
    }
    // Clears the same process-wide hooks so the next test starts without this fixture's broker,
    // host name or firmware root.
    ~RecordLogTest() override
    {
        SmBios::setDefaultRootForTests("");
        QDT::QDTUtil::setBroker(CmpiBroker());
        QDT::QDTUtil::setHostNameSourceForTests(nullptr);
    }

    // An empty instanceID makes a path with no keys, as used for enumeration requests.
    CmpiObjectPath path(const char* className, const std::string& instanceID = std::string())
    {
        CmpiObjectPath made = makeCmpiObjectPath(broker, QDT::ProviderNameSpace, className);
        if (!instanceID.empty())
            made.addKey("InstanceID", instanceID);
        return made;
    }
    CmpiObjectPath logPath(const LogCase& c) { return path(c.texts.logClass, c.texts.logInstanceID); }
    CmpiObjectPath entryPath(const LogCase& c, uint32_t id) { return path(c.texts.entryClass, entryID(id)); }
    CmpiObjectPath systemPath() { return QDT::QDTUtil::getComputerSystemPath(); }

    // These labels rebuild the exact text describe() produces. For example, managesLabel for SEL
    // entry 42 is the manages class with the log label and entry label, joined by a comma.
    static std::string logLabel(const LogCase& c)
    {
        return std::string(c.texts.logClass) + "(" + c.texts.logInstanceID + ")";
    }
    static std::string entryLabel(const LogCase& c, uint32_t id)
    {
        return std::string(c.texts.entryClass) + "(" + entryID(id) + ")";
    }
    static std::string managesLabel(const LogCase& c, uint32_t id)
    {
        return std::string(c.texts.managesRecordClass) + "(" + logLabel(c) + "," + entryLabel(c, id) + ")";
    }
    static std::string useOfLogLabel(const LogCase& c)
    {
        return std::string(c.texts.useOfLogClass) + "(" + logLabel(c) + "," + System + ")";
    }

    // The fixture's captured logger is shared by every provider made here, so log.text() collects
    // lines from all of them.
    std::unique_ptr<BaseRecordLogProvider> provider(const LogCase& c)
    {
        return std::unique_ptr<BaseRecordLogProvider>(c.make(broker, log.logger));
    }
    // Record ID n gets timestamp 1000+n and a record stamped alike, so ID 42 is at 1042, as
    // EntryValues builds by hand.
    void addRecords(const LogCase& c, const std::vector<uint32_t>& ids)
    {
        for (uint32_t id : ids)
            (bmc.bmc().*c.addEntry)(id, 1000 + id, fanEvent(1000 + id));
    }

    std::vector<std::string> names(BaseRecordLogProvider& p, const CmpiObjectPath& request)
    {
        PathSink sink;
        p.enumInstanceNames(context, request, sink);
        return sink.described();
    }
    // If nothing was delivered, at(0) throws and fails the test after the size check has already
    // reported it.
    CmpiInstance get(BaseRecordLogProvider& p, const CmpiObjectPath& request)
    {
        InstanceSink sink;
        p.getInstance(context, request, nullptr, sink);
        EXPECT_EQ(sink.instances.size(), 1u);
        return sink.instances.at(0);
    }
    int getStatus(BaseRecordLogProvider& p, const CmpiObjectPath& request)
    {
        InstanceSink sink;
        return statusOf([&] { p.getInstance(context, request, nullptr, sink); });
    }
    // The status, or 0 with the value answered in `value`.
    int invoke(BaseRecordLogProvider& p, const CmpiObjectPath& on, const char* method, const CmpiArgs& in,
               uint32_t& value)
    {
        // On a non-zero status, value is left as the caller set it.
        MethodSink sink;
        const int status = statusOf([&] { p.invokeMethod(context, on, method, in, sink); });
        if (status == 0) {
            EXPECT_EQ(sink.values.size(), 1u);
            value = sink.values.at(0);
        }
        return status;
    }
    // Byte elements are 0x10, 0x11, and so on, which is the data
    // SelAddEntrySendsTheRecordWithoutItsID expects in the command. A name other than "Data" makes
    // the provider's lookup miss.
    CmpiArgs dataArgs(unsigned count, CMPIType type = CMPI_uint8, const char* name = "Data")
    {
        CmpiArray array = makeCmpiArray(broker, count, type);
        for (unsigned i = 0; i < count; ++i)
            array.setElementAt(i, type == CMPI_uint8 ? CmpiData(uint8_t(0x10 + i)) : CmpiData(uint16_t(i)));
        CmpiArgs args = makeCmpiArgs(broker);
        args.addArg(name, array);
        return args;
    }

    // Members are built in this order: host before cimom, which takes its address; cimom before
    // broker; cimContext before context. The constructor body runs after all of them, so it
    // already has a working broker.
    BmcSimulation bmc;
    ComputerSystemHost host;
    Cimom::Broker cimom{&host};
    Cimom::RequestScope request;
    Cimom::CimContext cimContext;
    CmpiBroker broker{cimom.toCMPI()};
    CmpiContext context{cimContext.cmpi()};
    CapturedLog log;

private:
    // Constructed before the constructor body, which points SMBIOS at its path.
    SmBiosTesting::FirmwareRoot _noFirmware;
};

class BothLogs : public RecordLogTest, public ::testing::WithParamInterface<const LogCase*> {
protected:
    const LogCase& c() const { return *GetParam(); }
};

// ---- enumerations ----

TEST_P(BothLogs, EachClassEnumeratesInCollectionOrder)
{
    // IDs are added out of numeric order, so the expected lists show the provider keeps the
    // collection's order and does not sort.
    addRecords(c(), {1, 42, 7});
    auto p = provider(c());
    EXPECT_THAT(names(*p, path(c().texts.logClass)), ElementsAre(logLabel(c())));
    EXPECT_THAT(names(*p, path(c().texts.entryClass)),
                ElementsAre(entryLabel(c(), 1), entryLabel(c(), 42), entryLabel(c(), 7)));
    EXPECT_THAT(names(*p, path(c().texts.managesRecordClass)),
                ElementsAre(managesLabel(c(), 1), managesLabel(c(), 42), managesLabel(c(), 7)));
    EXPECT_THAT(names(*p, path(c().texts.useOfLogClass)), ElementsAre(useOfLogLabel(c())));
    // A class the provider does not serve yields no names rather than an error status.
    EXPECT_THAT(names(*p, path("QDT_SomeoneElsesClass")), IsEmpty());

    InstanceSink entries;
    p->enumInstances(context, path(c().texts.entryClass), nullptr, entries);
    EXPECT_THAT(entries.described(), ElementsAre(entryLabel(c(), 1), entryLabel(c(), 42), entryLabel(c(), 7)));
}

TEST_P(BothLogs, EmptyLogIsStillOneLogWithItsSystem)
{
    // With no records, the log and its link to the system are still there; only entries and
    // manages links are absent.
    auto p = provider(c());
    EXPECT_THAT(names(*p, path(c().texts.logClass)), ElementsAre(logLabel(c())));
    EXPECT_THAT(names(*p, path(c().texts.entryClass)), IsEmpty());
    EXPECT_THAT(names(*p, path(c().texts.managesRecordClass)), IsEmpty());
    EXPECT_THAT(names(*p, path(c().texts.useOfLogClass)), ElementsAre(useOfLogLabel(c())));
}

// A controller whose next-record chain turns back to an earlier record.
TEST_P(BothLogs, WalkEndsAtARecordMetTwice)
{
    addRecords(c(), {1, 2, 3});
    // Replaces the answer for record 2 so that its next ID points back to record 1. The walk
    // yields 1 and 2, stops when 1 comes again and never reaches 3.
    SEL_entry_t loop{};
    loop.record_id = 2;
    loop.next_record_id = 1;
    loop.timestamp = 1002;
    const SimulatedBmc::Record record = fanEvent(1002);
    std::copy(record.begin(), record.end(), loop.record);
    bmc->setLogEntryAnswer(c().log, 2, loop);

    auto p = provider(c());
    EXPECT_THAT(names(*p, path(c().texts.entryClass)), ElementsAre(entryLabel(c(), 1), entryLabel(c(), 2)));
    EXPECT_NE(log.text().find("record ID 1 met twice in one walk of the log"), std::string::npos);
}

// ---- associations ----

struct AssociatorCase {
    const char* from;  // "log", "entry 42" or "system"
    std::string assocClass, resultClass;
    std::vector<std::string> expected;
};

TEST_P(BothLogs, AssociatorRulesAndFilters)
{
    addRecords(c(), {1, 42});
    auto p = provider(c());
    const IpmiLogTexts& t = c().texts;
    const std::string log = logLabel(c()), e1 = entryLabel(c(), 1), e42 = entryLabel(c(), 42);
    const AssociatorCase cases[] = {
        {"system", "", "", {log}},
        {"system", t.useOfLogClass, t.logClass, {log}},
        {"system", "", t.entryClass, {}},
        {"log", "", "", {System}},  // the first rule that matches: not the entries
        {"log", t.useOfLogClass, "", {System}},
        {"log", "", QDT::ComputerSystemClassName, {System}},
        {"log", "", t.entryClass, {e1, e42}},
        {"log", t.managesRecordClass, "", {e1, e42}},
        {"log", t.managesRecordClass, QDT::ComputerSystemClassName, {}},
        {"entry 42", "", "", {log}},
        {"entry 42", t.managesRecordClass, t.logClass, {log}},
        {"entry 42", t.useOfLogClass, "", {}},
        {"entry 42", "", t.entryClass, {}},
    };
    for (const AssociatorCase& a : cases) {
        const std::string from = a.from;
        // Any from other than "log" or "system" means entry 42.
        const CmpiObjectPath request = from == "log" ? logPath(c()) : from == "system" ? systemPath() : entryPath(c(), 42);
        PathSink sink;
        p->associatorNames(context, request, a.assocClass, a.resultClass, "", "", sink);
        // The streamed text names the case when an expectation fails.
        EXPECT_THAT(sink.described(), ElementsAreArray(a.expected)) << from << " " << a.assocClass << " " << a.resultClass;
    }

    // Instances: the computer system comes from its own provider through the object manager.
    InstanceSink system;
    // With no filters the log leads only to the system, whose instance ComputerSystemHost
    // supplies. Filtering by the entry class leads to the entries instead.
    p->associators(context, logPath(c()), "", "", "", "", nullptr, system);
    EXPECT_THAT(system.described(), ElementsAre(System));
    InstanceSink entries;
    p->associators(context, logPath(c()), "", t.entryClass, "", "", nullptr, entries);
    EXPECT_THAT(entries.described(), ElementsAre(e1, e42));
}

TEST_P(BothLogs, ReferenceRulesAndFilters)
{
    addRecords(c(), {1, 42});
    auto p = provider(c());
    const IpmiLogTexts& t = c().texts;
    const struct {
        const char* from;
        std::string resultClass;
        std::vector<std::string> expected;
    } cases[] = {
        {"log", "", {useOfLogLabel(c())}},
        {"log", t.useOfLogClass, {useOfLogLabel(c())}},
        {"log", t.managesRecordClass, {managesLabel(c(), 1), managesLabel(c(), 42)}},
        {"system", "", {useOfLogLabel(c())}},
        {"system", t.managesRecordClass, {}},
        {"entry 42", "", {managesLabel(c(), 42)}},
        {"entry 42", t.useOfLogClass, {}},
    };
    // Each case checks both the name and the instance form of references against the same labels.
    for (const auto& r : cases) {
        const std::string from = r.from;
        const CmpiObjectPath request = from == "log" ? logPath(c()) : from == "system" ? systemPath() : entryPath(c(), 42);
        PathSink names;
        p->referenceNames(context, request, r.resultClass, "", names);
        EXPECT_THAT(names.described(), ElementsAreArray(r.expected)) << from << " " << r.resultClass;
        InstanceSink instances;
        p->references(context, request, r.resultClass, "", nullptr, instances);
        EXPECT_THAT(instances.described(), ElementsAreArray(r.expected)) << from << " " << r.resultClass;
    }
}

// ---- gets ----

TEST_P(BothLogs, GetsOfEachKind)
{
    addRecords(c(), {1, 42});
    auto p = provider(c());
    const IpmiLogTexts& t = c().texts;
    // The other log supplies InstanceIDs and classes that are valid elsewhere but must not be
    // found here.
    const LogCase& other = &c() == &Sel ? Fpl : Sel;

    auto manages = [&](const CmpiObjectPath& logEnd, const CmpiObjectPath& recordEnd) {
        CmpiObjectPath made = path(t.managesRecordClass);
        made.addKey("Log", logEnd);
        made.addKey("Record", recordEnd);
        return made;
    };
    auto useOfLog = [&](const CmpiObjectPath& antecedent, const CmpiObjectPath& dependent) {
        CmpiObjectPath made = path(t.useOfLogClass);
        made.addKey("Antecedent", antecedent);
        made.addKey("Dependent", dependent);
        return made;
    };
    // A lower-case copy of the log InstanceID shows the match is case-sensitive.
    std::string lowerCase = t.logInstanceID;
    for (char& ch : lowerCase)
        ch = static_cast<char>(tolower(ch));
    // An extra key on an otherwise correct log path makes it not found.
    CmpiObjectPath twoKeys = logPath(c());
    twoKeys.addKey("Name", "log");
    CmpiObjectPath onlyLog = path(t.managesRecordClass);
    onlyLog.addKey("Log", logPath(c()));

    const struct {
        const char* what;
        CmpiObjectPath request;
        int status;
        std::string answer;
    } cases[] = {
        {"the log", logPath(c()), 0, logLabel(c())},
        {"an entry", entryPath(c(), 42), 0, entryLabel(c(), 42)},
        {"a log-manages-record", manages(logPath(c()), entryPath(c(), 42)), 0, managesLabel(c(), 42)},
        {"a use-of-log, any dependent", useOfLog(logPath(c()), path("QDT_Anything", "x")), 0,
         std::string(t.useOfLogClass) + "(" + logLabel(c()) + "," + System + ")"},
        {"lower-case log InstanceID", path(t.logClass, lowerCase), CMPI_RC_ERR_NOT_FOUND, ""},
        {"the other log's InstanceID", path(t.logClass, other.texts.logInstanceID), CMPI_RC_ERR_NOT_FOUND, ""},
        {"a log path with two keys", twoKeys, CMPI_RC_ERR_NOT_FOUND, ""},
        {"an entry that left the log", entryPath(c(), 99), CMPI_RC_ERR_NOT_FOUND, ""},
        {"an entry InstanceID of another form", path(t.entryClass, "QKZ:42"), CMPI_RC_ERR_NOT_FOUND, ""},
        {"a record that left the log", manages(logPath(c()), entryPath(c(), 99)), CMPI_RC_ERR_NOT_FOUND, ""},
        {"a record of the other log", manages(path(t.logClass, other.texts.logInstanceID), entryPath(c(), 42)),
         CMPI_RC_ERR_NOT_FOUND, ""},
        {"a log-manages-record without Record", onlyLog, CMPI_RC_ERR_NOT_FOUND, ""},
        {"a use-of-log of the other log", useOfLog(path(other.texts.logClass, other.texts.logInstanceID), systemPath()),
         CMPI_RC_ERR_NOT_FOUND, ""},
        {"a class of no log", path("QDT_SomeoneElsesClass", "x"), CMPI_RC_ERR_NOT_FOUND, ""},
    };
    // Only the successful cases are checked for the delivered path; the rest are checked for
    // status alone.
    for (const auto& g : cases) {
        InstanceSink sink;
        EXPECT_EQ(statusOf([&] { p->getInstance(context, g.request, nullptr, sink); }), g.status) << g.what;
        if (g.status == 0) {
            EXPECT_THAT(sink.described(), ElementsAre(g.answer)) << g.what;
        }
    }
    // The log lines are checked after every case has run. The first names entry 99, whose ID has
    // the form shown.
    EXPECT_NE(log.text().find("getData() failed for instanceID 'QKZ:0x00000063'"), std::string::npos);
    EXPECT_NE(log.text().find("Unknown record InstanceID"), std::string::npos);
    EXPECT_NE(log.text().find("Unknown log InstanceID"), std::string::npos);
}

// ---- methods ----

TEST_P(BothLogs, LogMethodsAreAcceptedAndNotCarriedOut)
{
    addRecords(c(), {1});
    auto p = provider(c());
    // Every method answers the same on the log, on an entry and on a class the provider does not
    // serve.
    for (const CmpiObjectPath& on : {logPath(c()), entryPath(c(), 1), path("QDT_SomeoneElsesClass")}) {
        for (const char* method : {"ClearLog", "RequestStateChange", "RepairAll"}) {
            uint32_t answer = 99;
            EXPECT_EQ(invoke(*p, on, method, CmpiArgs(), answer), 0) << method;
            // These three methods return 1 and PerformWork returns 0, while an unknown name such
            // as Repair is refused with METHOD_NOT_FOUND.
            EXPECT_EQ(answer, 1u) << method;
        }
        uint32_t answer = 99;
        EXPECT_EQ(invoke(*p, on, "PerformWork", CmpiArgs(), answer), 0);
        EXPECT_EQ(answer, 0u);
        EXPECT_EQ(invoke(*p, on, "Repair", CmpiArgs(), answer), CMPI_RC_ERR_METHOD_NOT_FOUND);
    }
    // The entry is still there after ClearLog, so the method did not act on the log.
    EXPECT_THAT(names(*p, path(c().texts.entryClass)), ElementsAre(entryLabel(c(), 1)));
}

TEST_P(BothLogs, AddEntryArgumentsAreChecked)
{
    auto p = provider(c());
    CmpiArgs twoArgs = dataArgs(14);
    twoArgs.addArg("More", uint8_t(1));
    // Only exactly 14 uint8 bytes in one argument named Data pass. Each case breaks one of these
    // and must log its own error line.
    const struct {
        const char* what;
        CmpiArgs args;
        const char* line;
    } cases[] = {
        {"13 bytes", dataArgs(13), "Invalid data size in AddEntry()"},
        {"15 bytes", dataArgs(15), "Invalid data size in AddEntry()"},
        {"uint16 elements", dataArgs(14, CMPI_uint16), "Invalid type for Data parameter in AddEntry()"},
        {"no Data", dataArgs(14, CMPI_uint8, "Bytes"), "Error getting Data parameter in AddEntry()"},
        {"no argument", CmpiArgs(), "Incorrect number of arguments in AddEntry()"},
        {"two arguments", twoArgs, "Incorrect number of arguments in AddEntry()"},
    };
    for (const auto& a : cases) {
        uint32_t answer = 0;
        EXPECT_EQ(invoke(*p, logPath(c()), "_AddEntry", a.args, answer), CMPI_RC_ERR_INVALID_PARAMETER) << a.what;
        EXPECT_NE(log.text().find(std::string("[Error] ") + a.line), std::string::npos) << a.what;
    }
    // No rejected call reaches the BMC.
    EXPECT_TRUE(bmc->commandsSent().empty());
}

// Test names get the case's name as suffix, SEL or FPL.
INSTANTIATE_TEST_SUITE_P(IpmiLogs, BothLogs, ::testing::Values(&Sel, &Fpl),
                         [](const ::testing::TestParamInfo<const LogCase*>& info) { return info.param->name; });

TEST_F(RecordLogTest, SelAddEntrySendsTheRecordWithoutItsID)
{
    auto p = provider(Sel);
    // The command bytes the provider must send: a fixed header followed by the 14 data bytes from
    // dataArgs.
    std::vector<uint8_t> request{0x0A << 2, 0x44, 0x00, 0x00};
    for (uint8_t i = 0; i < 14; ++i)
        request.push_back(static_cast<uint8_t>(0x10 + i));
    bmc->setCommandReply(request, {0x34, 0x12});

    uint32_t answer = 99;
    EXPECT_EQ(invoke(*p, logPath(Sel), "_AddEntry", dataArgs(14), answer), 0);
    EXPECT_EQ(answer, 0u);
    ASSERT_EQ(bmc->commandsSent().size(), 1u);
    EXPECT_EQ(bmc->commandsSent()[0], request);

    bmc->setCommandReply(request, {}, 0xC0);  // the controller is busy
    EXPECT_EQ(invoke(*p, logPath(Sel), "_AddEntry", dataArgs(14), answer), 0);
    // A failed command still returns status 0, with 1 as the method's value.
    EXPECT_EQ(answer, 1u);
}

TEST_F(RecordLogTest, FplRecordsCannotBeAdded)
{
    auto p = provider(Fpl);
    uint32_t answer = 0;
    EXPECT_EQ(invoke(*p, logPath(Fpl), "_AddEntry", dataArgs(14), answer), CMPI_RC_ERR_NOT_SUPPORTED);
    // The argument checks run before the log's own refusal, so bad data gives INVALID_PARAMETER
    // rather than NOT_SUPPORTED.
    EXPECT_EQ(invoke(*p, logPath(Fpl), "_AddEntry", dataArgs(13), answer), CMPI_RC_ERR_INVALID_PARAMETER);
    EXPECT_TRUE(bmc->commandsSent().empty());
}

// ---- values ----

std::vector<std::string> propertyNames(const CmpiInstance& instance)
{
    // Names come in the instance's own order, and callers compare them in order.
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

TEST_F(RecordLogTest, EntryValues)
{
    // A dictionary row for the record fanEvent builds; VendorID and Severity read back as 3 below.
    bmc->addEventDictionaryRow(0x02, 0x04, 0x01, 0x02, "Fan low", 3, 88);
    bmc->addSelEntry(42, 1042, fanEvent(1042));
    bmc->addFplEntry(42, 1042, fanEvent(1042));
    const SimulatedBmc::Record record = fanEvent(1042);

    const struct {
        const LogCase& log;
        const char* elementName;
        std::vector<std::string> properties;
    } cases[] = {
        {Sel, "SEL record log entry 42",
         {"InstanceID", "LogInstanceID", "LogName", "RecordID", "ElementName", "Caption", "Description",
          "LoggerType", "Majorclass", "MinorClass", "RawData", "Severity", "SystemModel", "SystemName",
          "SystemSerialNumber", "VendorID"}},
        {Fpl, "FPL record log entry 42",
         {"InstanceID", "LogInstanceID", "LogName", "RecordID", "ElementName", "Caption", "Description",
          "LoggerType", "MajorClass", "MinorClass", "RawData", "SystemModel", "SystemName", "SystemSerialNumber",
          "VendorID"}},
    };
    for (const auto& e : cases) {
        auto p = provider(e.log);
        const CmpiInstance entry = get(*p, entryPath(e.log, 42));
        EXPECT_THAT(propertyNames(entry), ElementsAreArray(e.properties)) << e.log.name;
        EXPECT_EQ(static_cast<std::string>(entry.getPath().getHost()), HostName);
        EXPECT_EQ(text(entry, "InstanceID"), "QKZ:0x0000002a");
        EXPECT_EQ(text(entry, "LogInstanceID"), e.log.texts.logInstanceID);
        EXPECT_EQ(text(entry, "LogName"), e.log.texts.logName);
        EXPECT_EQ(text(entry, "RecordID"), "42");
        EXPECT_EQ(text(entry, "ElementName"), e.elementName);
        EXPECT_EQ(text(entry, "Caption"), e.log.texts.entryText);
        EXPECT_EQ(static_cast<uint16_t>(entry.getProperty(e.log.texts.eventClassProperty)), e.log.texts.eventClass);
        const CmpiArray raw = entry.getProperty("RawData");
        ASSERT_EQ(raw.getSize(), 14u);
        for (unsigned i = 0; i < 14; ++i)
            EXPECT_EQ(static_cast<uint8_t>(raw.getElementAt(i)), record[i]) << i;
        // Empty, because the fixture's SMBIOS root holds no tables.
        EXPECT_EQ(text(entry, "SystemModel"), "");
        EXPECT_EQ(text(entry, "SystemName"), HostName);
        EXPECT_EQ(text(entry, "SystemSerialNumber"), "");
        EXPECT_EQ(static_cast<uint16_t>(entry.getProperty("VendorID")), 3);
    }
    auto sel = provider(Sel);
    EXPECT_EQ(static_cast<uint16_t>(get(*sel, entryPath(Sel, 42)).getProperty("Severity")), 3);
    EXPECT_EQ(static_cast<uint16_t>(get(*sel, entryPath(Sel, 42)).getProperty("Majorclass")), 12);
}

TEST_F(RecordLogTest, EntryWithoutDictionaryRowHasSeverityZeroAndOneErrorLine)
{
    // An OEM record of a kind no dictionary row describes.
    bmc->addSelEntry(5, 1005, SimulatedBmc::Record{0xC1, 1, 2, 3, 4, 0x04});
    auto p = provider(Sel);
    EXPECT_EQ(static_cast<uint16_t>(get(*p, entryPath(Sel, 5)).getProperty("Severity")), 0);
    const std::string text = log.text();
    EXPECT_NE(text.find("[Error] Unable to fetch Severity for record"), std::string::npos);
    // find and rfind agree only when the line occurs at most once; the check before proves it
    // occurs.
    EXPECT_EQ(text.find("Unable to fetch Severity"), text.rfind("Unable to fetch Severity"));
}

TEST_F(RecordLogTest, EntriesCarryTheServerIdentityReadAtConstruction)
{
    using namespace SmBiosTesting;
    FirmwareRoot firmware;
    const Structure system = Structure(1, 0x0001)
                                 .str("Maker Inc")
                                 .str("Model 9")
                                 .str("Rev A")
                                 .str("SN1")
                                 .raw(Bytes(16, 0x33))
                                 .u8(6)
                                 .str("SKU-1")
                                 .str("Rack Server");
    // The SMBIOS root is set before the provider is built; the model and serial read back are the
    // second and fourth strings placed.
    firmware.placeLegacy(table({system}), 1);
    SmBios::setDefaultRootForTests(firmware.path());
    bmc->addSelEntry(1, 1001, fanEvent(1001));
    auto p = provider(Sel);
    const CmpiInstance entry = get(*p, entryPath(Sel, 1));
    EXPECT_EQ(text(entry, "SystemModel"), "Model 9");
    EXPECT_EQ(text(entry, "SystemSerialNumber"), "SN1");
}

TEST_F(RecordLogTest, LogValues)
{
    for (const LogCase* c : {&Sel, &Fpl}) {
        // Both logs live on the one simulated BMC, but each case adds its own three records, so
        // CurrentNumberOfRecords is 3 for each.
        addRecords(*c, {1, 2, 3});
        (bmc.bmc().*c->setInfo)(1000, 2000, 512);
        auto p = provider(*c);
        const CmpiInstance instance = get(*p, logPath(*c));
        EXPECT_THAT(propertyNames(instance),
                    ElementsAre("InstanceID", "Caption", "Description", "ElementName", "Name", "MaxNumberOfRecords",
                                "LogState", "OverwritePolicy", "RequestedState", "EnabledState",
                                "OperationalStatus", "StatusDescriptions", "HealthState", "TimeOfLastChange",
                                "CurrentNumberOfRecords"));
        EXPECT_EQ(text(instance, "InstanceID"), c->texts.logInstanceID);
        EXPECT_EQ(text(instance, "Name"), c->texts.logName);
        EXPECT_EQ(text(instance, "Description"), c->texts.logDescription);
        EXPECT_EQ(static_cast<uint64_t>(instance.getProperty("CurrentNumberOfRecords")), 3u);
        EXPECT_EQ(static_cast<uint64_t>(instance.getProperty("MaxNumberOfRecords")), 512u);
        EXPECT_EQ(static_cast<uint16_t>(instance.getProperty("OverwritePolicy")), c->texts.overwritePolicy);
        const CmpiDateTime changed = instance.getProperty("TimeOfLastChange");
        // The expected value is the second time given to setInfo scaled by 1,000,000, so 2000
        // gives 2,000,000,000.
        EXPECT_EQ(changed.getBinaryFormat(), 2000u * 1000000u) << c->name;
    }
    EXPECT_EQ(Sel.texts.overwritePolicy, 7);
    EXPECT_EQ(Fpl.texts.overwritePolicy, 2);
}

// Standing rule on absent hardware: served with zeros, said once per provider.
TEST_F(RecordLogTest, WithoutABmcTheLogIsServedWithZeros)
{
    bmc->failCall(SimulatedBmc::Call::Open, BMC_E_NO_DEVICE);
    for (const LogCase* c : {&Sel, &Fpl}) {
        // Each provider gets its own log, so the once-only count below is per provider.
        CapturedLog own;
        auto p = std::unique_ptr<BaseRecordLogProvider>(c->make(broker, own.logger));
        // Three requests, so a line logged on every request would appear three times.
        for (int request = 0; request < 3; ++request) {
            InstanceSink sink;
            p->enumInstances(context, path(c->texts.logClass), nullptr, sink);
            ASSERT_EQ(sink.instances.size(), 1u);
            const CmpiInstance& instance = sink.instances[0];
            EXPECT_EQ(static_cast<uint64_t>(instance.getProperty("CurrentNumberOfRecords")), 0u);
            EXPECT_EQ(static_cast<uint64_t>(instance.getProperty("MaxNumberOfRecords")), 0u);
            EXPECT_EQ(static_cast<CmpiDateTime>(instance.getProperty("TimeOfLastChange")).getBinaryFormat(), 0u);
            EXPECT_THAT(names(*p, path(c->texts.entryClass)), IsEmpty());
        }
        const std::string text = own.text();
        for (const char* line : {"Error fetching size from MRA", "Error getting last addition time",
                                 "Error getting last deletion time"})
            EXPECT_EQ(text.find(line), text.rfind(line)) << c->name << ": " << line;
        EXPECT_NE(text.find("[Error] Error fetching size from MRA"), std::string::npos) << c->name;
    }
}

TEST_F(RecordLogTest, UnloadOk)
{
    auto sel = std::make_unique<QDT::QDTSELRecordLogProvider>(broker, log.logger);
    // The SEL provider refuses unloading while indications are enabled, as they are after
    // construction, and accepts it once they are disabled. The FPL provider accepts it straight
    // away.
    EXPECT_EQ(sel->unloadOK(context), CmpiProvider::DoNotUnloadNow);
    sel->disableIndications(context);
    EXPECT_EQ(sel->unloadOK(context), CmpiProvider::OkToUnload);
    sel->enableIndications(context);
    EXPECT_EQ(sel->unloadOK(context), CmpiProvider::DoNotUnloadNow);
    auto fpl = provider(Fpl);
    EXPECT_EQ(fpl->unloadOK(context), CmpiProvider::OkToUnload);
}

}  // namespace
