// The framework core: operational status, utilities, the managed-instance
// collection and the data store, over the small CIMOM's broker.
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "Broker.h"
#include "CmpiManagedInstanceCollection.h"
#include "CollectionAnsweredProvider.h"
#include "DataStore.h"
#include "Host.h"
#include "ObjectArena.h"
#include "OperationalStatus.h"
#include "QDTUtil.h"
#include "ScratchDirectory.h"
#include "TwoEndedAssociation.h"
#include "testing/TestInstances.h"

using namespace CmpiCpp;
using namespace QDT;
using QDT::testing::elementPath;
using QDT::testing::EndId;
using QDT::testing::TestAssociation;
using QDT::testing::TestElement;
using QDT::testing::TestMultiAssociation;

namespace {

// Runs f and gives the CmpiStatus it throws (code -1 when none).
CmpiStatus statusOf(const std::function<void()>& f)
{
    // Only a thrown CmpiStatus is caught and returned; any other exception still reaches the test,
    // and a call that throws nothing answers code -1 so a test can tell that apart from a real
    // status.
    try {
        f();
    } catch (const CmpiStatus& status) {
        return status;
    }
    return CmpiStatus(-1);
}

// A file that cannot be opened gives an empty string, so a search in the log text simply finds
// nothing instead of throwing.
std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& text)
{
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before the caller goes on; an existing file is truncated.
    std::ofstream(path) << text;
}

// "Class:Name" of an element path, "Class" for an association path.
std::string label(const CmpiObjectPath& path)
{
    // getKey throws a CmpiStatus when the path has no Name key, which leaves the class alone: fan
    // one's path gives "QDT_Fan:one", an association path, keyed by its ends, gives
    // "QDT_FanSensor". Every expected list in the collection tests is written in these labels.
    std::string text = path.getClassName().str();
    try {
        text += ":" + static_cast<std::string>(path.getKey("Name"));
    } catch (const CmpiStatus&) {
    }
    return text;
}

struct InstanceSink : CmpiInstanceResult {
    std::vector<std::string> delivered;
    int refuseAt = -1;  // the delivery with this index throws
    // The check comes before the label is recorded, so a refused instance is not in delivered:
    // with refuseAt 1 the first delivery is kept and the second throws; the default -1 never
    // equals a size, so nothing is refused.
    void deliver(const CmpiInstance& instance) override
    {
        if (static_cast<int>(delivered.size()) == refuseAt)
            throw CmpiStatus(CMPI_RC_ERR_FAILED, "refused");
        delivered.push_back(label(instance.getPath()));
    }
};

struct PathSink : CmpiObjectPathResult {
    std::vector<std::string> delivered;
    void deliver(const CmpiObjectPath& path) override { delivered.push_back(label(path)); }
};

// The object manager's side of up-calls: serves QDT_Disk "remote" and fails
// every other get; records methods invoked.
class FakeHost : public Cimom::BrokerBackend {
public:
    // Lets a test run its own code in the middle of a get up-call, as the object manager would if
    // it routed that get back into the provider.
    std::function<void()> duringGet;  // runs inside each get up-call
    int gets = 0;
    std::vector<std::string> methods;
    Cimom::CimStatus methodStatus;

    Cimom::CimStatus getInstance(const Cimom::CimContext&, const Cimom::CimObjectPath& op, const char**,
                                 Cimom::CimResult& result) override
    {
        // Counted before anything else, so a get that fails counts too; tests use it to see how
        // many ends needed an up-call.
        ++gets;
        if (duringGet)
            duringGet();
        const CmpiObjectPath path = CmpiObjectPath::borrow(op.cmpi());
        // Only the disk named "remote" exists on this side; every other path, including the
        // collection fixture's "missing" disk, answers NOT_FOUND, which is how a failing up-call
        // is produced.
        if (!(path.getClassName() == "QDT_Disk") || static_cast<std::string>(path.getKey("Name")) != "remote")
            return Cimom::CimStatus(CMPI_RC_ERR_NOT_FOUND, "no such disk");
        // The instance built from the requested path goes back through the object manager's
        // result, so the caller receives an instance whose path is the one it asked for.
        CmpiInstanceResult sink(result.cmpi());
        sink.deliver(makeCmpiInstance(CmpiBroker(QDTUtil::getBroker()), path));
        return Cimom::CimStatus();
    }

    Cimom::CimStatus invokeMethod(const Cimom::CimContext&, const Cimom::CimObjectPath& op, const char* method,
                                  const Cimom::CimArgs& in, Cimom::CimArgs&, Cimom::CimResult&) override
    {
        const CmpiArgs args = CmpiArgs::borrow(in.cmpi());
        // Each call becomes one line: the target path, the method name, then each argument as
        // name=value(type) in argument order; tests compare these lines whole.
        std::string call = CmpiObjectPath::borrow(op.cmpi()).str() + " " + method;
        for (unsigned i = 0; i < args.getArgCount(); ++i) {
            CmpiName name;
            const CmpiData value = args.getArgAt(i, name);
            call += " " + name.str() + "=" + value.str() + "(" + CmpiData::typeToString(value.getType()) + ")";
        }
        methods.push_back(call);
        // Returned as is, so a test sets it to an error status to make the method up-call fail.
        return methodStatus;
    }
};

// A broker stored as the process's one broker, with a small class hierarchy.
class BrokerTest : public ::testing::Test {
protected:
    // Members are built in declaration order and that order is needed: cimom takes host's address,
    // broker is made from cimom and context from cimContext, so moving a member above what it uses
    // would hand it an object not yet built.
    FakeHost host;
    Cimom::Broker cimom{&host};
    Cimom::RequestScope request;
    Cimom::CimContext cimContext;
    CmpiBroker broker{cimom.toCMPI()};
    CmpiContext context{cimContext.cmpi()};
    ScratchDirectory logDir{"qdt-core"};
    Logger logger{"CoreTest"};

    BrokerTest()
    {
        // QDTUtil calls made by the code under test, and FakeHost's own instance building, fetch
        // the broker from this process-wide slot rather than taking it as an argument.
        QDTUtil::setBroker(broker);
        // log() reads "core.log" from the same scratch directory, which is where the expectations
        // look for logged lines.
        logger.setOutputToFile(logDir.path("core"), "w", 0);
        // The filter tests lean on this hierarchy: the three QDT elements derive from
        // CIM_LogicalElement, QDT_FanSensor from CIM_Dependency and QDT_FanPath from
        // CIM_Component, so an association filter naming a superclass can still select them.
        auto& classes = cimom.classes();
        classes.addClass("CIM_ManagedElement");
        classes.addClass("CIM_LogicalElement", "CIM_ManagedElement");
        for (const char* cls : {"QDT_Fan", "QDT_Sensor", "QDT_Disk"})
            classes.addClass(cls, "CIM_LogicalElement");
        classes.addClass("CIM_Dependency");
        classes.addClass("QDT_FanSensor", "CIM_Dependency");
        classes.addClass("CIM_Component");
        classes.addClass("QDT_FanPath", "CIM_Component");
    }
    // Resetting to an empty broker keeps later tests from reaching this fixture's broker after it
    // has been destroyed.
    ~BrokerTest() override { QDTUtil::setBroker(CmpiBroker()); }

    std::string log() const { return readFile(logDir.path("core.log")); }
};

}  // namespace

// ---- operational status ----

TEST(OperationalStatusTest, TextsAndConversion)
{
    // Each value must give exactly its text; 19, past the last listed status, and -1 fall back to
    // the "Unknown operationalStatus value N" form with the number written out.
    const struct {
        int value;
        const char* text;
    } texts[] = {{0, "Unknown"},  {5, "Predicted failure"}, {11, "In service"},
                 {17, "Complete"}, {18, "Power mode"},      {19, "Unknown operationalStatus value 19"},
                 {-1, "Unknown operationalStatus value -1"}};
    for (const auto& c : texts)
        EXPECT_EQ(opstatusToString(static_cast<operationalStatus>(c.value)), c.text) << c.value;

    // Conversion from a raw uint16 keeps 18 and turns every larger value, up to 65535, into
    // Unknown.
    EXPECT_EQ(opstatusFromUint16(18), OpStatusPowerMode);
    EXPECT_EQ(opstatusFromUint16(19), OpStatusUnknown);
    EXPECT_EQ(opstatusFromUint16(65535), OpStatusUnknown);
}

TEST(OperationalStatusTest, UpdateWorstTable)
{
    // Rows: current; columns: next reduced to 0, 1, 2, 3, 6, 7, 10.
    const int columns[] = {0, 1, 2, 3, 6, 7, 10};
    // Each cell is updateWorst(row.current, columns[i]). Row 3 against column 10 expects 3, and
    // row 10 against column 3 also expects 3, so the answer is not simply the larger number; rows
    // 4 and 99 reproduce the columns, so such a current gives way to whatever comes next.
    const struct {
        int current;
        int worst[7];
    } rows[] = {
        {0, {0, 0, 2, 3, 6, 7, 10}},  {1, {0, 1, 2, 3, 6, 7, 10}},  {2, {2, 2, 2, 3, 6, 7, 10}},
        {3, {3, 3, 3, 3, 6, 7, 3}},   {6, {6, 6, 6, 6, 6, 7, 6}},   {7, {7, 7, 7, 7, 7, 7, 7}},
        {10, {10, 10, 10, 3, 6, 7, 10}}, {4, {0, 1, 2, 3, 6, 7, 10}}, {99, {0, 1, 2, 3, 6, 7, 10}},
    };
    // The streamed text names the cell that failed; the loops cover 9 rows by 7 columns.
    for (const auto& row : rows)
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(updateWorst(static_cast<operationalStatus>(row.current),
                                  static_cast<operationalStatus>(columns[i])),
                      row.worst[i])
                << row.current << " then " << columns[i];

    // Values that reduce to a group, and values outside the map.
    const struct {
        int current, next, worst;
    } folds[] = {{2, 12, 2}, {2, 8, 2},  {2, 17, 2}, {2, 11, 10}, {2, 4, 3},  {2, 13, 7},
                 {2, 5, 6},  {2, 19, 2}, {2, -1, 2}, {4, 2, 2},   {10, 3, 3}, {3, 10, 3}};
    // Each fold gives a next value that is not among the columns and expects it to act like one of
    // them: 11 after 2 gives 10, the same as column 10 after 2, while 19 and -1 after 2 leave 2 as
    // it was.
    for (const auto& f : folds)
        EXPECT_EQ(updateWorst(static_cast<operationalStatus>(f.current), static_cast<operationalStatus>(f.next)),
                  f.worst)
            << f.current << " then " << f.next;
}

// ---- utilities ----

TEST(QDTUtilTest, HealthStatesAndSeverities)
{
    // health[s] is the expected health state of status s for every s from 0 through 20; -1,
    // outside the table, expects 0.
    const int health[] = {0, 0, 5, 10, 10, 20, 20, 30, 5, 5, 10, 10, 0, 30, 20, 5, 20, 5, 5, 0, 0};
    for (int status = 0; status <= 20; ++status)
        EXPECT_EQ(QDTUtil::opstatusToHealthState(static_cast<operationalStatus>(status)), health[status]) << status;
    EXPECT_EQ(QDTUtil::opstatusToHealthState(static_cast<operationalStatus>(-1)), 0);

    // severity[l] is the expected CIM severity of alert level l for 0 through 8, with -1 again
    // expecting 0.
    const int severity[] = {4, 5, 2, 3, 0, 6, 0, 6, 0};
    for (int level = 0; level <= 8; ++level)
        EXPECT_EQ(QDTUtil::qkLogToCIMSeverity(static_cast<qklogAlertLevel>(level)), severity[level]) << level;
    EXPECT_EQ(QDTUtil::qkLogToCIMSeverity(static_cast<qklogAlertLevel>(-1)), 0);
}

TEST(QDTUtilTest, VersionTexts)
{
    const struct {
        const char* text;
        int index;
        bool found;
        unsigned short part;
    } parts[] = {
        {"1.2.3.4", 0, true, 1}, {"1.2.3.4", 1, true, 2},   {"1.2.3.4", 2, true, 3},     {"1.2.3.4", 3, true, 4},
        {"T.5.7", 0, true, 5},   {"T.5.7", 1, true, 7},     {"F.3", 0, true, 3},         {"2.10", 2, false, 65535},
        {"", 0, false, 65535},   {".", 0, false, 65535},    {"70000.1", 0, true, 4464},  {"1..2", 1, true, 2},
        {"02b.1", 0, true, 2},   {"b.1", 0, true, 0},       {"1.2", -1, false, 65535},   {"T", 0, false, 65535},
        {"TT.4", 0, true, 0},    {"99999999999999999999", 0, true, 65535},
    };
    // part is preset to 7 so the second check shows what the call writes: every failing case
    // expects 65535, never the untouched 7. "70000.1" expects 4464, which is 70000 minus 65536,
    // while a twenty-digit field expects 65535 and still counts as found; a leading lone "T" or
    // "F" field is passed over, so in "T.5.7" index 0 is 5.
    for (const auto& c : parts) {
        unsigned short part = 7;
        EXPECT_EQ(QDTUtil::stringVersionGetPart(c.text, part, c.index), c.found) << c.text << " #" << c.index;
        EXPECT_EQ(part, c.part) << c.text << " #" << c.index;
    }
    // The four getters pass over the same leading field: "T.1.2.3.4" yields 1, 2, 3 and 4 for
    // major, minor, revision and build.
    unsigned short major = 0, minor = 0, revision = 0, build = 0;
    EXPECT_TRUE(QDTUtil::stringVersionToMajor("T.1.2.3.4", major));
    EXPECT_TRUE(QDTUtil::stringVersionToMinor("T.1.2.3.4", minor));
    EXPECT_TRUE(QDTUtil::stringVersionToRevision("T.1.2.3.4", revision));
    EXPECT_TRUE(QDTUtil::stringVersionToBuild("T.1.2.3.4", build));
    EXPECT_EQ((std::vector<int>{major, minor, revision, build}), (std::vector<int>{1, 2, 3, 4}));

    const struct {
        const char* text;
        bool valid;
    } versions[] = {{"1.2b", true}, {"T.1", true}, {"", true}, {"1.2a", false}, {"v1.2", false}, {"1 2", false}};
    // validateVersion must give exactly these answers; the empty text counts as valid.
    for (const auto& v : versions)
        EXPECT_EQ(QDTUtil::validateVersion(v.text), v.valid) << v.text;
}

TEST_F(BrokerTest, ArgumentsAndInstanceIDs)
{
    // getArg hands back the value held under the name when its type is the one asked for.
    CmpiArgs args = makeCmpiArgs(broker);
    args.addArg("Duration", static_cast<uint32_t>(30));
    EXPECT_EQ(static_cast<uint32_t>(QDTUtil::getArg(args, "Duration", CMPI_uint32)), 30u);

    const struct {
        const char* name;
        unsigned short type;
        const char* text;
    } refused[] = {
        {"Missing", CMPI_uint32, "Argument 'Missing' not present"},
        {"Duration", CMPI_string, "Argument 'Duration' has bad type uint32, expecting string"},
    };
    // A missing argument and one of another type both throw INVALID_PARAMETER, with a message
    // naming the argument and, for the wrong type, both the type held and the type asked for.
    for (const auto& c : refused) {
        const CmpiStatus status = statusOf([&] { QDTUtil::getArg(args, c.name, c.type); });
        EXPECT_EQ(status.getRC(), CMPI_RC_ERR_INVALID_PARAMETER) << c.name;
        EXPECT_EQ(status.getMsg(), c.text);
    }

    const struct {
        std::vector<std::pair<const char*, CmpiData>> keys;
        bool found;
    } paths[] = {
        {{{"InstanceID", CmpiData("QKZ:7")}}, true},
        {{{"InstanceID", CmpiData("QKZ:7")}, {"Other", CmpiData("x")}}, false},
        {{{"Name", CmpiData("QKZ:7")}}, false},
        {{{"InstanceID", CmpiData(static_cast<uint32_t>(7))}}, false},
        {{}, false},
    };
    // getInstanceID answers true only for a path whose sole key is a string InstanceID; a second
    // key, another key name, a uint32 value or no key at all answer false and leave id as it was,
    // which the "unchanged" preset proves.
    for (const auto& c : paths) {
        CmpiObjectPath path = makeCmpiObjectPath(broker, "root/qkz", "QDT_Log");
        for (const auto& key : c.keys)
            path.addKey(key.first, key.second);
        std::string id = "unchanged";
        EXPECT_EQ(QDTUtil::getInstanceID(path, id), c.found) << path.str();
        EXPECT_EQ(id, c.found ? "QKZ:7" : "unchanged");
    }

    // The length argument keeps the embedded NUL, so the array holds all three bytes, NUL and 0xff
    // included, instead of stopping at the first.
    const std::string bytes("a\0\xff", 3);
    const CmpiArray array = QDTUtil::stringToUint8Array(bytes);
    ASSERT_EQ(array.getSize(), 3u);
    EXPECT_EQ(array.getType(), CMPI_uint8);
    EXPECT_EQ(static_cast<uint8_t>(array.getElementAt(1)), 0);
    EXPECT_EQ(static_cast<uint8_t>(array.getElementAt(2)), 0xff);
}

TEST_F(BrokerTest, SystemPaths)
{
    // The computer system path carries the local host name twice, as the host and as the Name key,
    // in namespace root/qkz; the chassis path without a number gets Tag 1, and every other chassis
    // number becomes its own decimal Tag, up to UINT_MAX.
    const std::string host = QDTUtil::getHostName();
    EXPECT_EQ(QDTUtil::getComputerSystemPath().str(),
              "//" + host + "/root/qkz:QDT_ComputerSystem.CreationClassName=\"QDT_ComputerSystem\",Name=\"" + host +
                  "\"");
    EXPECT_EQ(QDTUtil::getChassisPath().str(), "//" + host +
                                                   "/root/qkz:QDT_ComputerSystemChassis.CreationClassName="
                                                   "\"QDT_ComputerSystemChassis\",Tag=\"1\"");
    // Every chassis number keeps its own Tag.
    for (unsigned chassis : {12u, 1000u, 1001u, UINT_MAX})
        EXPECT_EQ(static_cast<std::string>(QDTUtil::getChassisPath(chassis).getKey("Tag")), std::to_string(chassis));

    // A host-name source returning -1 makes the lookup fail; it is removed right after the path is
    // built so nothing later sees it, and the path then carries the same fixed text as both host
    // and Name.
    QDTUtil::setHostNameSourceForTests([](char*, size_t) { return -1; });
    const CmpiObjectPath orphan = QDTUtil::getComputerSystemPath();
    QDTUtil::setHostNameSourceForTests(nullptr);
    EXPECT_EQ(orphan.getHost().str(), "Host Name Not Defined!");
    EXPECT_EQ(static_cast<std::string>(orphan.getKey("Name")), "Host Name Not Defined!");
    EXPECT_EQ(QDTUtil::getScopedConformingProfileName(), "Base Server");
}

TEST(QDTUtilTest, MarkerFilesCountOnlyAsRootOwnedRegularFiles)
{
    // Marker files count only when owned by root, so the test has to run as root to create them at
    // all.
    ASSERT_EQ(geteuid(), 0u) << "the marker tests create root-owned files";
    ScratchDirectory markers{"qdt-core"};
    // Markers are looked for in a scratch directory for the length of this test.
    QDTUtil::setMarkerDirectoryForTests(markers.path());
    const std::string perfmon = markers.path("QDTPerfmon"), heartbeats = markers.path("QDT.heartbeats");

    EXPECT_FALSE(QDTUtil::PerfmonEnabled());
    writeFile(perfmon, "");
    EXPECT_TRUE(QDTUtil::PerfmonEnabled());
    // After chown to uid and gid 1 the same regular file no longer counts.
    ASSERT_EQ(chown(perfmon.c_str(), 1, 1), 0);
    EXPECT_FALSE(QDTUtil::PerfmonEnabled());

    // A link to a root-owned file and a directory do not count.
    writeFile(markers.path("root-file"), "");
    // A link is not followed even when its target is root-owned, and a directory of that name does
    // not count either; only the plain file written afterwards turns heartbeats on.
    ASSERT_EQ(symlink(markers.path("root-file").c_str(), heartbeats.c_str()), 0);
    EXPECT_FALSE(QDTUtil::HeartBeatIndicationsEnabled());
    ASSERT_EQ(unlink(heartbeats.c_str()), 0);
    ASSERT_EQ(mkdir(heartbeats.c_str(), 0755), 0);
    EXPECT_FALSE(QDTUtil::HeartBeatIndicationsEnabled());
    ASSERT_EQ(rmdir(heartbeats.c_str()), 0);
    writeFile(heartbeats, "");
    EXPECT_TRUE(QDTUtil::HeartBeatIndicationsEnabled());
    // Asking leaves the heartbeat marker in place, so it answers true again.
    EXPECT_TRUE(QDTUtil::HeartBeatIndicationsEnabled());  // not consumed

    // The test marker gives one true answer and is removed whatever its owner.
    const std::string test = markers.path("QDT.test");
    // The test marker is used up by its first true answer; one owned by another user answers false
    // but is removed all the same, as the failing access check shows.
    writeFile(test, "");
    EXPECT_TRUE(QDTUtil::TestIndicationsEnabled());
    EXPECT_FALSE(QDTUtil::TestIndicationsEnabled());
    writeFile(test, "");
    ASSERT_EQ(chown(test.c_str(), 1, 1), 0);
    EXPECT_FALSE(QDTUtil::TestIndicationsEnabled());
    EXPECT_NE(access(test.c_str(), F_OK), 0);

    // With the marker directory reset, a null name answers false.
    QDTUtil::setMarkerDirectoryForTests("");
    EXPECT_FALSE(QDTUtil::FileExistsAsRootPerms(nullptr));
}

// ---- postStatus (through a fake object manager) ----

TEST_F(BrokerTest, PostStatusInvokesPostStatusOnTheComputerSystem)
{
    // The group holds Degraded and OK, and the posted Status is 3, the result of updateWorst over
    // the two; it goes out as a PostStatus call on the computer system along with the instance's
    // class name.
    CmpiInstance array = makeCmpiInstance(broker, makeCmpiObjectPath(broker, "root/qkz", "QDT_ArraySystem"));
    CmpiArray group = makeCmpiArray(broker, 2, CMPI_uint16);
    group.setElementAt(0, static_cast<uint16_t>(OpStatusDegraded));
    group.setElementAt(1, static_cast<uint16_t>(OpStatusOK));
    array.addProperty("GroupOperationalStatus", group);
    QDTUtil::postStatus(logger, context, array);
    EXPECT_EQ(host.methods, (std::vector<std::string>{
                                "root/qkz:QDT_ComputerSystem PostStatus ClassName=QDT_ArraySystem(string) "
                                "Status=3(uint16)"}));

    // A value outside the status map is posted as Unknown; a failing up-call is only logged.
    group.setElementAt(0, static_cast<uint16_t>(99));
    // Adding the property again replaces the array; 99 is outside the status map and is posted as
    // 0.
    array.addProperty("GroupOperationalStatus", group);
    // The method up-call now fails, and postStatus only logs it at Info level and returns, as the
    // two following checks show.
    host.methodStatus = Cimom::CimStatus(CMPI_RC_ERR_NOT_FOUND, "no base server");
    QDTUtil::postStatus(logger, context, array);
    ASSERT_EQ(host.methods.size(), 2u);
    EXPECT_NE(host.methods[1].find("Status=0(uint16)"), std::string::npos);
    EXPECT_NE(log().find("[Info] ignoring exception thrown in invokeMethod() upcall in QDTUtil::postStatus(): "
                         "CMPI_RC_ERR_NOT_FOUND: no base server"),
              std::string::npos)
        << log();
}

TEST_F(BrokerTest, PostStatusWithoutAUsableStatusMakesNoUpcall)
{
    const struct {
        std::function<void(CmpiInstance&)> fill;
        const char* line;
    } cases[] = {
        {[&](CmpiInstance& i) { i.addProperty("GroupOperationalStatus", makeCmpiArray(broker, 0, CMPI_uint16)); },
         "No elements in GroupOperationalStatus in QDTUtil::postStatus()"},
        {[](CmpiInstance& i) { i.addProperty("GroupOperationalStatus", static_cast<uint16_t>(2)); },
         "Bad type for GroupOperationalStatus in QDTUtil::postStatus()"},
        {[](CmpiInstance&) {}, "GroupOperationalStatus not found in collection in QDTUtil::postStatus()"},
    };
    // Each case leaves the status unusable in a way postStatus handles itself: an empty array, a
    // single value instead of an array, or no property. Each logs its own Error line, and none
    // makes a method call.
    for (const auto& c : cases) {
        CmpiInstance instance = makeCmpiInstance(broker, makeCmpiObjectPath(broker, "root/qkz", "QDT_Memory"));
        c.fill(instance);
        QDTUtil::postStatus(logger, context, instance);
        EXPECT_NE(log().find(std::string("[Error] ") + c.line), std::string::npos) << c.line;
    }
    EXPECT_TRUE(host.methods.empty());

    // Any other failure reading the status is the caller's.
    CmpiInstance text = makeCmpiInstance(broker, makeCmpiObjectPath(broker, "root/qkz", "QDT_Memory"));
    // A string array is not one of those cases: the TYPE_MISMATCH from reading it reaches the
    // caller.
    CmpiArray names = makeCmpiArray(broker, 1, CMPI_string);
    names.setElementAt(0, "OK");
    text.addProperty("GroupOperationalStatus", names);
    EXPECT_EQ(statusOf([&] { QDTUtil::postStatus(logger, context, text); }).getRC(), CMPI_RC_ERR_TYPE_MISMATCH);
}

// ---- postStatus (through the small CIMOM) ----

TEST(PostStatusThroughTheCimomTest, ReachesThePostStatusMethodOfAPlugin)
{
    // Unlike the fixture, this test starts the small CIMOM with plug-ins loaded from
    // QDT_CORE_TEST_PLUGINS, so the PostStatus up-call reaches a plug-in's method.
    Cimom::Host cimom;
    ASSERT_TRUE(cimom.start(QDT_CORE_TEST_PLUGINS));
    EXPECT_TRUE(cimom.errors().empty());
    Cimom::RequestScope request;
    Cimom::CimContext cimContext;
    const CmpiBroker broker(Cimom::Host::broker());
    const CmpiContext context(cimContext.cmpi());
    QDTUtil::setBroker(broker);
    ScratchDirectory logDir{"qdt-core"};
    Logger logger("CoreTest");
    logger.setOutputToFile(logDir.path("core"), "w", 0);

    // Each post carries a one-element group, so the status posted is that element as it is.
    auto post = [&](const char* className, uint16_t status) {
        CmpiInstance instance = makeCmpiInstance(broker, makeCmpiObjectPath(broker, "root/qkz", className));
        CmpiArray group = makeCmpiArray(broker, 1, CMPI_uint16);
        group.setElementAt(0, status);
        instance.addProperty("GroupOperationalStatus", group);
        CmpiContext requestContext = context;
        QDTUtil::postStatus(logger, requestContext, instance);
    };
    post("QDT_ArraySystem", OpStatusDegraded);
    post("QDT_Memory", OpStatusOK);
    post("QDT_Refused", OpStatusError);  // the plug-in refuses it: only logged

    // PostedStatuses answers one text item listing class=status for each post the plug-in
    // accepted, in order; QDT_Refused is absent because the plug-in refused it, and the refusal
    // shows only in the log.
    const Cimom::Answer posted =
        cimom.invokeMethod(Cimom::CimObjectPath("root/qkz", "QDT_ComputerSystem"), "PostedStatuses");
    ASSERT_TRUE(posted.ok()) << posted.status.message;
    ASSERT_EQ(posted.items.size(), 1u);
    ASSERT_NE(posted.items[0].text(), nullptr);
    EXPECT_EQ(*posted.items[0].text(), "QDT_ArraySystem=3;QDT_Memory=2");
    const std::string log = readFile(logDir.path("core.log"));
    EXPECT_NE(log.find("[Info] ignoring exception thrown in invokeMethod() upcall in QDTUtil::postStatus(): "
                       "CMPI_RC_ERR_FAILED: refused"),
              std::string::npos)
        << log;

    // The process broker is cleared before the CIMOM stops so nothing reaches a stopped broker.
    QDTUtil::setBroker(CmpiBroker());
    cimom.stop();
}

// ---- the collection ----

namespace {

// Three fans and a sensor (one fan hidden), an association fan one - sensor,
// and a multi-association of fan one, the hidden fan and two disks the
// collection does not hold: "remote" (the object manager serves it) and
// "missing" (its up-call fails).
class CollectionTest : public BrokerTest {
protected:
    std::unique_ptr<CmpiManagedInstanceCollection> collection;
    TestElement* fanTwo = nullptr;
    TestAssociation* fanSensor = nullptr;

    // List order after construction, which index lookups and delivery orders rely on: 0 fan one, 1
    // fan two, 2 sensor s1, 3 the hidden fan, 4 the fan-sensor association, 5 the fan-path
    // multi-association; size is 6.
    CollectionTest()
    {
        collection = std::make_unique<CmpiManagedInstanceCollection>(logger);
        add(new TestElement("QDT_Fan", "one"));
        fanTwo = add(new TestElement("QDT_Fan", "two"));
        add(new TestElement("QDT_Sensor", "s1"));
        // Hidden after it is added: the fan is still held and is still an end of the
        // multi-association.
        add(new TestElement("QDT_Fan", "hidden"))->setVisible(false);
        fanSensor = add(new TestAssociation("QDT_FanSensor", {"QDT_Fan", "one"}, {"QDT_Sensor", "s1"}));
        // The two disks are only ends here; the collection holds no instance for either.
        add(new TestMultiAssociation("QDT_FanPath", {{"QDT_Fan", "one"},
                                                     {"QDT_Fan", "hidden"},
                                                     {"QDT_Disk", "remote"},
                                                     {"QDT_Disk", "missing"}}));
    }

    template <class T>
    T* add(T* instance)
    {
        // createInstance takes ownership; add still returns the raw pointer so a test can change
        // the instance later while the collection owns it.
        EXPECT_EQ(collection->createInstance(instance), 1);
        return instance;
    }

    static CmpiObjectPath fan(const char* name) { return elementPath({"QDT_Fan", name}); }
    static CmpiObjectPath sensor() { return elementPath({"QDT_Sensor", "s1"}); }
    CmpiObjectPath classPath(const char* cls, const char* nameSpace = "root/qkz")
    {
        return makeCmpiObjectPath(broker, nameSpace, cls);
    }

    // Each helper also checks that the count the collection returns equals the number the sink
    // received.
    std::vector<std::string> names(const CmpiObjectPath& request)
    {
        PathSink sink;
        const int sinkCount = collection->enumInstanceNames(sink, context, request);
        EXPECT_EQ(sinkCount, static_cast<int>(sink.delivered.size()));
        return sink.delivered;
    }
    std::vector<std::string> instances(const CmpiObjectPath& request, const char** properties = nullptr)
    {
        InstanceSink sink;
        const int sinkCount = collection->enumInstances(sink, context, request, properties);
        EXPECT_EQ(sinkCount, static_cast<int>(sink.delivered.size()));
        return sink.delivered;
    }
    std::vector<std::string> associators(const CmpiObjectPath& request, const CmpiName& assocClass = {},
                                         const CmpiName& resultClass = {})
    {
        InstanceSink sink;
        const int sinkCount = collection->associators(sink, context, request, assocClass, resultClass, {}, {}, nullptr);
        EXPECT_EQ(sinkCount, static_cast<int>(sink.delivered.size()));
        return sink.delivered;
    }
    std::vector<std::string> associatorNames(const CmpiObjectPath& request, const CmpiName& assocClass = {},
                                             const CmpiName& resultClass = {})
    {
        PathSink sink;
        const int sinkCount = collection->associatorNames(sink, context, request, assocClass, resultClass, {}, {});
        EXPECT_EQ(sinkCount, static_cast<int>(sink.delivered.size()));
        return sink.delivered;
    }
    // Runs references and referenceNames on the same request and requires the same labels from
    // both, since an association's path and its instance label alike.
    std::vector<std::string> references(const CmpiObjectPath& request, const CmpiName& resultClass = {})
    {
        InstanceSink sink;
        const int sinkCount = collection->references(sink, context, request, resultClass, {}, nullptr);
        EXPECT_EQ(sinkCount, static_cast<int>(sink.delivered.size()));
        PathSink names;
        const int namesCount = collection->referenceNames(names, context, request, resultClass, {});
        EXPECT_EQ(namesCount, static_cast<int>(names.delivered.size()));
        EXPECT_EQ(names.delivered, sink.delivered);  // the same walk, paths instead of instances
        return sink.delivered;
    }
    // Returns the delivered count: 1 when found, 0 when no visible instance has the path.
    int get(const CmpiObjectPath& request, std::vector<std::string>* delivered = nullptr)
    {
        InstanceSink sink;
        const int count = collection->getInstance(sink, context, request, nullptr);
        EXPECT_EQ(count, static_cast<int>(sink.delivered.size()));
        if (delivered)
            *delivered = sink.delivered;
        return count;
    }
};

using Names = std::vector<std::string>;

}  // namespace

TEST_F(CollectionTest, EnumerationsSelectVisibleInstancesByClassNameAndNamespace)
{
    // Class names compare without regard to case but otherwise exactly: a superclass name selects
    // nothing, and neither does the right class in another namespace.
    EXPECT_EQ(names(classPath("QDT_Fan")), (Names{"QDT_Fan:one", "QDT_Fan:two"}));
    EXPECT_EQ(names(classPath("qdt_fan")), (Names{"QDT_Fan:one", "QDT_Fan:two"}));
    EXPECT_EQ(names(classPath("QDT_FanSensor")), (Names{"QDT_FanSensor"}));
    // By name alone: a superclass selects nothing; nor does another namespace.
    EXPECT_EQ(names(classPath("CIM_LogicalElement")), Names{});
    EXPECT_EQ(names(classPath("QDT_Fan", "root/other")), Names{});
    EXPECT_NE(log().find("enumInstanceNames() nothing to deliver"), std::string::npos);

    // The property list is only warned about; both fans are still delivered whole.
    const char* properties[] = {"Name", nullptr};
    EXPECT_EQ(instances(classPath("QDT_Fan"), properties), (Names{"QDT_Fan:one", "QDT_Fan:two"}));
    EXPECT_NE(log().find("[Warn] property filters not supported! No exception."), std::string::npos);
    EXPECT_EQ(instances(classPath("CIM_LogicalElement")), Names{});
    EXPECT_EQ(instances(classPath("QDT_Sensor", "root/other")), Names{});

    // Two instances with one path: both enumerated.
    add(new TestElement("QDT_Sensor", "s1"));
    // The collection holds two instances with one path, and an enumeration delivers both.
    EXPECT_EQ(names(classPath("QDT_Sensor")), (Names{"QDT_Sensor:s1", "QDT_Sensor:s1"}));
}

TEST_F(CollectionTest, GetFindsTheFirstVisibleInstanceWhateverTheHost)
{
    // The request names another host and get still finds the fan, since hosts are not compared.
    CmpiObjectPath request = fan("two");
    request.setHost("elsewhere");
    std::vector<std::string> delivered;
    EXPECT_EQ(get(request, &delivered), 1);
    EXPECT_EQ(delivered, (Names{"QDT_Fan:two"}));

    // Path equality ignores the case of names and a namespace the request leaves out.
    CmpiObjectPath loose = makeCmpiObjectPath(broker, "", "qdt_FAN");
    loose.addKey("NAME", "one");
    loose.addKey("creationclassname", "QDT_Fan");
    EXPECT_EQ(get(loose), 1);

    // The hidden fan, an absent fan and the right fan in another namespace each answer 0, logged
    // as a warning.
    EXPECT_EQ(get(fan("hidden")), 0);
    EXPECT_EQ(get(fan("three")), 0);
    EXPECT_EQ(get(elementPath({"QDT_Fan", "one"}, "root/other")), 0);
    EXPECT_NE(log().find("[Warn] instance not found"), std::string::npos);

    // Of two instances with one path the first answers (the second would throw).
    add(new TestElement("QDT_Fan", "two"))->failInstance = true;
    // The duplicate sits after the original in the list and get stops at the first match, so the
    // duplicate's failing instance is never built.
    EXPECT_EQ(get(fan("two")), 1);
}

TEST_F(CollectionTest, RefusedFiltersDeliverNothing)
{
    const char* properties[] = {"Name", nullptr};
    InstanceSink instances;
    PathSink paths;
    const CmpiObjectPath one = fan("one");
    const struct {
        std::function<void()> call;
        const char* text;
    } cases[] = {
        {[&] { collection->associators(instances, context, one, {}, {}, "Antecedent", {}, nullptr); },
         "role filters not supported"},
        {[&] { collection->associators(instances, context, one, {}, {}, {}, "Dependent", nullptr); },
         "resultRole filters not supported"},
        {[&] { collection->associators(instances, context, one, {}, {}, {}, {}, properties); },
         "property filters not supported"},
        {[&] { collection->associatorNames(paths, context, one, {}, {}, "Antecedent", {}); },
         "role filters not supported"},
        {[&] { collection->associatorNames(paths, context, one, {}, {}, {}, "Dependent"); },
         "resultRole filters not supported"},
        {[&] { collection->references(instances, context, one, {}, "Antecedent", nullptr); },
         "role filters not supported"},
        {[&] { collection->references(instances, context, one, {}, {}, properties); },
         "property filters not supported"},
        {[&] { collection->referenceNames(paths, context, one, {}, "Antecedent"); }, "role filters not supported"},
    };
    // Every case is refused with NOT_SUPPORTED and the filter's name as the message before
    // anything is delivered or any up-call made, which the empty sinks and zero gets confirm.
    for (const auto& c : cases) {
        const CmpiStatus status = statusOf(c.call);
        EXPECT_EQ(status.getRC(), CMPI_RC_ERR_NOT_SUPPORTED) << c.text;
        EXPECT_EQ(status.getMsg(), c.text);
    }
    EXPECT_TRUE(instances.delivered.empty());
    EXPECT_TRUE(paths.delivered.empty());
    EXPECT_EQ(host.gets, 0);
}

TEST_F(CollectionTest, AssociatorsDeliverHeldEndsAndFetchTheOthers)
{
    // The hidden fan is still an end; "remote" comes by up-call; "missing"
    // fails its up-call without ending the request.
    EXPECT_EQ(associators(fan("one")), (Names{"QDT_Sensor:s1", "QDT_Fan:hidden", "QDT_Disk:remote"}));
    // Two up-calls: one for "remote", which is served, and one for "missing", which fails, is
    // logged and left out; the hidden fan is delivered from the collection without one. The order
    // follows the list: the fan-sensor end first, then the multi-association's ends in their own
    // order.
    EXPECT_EQ(host.gets, 2);
    EXPECT_NE(log().find("QDT_FanPath references path //" + QDTUtil::getHostName() +
                         "/root/qkz:QDT_Disk.CreationClassName=\"QDT_Disk\",Name=\"missing\", not owned by this "
                         "provider. Performing Upcall"),
              std::string::npos);
    EXPECT_NE(log().find("[Error] upcall failed!"), std::string::npos);

    // From the hidden fan the other ends are fan one, remote and missing; missing fails its
    // up-call again.
    EXPECT_EQ(associators(fan("hidden")), (Names{"QDT_Fan:one", "QDT_Disk:remote"}));
    EXPECT_EQ(associators(sensor()), (Names{"QDT_Fan:one"}));
    EXPECT_EQ(associators(fan("two")), Names{});

    // Filters: the association class tests the association, the result class the end.
    EXPECT_EQ(associators(fan("one"), "CIM_Dependency"), (Names{"QDT_Sensor:s1"}));
    // The result class filter tests each end; the remote disk is fetched by up-call first and only
    // then filtered out, which the logged line records.
    EXPECT_EQ(associators(fan("one"), {}, "QDT_Sensor"), (Names{"QDT_Sensor:s1"}));
    EXPECT_NE(log().find("result class filter failed on upcall instance"), std::string::npos);
    // Both filters at once leave the fan-path ends that are logical elements; missing still fails
    // its up-call and is left out.
    EXPECT_EQ(associators(fan("one"), "CIM_Component", "CIM_LogicalElement"),
              (Names{"QDT_Fan:hidden", "QDT_Disk:remote"}));

    // Hidden associations are not walked.
    fanSensor->setVisible(false);
    // With the fan-sensor association hidden, the sensor has no association left to walk.
    EXPECT_EQ(associators(sensor()), Names{});
}

TEST_F(CollectionTest, UpcallsRunWithoutTheCollectionLock)
{
    // The object manager may route an up-call back into this provider.
    CmpiManagedInstance* seen = nullptr;
    // getManagedInstance takes the collection's lock, which is not recursive; had associators
    // still held it during the up-call this call could not get it, so finding fan two here shows
    // the lock was released first.
    host.duringGet = [&] { seen = collection->getManagedInstance(fan("two")); };
    EXPECT_EQ(associators(fan("one")).size(), 3u);
    EXPECT_EQ(seen, fanTwo);
}

TEST_F(CollectionTest, AssociatorNamesDeliverEndsWithoutLookingThemUp)
{
    // Names come straight from the associations' ends, so missing is included and no up-call is
    // made, as the zero gets confirms.
    EXPECT_EQ(associatorNames(fan("one")),
              (Names{"QDT_Sensor:s1", "QDT_Fan:hidden", "QDT_Disk:remote", "QDT_Disk:missing"}));
    // CIM_Component with QDT_Disk keeps the two disks; QDT_FanSensor has no disk end, so that pair
    // delivers nothing.
    EXPECT_EQ(associatorNames(fan("one"), "CIM_Component", "QDT_Disk"), (Names{"QDT_Disk:remote", "QDT_Disk:missing"}));
    EXPECT_EQ(associatorNames(fan("one"), "QDT_FanSensor", "QDT_Disk"), Names{});
    EXPECT_EQ(host.gets, 0);
}

TEST_F(CollectionTest, ReferencesDeliverEachAssociationOfTheRequestOnce)
{
    // Each association with fan one as an end is delivered once, in list order.
    EXPECT_EQ(references(fan("one")), (Names{"QDT_FanSensor", "QDT_FanPath"}));
    // The missing disk is not held, yet it is an end of the fan-path association, which answers
    // for it.
    EXPECT_EQ(references(elementPath({"QDT_Disk", "missing"})), (Names{"QDT_FanPath"}));
    EXPECT_EQ(references(fan("one"), "CIM_Dependency"), (Names{"QDT_FanSensor"}));
    EXPECT_EQ(references(fan("two")), Names{});
    // A two-ended association answers only in its own namespace.
    EXPECT_EQ(references(elementPath({"QDT_Sensor", "s1"}, "root/other")), Names{});

    // A multi-association counts through the first other end alone: an empty
    // first end hides it even when a later end matches.
    add(new TestMultiAssociation("QDT_FanPath", {{"QDT_Fan", "two"}, {"", ""}, {"QDT_Sensor", "s1"}}));
    // The new multi-association's ends are fan two, an empty end and sensor s1: from fan two the
    // first other end is the empty one, so no reference is found; from the sensor it is fan two,
    // so the association counts, and associators from fan two still reach s1.
    EXPECT_EQ(references(fan("two")), Names{});
    EXPECT_EQ(references(sensor()), (Names{"QDT_FanSensor", "QDT_FanPath"}));
    EXPECT_EQ(associators(fan("two")), (Names{"QDT_Sensor:s1"}));
}

namespace {

// An association whose path and instance cannot be built; counts each attempt.
class UnreadableAssociation : public TestAssociation {
public:
    using TestAssociation::TestAssociation;
    int reads = 0;
    // Both reads throw, so neither the association's path nor its instance can be built; reads
    // counts every attempt.
    CmpiObjectPath getPath() override { return _fail<CmpiObjectPath>(); }
    CmpiInstance getInstance() override { return _fail<CmpiInstance>(); }

private:
    template <class Read>
    Read _fail()
    {
        // Counted before throwing, so a failed attempt is still seen.
        ++reads;
        throw CmpiStatus(CMPI_RC_ERR_FAILED, "association broken");
    }
};

}  // namespace

TEST_F(CollectionTest, AnUnreadableAssociationIsLeftOutOfEachRequestOnly)
{
    // Between the good ones in the list: fan one's links to sensors s2 (broken) and s3.
    auto* broken = add(new UnreadableAssociation("QDT_FanSensor", {"QDT_Fan", "one"}, {"QDT_Sensor", "s2"}));
    // s3 and its association come after the broken one in the list, so a request that stopped at
    // the failure would lose s3.
    add(new TestElement("QDT_Sensor", "s3"));
    add(new TestAssociation("QDT_FanSensor", {"QDT_Fan", "one"}, {"QDT_Sensor", "s3"}));
    const CmpiObjectPath one = fan("one");
    const struct {
        const char* request;
        std::function<Names()> call;
        Names delivered;
        // False for cases whose class filter excludes QDT_FanSensor, where the broken association
        // must not be read at all.
        bool readsBroken;  // false: a filter leaves it out before it is built
    } cases[] = {
        {"references", [&] { return references(one); }, {"QDT_FanSensor", "QDT_FanPath", "QDT_FanSensor"}, true},
        {"references of the dependencies", [&] { return references(one, "CIM_Dependency"); },
         {"QDT_FanSensor", "QDT_FanSensor"}, true},
        {"references of the components", [&] { return references(one, "CIM_Component"); }, {"QDT_FanPath"}, false},
        {"associators", [&] { return associators(one); },
         {"QDT_Sensor:s1", "QDT_Fan:hidden", "QDT_Disk:remote", "QDT_Sensor:s3"}, true},
        {"associators over dependencies", [&] { return associators(one, "CIM_Dependency"); },
         {"QDT_Sensor:s1", "QDT_Sensor:s3"}, true},
        {"associators over components", [&] { return associators(one, "CIM_Component"); },
         {"QDT_Fan:hidden", "QDT_Disk:remote"}, false},
        {"associator names", [&] { return associatorNames(one); },
         {"QDT_Sensor:s1", "QDT_Fan:hidden", "QDT_Disk:remote", "QDT_Disk:missing", "QDT_Sensor:s3"}, true},
        {"associator names of sensors", [&] { return associatorNames(one, "QDT_FanSensor", "QDT_Sensor"); },
         {"QDT_Sensor:s1", "QDT_Sensor:s3"}, true},
        {"associator names over components", [&] { return associatorNames(one, "CIM_Component"); },
         {"QDT_Fan:hidden", "QDT_Disk:remote", "QDT_Disk:missing"}, false},
    };
    for (const auto& c : cases) {
        // readsBefore isolates this case's attempts; each case must also deliver its list in order
        // without throwing.
        const int readsBefore = broken->reads;
        Names delivered;
        EXPECT_NO_THROW(delivered = c.call()) << c.request;
        EXPECT_EQ(delivered, c.delivered) << c.request;
        EXPECT_EQ(broken->reads > readsBefore, c.readsBroken) << c.request;
    }
    const std::string text = log();
    // Each request kind logs one summary line that counts the single left-out association and
    // quotes the first failure's status and text.
    for (const char* request : {"references", "referenceNames", "associators", "associatorNames"})
        EXPECT_NE(text.find(std::string("[Error] ") + request +
                            "() left out 1 instance(s) that could not be read; the first: CMPI status 1 "
                            "association broken"),
                  std::string::npos)
            << request;
}

namespace {

// An association whose other end cannot be asked for.
class EndlessAssociation : public TestAssociation {
public:
    using TestAssociation::TestAssociation;
    CmpiObjectPath getAssociatedPath(const CmpiObjectPath&) override
    {
        // Only the end lookup fails; this association's path and instance still build.
        throw CmpiStatus(CMPI_RC_ERR_FAILED, "ends broken");
    }
};

}  // namespace

TEST_F(CollectionTest, AnAssociationWhoseEndsCannotBeAskedIsLeftOutUnlessFilteredOut)
{
    // Fan one's other associations stay readable, so each request loses only this one.
    add(new EndlessAssociation("QDT_FanSensor", {"QDT_Fan", "one"}, {"QDT_Sensor", "s2"}));
    EXPECT_EQ(references(fan("one")), (Names{"QDT_FanSensor", "QDT_FanPath"}));
    EXPECT_EQ(associators(fan("one"), "CIM_Dependency"), (Names{"QDT_Sensor:s1"}));
    EXPECT_EQ(associatorNames(fan("one"), "QDT_FanSensor"), (Names{"QDT_Sensor:s1"}));
    const std::string failure = "() left out 1 instance(s) that could not be read; the first: CMPI status 1 ends broken";
    for (const char* request : {"references", "referenceNames", "associators", "associatorNames"})
        EXPECT_NE(log().find(request + failure), std::string::npos) << request;

    // Filtered out, it is not reported.
    const size_t reported = log().size();
    // The search starts at the log's earlier size, so only text written by this request counts;
    // CIM_Component excludes the association before its ends are asked.
    EXPECT_EQ(associatorNames(fan("one"), "CIM_Component").size(), 3u);
    EXPECT_EQ(log().find("left out", reported), std::string::npos);
}

TEST_F(CollectionTest, FailuresPassOnAndReleaseTheLock)
{
    // A refused delivery ends the request, in enumerations and associators alike.
    InstanceSink refusing;
    // Fan one is delivered, fan two is refused; the partial delivery stays, and the exception is
    // logged and passed on.
    refusing.refuseAt = 1;
    EXPECT_EQ(statusOf([&] { collection->enumInstances(refusing, context, classPath("QDT_Fan"), nullptr); })
                  .getMsg(),
              "refused");
    EXPECT_EQ(refusing.delivered, (Names{"QDT_Fan:one"}));  // what was delivered stays delivered
    EXPECT_NE(log().find("[Error] enumInstances() exception:"), std::string::npos);
    refusing.delivered.clear();
    // For associators the very first delivery is refused.
    refusing.refuseAt = 0;
    EXPECT_EQ(statusOf([&] { collection->associators(refusing, context, fan("one"), {}, {}, {}, {}, nullptr); })
                  .getMsg(),
              "refused");
    EXPECT_NE(log().find("[Error] associators() exception:"), std::string::npos);

    // A failing instance fails its get.
    fanTwo->failInstance = true;
    // get passes the instance's failure on rather than answering 0.
    EXPECT_EQ(statusOf([&] { get(fan("two")); }).getRC(), CMPI_RC_ERR_FAILED);
    EXPECT_NE(log().find("[Error] getInstance() exception:"), std::string::npos);

    // Every lock was released.
    EXPECT_EQ(get(fan("one")), 1);
    // deleteInstance takes the lock as well, so it completing shows none of the failures above
    // left the lock held.
    EXPECT_TRUE(collection->deleteInstance(fan("two")));
}

namespace {

// A provider answered from the fixture's collection; its hook notes each
// operation with the class the request's path names and its two filters.
class AnsweredByCollection : public CollectionAnsweredProvider {
public:
    explicit AnsweredByCollection(CmpiManagedInstanceCollection& collection) : _collection(collection) {}
    std::vector<std::string> operations;
    std::vector<std::string> requests;

private:
    void _answer(const char* operation, const CollectionRequest& request) override
    {
        // Records the operation and what the request names, as "class assoc/result", then runs the
        // request once on the fixture's collection with nothing around it.
        operations.push_back(operation);
        requests.push_back(request.path().getClassName().str() + " " + request.assocClass().str() + "/" +
                           request.resultClass().str());
        request(_collection);
    }
    CmpiManagedInstanceCollection& _collection;
};

}  // namespace

TEST_F(CollectionTest, AProviderOnTheCollectionAnswersEachRequestThroughItsHook)
{
    AnsweredByCollection provider(*collection);
    PathSink paths;
    InstanceSink objects;
    provider.enumInstanceNames(context, classPath("QDT_Fan"), paths);
    provider.enumInstances(context, classPath("QDT_Sensor"), nullptr, objects);
    provider.getInstance(context, fan("two"), nullptr, objects);
    // The hidden fan is held but not visible, so the collection delivers nothing and the provider
    // turns that into NOT_FOUND.
    EXPECT_EQ(statusOf([&] { provider.getInstance(context, fan("hidden"), nullptr, objects); }).getRC(),
              CMPI_RC_ERR_NOT_FOUND);
    provider.associators(context, sensor(), {}, {}, {}, {}, nullptr, objects);
    provider.associatorNames(context, fan("one"), "QDT_FanSensor", "QDT_Sensor", {}, {}, paths);
    provider.references(context, sensor(), {}, {}, nullptr, objects);
    provider.referenceNames(context, sensor(), "QDT_FanSensor", {}, paths);

    // Paths arrive from enumInstanceNames, then associatorNames of fan one and referenceNames of
    // the sensor; instances from enumInstances, the successful get, then associators and
    // references of the sensor.
    EXPECT_EQ(paths.delivered, (Names{"QDT_Fan:one", "QDT_Fan:two", "QDT_Sensor:s1", "QDT_FanSensor"}));
    EXPECT_EQ(objects.delivered, (Names{"QDT_Sensor:s1", "QDT_Fan:two", "QDT_Fan:one", "QDT_FanSensor"}));
    EXPECT_EQ(provider.operations, (Names{"enumInstanceNames", "enumInstances", "getInstance", "getInstance",
                                          "associators", "associatorNames", "references", "referenceNames"}));
    // A references request names the association as its result class.
    EXPECT_EQ(provider.requests,
              (Names{"QDT_Fan /", "QDT_Sensor /", "QDT_Fan /", "QDT_Fan /", "QDT_Sensor /",
                     "QDT_Fan QDT_FanSensor/QDT_Sensor", "QDT_Sensor /", "QDT_Sensor /QDT_FanSensor"}));
}

TEST_F(CollectionTest, OwnershipAndLookups)
{
    // Six instances at indices 0 to 5, so 6 and beyond give null.
    EXPECT_EQ(collection->size(), 6u);
    for (unsigned index : {6u, 7u, UINT_MAX})
        EXPECT_EQ(collection->getManagedInstance(index), nullptr) << index;
    EXPECT_EQ(collection->getManagedInstance(1u), fanTwo);
    // A path lookup also finds hidden instances.
    EXPECT_NE(collection->getManagedInstance(fan("hidden")), nullptr);  // hidden ones too
    EXPECT_EQ(collection->getManagedInstance(fan("three")), nullptr);

    // Null and an instance already held are refused, not held twice.
    EXPECT_EQ(collection->createInstance(nullptr), 1);
    // Refused calls still return 1; only the unchanged size shows nothing was added.
    EXPECT_EQ(collection->createInstance(fanTwo), 1);
    EXPECT_EQ(collection->size(), 6u);

    // Of two instances with one path, delete removes the first.
    TestElement* second = add(new TestElement("QDT_Fan", "two"));
    EXPECT_FALSE(collection->deleteInstance(fan("three")));
    // The second fan two sits at index 6; deleting the first leaves it at index 5, after fan one,
    // the sensor, the hidden fan and the two associations, and a further delete removes it too.
    EXPECT_TRUE(collection->deleteInstance(fan("two")));
    EXPECT_EQ(collection->getManagedInstance(fan("two")), second);
    EXPECT_EQ(collection->getManagedInstance(5u), second);
    EXPECT_TRUE(collection->deleteInstance(fan("two")));
    EXPECT_FALSE(collection->deleteInstance(fan("two")));

    // cleanup drops the hidden ones and keeps the order of the rest.
    collection->cleanup();
    // After the two deletes five are held; cleanup drops the hidden fan, leaving four, with the
    // sensor moved up to index 1.
    EXPECT_EQ(collection->size(), 4u);
    EXPECT_EQ(collection->getManagedInstance(fan("hidden")), nullptr);
    EXPECT_EQ(collection->getManagedInstance(1u), collection->getManagedInstance(sensor()));
    EXPECT_EQ(get(fan("one")), 1);

    // clear deletes every instance, so nothing is found afterwards.
    collection->clear();
    EXPECT_EQ(collection->size(), 0u);
    EXPECT_EQ(get(fan("one")), 0);
}

TEST_F(BrokerTest, ManagedInstancesStartVisibleAndHaveNoMethods)
{
    TestElement fan("QDT_Fan", "one");
    TestAssociation link("QDT_FanSensor", {"QDT_Fan", "one"}, {"QDT_Sensor", "s1"});
    TestMultiAssociation path("QDT_FanPath", {{"QDT_Fan", "one"}, {"QDT_Sensor", "s1"}, {"QDT_Disk", "d"}});
    for (CmpiManagedInstance* instance : std::vector<CmpiManagedInstance*>{&fan, &link, &path}) {
        // A new managed instance is visible, and the default invokeMethod throws METHOD_NOT_FOUND
        // with an empty message.
        EXPECT_TRUE(instance->visible());
        CmpiMethodResult result;
        const CmpiStatus status = statusOf([&] { instance->invokeMethod("Reset", CmpiArgs(), result); });
        EXPECT_EQ(status.getRC(), CMPI_RC_ERR_METHOD_NOT_FOUND);
        EXPECT_EQ(status.getMsg(), "");
    }
}

namespace {

// An element whose path cannot be built until its data arrives.
class LateElement : public TestElement {
public:
    using TestElement::TestElement;
    bool ready = false;
    CmpiObjectPath getPath() override
    {
        // Until ready is set the path throws; once set, the ordinary path is built.
        if (!ready)
            throw CmpiStatus(CMPI_RC_ERR_FAILED, "not ready");
        return TestElement::getPath();
    }
};

}  // namespace

TEST_F(CollectionTest, AnUnreadableInstanceIsLeftOutOfItsEnumerationOnly)
{
    // Fan two gives its path but not its instance, while the late fan gives no path: enumInstances
    // leaves out both, enumInstanceNames only the late fan.
    fanTwo->failInstance = true;                         // its instance fails
    LateElement* late = add(new LateElement("QDT_Fan", "late"));  // its path fails
    EXPECT_EQ(instances(classPath("QDT_Fan")), (Names{"QDT_Fan:one"}));
    EXPECT_EQ(names(classPath("QDT_Fan")), (Names{"QDT_Fan:one", "QDT_Fan:two"}));
    const std::string text = log();
    // Fan two comes first in the list, so its failure is the one quoted.
    EXPECT_NE(text.find("[Error] enumInstances() left out 2 instance(s) that could not be read; the first: CMPI "
                        "status 1 element broken"),
              std::string::npos);
    EXPECT_NE(text.find("[Error] enumInstanceNames() left out 1 instance(s) that could not be read; the first: "
                        "CMPI status 1 not ready"),
              std::string::npos);
    // Left-out instances are not exceptions, so no exception line is written.
    EXPECT_EQ(text.find("enumInstances() exception"), std::string::npos);

    // Gets of the failing ones still answer their status; the others are found.
    EXPECT_EQ(statusOf([&] { get(fan("two")); }).getMsg(), "element broken");
    // Each get passes its instance's own failure text on.
    EXPECT_EQ(statusOf([&] { get(fan("late")); }).getMsg(), "not ready");
    EXPECT_EQ(get(fan("one")), 1);
    // Once readable, the late fan appears at its place at the end of the list.
    late->ready = true;
    EXPECT_EQ(instances(classPath("QDT_Fan")), (Names{"QDT_Fan:one", "QDT_Fan:late"}));
}

TEST_F(CollectionTest, KeysThatChangeAreFoundByTheirNewPathOnly)
{
    // The first get indexes fan two under its current name; after the rename the old path misses
    // and the new one is found with no re-index call.
    EXPECT_EQ(get(fan("two")), 1);  // indexed under "two"
    fanTwo->setName("2");
    EXPECT_EQ(get(fan("two")), 0);
    EXPECT_EQ(get(fan("2")), 1);
    EXPECT_EQ(collection->getManagedInstance(fan("2")), fanTwo);
    // Deletion by the new path works the same way.
    EXPECT_TRUE(collection->deleteInstance(fan("2")));
    EXPECT_EQ(get(fan("2")), 0);

    // An association's end changes its keys: it is found from the new path.
    EXPECT_EQ(associators(sensor()), (Names{"QDT_Fan:one"}));
    auto* renamedSensor = add(new TestElement("QDT_Sensor", "s2"));
    // Changing the association's second end moves it from s1 to s2 for every request, in both
    // directions.
    fanSensor->setEnd(1, {"QDT_Sensor", "s2"});
    EXPECT_EQ(associators(elementPath({"QDT_Sensor", "s2"})), (Names{"QDT_Fan:one"}));
    EXPECT_EQ(references(elementPath({"QDT_Sensor", "s2"})), (Names{"QDT_FanSensor"}));
    EXPECT_EQ(associators(sensor()), Names{});
    EXPECT_EQ(associatorNames(fan("one")),
              (Names{"QDT_Sensor:s2", "QDT_Fan:hidden", "QDT_Disk:remote", "QDT_Disk:missing"}));
    EXPECT_EQ(collection->getManagedInstance(elementPath({"QDT_Sensor", "s2"})), renamedSensor);

    // An association that does not list its ends is asked on every request.
    auto* unlisted = add(new TestAssociation("QDT_FanSensor", {"QDT_Fan", "one"}, {"QDT_Sensor", "s1"}));
    // With listsEnds false the association is asked on every request; both associations now lead
    // from s2 to fan one, so fan one is delivered twice.
    unlisted->listsEnds = false;
    EXPECT_EQ(associators(sensor()), (Names{"QDT_Fan:one"}));
    unlisted->setEnd(1, {"QDT_Sensor", "s2"});
    // The two deliveries follow list order, the original association first.
    EXPECT_EQ(associators(elementPath({"QDT_Sensor", "s2"})), (Names{"QDT_Fan:one", "QDT_Fan:one"}));
}

TEST_F(CollectionTest, LookupsStayExactAsTheCollectionChanges)
{
    // 300 disks, then every third one from d0 is deleted, 100 deletions in all; each remaining
    // disk must still be found and each deleted one must answer 0.
    for (int i = 0; i < 300; ++i)
        add(new TestElement("QDT_Disk", "d" + std::to_string(i)));
    for (int i = 0; i < 300; i += 3)
        EXPECT_TRUE(collection->deleteInstance(elementPath({"QDT_Disk", "d" + std::to_string(i)})));
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(get(elementPath({"QDT_Disk", "d" + std::to_string(i)})), i % 3 ? 1 : 0) << i;

    // An instance whose path fails is still compared, and found once it works.
    LateElement* late = add(new LateElement("QDT_Disk", "late"));
    // The get throws the path's own failure instead of answering 0, since this instance's path is
    // still compared.
    EXPECT_EQ(statusOf([&] { get(elementPath({"QDT_Disk", "late"})); }).getMsg(), "not ready");
    late->ready = true;
    EXPECT_EQ(get(elementPath({"QDT_Disk", "late"})), 1);
    EXPECT_EQ(collection->getManagedInstance(elementPath({"QDT_Disk", "late"})), late);

    // A changed host name changes every path alike.
    QDTUtil::setHostNameSourceForTests([](char* name, size_t length) {
        snprintf(name, length, "renamed");
        return 0;
    });
    // With the host renamed every path carries the new host, so gets and association lookups still
    // match.
    EXPECT_EQ(get(elementPath({"QDT_Disk", "d1"})), 1);
    EXPECT_EQ(associators(sensor()), (Names{"QDT_Fan:one"}));
    QDTUtil::setHostNameSourceForTests(nullptr);
}

// ---- the two-ended association kit ----

namespace {

// Roles follow end order: the first end under the first role, the second under the second.
const AssociationShape FanSensorShape("QDT_FanSensor", "Antecedent", "Dependent");
// Same class and roles, but the keys put the second end first and comparisons read the second end
// first.
const AssociationShape SensorFirstShape =
    AssociationShape("QDT_FanSensor", "Antecedent", "Dependent").keysSecondEndFirst().testsSecondEndFirst();
// Fixed extra properties follow the ends in the order added, and the association lives in another
// namespace.
const AssociationShape StatusShape = AssociationShape("QDT_FanPath", "PartComponent", "GroupComponent")
                                         .with("UpgradeCondition", uint16_t(3))
                                         .with("ElementSoftwareStatus", std::vector<uint16_t>{2, 6})
                                         .with("Description", "fixed text")
                                         .inNameSpace("root/interop");
const AssociationShape SystemDeviceShape("QDT_SystemDevice", "GroupComponent", "PartComponent");

// Declared as a plug-in declares its association classes.
using QDT_FanSensor = Association<FanSensorShape>;
using QDT_SystemDevice = Association<SystemDeviceShape>;

// "Name=value" of every property in order.
std::vector<std::string> propertiesOf(const CmpiInstance& instance)
{
    std::vector<std::string> properties;
    for (unsigned i = 0; i < instance.getPropertyCount(); ++i) {
        CmpiName name;
        const CmpiData value = instance.getPropertyAt(i, name);
        // Reference values are shown by label, all others by their text.
        properties.push_back(name.str() + "=" + (value.getType() == CMPI_ref ? label(value) : value.str()));
    }
    return properties;
}

}  // namespace

TEST_F(BrokerTest, TheAssociationKitBuildsPathsInstancesAndAnswersFromEitherEnd)
{
    TestElement fan("QDT_Fan", "one");
    std::vector<std::string> asked;  // which end each comparison read first
    // Both ends are functions read on each use; asked records which end a comparison read first.
    const AssociationEnd sensorEnd = [&] {
        asked.push_back("sensor");
        return elementPath({"QDT_Sensor", "s1"});
    };
    const AssociationEnd fanEnd = [&] {
        asked.push_back("fan");
        return fan.getPath();
    };
    const std::string host = QDTUtil::getHostName();
    const struct {
        const AssociationShape& shape;
        Names keys;
        Names properties;
        std::string firstAsked;
    } cases[] = {
        {FanSensorShape, {"Antecedent", "Dependent"}, {"Antecedent=QDT_Fan:one", "Dependent=QDT_Sensor:s1"}, "fan"},
        {SensorFirstShape, {"Dependent", "Antecedent"}, {"Dependent=QDT_Sensor:s1", "Antecedent=QDT_Fan:one"},
         "sensor"},
        {StatusShape,
         {"PartComponent", "GroupComponent"},
         {"PartComponent=QDT_Fan:one", "GroupComponent=QDT_Sensor:s1", "UpgradeCondition=3",
          "ElementSoftwareStatus={2, 6}", "Description=fixed text"},
         "fan"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape.className());
        TwoEndedAssociation link(c.shape, fanEnd, sensorEnd);
        EXPECT_EQ(link.getClassName(), c.shape.className());
        // Keys appear in the shape's key order, each a reference, under the shape's namespace and
        // the local host.
        const CmpiObjectPath path = link.getPath();
        Names keys;
        for (unsigned i = 0; i < path.getKeyCount(); ++i) {
            CmpiName name;
            const CmpiData value = path.getKeyAt(i, name);
            keys.push_back(name.str());
            EXPECT_EQ(value.getType(), CMPI_ref);
        }
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(path.getNameSpace(), c.shape.nameSpace());
        EXPECT_EQ(path.getHost(), host);
        // The instance holds the end references, then any fixed properties, and carries the
        // association's own path.
        const CmpiInstance instance = link.getInstance();
        EXPECT_EQ(propertiesOf(instance), c.properties);
        EXPECT_TRUE(instance.getPath() == path);

        asked.clear();
        // Either end gives the other; which end is read first follows the shape, and a path that
        // is neither end gives an empty path.
        EXPECT_EQ(label(link.getAssociatedPath(fan.getPath())), "QDT_Sensor:s1");
        EXPECT_EQ(asked.front(), c.firstAsked);
        EXPECT_EQ(label(link.getAssociatedPath(elementPath({"QDT_Sensor", "s1"}))), "QDT_Fan:one");
        EXPECT_TRUE(link.getAssociatedPath(elementPath({"QDT_Fan", "two"})).empty());
        std::vector<CmpiObjectPath> ends;
        // getEndPaths lists the ends in construction order whatever the key order.
        EXPECT_TRUE(link.getEndPaths(ends));
        ASSERT_EQ(ends.size(), 2u);
        EXPECT_EQ(label(ends[0]) + " " + label(ends[1]), "QDT_Fan:one QDT_Sensor:s1");

        // Ends are read when asked: a key change shows at once.
        fan.setName("renamed");
        // The rename shows in the very next path built and the old fan path stops matching; the
        // name is restored for the next case.
        EXPECT_EQ(label(link.getPath().getKey(c.shape.role(0))), "QDT_Fan:renamed");
        EXPECT_TRUE(link.getAssociatedPath(elementPath({"QDT_Fan", "one"})).empty());
        fan.setName("one");
    }

    // A declared class, and an end that was never set.
    QDT_FanSensor declared(&fan, [] { return elementPath({"QDT_Sensor", "s1"}); });
    // A declared class takes its class name from its shape.
    EXPECT_EQ(declared.getClassName(), "QDT_FanSensor");
    // A null end throws "association end not set" only when the path is built.
    QDT_FanSensor broken(static_cast<CmpiManagedInstance*>(nullptr), &fan);
    EXPECT_EQ(statusOf([&] { broken.getPath(); }).getMsg(), "association end not set");
}

TEST_F(CollectionTest, AKitAssociationFollowsAHostRenameOfTheComputerSystem)
{
    // getComputerSystemPath itself is the end, so the end is rebuilt on each read: after the host
    // rename the new path answers, the old one does not, and the association's own path still
    // finds it.
    auto* system = add(new QDT_SystemDevice(QDTUtil::getComputerSystemPath, fanTwo));
    const CmpiObjectPath before = QDTUtil::getComputerSystemPath();
    EXPECT_EQ(associatorNames(before), (Names{"QDT_Fan:two"}));
    EXPECT_EQ(associatorNames(fan("two")), (Names{"QDT_ComputerSystem:" + QDTUtil::getHostName()}));

    // Every path built after this point carries "renamed-host" as host and computer system Name.
    QDTUtil::setHostNameSourceForTests([](char* name, size_t length) {
        snprintf(name, length, "renamed-host");
        return 0;
    });
    const CmpiObjectPath after = QDTUtil::getComputerSystemPath();
    EXPECT_EQ(associatorNames(after), (Names{"QDT_Fan:two"}));
    EXPECT_EQ(references(after), (Names{"QDT_SystemDevice"}));
    EXPECT_EQ(associatorNames(before), Names{});
    EXPECT_EQ(associatorNames(fan("two")), (Names{"QDT_ComputerSystem:renamed-host"}));
    EXPECT_EQ(collection->getManagedInstance(system->getPath()), system);
    QDTUtil::setHostNameSourceForTests(nullptr);
}

// ---- the data store ----

namespace {

class DataStoreTest : public ::testing::Test {
protected:
    ScratchDirectory directory{"qdt-core"};

    DataStoreTest()
    {
        // The umask is fixed so the 0600 check depends only on the mode the store creates its file
        // with.
        umask(022);
        setDataStoreDirectoryForTests(directory.path());
    }
    ~DataStoreTest() override { setDataStoreDirectoryForTests(""); }

    // The caller owns the store returned.
    static std::unique_ptr<DataStore> open(const std::string& name)
    {
        return std::unique_ptr<DataStore>(makeDataStore(name));
    }
    // The error text of opening name, or "opened".
    static std::string openError(const std::string& name)
    {
        // Only a DataStoreError is turned into its text; any other exception reaches the test.
        try {
            open(name);
        } catch (const DataStoreError& error) {
            return error.text();
        }
        return "opened";
    }
};

}  // namespace

TEST_F(DataStoreTest, TypedValuesAreStoredAsText)
{
    auto store = open("Values");
    struct stat info;
    ASSERT_EQ(stat(directory.path("Values.tdb").c_str(), &info), 0);
    // Only the owner may read or write the store's file.
    EXPECT_EQ(info.st_mode & 07777, 0600u);

    // Every value is stored as decimal text: UINT64_MAX as twenty digits, negative times with a
    // minus sign, booleans as 1 and 0.
    EXPECT_EQ(store->storeUint64("max", UINT64_MAX), 0);
    EXPECT_EQ(store->storeTimeT("past", -86400), 0);
    EXPECT_EQ(store->storeTimeT("now", 1700000000), 0);
    EXPECT_EQ(store->storeBool("yes", true), 0);
    EXPECT_EQ(store->storeBool("no", false), 0);
    const std::string binary("a\0b", 3);
    EXPECT_EQ(store->storeString("binary", binary), 0);

    const struct {
        const char* key;
        std::string text;
    } texts[] = {{"max", "18446744073709551615"}, {"past", "-86400"}, {"now", "1700000000"},
                 {"yes", "1"},                    {"no", "0"},        {"binary", binary}};
    for (const auto& t : texts)
        EXPECT_EQ(store->fetchString(t.key), t.text) << t.key;
    EXPECT_EQ(store->fetchUint64("max"), UINT64_MAX);
    EXPECT_EQ(store->fetchTimeT("past"), -86400);
    EXPECT_TRUE(store->fetchBool("yes"));
    EXPECT_FALSE(store->fetchBool("no"));
    // There is no type tag: fetchUint64 of "yes" reads the text "1".
    EXPECT_EQ(store->fetchUint64("yes"), 1u);  // no type tag: a key holds text

    // The length is part of the key.
    EXPECT_EQ(store->fetchString(std::string("binary\0", 7)), "");
    // The key's length is part of it, so "binary" with a trailing NUL is another key.
    EXPECT_FALSE(store->exists(std::string("binary\0", 7)));

    // Values survive the store.
    store.reset();
    // Closing and reopening reads the same value back from the file.
    EXPECT_EQ(open("Values")->fetchUint64("max"), UINT64_MAX);
}

TEST_F(DataStoreTest, MissingKeysAndOtherText)
{
    auto store = open("Keys");
    // An absent key gives "", 0, -1 and false, and remove reports false.
    EXPECT_EQ(store->fetchString("none"), "");
    EXPECT_FALSE(store->exists("none"));
    EXPECT_EQ(store->fetchUint64("none"), 0u);
    EXPECT_EQ(store->fetchTimeT("none"), -1);
    EXPECT_FALSE(store->fetchBool("none"));
    EXPECT_FALSE(store->remove("none"));

    // A stored empty string exists but is not a time, so it reads as -1.
    store->storeString("empty", "");
    EXPECT_TRUE(store->exists("empty"));
    EXPECT_EQ(store->fetchString("empty"), "");
    EXPECT_EQ(store->fetchTimeT("empty"), -1);

    // A second store of a key overwrites the first.
    store->storeString("key", "first");
    store->storeString("key", "second");
    EXPECT_EQ(store->fetchString("key"), "second");
    EXPECT_TRUE(store->remove("key"));
    EXPECT_FALSE(store->exists("key"));

    // Numbers are read from the start of the text; other text gives the default.
    const struct {
        const char* text;
        uint64_t number;
        time_t time;
        bool flag;
    } numbers[] = {
        {"  42xyz", 42, 42, true}, {"-5", 0, -5, true},      {"abc", 0, -1, false},
        {"2", 2, 2, true},         {"99999999999999999999", 0, -1, false},
    };
    for (const auto& n : numbers) {
        // Leading spaces are skipped and trailing text ignored, so "  42xyz" gives 42; "-5" is 0
        // as a uint64 but -5 as a time, while letters or an overflowing number give the defaults.
        store->storeString("text", n.text);
        EXPECT_EQ(store->fetchUint64("text"), n.number) << n.text;
        EXPECT_EQ(store->fetchTimeT("text"), n.time) << n.text;
        EXPECT_EQ(store->fetchBool("text"), n.flag) << n.text;
    }
}

TEST_F(DataStoreTest, StoresOfOneNameShareTheFile)
{
    auto first = open("Shared");
    // Two stores of one name share one open file, so a value stored through one is read through
    // the other.
    auto second = open("Shared");  // tdb alone would refuse a second open
    first->storeString("from", "first");
    EXPECT_EQ(second->fetchString("from"), "first");

    // Threads of two objects at once.
    std::thread writer([&] {
        for (int i = 0; i < 200; ++i)
            first->storeUint64("a" + std::to_string(i), static_cast<uint64_t>(i));
    });
    // Both write at once from two threads; each then reads the other's last key.
    for (int i = 0; i < 200; ++i)
        second->storeUint64("b" + std::to_string(i), static_cast<uint64_t>(i));
    writer.join();
    EXPECT_EQ(second->fetchUint64("a199"), 199u);
    EXPECT_EQ(first->fetchUint64("b199"), 199u);

    first.reset();
    // Closing one store leaves the other working, and the name opens again after both are closed.
    EXPECT_EQ(second->fetchString("from"), "first");  // still open for the other
    second.reset();
    EXPECT_EQ(open("Shared")->fetchString("from"), "first");  // and opens again once closed
    EXPECT_EQ(open("Other")->fetchString("from"), "");         // other names are other files
}

TEST_F(DataStoreTest, UnopenableStoresThrow)
{
    // An absent directory gives ENOENT and is not created.
    setDataStoreDirectoryForTests(directory.path("absent"));
    EXPECT_EQ(openError("Store"), strerror(ENOENT));
    EXPECT_EQ(access(directory.path("absent").c_str(), F_OK), -1);  // never created
    setDataStoreDirectoryForTests(directory.path());

    ASSERT_EQ(mkdir(directory.path("Directory.tdb").c_str(), 0700), 0);
    // A directory where the file should be gives EISDIR.
    EXPECT_EQ(openError("Directory"), strerror(EISDIR));

    writeFile(directory.path("target"), "");
    ASSERT_EQ(symlink(directory.path("target").c_str(), directory.path("Linked.tdb").c_str()), 0);
    // A link in the file's place is not followed: ELOOP.
    EXPECT_EQ(openError("Linked"), strerror(ELOOP));

    // An empty name and names that reach outside the directory give EINVAL.
    for (const char* name : {"", "..", "a/b", "../escape"})
        EXPECT_EQ(openError(name), strerror(EINVAL)) << name;

    // A failed open leaves nothing behind: the name opens once the file can be made.
    ASSERT_EQ(rmdir(directory.path("Directory.tdb").c_str()), 0);
    // Once the directory is gone the name opens, so the failed open left nothing in its place.
    EXPECT_EQ(openError("Directory"), "opened");
}
