// The small CIMOM driven through its two test plug-ins: registrations,
// routing with subclass fan-out, up-calls across and back into plug-ins (also
// from an attached thread), indications, failing providers, concurrency and stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <thread>

#include "CimArray.h"
#include "CimText.h"
#include "Host.h"
#include "IndicationCapture.h"
#include "ObjectArena.h"
#include "ScratchDirectory.h"

using namespace Cimom;

namespace {

// Object paths in the text form parseObjectPath reads. The tests expect the test plug-ins to serve
// an instance with each of these keys.
const std::string Disk1 = "root/qkz:QDT_TestDisk.Id=\"disk-1\"";
const std::string Fan2 = "root/qkz:QDT_TestFan.Id=\"fan-2\"";

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

std::string stringProperty(const CimInstance& instance, const std::string& name)
{
    const CimValue* value = instance.properties().find(name);
    return value && value->text() ? *value->text() : "<none>";
}

// A multiset, so repeats count: two disks give QDT_TestDisk twice. It reads both instances and
// bare paths, so one expectation fits both enumerateInstances and enumerateInstanceNames answers.
std::multiset<std::string> classesOf(const Answer& answer)
{
    std::multiset<std::string> classes;
    for (const CimInstance* instance : answer.instances())
        classes.insert(instance->path().className());
    for (const CimObjectPath* path : answer.paths())
        classes.insert(path->className());
    return classes;
}

uint32_t uint32Of(const CimValue& value)
{
    // This is a non-fatal check. On a wrong type the test records a failure but still reads the
    // uint32 member of the scalar.
    EXPECT_EQ(value.type(), static_cast<CMPIType>(CMPI_uint32));
    return value.scalar().uint32;
}

// Every argument goes as a string value. For example, {"Milliseconds", "0"} sends the text "0",
// not a number.
CimArgs args(std::initializer_list<std::pair<const char*, const char*>> named)
{
    CimArgs in;
    for (const auto& arg : named)
        in.set(arg.first, CimValue::string(arg.second));
    return in;
}

// A fresh plug-in directory made by the test, removed afterwards.
class ScratchDir {
public:
    const std::string& path() const { return _directory.path(); }
    // Opening the stream without a mode replaces any earlier contents of the file.
    void write(const std::string& file, const std::string& text) const { std::ofstream(_directory.path(file)) << text; }
    void linkPlugin(const std::string& file) const
    {
        // Links a built plug-in into the scratch directory under its own name. A registration line
        // can then name it as the plain file name the parser demands.
        std::filesystem::create_symlink(std::string(QDT_TEST_PLUGINS) + "/" + file, _directory.path(file));
    }

private:
    ScratchDirectory _directory{"qdt-cimom-test"};
};

class CimomHost : public ::testing::Test {
protected:
    // Each fixture test begins with both test plug-ins loaded and no start-up errors. Either
    // failure stops the test before its body runs.
    void SetUp() override
    {
        ASSERT_TRUE(host.start(QDT_TEST_PLUGINS)) << joined(host.errors());
        ASSERT_TRUE(host.errors().empty()) << joined(host.errors());
    }

    // Returns a copy taken under the lock. The callback can run on plug-in threads, such as the
    // heartbeat thread, while the test reads.
    std::vector<std::string> diagnosticsSoFar()
    {
        std::lock_guard<std::mutex> lock(_diagnosticsMutex);
        return _diagnostics;
    }

    // The mutex and the list are declared before host. They are therefore built before it and
    // destroyed after it, so a diagnostic reported while host stops still finds them alive.
    std::mutex _diagnosticsMutex;
    std::vector<std::string> _diagnostics;
    Host host{[this](const std::string& message) {
        std::lock_guard<std::mutex> lock(_diagnosticsMutex);
        _diagnostics.push_back(message);
    }};
};

// ---- Registrations -----------------------------------------------------------------

TEST(Registrations, ReadsTheFieldsOfALine)
{
    RegistrationSet set;
    std::istringstream text("# class provider library kinds namespace superclasses\n"
                            "QDT_TestDisk TestElements libX.so instance,method root/qkz QDT_TestElement "
                            "CIM_ManagedElement  # trailing comment\n");
    set.parse(text, "x.reg");
    ASSERT_TRUE(set.errors().empty()) << joined(set.errors());
    ASSERT_EQ(set.registrations().size(), 1u);
    const Registration& r = set.registrations()[0];
    EXPECT_EQ(r.className, "QDT_TestDisk");
    EXPECT_EQ(r.providerName, "TestElements");
    EXPECT_EQ(r.library, "libX.so");
    EXPECT_EQ(r.nameSpace, "root/qkz");
    // "instance,method" sets two kinds. The other two stay unset.
    EXPECT_TRUE(r.serves(ProviderKind::Instance) && r.serves(ProviderKind::Method));
    EXPECT_FALSE(r.serves(ProviderKind::Association) || r.serves(ProviderKind::Indication));
    EXPECT_EQ(r.superclasses, (std::vector<std::string>{"QDT_TestElement", "CIM_ManagedElement"}));
    EXPECT_EQ(r.origin, "x.reg:2");
}

TEST(Registrations, MalformedLinesAreReportedWithFileAndLine)
{
    const struct {
        const char* line;
        const char* complaint;
    } cases[] = {
        {"QDT_A prov libA.so instance", "expected <class> <provider> <library> <kinds> <namespace>"},
        {"9QDT prov libA.so instance root/qkz", "class name \"9QDT\" is not a CIM name"},
        {"QDT_A pro/v libA.so instance root/qkz", "provider name \"pro/v\""},
        {"QDT_A prov ../libA.so instance root/qkz", "must be a plain file name"},
        {"QDT_A prov libA.so instanse root/qkz", "unknown provider kind \"instanse\""},
        {"QDT_A prov libA.so , root/qkz", "no provider kind given"},
        {"QDT_A prov libA.so instance root//qkz", "is not a CIM namespace"},
        {"QDT_A prov libA.so instance root/qkz QDT_B QDT_A", "appears twice in the superclass chain"},
        {"QDT_A prov libA.so instance root/qkz Bad-Name", "superclass \"Bad-Name\""},
        {"QDT_A prov libA.so instance root/qkz\x01", "not a CIM namespace"},
    };
    for (const auto& c : cases) {
        RegistrationSet set;
        std::istringstream text(std::string("# comment\n\n") + c.line + "\n");
        set.parse(text, "bad.reg");
        // Exactly one complaint, and no registration survives. A malformed line is dropped whole
        // rather than kept in part.
        ASSERT_EQ(set.errors().size(), 1u) << c.line;
        // rfind with start position 0 matches only at the front, so this is a starts-with test.
        EXPECT_EQ(set.errors()[0].rfind("bad.reg:3: ", 0), 0u) << set.errors()[0];
        EXPECT_NE(set.errors()[0].find(c.complaint), std::string::npos) << set.errors()[0];
        EXPECT_TRUE(set.registrations().empty()) << c.line;
    }
}

TEST(Registrations, LinesMustAgreeWithEachOther)
{
    RegistrationSet set;
    std::istringstream text("QDT_A p libA.so instance root/qkz QDT_Base\n"
                            "QDT_A q libB.so method root/qkz QDT_Base\n"
                            "QDT_C p libA.so instance root/qkz QDT_A QDT_Wrong\n"
                            "QDT_Base p libA.so instance root/qkz QDT_A\n"
                            "QDT_A p libA.so instance root/interop QDT_Base\n");
    set.parse(text, "x.reg");
    ASSERT_EQ(set.errors().size(), 3u) << joined(set.errors());
    EXPECT_NE(set.errors()[0].find("x.reg:2: class QDT_A in namespace root/qkz is already registered at x.reg:1"),
              std::string::npos);
    EXPECT_NE(set.errors()[1].find("x.reg:3: class QDT_A has superclass QDT_Wrong here but QDT_Base at x.reg:1"),
              std::string::npos);
    EXPECT_NE(set.errors()[2].find("x.reg:4: the superclass chain of QDT_Base makes"), std::string::npos);
    EXPECT_EQ(set.registrations().size(), 2u) << "the same class in another namespace is fine";
}

TEST(HostStart, ServesWhatLoadsAndReportsTheRest)
{
    ScratchDir dir;
    // Only plug-in B is linked, so libMissing.so cannot be found.
    dir.linkPlugin("libQDTCimomTestB.so");
    // The three lines are one good line, one naming an absent library, and one malformed line.
    dir.write("fans.reg", "QDT_TestFan TestFans libQDTCimomTestB.so instance root/qkz QDT_TestElement\n"
                          "QDT_OtherFan TestFans libMissing.so instance root/qkz\n"
                          "this line is wrong\n");
    // Not counted among the three errors, so only files ending in .reg are read.
    dir.write("ignored.txt", "not a registration\n");
    // A dangling link, so gone.reg exists as a name but cannot be read.
    std::filesystem::create_symlink(dir.path() + "/nowhere", dir.path() + "/gone.reg");
    Host host;
    // Start still succeeds. Errors in single lines or files do not stop the host from serving the
    // rest.
    ASSERT_TRUE(host.start(dir.path()));
    ASSERT_EQ(host.errors().size(), 3u) << joined(host.errors());
    EXPECT_NE(host.errors()[0].find(dir.path() + "/fans.reg:3: expected <class>"), std::string::npos);
    EXPECT_EQ(host.errors()[1], dir.path() + "/gone.reg: cannot read: No such file or directory");
    EXPECT_NE(host.errors()[2].find(dir.path() + "/fans.reg:2: cannot load libMissing.so"), std::string::npos);

    // Plug-in B serves three fans.
    EXPECT_EQ(host.enumerateInstances(parseObjectPath("root/qkz:QDT_TestFan")).instances().size(), 3u);
    // A class whose library failed to load is still known. It answers CMPI_RC_ERR_FAILED with the
    // load error rather than CMPI_RC_ERR_INVALID_CLASS.
    const Answer missing = host.enumerateInstances(parseObjectPath("root/qkz:QDT_OtherFan"));
    EXPECT_EQ(missing.status.rc, CMPI_RC_ERR_FAILED);
    EXPECT_NE(missing.status.message.find("not available: cannot load libMissing.so"), std::string::npos);

    // host is still running here, so a second Host in the same process is refused.
    Host second;
    EXPECT_FALSE(second.start(dir.path()));
    EXPECT_EQ(joined(second.errors()), "another CIMOM host is already running in this process\n");
}

TEST(HostStart, RefusesADirectoryItCannotRead)
{
    Host host;
    // One error and a false start. Requests afterwards answer that the CIMOM is not running rather
    // than failing some other way.
    EXPECT_FALSE(host.start("/nonexistent/qdt-plugins"));
    ASSERT_EQ(host.errors().size(), 1u);
    EXPECT_NE(host.errors()[0].find("/nonexistent/qdt-plugins: cannot read the plug-in directory"),
              std::string::npos);
    EXPECT_EQ(host.enumerateInstances(parseObjectPath("root/qkz:QDT_TestFan")).status.message,
              "the CIMOM is not running");
}

// ---- Routing -------------------------------------------------------------------------

TEST_F(CimomHost, SubclassProvidersAnswerWithTheirOwnClassPaths)
{
    // Six elements in all: one QDT_TestElement, two disks and three fans, gathered by fanning the
    // superclass request out to every subclass provider.
    const std::multiset<std::string> everyElement = {"QDT_TestElement", "QDT_TestDisk", "QDT_TestDisk",
                                                     "QDT_TestFan",     "QDT_TestFan",  "QDT_TestFan"};
    const Answer instances = host.enumerateInstances(parseObjectPath("root/qkz:QDT_TestElement"));
    ASSERT_TRUE(instances.ok()) << statusText(instances.status);
    EXPECT_EQ(classesOf(instances), everyElement);
    // The test providers record the class they were asked for in RequestedClass. Each value
    // matching the instance's own class shows that each provider got its own class path, not
    // QDT_TestElement.
    for (const CimInstance* instance : instances.instances())
        EXPECT_EQ(stringProperty(*instance, "RequestedClass"), instance->path().className());

    const Answer names = host.enumerateInstanceNames(parseObjectPath("root/qkz:QDT_TestElement"));
    EXPECT_EQ(classesOf(names), everyElement);
    // Enumerating a subclass does not pull in the superclass or sibling classes.
    EXPECT_EQ(classesOf(host.enumerateInstances(parseObjectPath("root/qkz:QDT_TestDisk"))),
              (std::multiset<std::string>{"QDT_TestDisk", "QDT_TestDisk"}));

    // A get on the superclass path reaches the subclass's provider, in another plug-in.
    const Answer fan = host.getInstance(parseObjectPath("root/qkz:QDT_TestElement.Id=\"fan-2\""));
    ASSERT_EQ(fan.instances().size(), 1u) << statusText(fan.status);
    EXPECT_EQ(pathText(fan.instances()[0]->path()), Fan2);
}

TEST_F(CimomHost, ClassesWithoutProvidersGetClearAnswers)
{
    const Answer unknown = host.enumerateInstances(parseObjectPath("root/qkz:QDT_ExecutiveStatus"));
    EXPECT_EQ(unknown.status.rc, CMPI_RC_ERR_INVALID_CLASS);
    EXPECT_EQ(unknown.status.message, "no provider for class QDT_ExecutiveStatus in namespace root/qkz");

    // CIM_Dependency is known only as a superclass in the registrations. With no instance provider
    // behind it, the answer is OK and empty, not an error.
    const Answer abstract = host.enumerateInstances(parseObjectPath("root/qkz:CIM_Dependency"));
    EXPECT_TRUE(abstract.ok() && abstract.items.empty()) << "a known class without instance providers is empty";

    EXPECT_EQ(host.getInstance(parseObjectPath("root/qkz:QDT_TestDisk.Id=\"disk-9\"")).status.rc,
              CMPI_RC_ERR_NOT_FOUND);
    // QDT_TestFan has an instance provider but no method provider, so this gives
    // CMPI_RC_ERR_NOT_SUPPORTED rather than CMPI_RC_ERR_METHOD_NOT_FOUND.
    const Answer noMethods = host.invokeMethod(parseObjectPath(Fan2), "Echo");
    EXPECT_EQ(noMethods.status.rc, CMPI_RC_ERR_NOT_SUPPORTED);
    EXPECT_EQ(noMethods.status.message, "no method provider for class QDT_TestFan in namespace root/qkz");
    // An empty namespace is rejected as an unknown namespace.
    EXPECT_EQ(host.enumerateInstances(CimObjectPath("", "QDT_TestFan")).status.rc, CMPI_RC_ERR_INVALID_NAMESPACE);

    // A namespace no registration names holds nothing, not even the classes known elsewhere.
    const Answer elsewhere = host.enumerateInstanceNames(parseObjectPath("root/cimv2:QDT_TestFan"));
    EXPECT_EQ(elsewhere.status.rc, CMPI_RC_ERR_INVALID_NAMESPACE);
    EXPECT_EQ(elsewhere.status.message, "no namespace root/cimv2 in this CIMOM");
    EXPECT_EQ(host.invokeMethod(parseObjectPath("root/cimv2:QDT_TestDisk.Id=\"disk-1\""), "Echo").status.rc,
              CMPI_RC_ERR_INVALID_NAMESPACE);
    EXPECT_EQ(host.referenceNames(parseObjectPath("root/cimv2:QDT_TestDisk.Id=\"disk-1\"")).status.rc,
              CMPI_RC_ERR_INVALID_NAMESPACE);
    // The upper-case namespace still finds root/qkz.
    EXPECT_TRUE(host.enumerateInstanceNames(parseObjectPath("ROOT/QKZ:QDT_TestFan")).ok()) << "names ignore case";
}

TEST_F(CimomHost, AssociationsReachTheOtherPlugInThroughUpCalls)
{
    const CimObjectPath disk = parseObjectPath(Disk1), fan = parseObjectPath(Fan2);
    // Each row gives a request, the number of items expected and the status. The disk is linked to
    // three fans, with the disk in the Dependent role and the fans as Antecedent. A fan is linked
    // to two disks.
    const struct {
        const char* what;
        std::function<Answer()> request;
        size_t count;
        CMPIrc rc;
    } cases[] = {
        {"associators", [&] { return host.associators(disk); }, 3, CMPI_RC_OK},
        {"names", [&] { return host.associatorNames(disk); }, 3, CMPI_RC_OK},
        {"the association class", [&] { return host.associatorNames(disk, "QDT_TestDiskFan"); }, 3, CMPI_RC_OK},
        {"its superclass", [&] { return host.associatorNames(disk, "CIM_Dependency"); }, 3, CMPI_RC_OK},
        {"an unknown class", [&] { return host.associatorNames(disk, "QDT_Nope"); }, 0, CMPI_RC_ERR_INVALID_CLASS},
        {"result superclass", [&] { return host.associatorNames(disk, "", "QDT_TestElement"); }, 3, CMPI_RC_OK},
        {"other result class", [&] { return host.associatorNames(disk, "", "QDT_TestDisk"); }, 0, CMPI_RC_OK},
        {"own role", [&] { return host.associatorNames(disk, "", "", "Dependent"); }, 3, CMPI_RC_OK},
        {"wrong role", [&] { return host.associatorNames(disk, "", "", "Antecedent"); }, 0, CMPI_RC_OK},
        {"result role", [&] { return host.associatorNames(disk, "", "", "", "Antecedent"); }, 3, CMPI_RC_OK},
        {"from the fan", [&] { return host.associatorNames(fan); }, 2, CMPI_RC_OK},
        {"references", [&] { return host.references(disk); }, 3, CMPI_RC_OK},
        {"reference names", [&] { return host.referenceNames(fan, "QDT_TestDiskFan", "Antecedent"); }, 2, CMPI_RC_OK},
        {"reference role", [&] { return host.referenceNames(fan, "", "Dependent"); }, 0, CMPI_RC_OK},
    };
    // The count is checked whatever the status, so failing rows must also return no items.
    for (const auto& c : cases) {
        const Answer answer = c.request();
        EXPECT_EQ(answer.status.rc, c.rc) << c.what << ": " << statusText(answer.status);
        EXPECT_EQ(answer.items.size(), c.count) << c.what;
    }
    // Every associate of the disk is a fan. That is why asking for result class QDT_TestDisk above
    // gives zero.
    EXPECT_EQ(classesOf(host.associators(disk)),
              (std::multiset<std::string>{"QDT_TestFan", "QDT_TestFan", "QDT_TestFan"}));
    const Answer links = host.referenceNames(disk);
    ASSERT_FALSE(links.paths().empty());
    // A reference key is written as a quoted path with the inner quotes backslash-escaped. The
    // nested disk and fan paths show this.
    EXPECT_EQ(pathText(*links.paths()[0]),
              "root/qkz:QDT_TestDiskFan.Antecedent=\"root/qkz:QDT_TestFan.Id=\\\"fan-1\\\"\","
              "Dependent=\"root/qkz:QDT_TestDisk.Id=\\\"disk-1\\\"\"");
}

TEST_F(CimomHost, AMethodReentersItsOwnPlugInDuringTheRequest)
{
    // CountElements enumerates QDT_TestElement through the broker: its own
    // provider (busy with this call) and plug-in B answer.
    const Answer answer = host.invokeMethod(parseObjectPath(Disk1), "CountElements");
    ASSERT_TRUE(answer.ok()) << statusText(answer.status);
    ASSERT_EQ(answer.items.size(), 1u);
    // Six elements, the same count as the direct enumeration. Re-entering the provider already
    // busy with this call neither deadlocks nor loses its own answer.
    EXPECT_EQ(uint32Of(answer.items[0]), 6u);

    // Echo returns its text as the return value and its length as the out argument Length. "hello"
    // gives 5.
    const Answer echo = host.invokeMethod(parseObjectPath(Disk1), "Echo", args({{"Text", "hello"}}));
    ASSERT_TRUE(echo.ok()) << statusText(echo.status);
    // valueText writes a string value in quotes.
    EXPECT_EQ(valueText(echo.items.at(0)), "\"hello\"");
    ASSERT_NE(echo.out.args().find("Length"), nullptr);
    EXPECT_EQ(uint32Of(*echo.out.args().find("Length")), 5u);
}

// Some object managers corrupt the arrays of a clone changed after the clone.
// Strict mode names each such set; an instance built anew (itself a clone of
// an empty one, as the wrappers make it) is not reported.
TEST_F(CimomHost, APropertySetOnACloneOfAFilledInstanceIsReported)
{
    const Answer answer = host.invokeMethod(parseObjectPath(Disk1), "Restamp");
    ASSERT_TRUE(answer.ok()) << statusText(answer.status);
    // With a diagnostics callback, strict mode reports the set exactly once and the method still
    // succeeds.
    EXPECT_EQ(diagnosticsSoFar(),
              std::vector<std::string>{"a plug-in set property Stamp on its clone of a filled instance of "
                                       "QDT_TestDisk: build each instance once with all its properties"});
}

// Without diagnostics to hear it, the breach ends the process, so any test
// that loads plug-ins fails on it.
TEST(StrictHostWithoutDiagnostics, EndsTheProcessOnAPropertySetOnAClone)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_DEATH(
        {
            Host host;
            if (host.start(QDT_TEST_PLUGINS))
                host.invokeMethod(parseObjectPath(Disk1), "Restamp");
        },
        "set property Stamp on its clone of a filled instance");
}

TEST_F(CimomHost, AnAttachedThreadsUpCallsAndIndicationsArrive)
{
    // Subscribing enables indications: TestElements starts its attached
    // heartbeat thread, which counts plug-in B's fans through the broker.
    IndicationCapture capture(host);
    // Waits up to 20 s for two indications whose AlertType is "heartbeat". Other indications are
    // ignored.
    const auto beats = capture.waitFor(2, std::chrono::seconds(20), propertyIs("AlertType", "heartbeat"));
    ASSERT_GE(beats.size(), 2u);
    EXPECT_EQ(beats[0].nameSpace, "root/qkz");
    EXPECT_EQ(beats[0].instance.path().className(), "QDT_TestAlert");
    const CimValue* fans = beats[0].instance.properties().find("FanCount");
    ASSERT_NE(fans, nullptr);
    // Three is plug-in B's fan count, reached by an up-call made from the plug-in's own attached
    // thread.
    EXPECT_EQ(uint32Of(*fans), 3u);
}

TEST_F(CimomHost, TakingNewIndicationsGivesEachBeatOnceInOrder)
{
    IndicationCapture capture(host);
    // The first wait ensures at least two beats have arrived before the first take.
    ASSERT_GE(capture.waitFor(2, std::chrono::seconds(20)).size(), 2u);
    const std::vector<IndicationCapture::Indication> first = capture.takeNew();
    ASSERT_GE(first.size(), 2u);
    // waitFor's size must exceed what the first take returned, so beats arrived after it.
    ASSERT_GT(capture.waitFor(first.size() + 2, std::chrono::seconds(20)).size(), first.size());
    const std::vector<IndicationCapture::Indication> second = capture.takeNew();
    ASSERT_FALSE(second.empty());

    std::vector<uint32_t> sequences;
    for (const auto* batch : {&first, &second})
        for (const IndicationCapture::Indication& beat : *batch) {
            const CimValue* sequence = beat.instance.properties().find("Sequence");
            ASSERT_NE(sequence, nullptr);
            sequences.push_back(uint32Of(*sequence));
        }
    // Sequence numbers must rise by exactly one across both batches. A beat lost or repeated
    // between the two takes breaks the run.
    for (size_t i = 1; i < sequences.size(); ++i)
        EXPECT_EQ(sequences[i], sequences[i - 1] + 1) << "beat " << i;
    // Taking never hands out more indications than have arrived in total.
    EXPECT_LE(first.size() + second.size(), capture.received().size());
}

TEST_F(CimomHost, AnIndicationThreadKeepsAFlatCountOfBrokerObjects)
{
    // The heartbeat thread beats as fast as it can; each beat is an up-call
    // and an indication, and the subscriber reads on that very thread how
    // many broker objects the thread holds.
    const CimObjectPath disk = parseObjectPath(Disk1);
    // A pace of 0 makes the heartbeat thread beat back to back.
    ASSERT_TRUE(host.invokeMethod(disk, "SetHeartbeatPace", args({{"Milliseconds", "0"}})).ok());
    struct RestorePace {
        Host& host;
        const CimObjectPath& disk;
        // Runs on every exit from the test, early asserts included, and sets the pace back to 50
        // ms.
        ~RestorePace() { host.invokeMethod(disk, "SetHeartbeatPace", args({{"Milliseconds", "50"}})); }
    } restore{host, disk};

    constexpr size_t Beats = 10000;
    std::mutex mutex;
    std::condition_variable beaten;
    // beats, most and heartbeat are written on the delivering thread and read by the test, so
    // every access holds mutex.
    size_t beats = 0, most = 0;
    std::thread::id heartbeat;
    const int subscription = host.subscribe([&](const std::string&, const CimInstance& indication) {
        if (stringProperty(indication, "AlertType") != "heartbeat")
            return;
        std::lock_guard<std::mutex> lock(mutex);
        heartbeat = std::this_thread::get_id();
        // Counts the arena objects live on the delivering thread at each beat and keeps the
        // highest.
        most = std::max(most, ObjectArena::liveObjectsOfThisThread());
        // Notifies once, on reaching Beats. The wait's predicate uses >= so a late waiter still
        // sees the condition.
        if (++beats == Beats)
            beaten.notify_all();
    });
    {
        std::unique_lock<std::mutex> lock(mutex);
        ASSERT_TRUE(beaten.wait_for(lock, std::chrono::minutes(2), [&] { return beats >= Beats; }));
    }
    host.unsubscribe(subscription);  // disableIndications: the thread detaches and ends

    std::lock_guard<std::mutex> lock(mutex);
    // Fewer than 16 at any of 10000 beats. The per-thread count stays flat instead of growing with
    // each up-call and indication.
    EXPECT_LT(most, 16u);
    // After the thread ends, nothing is left registered to it in the arena.
    EXPECT_EQ(ObjectArena::liveObjects(heartbeat), 0u);
    EXPECT_TRUE(diagnosticsSoFar().empty()) << joined(diagnosticsSoFar());
}

TEST_F(CimomHost, FailingProvidersGiveCmpiErrorsAndTheCimomCarriesOn)
{
    const CimObjectPath disk = parseObjectPath(Disk1);
    // Each row makes a provider fail in one way and gives the status code and part of the message
    // the host must return.
    const struct {
        const char* what;
        std::function<Answer()> request;
        CMPIrc rc;
        const char* message;
    } cases[] = {
        {"provider throws", [&] { return host.enumerateInstances(parseObjectPath("root/qkz:QDT_TestBroken")); },
         CMPI_RC_ERR_FAILED, "broken on purpose"},
        {"factory gives null", [&] { return host.enumerateInstances(parseObjectPath("root/qkz:QDT_TestMissing")); },
         CMPI_RC_ERR_FAILED,
         "provider TestMissing (libQDTCimomTestA.so) could not be created: _Generic_Create_InstanceMI returned "
         "no provider"},
        {"again: null is not remembered",
         [&] { return host.getInstance(parseObjectPath("root/qkz:QDT_TestMissing.Id=\"x\"")); }, CMPI_RC_ERR_FAILED,
         "could not be created"},
        {"method throws a status", [&] { return host.invokeMethod(disk, "Fail", args({{"How", "status"}})); },
         CMPI_RC_ERR_NOT_FOUND, "failing on request"},
        {"method throws std::exception", [&] { return host.invokeMethod(disk, "Fail", args({{"How", "exception"}})); },
         CMPI_RC_ERR_FAILED, "failing on request"},
        {"method throws anything", [&] { return host.invokeMethod(disk, "Fail", args({{"How", "int"}})); },
         CMPI_RC_ERR_FAILED, "unknown exception"},
        {"unknown method", [&] { return host.invokeMethod(disk, "Nope"); }, CMPI_RC_ERR_METHOD_NOT_FOUND, "Nope"},
    };
    // After every failure the answer lists provider failures, and a normal disk enumeration still
    // gives two disks. One failing provider does not harm the host.
    for (const auto& c : cases) {
        const Answer failed = c.request();
        EXPECT_EQ(failed.status.rc, c.rc) << c.what << ": " << statusText(failed.status);
        EXPECT_NE(failed.status.message.find(c.message), std::string::npos) << c.what << ": " << failed.status.message;
        EXPECT_FALSE(failed.providerFailures.empty()) << c.what;
        EXPECT_EQ(host.enumerateInstances(parseObjectPath("root/qkz:QDT_TestDisk")).instances().size(), 2u)
            << "after " << c.what;
    }
}

TEST_F(CimomHost, AFanOutKeepsTheAnswersOfTheProvidersThatWork)
{
    // The fan-out reaches QDT_TestBroken and QDT_TestMissing as well.
    const Answer answer = host.enumerateInstances(parseObjectPath("root/qkz:CIM_ManagedElement"));
    // The status stays OK with six instances. The two failures are listed beside them rather than
    // failing the request.
    EXPECT_TRUE(answer.ok()) << statusText(answer.status);
    EXPECT_EQ(answer.instances().size(), 6u);
    ASSERT_EQ(answer.providerFailures.size(), 2u) << joined(answer.providerFailures);
    EXPECT_EQ(answer.providerFailures[0],
              "provider TestBroken (libQDTCimomTestA.so) failed for class QDT_TestBroken: "
              "CMPI_RC_ERR_FAILED: broken on purpose");

    // Through an up-call the provider sees the same answer; the failures go to the diagnostics.
    EXPECT_TRUE(diagnosticsSoFar().empty()) << joined(diagnosticsSoFar());
    const Answer count =
        host.invokeMethod(parseObjectPath(Disk1), "CountElements", args({{"ClassName", "CIM_ManagedElement"}}));
    ASSERT_TRUE(count.ok()) << statusText(count.status);
    EXPECT_EQ(uint32Of(count.items.at(0)), 6u);
    const auto diagnostics = diagnosticsSoFar();
    ASSERT_EQ(diagnostics.size(), 2u) << joined(diagnostics);
    // During an up-call the same failures go to the diagnostics, each prefixed with "up-call: ".
    EXPECT_EQ(diagnostics[0], "up-call: " + answer.providerFailures[0]);
}

TEST_F(CimomHost, ModifyInstanceReachesTheProviderOfTheClass)
{
    CimInstance disk(parseObjectPath("root/qkz:QDT_TestDisk.Id=\"disk-2\""));
    disk.setProperty("Label", CimValue::string("spare"));
    // Only Label is set on a keyed path, and the provider applies it. The following get sees
    // "spare".
    ASSERT_TRUE(host.modifyInstance(disk).ok());
    const Answer read = host.getInstance(disk.path());
    ASSERT_EQ(read.instances().size(), 1u);
    EXPECT_EQ(stringProperty(*read.instances()[0], "Label"), "spare");

    CimInstance missing(parseObjectPath("root/qkz:QDT_TestDisk.Id=\"disk-9\""));
    // Modifying an instance the provider does not hold gives CMPI_RC_ERR_NOT_FOUND.
    EXPECT_EQ(host.modifyInstance(missing).status.rc, CMPI_RC_ERR_NOT_FOUND);
}

TEST_F(CimomHost, ConcurrentRequestsFromSeveralThreads)
{
    IndicationCapture capture(host);  // the heartbeat thread runs meanwhile
    std::atomic<int> wrong{0};
    const CimObjectPath disk = parseObjectPath(Disk1);
    std::vector<std::thread> clients;
    // Eight clients make twenty requests each. (t + i) % 4 rotates the operation, so every client
    // runs all four kinds and the threads start on different ones.
    for (int t = 0; t < 8; ++t) {
        clients.emplace_back([&, t] {
            for (int i = 0; i < 20; ++i) {
                switch ((t + i) % 4) {
                // Each wrong answer adds 1 to the atomic counter, so any miscount on any thread
                // shows as a nonzero total.
                case 0: wrong += host.enumerateInstances(parseObjectPath("root/qkz:QDT_TestElement")).items.size() != 6; break;
                case 1: {
                    const Answer a = host.invokeMethod(disk, "CountElements");
                    wrong += !a.ok() || a.items.size() != 1 || a.items[0].scalar().uint32 != 6;
                    break;
                }
                case 2: wrong += host.associatorNames(disk).items.size() != 3; break;
                case 3: wrong += host.getInstance(parseObjectPath(Fan2)).instances().size() != 1; break;
                }
            }
        });
    }
    for (std::thread& client : clients)
        client.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST_F(CimomHost, StopCleansUpEveryProviderOnce)
{
    // A request first, so both providers have served before stop.
    ASSERT_TRUE(host.enumerateInstances(parseObjectPath("root/qkz:QDT_TestElement")).ok());
    IndicationCapture capture(host);
    host.stop();
    // A timeout of zero. Both cleanup indications must already be in the capture when stop
    // returns.
    const auto cleanups = capture.waitFor(2, std::chrono::seconds(0), propertyIs("AlertType", "cleanup"));
    std::multiset<std::string> providers;
    for (const auto& cleanup : cleanups)
        providers.insert(stringProperty(cleanup.instance, "ProviderName"));
    // Each provider is cleaned up exactly once, TestElements in plug-in A and TestFans in plug-in
    // B.
    EXPECT_EQ(providers, (std::multiset<std::string>{"TestElements", "TestFans"}));
    EXPECT_EQ(host.enumerateInstances(parseObjectPath("root/qkz:QDT_TestElement")).status.message,
              "the CIMOM is not running");
    EXPECT_TRUE(diagnosticsSoFar().empty()) << joined(diagnosticsSoFar());
}

// ---- Text forms ----------------------------------------------------------------------

TEST(CimText, ObjectPathsAsWbemcliWritesThem)
{
    // The scheme, host and port before the namespace are dropped.
    const CimObjectPath path =
        parseObjectPath("http://localhost:5988/root/qkz:QDT_X.Id=\"a,b\\\"c\",N=5,F=false,M=-3,S=plain");
    EXPECT_EQ(path.nameSpace(), "root/qkz");
    EXPECT_EQ(path.className(), "QDT_X");
    // The quoted value keeps its comma and escaped quote. Unquoted 5 becomes uint64, -3 becomes
    // sint64, false becomes boolean, and the bare word becomes a string.
    ASSERT_EQ(path.keys().size(), 5u);
    EXPECT_EQ(*path.keys().find("Id")->text(), "a,b\"c");
    EXPECT_EQ(path.keys().find("N")->type(), static_cast<CMPIType>(CMPI_uint64));
    EXPECT_EQ(path.keys().find("F")->type(), static_cast<CMPIType>(CMPI_boolean));
    EXPECT_EQ(path.keys().find("M")->scalar().sint64, -3);
    EXPECT_EQ(*path.keys().find("S")->text(), "plain");
    // Written back, the boolean is upper case and the bare word is quoted.
    EXPECT_EQ(pathText(path), "root/qkz:QDT_X.Id=\"a,b\\\"c\",N=5,F=FALSE,M=-3,S=\"plain\"");
    // A "//host/" prefix is also dropped.
    EXPECT_EQ(pathText(parseObjectPath("//host/root/interop:QDT_Y")), "root/interop:QDT_Y");

    const struct {
        const char* text;
        const char* complaint;
    } bad[] = {
        {"QDT_X", "expected <namespace>:<class>"},
        {"root/qkz:", "\"\" is not a class name"},
        {"root//qkz:QDT_X", "is not a namespace"},
        {"root/qkz:QDT_X.Id", "expected Key=value"},
        {"root/qkz:QDT_X.Id=\"open", "unterminated string in key Id"},
        {"root/qkz:QDT_X.Id=", "key Id has no value"},
        {"root/qkz:QDT_X.Id=\"a\"b", "expected ',' or the end after the value of key Id"},
        {"root/qkz:QDT_X.N=99999999999999999999", "number out of range"},
        {"http://host", "no namespace after the host"},
    };
    // Each bad text must throw CimError with CMPI_RC_ERR_INVALID_PARAMETER. Any text that parses
    // is reported as accepted.
    for (const auto& c : bad) {
        try {
            parseObjectPath(c.text);
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const CimError& error) {
            EXPECT_EQ(error.status().rc, CMPI_RC_ERR_INVALID_PARAMETER);
            EXPECT_NE(error.status().message.find(c.complaint), std::string::npos) << error.status().message;
        }
    }
}

TEST(CimText, InstancesAsMof)
{
    CimInstance instance(parseObjectPath("root/qkz:QDT_X.Id=\"a\""));
    instance.setProperty("Id", CimValue::string("say \"hi\"\n"));
    instance.setProperty("Size", CimValue::uint64(42));
    // Two uint16 elements, written as {1, 2} in the MOF.
    auto array = std::make_unique<CimArray>(2, CMPI_uint16);
    array->set(0, CimValue::uint16(1));
    array->set(1, CimValue::uint16(2));
    instance.setProperty("Codes", CimValue::object(CMPI_uint16A, std::move(array)));
    instance.setProperty("Owner", CimValue::object(CMPI_ref, std::make_unique<CimObjectPath>(
                                                                 parseObjectPath("root/qkz:QDT_Y.K=1"))));
    instance.setProperty("Empty", CimValue::nullOf(CMPI_string));
    // The path comes first as a comment. Strings are escaped, references appear as quoted path
    // text, and the null string is written as NULL.
    EXPECT_EQ(mofText(instance), "// root/qkz:QDT_X.Id=\"a\"\n"
                                 "instance of QDT_X\n"
                                 "{\n"
                                 "    Id = \"say \\\"hi\\\"\\n\";\n"
                                 "    Size = 42;\n"
                                 "    Codes = {1, 2};\n"
                                 "    Owner = \"root/qkz:QDT_Y.K=1\";\n"
                                 "    Empty = NULL;\n"
                                 "};\n");
}

}  // namespace
