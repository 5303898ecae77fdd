// The search of the event log for the last critical shutdown, and the
// provider's two threads, against the simulated BMC.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BaseServerThreads.h"
#include "CapturedLog.h"
#include "CriticalShutdownSearch.h"
#include "SimulatedBmc.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Call = SimulatedBmc::Call;

namespace {

// Both the partition the simulated BMC reports and the default identity byte of a
// critical-shutdown record.
constexpr int32_t Partition = 3;

// The firmware's critical-shutdown event: code 0x22D1 in bits 16 to 33 of the
// record's first eight bytes, kind 11 in the low five bits of byte 5 (the
// high bits are something else), the time in bytes 6 to 9, the partition in byte 10.
SimulatedBmc::Record criticalShutdown(uint32_t seconds, uint8_t identity = Partition)
{
    SimulatedBmc::Record record{};
    record[0] = 0xE0;
    record[2] = 0xD1;
    record[3] = 0x22;
    record[5] = 0x60 | 11;
    // Stores the seconds low byte first: 0x12345678 becomes 78, 56, 34, 12 in bytes 6 to 9.
    for (int i = 0; i < 4; ++i)
        record[6 + i] = static_cast<uint8_t>(seconds >> 8 * i);
    record[10] = identity;
    return record;
}

bool eventually(const std::function<bool()>& condition)
{
    // Polls every millisecond for up to 20 seconds and then returns false, so a stuck thread fails
    // the test instead of hanging it.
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
    int count = 0;
    // Counts only non-overlapping matches, because each search resumes just past the previous
    // match.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

class SelLog : public ::testing::Test {
protected:
    SelLog() { bmc->setPartition(Partition, 0); }

    // Entries 1 to count, one a second apart; those in `critical` record a
    // critical shutdown at the time given.
    void fillLog(uint32_t count, const std::map<uint32_t, uint32_t>& critical = {})
    {
        for (uint32_t id = 1; id <= count; ++id) {
            // Entries that are not listed get an ordinary system-event record, which never matches
            // the search.
            const auto found = critical.find(id);
            bmc->addSelEntry(id, id, found != critical.end() ? criticalShutdown(found->second)
                                                             : systemEventRecord(id, 0x01, 7, 0x01, 0x52));
        }
    }
    // Counts every entry read, paced or not.
    int reads() { return bmc->calls(Call::SelGetEntry); }

    BmcSimulation bmc;
};

class Search : public SelLog {
protected:
    std::optional<time_t> search()
    {
        BMC_t connection{};
        EXPECT_EQ(BMC_open(&connection, 0, BMC_OPEN_LOGS_READER), 0);
        // The pacing callback counts pauses, runs the test's hook and always returns true, so the
        // search is never stopped.
        const std::optional<time_t> found = QDT::CriticalShutdownSearch(connection, [this] {
                                                ++pauses;
                                                if (beforeRead)
                                                    beforeRead(pauses);
                                                return true;
                                            }).run();
        BMC_close(&connection);
        return found;
    }
    // From its first paced read, the search walks forwards from the first entry.
    void newestEntryNotPresent()
    {
        beforeRead = [this](int pause) {
            // The first paced read is the newest entry; making it fail sends the search into its
            // forward walk.
            if (pause == 1)
                bmc->failCall(Call::SelGetEntry, BMC_E_NOT_PRESENT, 1);
        };
    }

    int pauses = 0;
    std::function<void(int pause)> beforeRead;  // before each paced read, counted from 1
};

TEST_F(Search, NewestMatchingEntryGivesItsTimeAfterOneRead)
{
    // Two unpaced reads fetch the first two entries, then one paced read of entry 50 matches, so
    // entry 10 is never reached.
    fillLog(50, {{10, 100}, {50, 1234567}});
    EXPECT_EQ(search(), 1234567);
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(reads(), 3);  // the first two entries, then the newest
}

TEST_F(Search, BackwardWalkWithoutMatchEndsAtIdentifierZero)
{
    fillLog(50);
    // The walk reads all 50 entries, one pause each, and reaches identifier 0; the result is then
    // 0, not an empty optional.
    EXPECT_EQ(search(), 0);
    EXPECT_EQ(pauses, 50);
}

TEST_F(Search, BackwardWalkStepsByTheSpacingOfTheFirstTwoIdentifiers)
{
    // Ten entries 4, 8, ... 40 with spacing 4, so the backward walk visits 40, 36, ... 12 and
    // stops at the match.
    for (uint32_t id = 4; id <= 40; id += 4)
        bmc->addSelEntry(id, id, id == 12 ? criticalShutdown(1200) : systemEventRecord(id, 0x01, 7, 0x01, 0x52));
    EXPECT_EQ(search(), 1200);
    EXPECT_EQ(pauses, 8);  // 40, 36, ... 12
}

TEST_F(Search, NewestEntryNotPresentWalksForwardsAndKeepsTheLastMatch)
{
    // The forward walk meets entry 5 first, but it reads on to the end and keeps the later match
    // at entry 12.
    fillLog(20, {{5, 500}, {12, 1200}});
    newestEntryNotPresent();
    EXPECT_EQ(search(), 1200);
    EXPECT_EQ(pauses, 20);
    EXPECT_EQ(reads(), 2 + 2 + 19);
}

TEST_F(Search, BackwardBudgetOfAThousandReadsThenTheWholeLogForwards)
{
    const struct {
        uint32_t newestMatch;
        time_t found;
        int pauses;
    } cases[] = {
        {201, 2010, 1000},     // the thousandth entry from the newest is still read backwards
        {200, 2000, 1000 + 1200},  // one further: found by the forward walk, the last match of the log
    };
    for (const auto& c : cases) {
        // The fixture's simulation is shared by both cases, so its log and failures are reset
        // here.
        bmc->clearSel();
        bmc->clearFailures();
        pauses = 0;
        fillLog(1200, {{10, 100}, {c.newestMatch, static_cast<uint32_t>(c.found)}});
        EXPECT_EQ(search(), c.found) << c.newestMatch;
        EXPECT_EQ(pauses, c.pauses) << c.newestMatch;
    }
}

TEST_F(Search, LogsThatCannotBeWalked)
{
    const struct {
        const char* name;
        std::function<void(SimulatedBmc&)> log;
        std::optional<time_t> found;
    } cases[] = {
        {"single entry", [](SimulatedBmc& bmc) { bmc.addSelEntry(1, 1, criticalShutdown(100)); }, std::nullopt},
        {"second entry unreadable",
         [](SimulatedBmc& bmc) {
             bmc.addSelEntry(1, 1, criticalShutdown(100));
             bmc.addSelEntry(2, 2, criticalShutdown(200));
             SEL_entry_t first{};
             first.record_id = 1;
             first.next_record_id = 7;  // no such entry
             bmc.setLogEntryAnswer(BmcLog::Sel, BMC_RECORD_ID_FIRST, first);
         },
         std::nullopt},
        {"first entry unreadable",
         [](SimulatedBmc& bmc) {
             bmc.addSelEntry(1, 1, criticalShutdown(100));
             bmc.addSelEntry(2, 2, criticalShutdown(200));
             bmc.failCall(Call::SelGetEntry, BMC_E_TIMEOUT);
         },
         std::nullopt},
        {"entry count 0",
         [](SimulatedBmc& bmc) {
             bmc.addSelEntry(1, 1, criticalShutdown(100));
             bmc.addSelEntry(2, 2, criticalShutdown(200));
             bmc.setSelCount(0);
         },
         0},
    };
    for (const auto& c : cases) {
        // A fresh simulation for each case keeps one case's answers and failures out of the next.
        BmcSimulation fresh;
        fresh->setPartition(Partition, 0);
        c.log(fresh.bmc());
        BMC_t connection{};
        ASSERT_EQ(BMC_open(&connection, 0, BMC_OPEN_LOGS_READER), 0);
        int paused = 0;
        // Each expected outcome is decided before any paced read, which the pause count of zero
        // shows. Only the entry-count case yields 0; the others yield an empty optional.
        EXPECT_EQ(QDT::CriticalShutdownSearch(connection, [&] { return ++paused > 0; }).run(), c.found) << c.name;
        EXPECT_EQ(paused, 0) << c.name;
        BMC_close(&connection);
    }
}

TEST_F(Search, OnlyTheCriticalShutdownOfThisPartitionMatches)
{
    SimulatedBmc::Record otherCode = criticalShutdown(900);
    otherCode[4] = 0x01;  // bit 32 of the code
    SimulatedBmc::Record otherKind = criticalShutdown(900);
    otherKind[5] = 12;
    const struct {
        const char* name;
        std::optional<int32_t> partition;
        SimulatedBmc::Record newest;
        time_t found;
    } cases[] = {
        {"this partition", Partition, criticalShutdown(900), 900},
        {"another partition", 4, criticalShutdown(900), 0},
        {"a number whose low byte is the entry's", 256 + Partition, criticalShutdown(900), 0},
        {"no partition record: identity 255", std::nullopt, criticalShutdown(900, 255), 900},
        {"no partition record, partition 0 entry", std::nullopt, criticalShutdown(900, 0), 0},
        {"another code", Partition, otherCode, 0},
        {"another kind", Partition, otherKind, 0},
    };
    for (const auto& c : cases) {
        bmc->clearSel();
        if (c.partition)
            bmc->setPartition(*c.partition, 0);
        else
            bmc->clearPartition();
        // Three ordinary entries followed by the candidate as entry 4, so the first paced read of
        // the newest entry decides each case.
        fillLog(3);
        bmc->addSelEntry(4, 4, c.newest);
        EXPECT_EQ(search(), c.found) << c.name;
    }
}

TEST_F(Search, FailingForwardReadsEndTheWalkWithTheMatchSoFar)
{
    fillLog(30, {{3, 300}, {20, 2000}});
    beforeRead = [this](int pause) {
        if (pause == 1)
            bmc->failCall(Call::SelGetEntry, BMC_E_NOT_PRESENT, 1);
        if (pause == 10)
            bmc->failCall(Call::SelGetEntry, BMC_E_TIMEOUT);  // every read from now on
    };
    EXPECT_EQ(search(), 300);
    EXPECT_EQ(pauses, 10);
    EXPECT_EQ(reads(), 2 + 2 + 8 + 1);
}

TEST_F(Search, ForwardWalkThatLoopsEnds)
{
    // Builds a log entry with a chosen next identifier, so that a case can break the chain the
    // forward walk follows.
    const auto answer = [](uint32_t id, uint32_t next, const SimulatedBmc::Record& record) {
        SEL_entry_t entry{};
        entry.record_id = id;
        entry.next_record_id = next;
        std::copy(record.begin(), record.end(), entry.record);
        return entry;
    };
    const struct {
        const char* name;
        std::function<void(SimulatedBmc&)> fault;
        time_t found;
        int pauses;
    } cases[] = {
        {"next identifier back to an earlier entry",
         [&](SimulatedBmc& bmc) { bmc.setLogEntryAnswer(BmcLog::Sel, 6, answer(6, 2, criticalShutdown(600))); }, 600,
         6},
        {"next identifier the entry itself",
         [&](SimulatedBmc& bmc) { bmc.setLogEntryAnswer(BmcLog::Sel, 6, answer(6, 6, criticalShutdown(600))); }, 600,
         6},
        {"next identifier names a missing entry: the walk does not start over",
         [&](SimulatedBmc& bmc) {
             bmc.setLogEntryAnswer(BmcLog::Sel, BMC_RECORD_ID_FIRST, answer(1, 2, criticalShutdown(100)));
             bmc.setLogEntryAnswer(BmcLog::Sel, 8, answer(8, 50, systemEventRecord(8, 0x01, 7, 0x01, 0x52)));
         },
         400, 9},
        {"entry count at open smaller than the log", [](SimulatedBmc& bmc) { bmc.setSelCount(8); }, 400, 8},
    };
    for (const auto& c : cases) {
        BmcSimulation fresh;
        fresh->setPartition(Partition, 0);
        for (uint32_t id = 1; id <= 30; ++id)
            fresh->addSelEntry(id, id, id == 4 ? criticalShutdown(400) : systemEventRecord(id, 0x01, 7, 0x01, 0x52));
        c.fault(fresh.bmc());
        BMC_t connection{};
        ASSERT_EQ(BMC_open(&connection, 0, BMC_OPEN_LOGS_READER), 0);
        int paused = 0;
        const auto found = QDT::CriticalShutdownSearch(connection, [&] {
                               // Fails the newest-entry read in every case, so every case runs the
                               // forward walk.
                               if (++paused == 1)
                                   fresh->failCall(Call::SelGetEntry, BMC_E_NOT_PRESENT, 1);
                               return true;
                           }).run();
        BMC_close(&connection);
        EXPECT_EQ(found, c.found) << c.name;
        EXPECT_EQ(paused, c.pauses) << c.name;
    }
}

// ---- the threads ----

class Threads : public SelLog {
protected:
    std::vector<std::string> lines(const char* level) const
    {
        // Keeps the message text that follows the "[Level] " marker on each log line.
        const std::string mark = std::string("[") + level + "] ";
        std::vector<std::string> found;
        std::istringstream text(log.text());
        for (std::string line; std::getline(text, line);)
            if (line.find(mark) != std::string::npos)
                found.push_back(line.substr(line.find(mark) + mark.size()));
        return found;
    }
    int countOf(const char* level, const std::string& start) const
    {
        int count = 0;
        for (const std::string& line : lines(level))
            count += line.rfind(start, 0) == 0;
        return count;
    }

    CapturedLog log;
};

TEST_F(Threads, ReaderStoresTheTimeItFindsOnItsOwnConnection)
{
    fillLog(5, {{4, 4444}});
    // A 1 ms pause lets the five-entry walk finish quickly.
    QDT::BaseServerThreads threads(log.logger, std::chrono::milliseconds(1));
    threads.startSELThread();
    // A single Close shows that the reader has finished and released its connection.
    ASSERT_TRUE(eventually([&] { return bmc->calls(Call::Close) == 1; }));
    EXPECT_EQ(threads.lastCriticalShutdownTime(), 4444);
    EXPECT_EQ(bmc->lastOpenOption(), unsigned(BMC_OPEN_LOGS_READER));
    threads.stop();
    // The final line appears because no enclosure thread was started.
    EXPECT_THAT(lines("Info"), ElementsAre("create SEL Thread", "SEL Thread Started",
                                           "fpl/sel event read thread join complete",
                                           "BWDthread didn't exists or already quit"));
}

TEST_F(Threads, StopDuringTheWalkReturnsAtOnceAndStoresNothing)
{
    // With 100 ms between reads, the backward walk from entry 50 reaches the only match, entry 1,
    // only at its end.
    fillLog(50, {{1, 111}});  // found only at the end of a five-second walk
    QDT::BaseServerThreads threads(log.logger);
    threads.startSELThread();
    // Waits until the paced walk has begun, so that stop() lands in the middle of it.
    ASSERT_TRUE(eventually([&] { return reads() >= 3; }));
    const auto started = std::chrono::steady_clock::now();
    threads.stop();
    // One pause is 100 ms; a walk not cut short takes five seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    EXPECT_LT(reads(), 20);
    EXPECT_EQ(threads.lastCriticalShutdownTime(), 0);
    EXPECT_EQ(bmc->openSessions(), 0);
    EXPECT_EQ(countOf("Info", "fpl/sel event read thread join complete"), 1);
}

TEST_F(Threads, EnclosureCommandIsTriedUpToThreeTimes)
{
    const struct {
        int failures;
        int errors;
        int successes;
    } cases[] = {{0, 0, 1}, {2, 2, 1}, {3, 3, 0}};
    for (const auto& c : cases) {
        BmcSimulation fresh;
        CapturedLog own;
        fresh->setEnclosureCommandResult("nplist", 0, 0, "partition 0: up");
        fresh->failCall(Call::EnclosureCommand, BMC_E_DEVICE_ERROR, c.failures);
        QDT::BaseServerThreads threads(own.logger);
        threads.startEnclosureThread();
        ASSERT_TRUE(eventually([&] { return fresh->calls(Call::Close) == 1; }));
        EXPECT_EQ(fresh->lastOpenOption(), unsigned(BMC_OPEN_COMMAND));
        // Runs failures + 1 tries, capped at three: with three failures every try fails and no
        // success line appears.
        EXPECT_EQ(fresh->enclosureCommandsRun(), std::vector<std::string>(c.failures < 3 ? c.failures + 1 : 3,
                                                                          "nplist -1"));
        const std::string text = own.text();
        EXPECT_EQ(occurrences(text, "[Error] BWD_CLI_Exec() return 0x108\n, status = 0\n"), c.errors) << c.failures;
        EXPECT_EQ(occurrences(text, "[Info] BWD successfully run \"nplist -1\"\n"), c.successes) << c.failures;
    }
}

TEST_F(Threads, StopInterruptsABlockedEnclosureCommandAndJoinsIt)
{
    bmc->setEnclosureCommandResult("nplist", 0, 0);
    bmc->setEnclosureCommandBlocks("nplist");
    QDT::BaseServerThreads threads(log.logger);
    threads.startEnclosureThread();
    // Waits until the command is held inside the simulated BMC, so that stop() has a pending call
    // to interrupt.
    ASSERT_TRUE(bmc->waitForBlockedCommands(1, std::chrono::seconds(20)));
    threads.stop();
    EXPECT_EQ(bmc->enclosureCommandsRun().size(), 1u);  // not tried again once stopped
    EXPECT_EQ(bmc->openSessions(), 0);
    // The line's absence shows that stop() found the enclosure thread still running.
    EXPECT_EQ(countOf("Info", "BWDthread didn't exists or already quit"), 0);
    EXPECT_THAT(log.text(), HasSubstr("BWD_CLI_Exec() return 0x106"));
}

TEST_F(Threads, WithoutABmcEachThreadEndsAfterOneLine)
{
    // Every open fails, so each thread logs one line and ends without reading or running anything.
    bmc->failCall(Call::Open, BMC_E_NO_DEVICE);
    QDT::BaseServerThreads threads(log.logger);
    threads.startSELThread();
    threads.startEnclosureThread();
    threads.stop();
    EXPECT_EQ(bmc->calls(Call::Open), 2);
    EXPECT_EQ(countOf("Info", "SEL reader: no BMC connection"), 1);
    EXPECT_EQ(countOf("Info", "BWD thread: no BMC connection"), 1);
    // A failed open is logged at info level, so no error lines appear.
    EXPECT_THAT(lines("Error"), IsEmpty());
    EXPECT_EQ(threads.lastCriticalShutdownTime(), 0);
}

}  // namespace
