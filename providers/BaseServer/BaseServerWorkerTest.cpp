// The base-server provider's worker and methods over the small CIMOM, which
// captures the alerts it delivers: boot history against the boot-history
// files below a test file root, the once-per-life and per-poll alerts, the
// test alerts a client requests, and the group status other providers post.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "BaseServerTesting.h"
#include "CapturedLog.h"
#include "ComputerSystemMRAx86.h"
#include "Host.h"
#include "IndicationCapture.h"
#include "QDTBaseServerProvider.h"
#include "QDTUtil.h"
#include "ScratchDirectory.h"
#include "SimulatedBmc.h"
#include "SimulatedInterfaces.h"
#include "SimulatedMP.h"
#include "SmBios.h"
#include "SmBiosImage.h"
#include "SystemAdapters.h"
#include "testing/NoSystemAdapters.h"

using namespace BaseServerTesting;
using CmpiCpp::CmpiInstance;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

// Both the fixture's simulated partition and byte 10 of criticalShutdown's record use this value,
// so the record names the partition the management controller reports.
constexpr int32_t Partition = 3;
// The boot-history files live below files/var/log under the test file root, and hold one raw
// 8-byte integer each, as writeLog and readLog handle them.
const char* const StartupLog = "QDT-start-up.log";
const char* const ShutdownLog = "QDT-shutdown.log";

using QDT::testing::noBlade;
using QDT::testing::noComputerSystem;

// What the computer system reports of the last shutdown and start.
struct BootFailure {
    // Zero by default; ShutdownCauseIsReportedOnceAndAnUnknownCauseIsDropped shows causes 1 to 4
    // become alerts 200, 201, 203 and 204 while 5 gives none.
    int32_t shutdownCause = 0;
    // An empty list leaves the post-error flag false, so no POST alert is expected.
    std::vector<unsigned char> postErrorCodes;
    std::vector<std::string> postErrorMessages;
};

// Stands in for the computer-system adapter: it keeps the real x86 data and overwrites only the
// shutdown cause and POST error fields with the failure it was built with.
class FailedBootSystem : public ComputerSystemMRAx86 {
public:
    // The failure is copied here, so changes to the fixture's bootFailure reach only systems the
    // factory builds afterwards, that is, after the next start().
    FailedBootSystem(Logger& logger, std::shared_ptr<SimulatedInterfaces> interfaces, const BootFailure& failure)
        : ComputerSystemMRAx86(logger, interfaces), _failure(failure)
    {
    }
    int getFirstData(bool refresh, ComputerSystemMRADataObject& data) override
    {
        // The base result code is returned unchanged, and the fields below are set whatever it is.
        const int rc = ComputerSystemMRAx86::getFirstData(refresh, data);
        data.setShutdownCause(static_cast<shutdownCauseEnum>(_failure.shutdownCause));
        // The flag follows the code list, so a failure with messages but no codes still reports no
        // POST error.
        data.setPostErrOccurred(!_failure.postErrorCodes.empty());
        data.setPostErrorCodes(_failure.postErrorCodes);
        data.setPostErrorMessages(_failure.postErrorMessages);
        return rc;
    }

private:
    BootFailure _failure;
};

// The firmware's critical-shutdown record of the event log at that time.
SimulatedBmc::Record criticalShutdown(uint32_t seconds)
{
    // Value-initialised so every byte not set below is zero.
    SimulatedBmc::Record record{};
    record[0] = 0xE0;
    record[2] = 0xD1;
    record[3] = 0x22;
    record[5] = 0x60 | 11;
    // Bytes 6 to 9 hold the seconds least significant byte first: for 1700000 (0x0019F0A0) they
    // are A0, F0, 19, 00.
    for (int i = 0; i < 4; ++i)
        record[6 + i] = static_cast<uint8_t>(seconds >> 8 * i);
    record[10] = Partition;
    return record;
}

std::string loginRecord(int16_t type, const char* user, int32_t seconds)
{
    // A 384-byte zero-filled record written into the wtmp file. The type goes at offset 0, the
    // user name at 44 with no terminator beyond the zero fill, and the seconds at 340, each in
    // host byte order.
    std::string record(384, '\0');
    memcpy(&record[0], &type, sizeof type);
    memcpy(&record[44], user, strlen(user));
    memcpy(&record[340], &seconds, sizeof seconds);
    return record;
}

bool eventually(const std::function<bool()>& condition)
{
    // Polls every millisecond for at most 20 seconds. It returns false only when the condition
    // still fails after the deadline, so a slow machine delays a passing test but does not fail
    // it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

int occurrences(const std::string& text, const std::string& part)
{
    // Counts non-overlapping matches, since each search resumes after the whole previous match:
    // "aaaa" holds "aa" twice, not three times.
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// The base-server event an alert stands for, by its row's provider and event texts.
int eventOf(const CmpiInstance& alert)
{
    // Each row pairs an alert's ProviderName and EventID text with the event number the tests
    // expect. Test alerts 1 to 3 become 101 to 103, keeping them apart from the WBEM events 1 to
    // 4.
    static const struct {
        const char* provider;
        const char* id;
        int event;
    } rows[] = {
        {"QK WBEM", "1", 1},       {"QK WBEM", "2", 2},       {"QK WBEM", "3", 3},       {"QK WBEM", "4", 4},
        {"QK WBEM", "20", 20},     {"QK Server", "100", 100}, {"QK Test", "1", 101},     {"QK Test", "2", 102},
        {"QK Test", "3", 103},     {"QK Recovery", "1", 200}, {"QK Recovery", "2", 201}, {"QK POST", "1", 202},
        {"QK Recovery", "3", 203}, {"QK Recovery", "4", 204},
        // simulated alerts of other classes
        {"QK Cooling", "100", 100}, {"QK Orbal", "307", 7},
    };
    // The first matching row wins, and an alert matching no row gives -1, which no expectation
    // lists, so an unknown alert shows up as a mismatch.
    const std::string provider = text(alert, "ProviderName");
    const std::string id = text(alert, "EventID");
    for (const auto& row : rows)
        if (provider == row.provider && id == row.id)
            return row.event;
    return -1;
}

time_t eventTimeOf(const CmpiInstance& alert)
{
    // CMPI keeps the binary date-time in microseconds since the epoch; dividing by one million
    // gives the seconds the tests wrote, so 1700000000000 becomes 1700000.
    const CmpiCpp::CmpiDateTime time = alert.getProperty("EventTime");
    return static_cast<time_t>(time.getBinaryFormat() / 1000000u);
}

// Records every value the provider delivers as a method's return, so invoke can check that exactly
// one came back.
struct MethodSink : CmpiCpp::CmpiMethodResult {
    std::vector<uint32_t> delivered;
    void deliver(uint32_t value) override { delivered.push_back(value); }
};

// The CMPI status f throws, or code -1.
CmpiCpp::CmpiStatus statusOf(const std::function<void()>& f)
{
    // The provider reports a refused call by throwing a CmpiStatus. A call that returns normally
    // gives the code -1, which no expectation uses, so a call that should have been refused fails
    // the test. Exceptions of other types pass through.
    try {
        f();
    } catch (const CmpiCpp::CmpiStatus& status) {
        return status;
    }
    return CmpiCpp::CmpiStatus(-1);
}

class BaseServerWorker : public ::testing::Test {
protected:
    // Order matters here: the directories must exist before the marker directory, file root and
    // plugin directory are pointed at them. The broker must be installed, and the real system
    // factories replaced, before any provider is built.
    BaseServerWorker() : interfaces(std::make_shared<SimulatedInterfaces>())
    {
        for (const char* dir : {"plugins", "markers", "files/var/log"})
            std::filesystem::create_directories(directory() / dir);
        QDT::QDTUtil::setMarkerDirectoryForTests((directory() / "markers").string());
        QDT::QDTUtil::setFileRootForTests((directory() / "files").string());
        EXPECT_TRUE(host.start((directory() / "plugins").string()));
        QDT::QDTUtil::setBroker(broker);
        QDT::SystemAdapters::setFactoriesForTests(noComputerSystem, noBlade);

        // A one-structure SMBIOS table carrying the strings "Maker" and "Model 9" is placed as
        // legacy firmware, so the provider reads a fixed table and not the host's own.
        SmBiosTesting::Structure system(1, 0x0001);
        const std::vector<SmBiosTesting::Structure> structures{system.str("Maker").str("Model 9")};
        _firmware.placeLegacy(SmBiosTesting::table(structures), static_cast<uint16_t>(structures.size()));
        SmBios::setDefaultRootForTests(_firmware.path());
        bmc->setEnclosureCommandResult("nplist", 0, 0);
        bmc->setPartition(Partition, 0);

        // The factory captures this, not a copy, so each provider built by start() gets a
        // FailedBootSystem from the bootFailure a test set beforehand.
        adapters.computerSystem = [this](Logger& logger) -> ComputerSystemMRA* {
            return new FailedBootSystem(logger, interfaces, bootFailure);
        };
        adapters.managementProcessor = [this](Logger& logger) { return mpMRAFactory(logger, mp); };
        // The capture is made only after the host has started, and it sees every indication the
        // provider delivers from here on.
        capture = std::make_unique<Cimom::IndicationCapture>(host);
    }
    ~BaseServerWorker() override
    {
        // The provider goes first, so nothing it runs can still reach the capture, the broker or
        // the host while they are taken down. The test hooks are then reset to their empty values,
        // in reverse order of setting.
        provider.reset();
        capture.reset();
        QDT::SystemAdapters::setFactoriesForTests(nullptr, nullptr);
        QDT::QDTUtil::setBroker(CmpiCpp::CmpiBroker());
        host.stop();
        SmBios::setDefaultRootForTests("");
        QDT::QDTUtil::setFileRootForTests("");
        QDT::QDTUtil::setMarkerDirectoryForTests("");
    }

    // ---- the machine's files ----
    std::filesystem::path logFile(const char* name) const { return directory() / "files/var/log" / name; }
    void writeLog(const char* name, int64_t value)
    {
        // The value is written as its 8 raw bytes in host byte order, the form readLog reads back.
        std::ofstream(logFile(name), std::ios::binary).write(reinterpret_cast<const char*>(&value), sizeof value);
    }
    std::optional<int64_t> readLog(const char* name) const
    {
        // Missing files and files shorter than 8 bytes both read as nullopt, so a test can tell a
        // file that was never written from one holding zero.
        std::ifstream in(logFile(name), std::ios::binary);
        int64_t value = 0;
        if (!in.read(reinterpret_cast<char*>(&value), sizeof value))
            return std::nullopt;
        return value;
    }
    // Both boot-history files, as a machine where the provider ran before has them.
    void ranBefore(int64_t startup, int64_t shutdown)
    {
        // Writing both files marks a machine where the provider has already run. Tests then choose
        // which boot or shutdown looks newer than the recorded times.
        writeLog(StartupLog, startup);
        writeLog(ShutdownLog, shutdown);
    }
    void writeLoginAccounting(const std::string& records)
    {
        // The whole string goes out, embedded zero bytes included, because the string's stream
        // output writes its full size.
        std::ofstream(directory() / "files/var/log/wtmp", std::ios::binary) << records;
    }
    void placeMarker(const char* name, const std::string& content = "x")
    {
        // The content defaults to "x", so a marker file is never empty unless a test asks for
        // that.
        std::ofstream(directory() / "markers" / name) << content;
    }
    bool markerExists(const char* name) const { return std::filesystem::exists(directory() / "markers" / name); }
    // The event log records a critical shutdown at that time.
    void criticalShutdownAt(uint32_t seconds)
    {
        // A system event record goes in as entry 1, ahead of the critical-shutdown record as entry
        // 2, so the log is not made of that record alone.
        bmc->addSelEntry(1, 1, systemEventRecord(1, 0x01, 7, 0x01, 0x52));
        bmc->addSelEntry(2, 2, criticalShutdown(seconds));
    }

    // ---- the provider ----
    // Builds the provider and waits for its event-log reader to finish.
    void start(bool indications = true)
    {
        // The reader count is taken before construction. Waiting for one more reader open and no
        // open sessions means the event-log reader has run and closed, so the first poll sees its
        // findings. A failed wait ends only this helper, and the caller continues.
        const int readers = bmc->opens(BMC_OPEN_LOGS_READER);
        provider = std::make_unique<QDT::QDTBaseServerProvider>(broker, log.logger, adapters);
        ASSERT_TRUE(eventually(
            [&] { return bmc->opens(BMC_OPEN_LOGS_READER) == readers + 1 && bmc->openSessions() == 0; }));
        if (indications)
            provider->enableIndications(context);
    }
    uint32_t invoke(const char* method, const CmpiCpp::CmpiArgs& in = CmpiCpp::CmpiArgs())
    {
        MethodSink sink;
        provider->invokeMethod(context, CmpiCpp::makeCmpiObjectPath(broker, "root/qkz", "QDT_ComputerSystem"),
                               method, in, sink);
        EXPECT_EQ(sink.delivered.size(), 1u) << method;
        // Returning 99 when nothing was delivered avoids indexing an empty vector, and matches no
        // expected result.
        return sink.delivered.empty() ? 99 : sink.delivered[0];
    }
    // The events one poll sent, in order; `alerts` holds the alerts themselves.
    std::vector<int> poll()
    {
        // PerformWork must return 0, and any indication sent meanwhile is collected by sentBy.
        return sentBy([&] { EXPECT_EQ(invoke("PerformWork"), 0u); });
    }
    // The events sent while `action` ran, in order; `alerts` holds the alerts themselves.
    std::vector<int> sentBy(const std::function<void()>& action)
    {
        // Only indications received after this count belong to the action. Earlier ones stay in
        // the capture, so counts taken over capture->received() include them.
        const size_t before = capture->received().size();
        action();
        // alerts holds just this call's alerts, so alert() after a poll searches that poll only.
        alerts.clear();
        std::vector<int> events;
        const std::vector<Cimom::IndicationCapture::Indication> all = capture->received();
        for (size_t i = before; i < all.size(); ++i) {
            // The CmpiInstance in alerts only borrows, so the owning CimInstance is kept in a
            // deque, whose push_back leaves existing elements in place and the borrowed pointers
            // valid.
            _kept.push_back(all[i].instance);
            alerts.push_back(CmpiInstance::borrow(_kept.back().cmpi()));
            events.push_back(eventOf(alerts.back()));
        }
        return events;
    }
    const CmpiInstance& alert(int event) const
    {
        // The first alert of that event is returned. When none matches, the thrown exception fails
        // the running test rather than handing back a stale reference.
        for (const CmpiInstance& each : alerts)
            if (eventOf(each) == event)
                return each;
        throw std::runtime_error("no alert of event " + std::to_string(event));
    }
    uint32_t requestTestAlert(const char* argument, const CmpiCpp::CmpiData& value)
    {
        // The request carries exactly one argument, so SendTestIndicationArguments covers the
        // cases with none or both.
        CmpiCpp::CmpiArgs in = CmpiCpp::makeCmpiArgs(broker);
        in.addArg(argument, value);
        return invoke("SendTestIndication", in);
    }

    Cimom::Host host;
    // The broker comes from the host's static accessor, and the context wraps cimContext, which is
    // declared just before it so it already exists.
    CmpiCpp::CmpiBroker broker{Cimom::Host::broker()};
    Cimom::RequestScope request;
    Cimom::CimContext cimContext;
    CmpiCpp::CmpiContext context{cimContext.cmpi()};
    BmcSimulation bmc;
    SimulatedMP mp;
    // Initialised in the constructor list before the body runs, because the computer-system
    // factory hands it to every FailedBootSystem.
    std::shared_ptr<SimulatedInterfaces> interfaces;
    CapturedLog log;
    // Read when the factory builds a system, so tests set it before start().
    BootFailure bootFailure;
    QDT::BaseServerAdapters adapters;
    std::unique_ptr<Cimom::IndicationCapture> capture;
    std::unique_ptr<QDT::QDTBaseServerProvider> provider;
    std::vector<CmpiInstance> alerts;

private:
    // The constructor body may use this, because all members, the scratch directory included, are
    // built before the body runs.
    std::filesystem::path directory() const { return _directory.path(); }

    ScratchDirectory _directory{"qdt-base-server-worker"};
    SmBiosTesting::FirmwareRoot _firmware;
    std::deque<Cimom::CimInstance> _kept;  // never moved once added
};

// ---- boot history ----

TEST_F(BaseServerWorker, FirstStartWritesBothFilesAndSendsOnlyProvidersStartedInThatLife)
{
    // No boot-history files exist, yet the login records and a critical shutdown at 1700000 are
    // present. The first life sends only the start event 1 and records none of that earlier
    // history.
    writeLoginAccounting(loginRecord(1, "shutdown", 1500000) + loginRecord(2, "reboot", 2000000));
    criticalShutdownAt(1700000);
    start();
    // The files must hold the current time, so the check brackets the poll between two readings of
    // the clock.
    const time_t before = time(nullptr);
    EXPECT_THAT(poll(), ElementsAre(1));
    const time_t after = time(nullptr);
    for (const char* file : {StartupLog, ShutdownLog}) {
        ASSERT_TRUE(readLog(file)) << file;
        EXPECT_GE(*readLog(file), before) << file;
        EXPECT_LE(*readLog(file), after) << file;
        const auto status = std::filesystem::status(logFile(file));
        EXPECT_EQ(status.type(), std::filesystem::file_type::regular) << file;
        // Both files must be regular files with mode 0644 exactly.
        EXPECT_EQ(status.permissions(), std::filesystem::perms(0644)) << file;
    }
    EXPECT_THAT(log.text(), HasSubstr("first qdt start up! write current time to log file"));
    // A second poll sends nothing and logs no "Already sent" message.
    EXPECT_THAT(poll(), IsEmpty());
    EXPECT_THAT(log.text(), Not(HasSubstr("Already sent")));
}

TEST_F(BaseServerWorker, IndicationsDisabledStillWriteTheFirstStartFilesAndNothingElse)
{
    // The heartbeat marker exists at start, and the test marker is placed after it, so both would
    // be seen if indications were on.
    placeMarker("QDT.heartbeats");
    start(false);
    placeMarker("QDT.test");
    // Nobody listens: a requested test alert is answered and not sent, now or later.
    EXPECT_THAT(sentBy([&] { EXPECT_EQ(requestTestAlert("EventID", uint32_t{103}), 0u); }), IsEmpty());
    EXPECT_THAT(poll(), IsEmpty());
    // The first-start files are written even though no alert is sent.
    EXPECT_TRUE(readLog(StartupLog));
    EXPECT_TRUE(readLog(ShutdownLog));
    EXPECT_TRUE(markerExists("QDT.test"));  // not asked for
    EXPECT_THAT(poll(), IsEmpty());

    // After indications are enabled, the next poll sends the start event, one heartbeat and a
    // single 101.
    EXPECT_EQ(requestTestAlert("EventID", uint32_t{101}), 0u);
    provider->enableIndications(context);
    EXPECT_THAT(poll(), ElementsAre(1, 100, 101));
}

TEST_F(BaseServerWorker, BootMoreThanASecondAfterTheStartupFileIsReportedOnce)
{
    // after is the reboot's distance in seconds from the startup file's 1000000. At 1 second only
    // the start event goes out and the boot counts as already sent; at 2 seconds event 4 goes out
    // first, timed at the reboot.
    const struct {
        int32_t after;
        std::vector<int> events;
    } cases[] = {{1, {1}}, {2, {4, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        // Each case drops the previous provider and clears the event log, so it starts from fresh
        // files. The log keeps growing, though, so its counts are taken as differences.
        provider.reset();
        bmc->clearSel();
        ranBefore(1000000, 1500000);
        writeLoginAccounting(loginRecord(1, "shutdown", 1500000) + loginRecord(2, "reboot", 1000000 + c.after));
        start();
        const int alreadySent = occurrences(log.text(), "Already sent server start up event! ");
        EXPECT_EQ(poll(), c.events);
        // Worked: for after 1 one more "Already sent" line appears, and for after 2 none does.
        EXPECT_EQ(occurrences(log.text(), "Already sent server start up event! "), alreadySent + (c.after == 1));
        if (c.after == 2) {
            EXPECT_EQ(eventTimeOf(alert(4)), 1000002);
        }
        // For after 2 the file moves to the reported boot, 1000002; for after 1 it stays at
        // 1000000.
        EXPECT_EQ(readLog(StartupLog), 1000000 + (c.after == 2 ? c.after : 0));

        // The next poll finds the boot reported.
        EXPECT_THAT(poll(), IsEmpty());
        // After the second poll the total is two more than before for after 1, and one more for
        // after 2.
        EXPECT_EQ(occurrences(log.text(), "Already sent server start up event! "), alreadySent + 1 + (c.after == 1));
    }
}

TEST_F(BaseServerWorker, KnownCriticalShutdownSettlesTheBootHistory)
{
    // The graceful shutdown in the login records is at 1500000, and the reboot matches the startup
    // file's 2000000.
    const int64_t graceful = 1500000;
    const struct {
        const char* what;
        uint32_t critical;
        bool alreadySent;
    } cases[] = {
        {"newer than the graceful shutdown, and already in the file", 1600000, true},
        {"not newer than the graceful shutdown", 1500001, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        provider.reset();
        bmc->clearSel();
        const std::string logged = log.text();
        // The shutdown file already holds the critical time, as if that shutdown had been reported
        // in an earlier life.
        ranBefore(2000000, c.critical);
        writeLoginAccounting(loginRecord(1, "shutdown", graceful) + loginRecord(2, "reboot", 2000000));
        criticalShutdownAt(c.critical);
        start();
        EXPECT_THAT(poll(), ElementsAre(1));
        // In both cases the file still holds the critical time after the first poll.
        EXPECT_EQ(readLog(ShutdownLog), c.critical);
        // first is the log text written during this case's start and first poll only.
        const std::string first = log.text().substr(logged.size());
        EXPECT_THAT(first, HasSubstr("Last critical shutdown time: "));
        EXPECT_EQ(occurrences(first, "Already sent server critical shutdown event! "), c.alreadySent ? 1 : 0);
        EXPECT_EQ(occurrences(first, "Already sent server start up event! "), 1);

        // Settled: later polls do not look at the boot history again.
        EXPECT_THAT(poll(), IsEmpty());
        // The search covers only text logged after first.
        EXPECT_EQ(log.text().substr(logged.size() + first.size()).find("Already sent"), std::string::npos);
    }
}

TEST_F(BaseServerWorker, CriticalAndGracefulShutdownDueTogetherAreBothSentAndTheFileEndsGraceful)
{
    // The shutdown file's 1000000 is older than both the critical shutdown at 1700000 and the
    // graceful one at 1500000, so both are due.
    ranBefore(2000000, 1000000);
    writeLoginAccounting(loginRecord(1, "shutdown", 1500000) + loginRecord(2, "reboot", 2000000));
    criticalShutdownAt(1700000);
    start();
    // Critical 2 comes before graceful 3 and the start 1. The file ends at the graceful 1500000
    // even though the critical shutdown is later.
    EXPECT_THAT(poll(), ElementsAre(2, 3, 1));
    EXPECT_EQ(eventTimeOf(alert(2)), 1700000);
    EXPECT_EQ(eventTimeOf(alert(3)), 1500000);
    EXPECT_EQ(readLog(ShutdownLog), 1500000);
    EXPECT_THAT(poll(), IsEmpty());
}

TEST_F(BaseServerWorker, FailedWriteKeepsTheOldFileAndTheWorkerGoesOn)
{
    ranBefore(1000000, 1500000);
    writeLoginAccounting(loginRecord(1, "shutdown", 1500000) + loginRecord(2, "reboot", 2000000));
    // The new file cannot be made beside the old one.
    std::filesystem::create_directory(logFile("QDT-start-up.log.new"));
    std::ofstream(logFile("QDT-start-up.log.new") / "keep") << "x";
    start();
    // The reboot at 2000000 is newer than the startup file's 1000000, so event 4 goes out although
    // the file cannot be updated.
    EXPECT_THAT(poll(), ElementsAre(4, 1));
    EXPECT_EQ(readLog(StartupLog), 1000000);
    EXPECT_THAT(log.text(), HasSubstr("Error opening log file: "));
    // Not recorded, so reported again once the file can be written.
    std::filesystem::remove_all(logFile("QDT-start-up.log.new"));
    // Once the path is clear the same boot is reported again, and the file moves to 2000000. The
    // poll after that finds it recorded.
    EXPECT_THAT(poll(), ElementsAre(4));
    EXPECT_EQ(readLog(StartupLog), 2000000);
    EXPECT_THAT(poll(), IsEmpty());
}

// ---- alerts of every life and every poll ----

TEST_F(BaseServerWorker, ShutdownCauseIsReportedOnceAndAnUnknownCauseIsDropped)
{
    // Event 202 is missing from the list because it belongs to POST errors, and cause 5 maps to no
    // alert.
    const struct {
        int32_t cause;
        std::vector<int> events;
    } cases[] = {{1, {200}}, {2, {201}}, {3, {203}}, {4, {204}}, {5, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cause);
        provider.reset();
        bootFailure.shutdownCause = c.cause;
        // Equal times with no login records leave only the start event due, so each case's extra
        // alert is the cause alone.
        ranBefore(1000000, 1000000);
        start();
        std::vector<int> expected{1};
        expected.insert(expected.end(), c.events.begin(), c.events.end());
        EXPECT_EQ(poll(), expected);
        EXPECT_THAT(poll(), IsEmpty());
    }
}

TEST_F(BaseServerWorker, PostErrorsAreReportedOnceWithTheirCodes)
{
    // One code and one message, so the alert's VariableValues should hold the code as text, "17",
    // followed by the message.
    bootFailure.postErrorCodes = {17};
    bootFailure.postErrorMessages = {"Memory error"};
    ranBefore(1000000, 1000000);
    start();
    EXPECT_THAT(poll(), ElementsAre(1, 202));
    EXPECT_EQ(text(alert(202), "Description"), "Power-On-Self-Test errors occurred during the last system startup");
    EXPECT_THAT(arrayOf<std::string>(alert(202), "VariableValues"), ElementsAre("17", "Memory error"));
    EXPECT_THAT(poll(), IsEmpty());
}

TEST_F(BaseServerWorker, RootOwnedTestMarkerGivesOneInformationalTestAlert)
{
    // The marker is placed only after the first poll, so the test alert stands alone in the next
    // one.
    ranBefore(1000000, 1000000);
    start();
    EXPECT_THAT(poll(), ElementsAre(1));
    placeMarker("QDT.test");
    EXPECT_THAT(poll(), ElementsAre(101));
    // The marker is consumed, which is why the third poll is empty.
    EXPECT_FALSE(markerExists("QDT.test"));
    EXPECT_THAT(poll(), IsEmpty());
}

TEST_F(BaseServerWorker, SimulationFileGivesItsAlertsOnTheNextPoll)
{
    ranBefore(1000000, 1000000);
    start();
    EXPECT_THAT(poll(), ElementsAre(1));
    // Worked: the line names the class, event 103 and the count 2, and the next poll sends two
    // alerts of event 103.
    placeMarker("QDT.Simulate", "QDT_BaseServerIndication 103 2\n");
    ASSERT_TRUE(markerExists("QDT.Simulate"));
    EXPECT_THAT(poll(), ElementsAre(103, 103));
    EXPECT_FALSE(markerExists("QDT.Simulate"));
    EXPECT_THAT(poll(), IsEmpty());
}

// Simulated alerts are finished as real ones: the heartbeat's "Id:" takes
// the alert's number, the enclosure row's "%s" the simulated location.
TEST_F(BaseServerWorker, SimulatedAlertsCarryTheirNumberAndTheirPlace)
{
    // Each simulation line carries a location text after the count, which the enclosure alert
    // shows in its description.
    ranBefore(1000000, 1000000);
    start();
    EXPECT_THAT(poll(), ElementsAre(1));
    placeMarker("QDT.Simulate", "QDT_FanIndication 100 1 02-00-FF-01-01-FF-0B-74\n"
                                "QDT_OrbalStorageEnclosureIndication 7 1 02-00-FF-01-01-FF-0B-74\n");
    EXPECT_THAT(poll(), ElementsAre(100, 7));

    // The number after the last ':' in the identifier is what the heartbeat summary must show
    // after "Id:".
    const std::string identifier = text(alert(100), "IndicationIdentifier");
    EXPECT_EQ(text(alert(100), "Summary"),
              "Fan Heart Beat indication Id:" + identifier.substr(identifier.rfind(':') + 1));
    const std::vector<std::string> places = arrayOf<std::string>(alert(7), "HWLogicalLocation");
    ASSERT_FALSE(places.empty());
    // The first logical location must be non-empty, or the description check below would pass with
    // an empty place.
    const std::string place = places[0];
    ASSERT_FALSE(place.empty());
    EXPECT_EQ(text(alert(7), "Description"),
              "A Storage Enclosure(" + place + ") Temperature sensor status has changed to from non-OK to OK.");
}

TEST_F(BaseServerWorker, HeartbeatMarkerAtStartGivesAHeartbeatEveryPoll)
{
    // With the marker present before the provider starts, every poll adds a heartbeat, the first
    // also carrying the start event.
    ranBefore(1000000, 1000000);
    placeMarker("QDT.heartbeats");
    start();
    EXPECT_THAT(poll(), ElementsAre(1, 100));
    EXPECT_THAT(poll(), ElementsAre(100));
    EXPECT_THAT(poll(), ElementsAre(100));
}

// ---- requested test alerts ----

TEST_F(BaseServerWorker, SendTestIndicationArguments)
{
    // The first poll clears the start event, so any alert in a case comes from the request itself.
    ranBefore(1000000, 1000000);
    start();
    EXPECT_THAT(poll(), ElementsAre(1));
    const struct {
        const char* what;
        std::vector<std::pair<const char*, CmpiCpp::CmpiData>> arguments;
        // Status 4 is CMPI_RC_ERR_INVALID_PARAMETER. A case with an empty message expects an empty
        // status message and leaves the log unchecked.
        int status;  // -1: accepted, the event below goes out at once
        const char* message;
        int event;
    } cases[] = {
        {"EventID", {{"EventID", uint32_t{101}}}, -1, "", 101},
        {"TestIndicationID alone", {{"TestIndicationID", uint32_t{102}}}, -1, "", 102},
        {"a narrower integer that fits", {{"EventID", uint16_t{103}}}, -1, "", 103},
        {"both", {{"EventID", uint32_t{101}}, {"TestIndicationID", uint32_t{102}}}, 4, "", 0},
        {"none", {}, 4, "", 0},
        {"EventID as text", {{"EventID", "101"}}, 4, "Invalid type for EventID parameter in SendTestEvent()", 0},
        {"EventID negative", {{"EventID", int32_t{-101}}}, 4, "Invalid type for EventID parameter in SendTestEvent()",
         0},
        {"TestIndicationID as text", {{"TestIndicationID", "102"}}, 4,
         "Invalid type for TestIndicationID parameter in SendTestEvent()", 0},
        {"another argument", {{"Severity", uint32_t{101}}}, 4, "TestIndicationID parameter not found in SendTestEvent()",
         0},
        {"EventID 104", {{"EventID", uint32_t{104}}}, 4, "Invalid value for EventID parameter in SendTestEvent()", 0},
        {"TestIndicationID 100", {{"TestIndicationID", uint32_t{100}}}, 4,
         "Invalid value for EventID parameter in SendTestEvent()", 0},
    };
    // Each case builds a fresh argument list, so arguments never carry over between cases.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CmpiCpp::CmpiArgs in = CmpiCpp::makeCmpiArgs(broker);
        for (const auto& [name, value] : c.arguments)
            in.addArg(name, value);
        const std::vector<int> sent = sentBy([&] {
            if (c.status < 0) {
                EXPECT_EQ(invoke("SendTestIndication", in), 0u);
                return;
            }
            const CmpiCpp::CmpiStatus status = statusOf([&] { invoke("SendTestIndication", in); });
            EXPECT_EQ(status.getRC(), c.status);
            EXPECT_EQ(status.getMsg(), c.message);
            // Only cases with a message check that it was also logged as an error.
            if (*c.message) {
                EXPECT_THAT(log.text(), HasSubstr(std::string("[Error] ") + c.message));
            }
        });
        if (c.event != 0)
            EXPECT_THAT(sent, ElementsAre(c.event));
        else
            EXPECT_THAT(sent, IsEmpty());
        // Neither accepted nor refused requests leave anything for the following poll.
        EXPECT_THAT(poll(), IsEmpty());
    }
}

// A request leaves nothing behind for a later one or for the poll.
TEST_F(BaseServerWorker, EveryRequestSendsItsTestAlertAtOnceAndAnswersZero)
{
    // Event 101 appears twice, to show that repeating an event still sends each request.
    ranBefore(1000000, 1000000);
    start();
    EXPECT_THAT(poll(), ElementsAre(1));
    for (uint32_t event : {102u, 101u, 101u}) {
        EXPECT_THAT(sentBy([&] { EXPECT_EQ(requestTestAlert("EventID", event), 0u); }),
                    ElementsAre(static_cast<int>(event)));
        // sentBy keeps only the alerts of this request, so alert() finds the one just sent.
        const std::string summary = text(alert(static_cast<int>(event)), "Summary");
        const std::string identifier = text(alert(static_cast<int>(event)), "IndicationIdentifier");
        EXPECT_EQ(summary, "Test Event Id: " + identifier.substr(identifier.rfind(':') + 1));
    }
    EXPECT_THAT(poll(), IsEmpty());
}

// Clients and other providers call while the worker polls, each on a CIMOM
// thread of its own: every request goes out exactly once.
TEST_F(BaseServerWorker, ConcurrentRequestsPostsAndPollsSendEachTestAlertOnce)
{
    // Three threads and the test's own thread call the provider at once: 300 test requests, 300
    // status posts, 100 enumerations and 100 polls.
    ranBefore(1000000, 1000000);
    start();
    EXPECT_THAT(poll(), ElementsAre(1));
    // Each call gets its own request scope and CIM context, which last for the whole call on that
    // thread.
    const auto onOwnThread = [&](const std::function<void(const CmpiCpp::CmpiContext&)>& call) {
        Cimom::RequestScope scope;
        Cimom::CimContext cim;
        call(CmpiCpp::CmpiContext(cim.cmpi()));
    };
    const auto invokeWith = [&](const CmpiCpp::CmpiContext& ctx, const char* method, const CmpiCpp::CmpiArgs& in) {
        MethodSink sink;
        provider->invokeMethod(ctx, CmpiCpp::makeCmpiObjectPath(broker, "root/qkz", "QDT_ComputerSystem"), method,
                               in, sink);
        // at(0) throws if no value was delivered instead of reading past an empty vector.
        return sink.delivered.at(0);
    };
    std::atomic<int> accepted{0};
    std::atomic<int> enumerated{0};
    std::thread requester([&] {
        for (int i = 0; i < 300; ++i)
            onOwnThread([&](const CmpiCpp::CmpiContext& ctx) {
                CmpiCpp::CmpiArgs in = CmpiCpp::makeCmpiArgs(broker);
                // Requests cycle through 101, 102 and 103, all valid, so every one should be
                // accepted.
                in.addArg("EventID", static_cast<uint32_t>(101 + i % 3));
                if (invokeWith(ctx, "SendTestIndication", in) == 0)
                    ++accepted;
            });
    });
    std::thread poster([&] {
        for (int i = 0; i < 300; ++i)
            onOwnThread([&](const CmpiCpp::CmpiContext& ctx) {
                CmpiCpp::CmpiArgs in = CmpiCpp::makeCmpiArgs(broker);
                // Posts cover 20 class names and statuses 0 to 10, staying well under the
                // 256-class limit.
                in.addArg("ClassName", "QDT_Class" + std::to_string(i % 20));
                in.addArg("Status", static_cast<uint16_t>(i % 11));
                invokeWith(ctx, "PostStatus", in);
            });
    });
    std::thread reader([&] {
        for (int i = 0; i < 100; ++i)
            onOwnThread([&](const CmpiCpp::CmpiContext& ctx) {
                InstanceSink sink;
                provider->enumInstances(ctx, CmpiCpp::makeCmpiObjectPath(broker, "root/qkz", "QDT_ComputerSystem"),
                                        nullptr, sink);
                // Each enumeration is expected to deliver one system, giving 100 in total.
                enumerated += static_cast<int>(sink.delivered.size());
            });
    });
    for (int i = 0; i < 100; ++i)
        poll();
    requester.join();
    poster.join();
    reader.join();
    // The capture holds every indication since the fixture started, but none of 101 to 103 came
    // before the threads began, so the count should equal the accepted requests.
    int sent = 0;
    for (const Cimom::IndicationCapture::Indication& each : capture->received()) {
        const int event = eventOf(CmpiInstance::borrow(each.instance.cmpi()));
        sent += event >= 101 && event <= 103;
    }
    EXPECT_EQ(accepted.load(), 300);
    EXPECT_EQ(sent, 300);
    EXPECT_EQ(enumerated.load(), 100);
}

TEST_F(BaseServerWorker, PerformWorkAnswersZeroAndOtherMethodsAreNotFound)
{
    // Indications stay off, so PerformWork is checked only for its answer.
    start(false);
    EXPECT_EQ(invoke("PerformWork"), 0u);
    // An unknown method is refused with METHOD_NOT_FOUND and an empty message. The call is
    // repeated because each statusOf call reads one field.
    EXPECT_EQ(statusOf([&] { invoke("Reboot"); }).getRC(), CMPI_RC_ERR_METHOD_NOT_FOUND);
    EXPECT_EQ(statusOf([&] { invoke("Reboot"); }).getMsg(), "");
}

// ---- group status ----

class PostedGroupStatus : public BaseServerWorker {
protected:
    // Every group-status test starts a provider with indications off, so posts and reads never
    // wait on alerts.
    void SetUp() override { start(false); }

    void post(const std::string& className, uint16_t status)
    {
        CmpiCpp::CmpiArgs in = CmpiCpp::makeCmpiArgs(broker);
        in.addArg("ClassName", className);
        in.addArg("Status", status);
        // A post that is accepted answers 0, and a refused one would throw out of invoke.
        EXPECT_EQ(invoke("PostStatus", in), 0u);
    }
    CmpiCpp::CmpiStatus refusedPost(const CmpiCpp::CmpiArgs& in)
    {
        return statusOf([&] { invoke("PostStatus", in); });
    }
    CmpiCpp::CmpiObjectPath path(const char* className)
    {
        return CmpiCpp::makeCmpiObjectPath(broker, "root/qkz", className);
    }
    // The computer system as an enumeration and as a get deliver it.
    std::vector<CmpiInstance> computerSystems()
    {
        // Each route must deliver exactly one system, so the expected size of both together is 2.
        InstanceSink enumerated, got;
        provider->enumInstances(context, path("QDT_ComputerSystem"), nullptr, enumerated);
        provider->getInstance(context, QDT::QDTUtil::getComputerSystemPath(), nullptr, got);
        std::vector<CmpiInstance> both = enumerated.delivered;
        both.insert(both.end(), got.delivered.begin(), got.delivered.end());
        EXPECT_EQ(both.size(), 2u);
        return both;
    }
};

TEST_F(PostedGroupStatus, NothingPostedIsAnOkSystemOfUnknownHealth)
{
    // With no posts the group holds only the system's own entry, status 2 shown as OK, and the
    // last change time stays zero.
    for (const CmpiInstance& system : computerSystems()) {
        EXPECT_THAT(arrayOf<uint16_t>(system, "OperationalStatus"), ElementsAre(2));
        EXPECT_THAT(arrayOf<std::string>(system, "OperationalStatusClassNames"), ElementsAre("QDT_ComputerSystem"));
        EXPECT_THAT(arrayOf<std::string>(system, "StatusDescriptions"), ElementsAre("OK"));
        EXPECT_EQ(static_cast<uint16_t>(system.getProperty("HealthState")), 0);
        EXPECT_EQ(text(system, "Status"), "OK");
        const CmpiCpp::CmpiDateTime changed = system.getProperty("TimeOfLastStateChange");
        EXPECT_EQ(changed.getBinaryFormat(), 0u);
    }
}

TEST_F(PostedGroupStatus, WorstPostedStatusLeadsTheGroup)
{
    const std::string prefix =
        "One or more of the subsystems that make up this computer system have an Operational status value of ";
    // The posting order is Processor then Memory. The expected lists show entries ordered by class
    // name, with Memory first, after a lead entry holding the worst status, 6.
    post("QDT_ProcessorCollection", 6);
    post("QDT_MemoryCollection", 2);
    for (const CmpiInstance& system : computerSystems()) {
        EXPECT_THAT(arrayOf<uint16_t>(system, "OperationalStatus"), ElementsAre(6, 2, 6));
        EXPECT_THAT(arrayOf<std::string>(system, "OperationalStatusClassNames"),
                    ElementsAre("QDT_ComputerSystem", "QDT_MemoryCollection", "QDT_ProcessorCollection"));
        EXPECT_THAT(arrayOf<std::string>(system, "StatusDescriptions"), ElementsAre(prefix + "Error", "OK", "Error"));
        EXPECT_EQ(text(system, "Status"), "Error");
        // With Error (6) in the lead, HealthState is 20; after every class reports 2 it falls to
        // 5.
        EXPECT_EQ(static_cast<uint16_t>(system.getProperty("HealthState")), 20);
    }
    EXPECT_THAT(log.text(), HasSubstr("Received status update from QDT_MemoryCollection -> 2"));
    EXPECT_THAT(log.text(),
                HasSubstr("Group status now (QDT_MemoryCollection, 2) (QDT_ProcessorCollection, 6) "));

    // A class posting again keeps its place.
    post("QDT_ProcessorCollection", 2);
    for (const CmpiInstance& system : computerSystems()) {
        EXPECT_THAT(arrayOf<uint16_t>(system, "OperationalStatus"), ElementsAre(2, 2, 2));
        EXPECT_EQ(arrayOf<std::string>(system, "StatusDescriptions")[0], "OK");
        EXPECT_EQ(static_cast<uint16_t>(system.getProperty("HealthState")), 5);
    }
}

TEST_F(PostedGroupStatus, FoldedStatusesShowAsTheirGroupInTheLeadOnly)
{
    const struct {
        uint16_t posted;
        uint16_t lead;
        const char* status;
    } cases[] = {{7, 6, "Error"}, {10, 3, "Degraded"}, {5, 6, "Error"}, {4, 3, "Degraded"}, {999, 2, "OK"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.posted);
        post("QDT_MemoryCollection", c.posted);
        for (const CmpiInstance& system : computerSystems()) {
            EXPECT_THAT(arrayOf<uint16_t>(system, "OperationalStatus"), ElementsAre(c.lead, c.posted));
            EXPECT_EQ(text(system, "Status"), c.status);
        }
    }
}

TEST_F(PostedGroupStatus, AssociatedComputerSystemCarriesNoGroupStatus)
{
    post("QDT_MemoryCollection", 6);
    InstanceSink systems, associated;
    provider->enumInstances(context, path("QDT_OperatingSystem"), nullptr, systems);
    ASSERT_EQ(systems.delivered.size(), 1u);
    provider->associators(context, systems.delivered[0].getPath(), "QDT_RunningOS", "", "", "", nullptr, associated);
    ASSERT_EQ(associated.delivered.size(), 1u);
    EXPECT_EQ(associated.delivered[0].getClassName().str(), "QDT_ComputerSystem");
    EXPECT_FALSE(has(associated.delivered[0], "OperationalStatus"));
    EXPECT_EQ(text(associated.delivered[0], "Status"), "OK");  // the class's own
}

TEST_F(PostedGroupStatus, BadPostsAreRefusedAndChangeNothing)
{
    // Status 3 posted first gives a known state that every refused post must leave in place.
    post("QDT_MemoryCollection", 3);
    const auto args = [&](const std::vector<std::pair<const char*, CmpiCpp::CmpiData>>& arguments) {
        // Each case's arguments are built once, before the loop, so refusedPost sees them exactly
        // as listed.
        CmpiCpp::CmpiArgs in = CmpiCpp::makeCmpiArgs(broker);
        for (const auto& [name, value] : arguments)
            in.addArg(name, value);
        return in;
    };
    const struct {
        const char* what;
        CmpiCpp::CmpiArgs in;
        const char* message;
    } cases[] = {
        {"no class", args({{"Status", uint16_t{6}}}), "ClassName"},
        {"empty class", args({{"ClassName", ""}, {"Status", uint16_t{6}}}), "ClassName"},
        {"class not text", args({{"ClassName", uint16_t{1}}, {"Status", uint16_t{6}}}), "ClassName"},
        {"class name of 257 characters", args({{"ClassName", "QDT_" + std::string(253, 'M')}, {"Status", uint16_t{6}}}),
         "ClassName"},
        {"class name of 100,000 characters", args({{"ClassName", std::string(100000, 'Q')}, {"Status", uint16_t{6}}}),
         "ClassName"},
        {"blank in the class name", args({{"ClassName", "QDT_Memory Collection"}, {"Status", uint16_t{6}}}),
         "ClassName"},
        {"class name starting with a digit", args({{"ClassName", "9QDT_Memory"}, {"Status", uint16_t{6}}}),
         "ClassName"},
        {"control character in the class name", args({{"ClassName", "QDT_Memory\n"}, {"Status", uint16_t{6}}}),
         "ClassName"},
        {"no status", args({{"ClassName", "QDT_MemoryCollection"}}), "Status"},
        {"status too wide", args({{"ClassName", "QDT_MemoryCollection"}, {"Status", uint32_t{70000}}}), "Status"},
        {"status as text", args({{"ClassName", "QDT_MemoryCollection"}, {"Status", "6"}}), "Status"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every refusal gives INVALID_PARAMETER, with the name of the failing argument as its
        // message.
        const CmpiCpp::CmpiStatus status = refusedPost(c.in);
        EXPECT_EQ(status.getRC(), CMPI_RC_ERR_INVALID_PARAMETER);
        EXPECT_EQ(status.getMsg(), c.message);
    }
    EXPECT_THAT(log.text(), HasSubstr(std::string("[Error] Error fetching ClassName arg: ")));
    EXPECT_THAT(log.text(), HasSubstr(std::string("[Error] Error fetching Status arg: ")));
    for (const CmpiInstance& system : computerSystems())
        EXPECT_THAT(arrayOf<uint16_t>(system, "OperationalStatus"), ElementsAre(3, 3));
    // An underscore followed by 255 characters makes 256, which is accepted, and it may start with
    // '_' where a digit may not.
    post("_" + std::string(255, 'M'), 2);  // the longest class name taken
}

TEST_F(PostedGroupStatus, MapHoldsAtMost256ClassesAndKnownClassesStillPost)
{
    // 256 distinct classes fill the group, with names running from QDT_Class1000 to QDT_Class1255.
    for (int i = 0; i < 256; ++i)
        post("QDT_Class" + std::to_string(1000 + i), 2);
    // Both new classes are refused once the group is full, with the ClassName message.
    for (const char* refused : {"QDT_Extra1", "QDT_Extra2"}) {
        CmpiCpp::CmpiArgs in = CmpiCpp::makeCmpiArgs(broker);
        in.addArg("ClassName", refused);
        in.addArg("Status", uint16_t{6});
        const CmpiCpp::CmpiStatus status = refusedPost(in);
        EXPECT_EQ(status.getRC(), CMPI_RC_ERR_INVALID_PARAMETER) << refused;
        EXPECT_EQ(status.getMsg(), "ClassName");
    }
    EXPECT_EQ(occurrences(log.text(), "[Warn] Group status holds 256 classes: refusing the status of QDT_Extra1"), 1);
    // Only the first refused class is warned about; the second refusal logs no warning.
    EXPECT_EQ(occurrences(log.text(), "refusing the status of"), 1);  // warned once
    // A class already held may still post, and the group stays at 256 entries.
    post("QDT_Class1000", 6);
    for (const CmpiInstance& system : computerSystems()) {
        const std::vector<uint16_t> statuses = arrayOf<uint16_t>(system, "OperationalStatus");
        // 257 values: the lead plus one for each of the 256 classes. QDT_Class1000 sorts first
        // among names of equal length, so its 6 is at index 1, behind a lead of 6.
        ASSERT_EQ(statuses.size(), 257u);
        EXPECT_EQ(statuses[0], 6);
        EXPECT_EQ(statuses[1], 6);
    }
}

}  // namespace
