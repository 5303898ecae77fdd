// The adapter entry over three simulated controllers with the broker on a
// test socket: the controllers handed out and their first snapshots, the
// reader that keeps them up to date, and stopping; then this machine, which
// has no array controller.
#include "InternalOrbalControllerMRA.h"

#include "CapturedLog.h"
#include "OrbalMonitorTesting.h"
#include "QDTPhysloc.h"
#include "ScopedBoardTable.h"
#include "ScratchDirectory.h"
#include "SimSystem.h"
#include "ol_eventbroker.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <future>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;
using qkbmic_sim::SimCommand;
using qkbmic_sim::SimController;

// Counts matches that may overlap, because each search restarts one character after the last hit:
// "aa" occurs twice in "aaa".
size_t occurrences(const std::string& text, const std::string& what)
{
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

// The part-number store in a directory of the test's own.
class ScopedStoreDirectory {
public:
    // The data-store directory setting lasts exactly as long as this object. The store that the
    // adapter opens therefore lands in the test's scratch directory.
    ScopedStoreDirectory() { QDT::setDataStoreDirectoryForTests(_directory.path() + "/"); }
    ~ScopedStoreDirectory() { QDT::setDataStoreDirectoryForTests(""); }
    const std::string& directory() const { return _directory.path(); }

private:
    ScratchDirectory _directory{"orbal-store"};
};

class InternalOrbalControllerMRATest : public ::testing::Test {
protected:
    InternalOrbalControllerMRATest()
    {
        // The broker asks the controllers for events every second.
        ol_eventbroker_set_poll_period(1);
    }
    // The poll period goes back to 30 seconds after each test, so the one-second period does not
    // carry over.
    ~InternalOrbalControllerMRATest() override { ol_eventbroker_set_poll_period(30); }

    // The adapter is made lazily on first use, after every member below exists. Its settings read
    // `now` as their clock, and tests advance that clock to make updates due.
    InternalOrbalControllerMRA& adapter()
    {
        if (!_adapter)
            _adapter = std::make_unique<InternalOrbalControllerMRA>(log.logger, socket.settings([this] {
                return now.load();
            }));
        return *_adapter;
    }
    // Runs the destructor at once, which joins the monitor's threads. A test can then check thread
    // counts and the order of log lines.
    void deleteAdapter() { _adapter.reset(); }

    // The broker drops the events it polls while it has no client, so a test
    // pushes its events once the broker has accepted the reader.
    bool readerAccepted()
    {
        // Waits for the broker's "Accept returns" log line.
        return eventually([this] { return log.text().find("Accept returns") != std::string::npos; });
    }

    // A significant event, seen by the broker at its next poll.
    void pushSignificantEvent(SimController& controller)
    {
        // The push happens inside sim.locked because the broker's thread reads the same simulated
        // controller.
        sim.locked([&] { controller.pushEvent(1, 0, 0); });
    }

    qkbmic_sim::SimSystem sim;
    // The three controllers are discovered in this order, so their InstanceIDs are 0, 1 and 2.
    // They are declared after sim because they are references into it.
    SimController& c0 = sim.addControllerAt("/dev/glnss/c0d0", 0);
    SimController& c1 = sim.addControllerAt("/dev/glnss/c1d0", 0);
    SimController& c2 = sim.addControllerAt("/dev/glnss/c2d0", 0);
    ScopedBoardTable boards{{testSasBoard(qkbmic_sim::kSimBoardId)}};
    ScopedStoreDirectory store;
    ScopedSocketDirectory socket;
    CapturedLog log;
    // The test's clock, which the monitor reads through the settings. Adding 11 moves it past the
    // ten-second rescan interval.
    std::atomic<int64_t> now{1000};

private:
    std::unique_ptr<InternalOrbalControllerMRA> _adapter;
};

// ---------------------------------------------------------------------------
// Controllers handed out

TEST_F(InternalOrbalControllerMRATest, ControllersInDiscoveryOrder)
{
    // The baseline is taken before the adapter exists, since adapter() on the next line creates
    // it.
    const unsigned before = threadsOfThisProcess();
    OrbalController* first = adapter().getFirstData();
    ASSERT_NE(first, nullptr);
    // The two threads started are the broker and the reader. The later registrations on the
    // following lines start no more threads.
    EXPECT_EQ(threadsOfThisProcess(), before + 2) << "the first registration starts the broker and the reader";
    OrbalController* second = adapter().getNextData(first);
    ASSERT_NE(second, nullptr);
    OrbalController* third = adapter().getNextData(second);
    ASSERT_NE(third, nullptr);
    // c2 is the last of three entries, so this call returns null and logs the single "no next"
    // checked below.
    EXPECT_EQ(adapter().getNextData(third), nullptr);
    EXPECT_EQ(threadsOfThisProcess(), before + 2);

    const std::vector<OrbalController*> handedOut = {first, second, third};
    EXPECT_EQ(adapter().getControllers(), handedOut);
    const char* nodes[] = {"/dev/glnss/c0d0", "/dev/glnss/c1d0", "/dev/glnss/c2d0"};
    for (uint64_t i = 0; i < 3; ++i) {
        const OrbalControllerData data = handedOut[i]->getOLData();
        EXPECT_EQ(data.getInstanceID(), i);
        // sim.hostPath maps a simulated device path to the file that stands for it on the host.
        EXPECT_EQ(std::string(data.get_controller_address().get_device_node()), sim.hostPath(nodes[i]));
        OrbalControllerData last;
        handedOut[i]->getLastOLData(last);
        EXPECT_EQ(last.getInstanceID(), i) << "the first snapshot is stored";
        EXPECT_FALSE(adapter().controllerNeedsRescan(handedOut[i])) << "the first update was the rescan";
    }
    const std::string text = log.text();
    EXPECT_EQ(occurrences(text, "no next"), 1u) << text;
    // The suffix comes from the logger that the adapter builds for itself.
    EXPECT_NE(text.find(":InternalOrbalControllerMRA]"), std::string::npos) << text;

    deleteAdapter();
    // Deleting the adapter takes both monitor threads away; the helper waits for the count to
    // settle.
    EXPECT_EQ(threadsOfThisProcessSettlingAt(before), before);
}

TEST_F(InternalOrbalControllerMRATest, StoppingTheMonitorThreadsKeepsTheControllers)
{
    const unsigned before = threadsOfThisProcess();
    OrbalController* first = adapter().getFirstData();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(threadsOfThisProcess(), before + 2);
    adapter().stopMonitorThreads();
    EXPECT_EQ(threadsOfThisProcessSettlingAt(before), before);
    adapter().stopMonitorThreads();  // a second stop finds nothing to do

    // In these tests getDiskVectorCount serves as the number of updates the controller has had.
    const uint32_t rescans = first->getDiskVectorCount();
    now += 11;  // a reader would update the controller at every turn
    // 1.5 seconds covers at least one turn of a one-second reader, had the reader still been
    // running.
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(first->getDiskVectorCount(), rescans) << "no reader updates it";
    EXPECT_EQ(adapter().getControllers(), std::vector<OrbalController*>{first});
    // Building controller 1 registers it with the stopped monitor, and the check below shows that
    // this does not restart the threads.
    EXPECT_NE(adapter().getNextData(first), nullptr) << "discovery goes on without threads";
    EXPECT_EQ(threadsOfThisProcessSettlingAt(before), before);
    // A rescan runs on the caller's thread, so it still works with the threads stopped.
    EXPECT_EQ(adapter().rescanController(first), OrbalController::UpdateDone);
    deleteAdapter();
}

TEST_F(InternalOrbalControllerMRATest, ControllerThatCannotBeOpenedIsHandedOutWithDefaults)
{
    // c1 gets a physical drive and a logical drive. The empty pages checked below therefore come
    // from the failed open, not from an empty controller.
    c1.addPhysicalDrive(0).identify.u8(103, 0x01);
    c1.addLogicalDrive(0, {0});
    OrbalController* first = adapter().getFirstData();
    ASSERT_NE(first, nullptr);
    // Discovery has already listed c1. Removing its node now makes the open inside the first
    // update fail.
    std::filesystem::remove(sim.hostPath("/dev/glnss/c1d0"));
    OrbalController* second = adapter().getNextData(first);
    ASSERT_NE(second, nullptr);

    const OrbalControllerData data = second->getOLData();
    EXPECT_EQ(data.getInstanceID(), 1u);
    EXPECT_EQ(std::string(data.get_controller_address().get_device_node()), sim.hostPath("/dev/glnss/c1d0"));
    OrbalControllerData defaults;
    defaults.setInstanceID(1, data.get_controller_address());
    // compare returns 0 for equal data: only the InstanceID and the address differ from a
    // default-built OrbalControllerData.
    EXPECT_EQ(data.compare(defaults), 0u) << "the defaults with its InstanceID and address";
    OrbalControllerData last;
    second->getLastOLData(last);
    EXPECT_EQ(last.compare(defaults), 0u);
    EXPECT_EQ(second->getDiskVectorCount(), 0u);
    EXPECT_TRUE(second->getAllLogicalDisks().empty());
    EXPECT_TRUE(second->getAllPhysicalDisks().empty());
    EXPECT_TRUE(second->getAllEnclosures().empty());
    std::vector<OrbalLogicalDisk> lastDrives;
    second->getLastLogicalDisks(lastDrives);
    EXPECT_TRUE(lastDrives.empty());
    // The failed update did not take in the registration, so the monitor still reports a rescan as
    // pending.
    EXPECT_TRUE(adapter().controllerNeedsRescan(second)) << "no update took its registration in";

    OrbalController* third = adapter().getNextData(second);
    // The unread controller still has InstanceID 1, so getNextData goes on to entry 2.
    ASSERT_NE(third, nullptr) << "the next one is found by the InstanceID";
    EXPECT_EQ(third->getOLData().getInstanceID(), 2u);
    // c2 opens normally and has had exactly one update.
    EXPECT_EQ(third->getDiskVectorCount(), 1u);
}

TEST_F(InternalOrbalControllerMRATest, FirstControllersLastDisksCarryTheirPaths)
{
    // Each drive gets its own serial number and port so that it can be told apart and has a path.
    const char* ports[] = {"1I", "2I", "1E"};
    for (unsigned index : {0u, 1u, 2u}) {
        c0.addPhysicalDrive(index)
            .identify.u8(103, 0x01)
            .text(52, "SN" + std::to_string(index), 40, '\0')
            .text(112, ports[index], 2)
            .u8(114, static_cast<uint8_t>(index + 1));
    }
    // Logical drive 0 has data disks 0 and 1 and spare 2, and drive 1 uses disk 2. Disk 2 appears
    // under both drives, so 2 + 1 + 1 = 4 disks are seen.
    c0.addLogicalDrive(0, {0, 1}, {2});
    c0.addLogicalDrive(1, {2});
    OrbalController* first = adapter().getFirstData();
    ASSERT_NE(first, nullptr);

    std::vector<OrbalLogicalDisk> drives;
    first->getLastLogicalDisks(drives);
    ASSERT_EQ(drives.size(), 2u);
    size_t disksSeen = 0;
    for (const OrbalLogicalDisk& drive : drives) {
        const std::vector<OrbalPhysicalDisk> disks = drive.getLastAllPhysicalDisks();
        EXPECT_FALSE(disks.empty());
        for (const OrbalPhysicalDisk& disk : disks) {
            ASSERT_FALSE(disk.getPaths().empty()) << disk.getSerialNumber();
            EXPECT_EQ(disk.getLastAllPhysicalPaths(), disk.getPaths()) << disk.getSerialNumber();
            ++disksSeen;
        }
    }
    EXPECT_EQ(disksSeen, 4u) << "data disks and spares of both drives";
    // Priming attaches disks to the logical disks only; the controller's own list of last disks
    // stays empty.
    EXPECT_TRUE(first->getLastAllPhysicalDisks().empty()) << "the provider core stores the last disks itself";
}

// ---------------------------------------------------------------------------
// The reader keeps the controllers up to date

TEST_F(InternalOrbalControllerMRATest, SignificantEventRescansAndQuietControllerGetsLightUpdates)
{
    OrbalController* controller = adapter().getFirstData();
    ASSERT_NE(controller, nullptr);
    // Right after getFirstData, both counts are 1 from the first update.
    ASSERT_EQ(controller->getPossibleSignificantDiskVectorChangeCount(), 1u);
    ASSERT_EQ(controller->getDiskVectorCount(), 1u);

    // The broker drops events it polls before it has a client, so the test waits for the reader
    // first.
    ASSERT_TRUE(readerAccepted());
    pushSignificantEvent(c0);
    // The count goes from 1 to 2, which shows that exactly one significant rescan ran.
    ASSERT_TRUE(eventually([&] { return controller->getPossibleSignificantDiskVectorChangeCount() == 2; }))
        << "the batch's end runs a rescan";
    EXPECT_EQ(controller->getDiskVectorCount(), 2u);
    EXPECT_FALSE(adapter().controllerNeedsRescan(controller)) << "the rescan took the event in";

    // Two of the reader's one-second turns: the controller was rescanned
    // just now by the test's clock, so nothing is due.
    std::this_thread::sleep_for(2500ms);
    EXPECT_EQ(controller->getDiskVectorCount(), 2u);

    now += 11;  // past the ten-second rescan interval
    // At least 4 means at least two light updates after the rescan that brought the count to 2.
    ASSERT_TRUE(eventually([&] { return controller->getDiskVectorCount() >= 4; }))
        << "light updates at every turn once the interval has passed";
    // The significant-change count stays at 2, so none of these updates was a rescan.
    EXPECT_EQ(controller->getPossibleSignificantDiskVectorChangeCount(), 2u) << "none of them a rescan";
}

TEST_F(InternalOrbalControllerMRATest, RescanBesideTheReader)
{
    OrbalController* controller = adapter().getFirstData();
    ASSERT_NE(controller, nullptr);
    now += 11;  // the reader updates the controller at every turn
    // 20 rescans run on this thread while the reader updates the same controller. An event is
    // pushed at i = 0, 5, 10 and 15, four in all.
    for (int i = 0; i < 20; ++i) {
        if (i % 5 == 0)
            pushSignificantEvent(c0);
        EXPECT_EQ(adapter().rescanController(controller), OrbalController::UpdateDone);
        std::this_thread::sleep_for(50ms);
    }
    // One first update plus 20 rescans gives 21. Reader updates can only add to that.
    EXPECT_GE(controller->getDiskVectorCount(), 21u);
}

TEST_F(InternalOrbalControllerMRATest, BrokerStoppedUnderTheMonitorLeavesTheReaderOnItsTimer)
{
    OrbalController* controller = adapter().getFirstData();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(readerAccepted());
    pushSignificantEvent(c0);
    ASSERT_TRUE(eventually([&] { return controller->getPossibleSignificantDiskVectorChangeCount() == 2; }));

    // The broker is stopped under the monitor, and the reader logs "Unexpected NULL event" once.
    ol_eventbroker_stop();
    ASSERT_TRUE(eventually([&] { return log.text().find("Unexpected NULL event") != std::string::npos; }));
    const uint32_t updates = controller->getDiskVectorCount();
    now += 11;
    // Without the broker the reader still updates the due controller on its timer, at least twice
    // more.
    ASSERT_TRUE(eventually([&] { return controller->getDiskVectorCount() >= updates + 2; }))
        << "the due controller is updated at every reader turn";
    const std::string text = log.text();
    EXPECT_EQ(occurrences(text, "Unexpected NULL event"), 1u) << text;
    // The reader tries to register again at most once.
    EXPECT_LE(occurrences(text, "ol_eventbroker_register_for_events failed."), 1u) << text;
}

// ---------------------------------------------------------------------------
// Stopping

TEST_F(InternalOrbalControllerMRATest, DeletingTheAdapterWaitsForTheReadersUpdate)
{
    const unsigned before = threadsOfThisProcess();
    OrbalController* controller = adapter().getFirstData();
    ASSERT_NE(controller, nullptr);

    // The reader's rescan stops inside the controller until the test lets it go. The hook
    // goes in once the broker has accepted the reader: the broker's own discovery, before
    // that, identifies the controllers too and must not be the call that stops.
    ASSERT_TRUE(readerAccepted());
    // entered tells the test that the hook has been reached. The shared future lets the hook,
    // which holds it by value, wait for the release.
    std::promise<void> entered;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    sim.locked([&] {
        // The hook fires on the next IdentifyController call, the current count + 1, which comes
        // from the reader's rescan after the pushed event.
        c0.onCall(SimCommand::IdentifyController, c0.calls(SimCommand::IdentifyController) + 1,
                  [&entered, released](SimController&) {
                      entered.set_value();
                      // The wait has a time limit, so a failing test cannot hang the hook forever.
                      released.wait_for(20s);
                  });
    });
    pushSignificantEvent(c0);
    ASSERT_EQ(entered.get_future().wait_for(20s), std::future_status::ready);

    // The deletion runs on another thread. It must still be blocked after 300 ms because the
    // reader's update has not finished.
    auto deleted = std::async(std::launch::async, [this] { deleteAdapter(); });
    EXPECT_EQ(deleted.wait_for(300ms), std::future_status::timeout) << "the update in progress is waited for";
    release.set_value();
    ASSERT_EQ(deleted.wait_for(20s), std::future_status::ready);
    deleted.get();
    EXPECT_EQ(threadsOfThisProcessSettlingAt(before), before);
    const std::string text = log.text();
    // The reader thread is joined before the destructor finishes.
    EXPECT_LT(text.find("event read thread join complete"), text.find("dxtor done")) << text;
}

// A broker of another process at the test socket: it greets each client and
// reports on the pipe 'C' for a connection, 'S' for a shutdown request and
// 'E' for the connection's end.
pid_t startForeignBroker(const std::string& path, int report)
{
    // The child writes one byte to ready after listen succeeds. The parent therefore returns only
    // once the socket accepts connections.
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child != 0) {
        ::close(ready[1]);
        char byte = 0;
        // A read that does not return one byte means the child exited before it was listening, and
        // the parent returns -1.
        const bool listening = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        return listening ? child : -1;
    }
    ::alarm(60);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path.c_str());
    if (::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(listener, 5) != 0 || ::write(ready[1], "r", 1) != 1)
        ::_exit(1);
    // Every client at once: our broker's check that the socket is taken and
    // our reader may come in either order.
    std::vector<pollfd> watched = {{listener, POLLIN, 0}};
    // received runs in parallel with watched. Slot 0 belongs to the listener and is never filled.
    std::vector<std::string> received(1);
    for (;;) {
        if (::poll(watched.data(), watched.size(), -1) <= 0)
            continue;
        // The loop walks backwards and stops before slot 0, so erasing a closed client does not
        // shift entries it has yet to visit.
        for (size_t i = watched.size(); i-- > 1;) {
            if (watched[i].revents == 0)
                continue;
            char buffer[256];
            const ssize_t got = ::read(watched[i].fd, buffer, sizeof(buffer));
            // Data builds up until read returns 0 or fails, which marks the connection's end.
            if (got > 0) {
                received[i].append(buffer, static_cast<size_t>(got));
                continue;
            }
            // An 'S' is reported when anything received on this connection contained "shutdown".
            // An 'E' is reported for every end.
            if (received[i].find("shutdown") != std::string::npos)
                (void)!::write(report, "S", 1);
            (void)!::write(report, "E", 1);
            ::close(watched[i].fd);
            watched.erase(watched.begin() + static_cast<long>(i));
            received.erase(received.begin() + static_cast<long>(i));
        }
        if (watched[0].revents & POLLIN) {
            const int client = ::accept(listener, nullptr, nullptr);
            if (client >= 0) {
                (void)!::write(report, "C", 1);
                const char greeting[] = {0, 0, 0, 5, '1', '.', '0', '0', '\0'};
                (void)!::send(client, greeting, sizeof(greeting), MSG_NOSIGNAL);
                watched.push_back({client, POLLIN, 0});
                received.emplace_back();
            }
        }
    }
}

TEST_F(InternalOrbalControllerMRATest, AnotherProcesssBrokerIsLeftRunning)
{
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    // The foreign broker takes the test's socket path before the adapter exists.
    const pid_t foreign = startForeignBroker(socket.socketPath(), report[1]);
    ASSERT_GT(foreign, 0);
    std::string reported;
    // Reads report bytes until `count` copies of `until` have arrived, or until the pipe stays
    // quiet for 20 seconds.
    const auto readReport = [&](char until, size_t count) {
        pollfd entry = {report[0], POLLIN, 0};
        while (occurrences(reported, std::string(1, until)) < count && ::poll(&entry, 1, 20000) > 0) {
            char byte;
            if (::read(report[0], &byte, 1) == 1)
                reported += byte;
        }
    };

    ASSERT_NE(adapter().getFirstData(), nullptr);
    // Our broker's check that the socket is taken, and our reader.
    readReport('C', 2);
    ASSERT_EQ(occurrences(reported, "C"), 2u) << reported;
    // After the deletion both connections end, and neither may carry a shutdown request.
    deleteAdapter();
    readReport('E', 2);
    EXPECT_EQ(reported.find('S'), std::string::npos) << "no shutdown request: " << reported;
    EXPECT_EQ(occurrences(reported, "E"), 2u) << "the reader closed its connection: " << reported;
    // With WNOHANG, waitpid returns 0 while the child still runs.
    EXPECT_EQ(::waitpid(foreign, nullptr, WNOHANG), 0) << "the other broker still runs";

    ::kill(foreign, SIGKILL);
    ::waitpid(foreign, nullptr, 0);
    ::close(report[0]);
    ::close(report[1]);
}

// ---------------------------------------------------------------------------
// This machine has no array controller: the real system calls find none.

TEST(InternalOrbalControllerMRAOnThisMachine, FindsNothingAndStartsNoThread)
{
    ScopedStoreDirectory store;
    CapturedLog log;
    const unsigned before = threadsOfThisProcess();
    // The physical-location PCI state is recorded so the test can check that the adapter gives its
    // references back.
    const bool pciHeldBefore = QDT::QDTPhysloc::isPCIInit();
    {
        std::unique_ptr<InternalOrbalControllerMRA> adapter(internalOrbalControllerMRAFactory(log.logger));
        ASSERT_NE(adapter, nullptr);
        // The store counts as open if its file exists under the expected name or the directory
        // holds anything at all.
        EXPECT_TRUE(std::filesystem::exists(store.directory() + "/QDT_PCIPartNumber.tdb") ||
                    !std::filesystem::is_empty(store.directory()))
            << "the part-number store is open";
        EXPECT_EQ(adapter->getFirstData(), nullptr);
        EXPECT_EQ(threadsOfThisProcessSettlingAt(before), before);
        EXPECT_TRUE(adapter->getControllers().empty());
    }
    EXPECT_EQ(threadsOfThisProcessSettlingAt(before), before);
    EXPECT_EQ(QDT::QDTPhysloc::isPCIInit(), pciHeldBefore) << "the physical-location references are given back";
    const std::string text = log.text();
    EXPECT_EQ(occurrences(text, "nothing to discover"), 1u) << text;
    EXPECT_NE(text.find("dxtor()"), std::string::npos) << text;
}

TEST(InternalOrbalControllerMRAOnThisMachine, StoreThatCannotBeOpenedReachesTheCaller)
{
    // A directory that does not exist makes the store open fail, and the factory, which catches
    // only std::bad_alloc, lets the error through.
    QDT::setDataStoreDirectoryForTests("/nonexistent-orbal-store/");
    CapturedLog log;
    EXPECT_THROW(internalOrbalControllerMRAFactory(log.logger), QDT::DataStoreError);
    QDT::setDataStoreDirectoryForTests("");
}

}  // namespace
