/*
 * Tests the RXL adapter against a simulated BMC and a captured log. Each test loads entries or
 * scripted answers into the simulation, creates an adapter through a factory and walks it with
 * getFirstData and getNextData, taking ownership of each delivered object in a unique_ptr. The
 * checks cover the walk's end and restart, answers that skip ahead or go backwards, failed reads
 * and opens, each entry getter, the severity table, and the log lines written under each source.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CapturedLog.h"
#include "RXLMRA.h"
#include "RXLMRALogEntry.h"
#include "SimulatedBmc.h"

using Call = SimulatedBmc::Call;

namespace {

// The search restarts one character after each hit, so overlapping occurrences are each counted.
size_t count(const std::string& text, const std::string& line)
{
    size_t n = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        ++n;
    return n;
}

// Gives each entry an occurrence count of 3 and times derived from the index; index 17 gives time
// 1'600'000'017 and update time 1'600'000'117.
RXL_entry_t rxlEntry(uint32_t index, uint8_t severity = 0, uint16_t eventClass = 1, uint16_t eventCode = 1)
{
    RXL_entry_t entry{};
    entry.index = index;
    entry.occurrence_count = 3;
    entry.time = 1'600'000'000 + index;
    entry.update_time = 1'600'000'100 + index;
    entry.severity = severity;
    entry.event_class = eventClass;
    entry.event_code = eventCode;
    return entry;
}

using Owned = std::unique_ptr<RXLMRADataObject>;

class Rxl : public ::testing::Test {
protected:
    // Held through the base-class pointer, so deletion goes through the adapter's virtual
    // destructor.
    std::unique_ptr<RXLMRA> adapter() { return std::unique_ptr<RXLMRA>(RXLMRAFactory(log.logger)); }

    std::string recordID(RXLMRADataObject& data)
    {
        std::string id;
        EXPECT_EQ(data.getRecordID(id), 0);
        return id;
    }

    // The record IDs of a whole walk, ended by the first result other than 0.
    std::vector<std::string> walk(RXLMRA& rxl, int* end = nullptr)
    {
        std::vector<std::string> ids;
        RXLMRADataObject* data = nullptr;
        int result = rxl.getFirstData(&data);
        // Each delivered object is wrapped in a temporary Owned and deleted once its record ID has
        // been read.
        for (; result == 0; result = rxl.getNextData(&data))
            ids.push_back(recordID(*Owned(data)));
        if (end)
            *end = result;
        return ids;
    }

    BmcSimulation sim;
    CapturedLog log;
};

using Ids = std::vector<std::string>;

TEST_F(Rxl, EmptyLogDeliversNothingAndStaysAtItsEnd)
{
    auto rxl = adapter();
    EXPECT_EQ(sim->lastOpenOption(), 97u);
    RXLMRADataObject* data = nullptr;
    EXPECT_EQ(rxl->getFirstData(&data), 2);
    EXPECT_EQ(data, nullptr);
    EXPECT_TRUE(static_cast<RXLMRALogEntry&>(*rxl).isLastRXL());
    // After the end the cursor would wrap to the start; it stays at the end.
    sim->addRxlEntry(rxlEntry(0));
    // Reads are counted before the two calls below, which must answer 2 without touching the
    // library even though an entry now exists.
    const int reads = sim->calls(Call::RxlGetEntry);
    EXPECT_EQ(rxl->getNextData(&data), 2);
    EXPECT_EQ(rxl->getNextData(&data), 2);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(sim->calls(Call::RxlGetEntry), reads);
    // getFirstData reads the log again.
    EXPECT_EQ(walk(*rxl), (Ids{"0"}));
    // Two getFirstData calls, one at the top and one inside walk, and three getNextData calls, two
    // explicit and the one inside walk that ends it.
    EXPECT_EQ(count(log.text(), "[Info] getFirstData()"), 2u);
    EXPECT_EQ(count(log.text(), "[Info] getNextData()"), 3u);
}

TEST_F(Rxl, WalkGoesOnAfterTheIndexDelivered)
{
    sim->addRxlEntry(rxlEntry(0));
    sim->addRxlEntry(rxlEntry(1));
    // Asked for 2, the library delivers entry 5; the next request is for 6,
    // which this library answers with an entry marked by its code.
    sim->setRxlAnswer(2, rxlEntry(5));
    sim->setRxlAnswer(6, rxlEntry(6, 0, 1, 66));
    auto rxl = adapter();
    RXLMRADataObject* data = nullptr;
    ASSERT_EQ(rxl->getFirstData(&data), 0);
    Owned(data).reset();
    ASSERT_EQ(rxl->getNextData(&data), 0);
    Owned(data).reset();
    ASSERT_EQ(rxl->getNextData(&data), 0);
    Owned five(data);
    EXPECT_EQ(recordID(*five), "5");
    int number = 0;
    EXPECT_EQ(five->getEventNumber(number), 0);
    EXPECT_EQ(number, 5);
    ASSERT_EQ(rxl->getNextData(&data), 0);
    Owned six(data);
    unsigned short code = 0;
    EXPECT_EQ(six->getEventCode(code), 0);
    EXPECT_EQ(code, 66);
    EXPECT_EQ(recordID(*six), "6");
    // Nothing is scripted at or after 7 yet, so the walk ends.
    EXPECT_EQ(rxl->getNextData(&data), 2);

    // An index below the one asked for ends the walk.
    sim->setRxlAnswer(7, rxlEntry(1));
    int end = -1;
    // The restart walks 0, 1, 5 and 6 again, and the request for 7 now gets entry 1, which ends
    // the walk with 2.
    EXPECT_EQ(walk(*rxl, &end), (Ids{"0", "1", "5", "6"}));
    EXPECT_EQ(end, 2);
}

TEST_F(Rxl, ReadFailureLogsAndKeepsTheCursor)
{
    for (uint32_t index : {0u, 1u})
        sim->addRxlEntry(rxlEntry(index));
    auto rxl = adapter();
    RXLMRADataObject* data = nullptr;
    ASSERT_EQ(rxl->getFirstData(&data), 0);
    Owned(data).reset();
    data = nullptr;
    // Only the next read fails, so the one after it reaches the library normally.
    sim->failCall(Call::RxlGetEntry, BMC_E_TIMEOUT, 1);
    EXPECT_EQ(rxl->getNextData(&data), 3);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(count(log.text(), "[Error] BMC_RXL_get_entry() failed Management controller did not answer in time"),
              1u);
    // The failed read did not move the cursor, so entry 1 is still the next one delivered.
    ASSERT_EQ(rxl->getNextData(&data), 0);
    EXPECT_EQ(recordID(*Owned(data)), "1");
}

TEST_F(Rxl, EntryGetters)
{
    RXL_entry_t entry = rxlEntry(17, 9, 14, 2);
    entry.occurrence_count = 4;
    // An update time of 0 makes getUpdateTimestamp return 1 below.
    entry.update_time = 0;
    entry.data[0] = 0x01;  // a fan failure
    entry.data[319] = 0x7E;
    sim->addRxlEntry(entry);
    RXL_entry_t undated = rxlEntry(18);
    undated.time = -5;
    undated.update_time = 1234;
    sim->addRxlEntry(undated);

    auto rxl = adapter();
    RXLMRADataObject* data = nullptr;
    ASSERT_EQ(rxl->getFirstData(&data), 0);
    Owned first(data);
    std::string text;
    EXPECT_EQ(first->getData(text), 0);
    // The whole 320-byte field comes back, including the bytes after the first zero.
    ASSERT_EQ(text.size(), 320u);
    EXPECT_EQ(text[0], '\x01');
    EXPECT_EQ(text[1], '\0');
    EXPECT_EQ(text[319], '\x7E');
    long time = 42;
    EXPECT_EQ(first->getTimestamp(time), 0);
    EXPECT_EQ(time, 1'600'000'017);
    time = 42;
    EXPECT_EQ(first->getUpdateTimestamp(time), 1);
    EXPECT_EQ(time, 42);
    int number = 0;
    EXPECT_EQ(first->getOccurrenceCount(number), 0);
    EXPECT_EQ(number, 4);
    EXPECT_EQ(recordID(*first), "17");
    unsigned short value = 0;
    EXPECT_EQ(first->getEventClass(value), 0);
    EXPECT_EQ(value, 14);
    EXPECT_EQ(first->getEventCode(value), 0);
    EXPECT_EQ(value, 2);
    EXPECT_EQ(first->getDescription(text), 0);
    EXPECT_EQ(text, "System shutdown: fan failure (0x01)");

    ASSERT_EQ(rxl->getNextData(&data), 0);
    Owned second(data);
    time = 42;
    EXPECT_EQ(second->getTimestamp(time), 1);
    EXPECT_EQ(time, 42);
    EXPECT_EQ(second->getUpdateTimestamp(time), 0);
    EXPECT_EQ(time, 1234);
}

TEST_F(Rxl, SeverityTable)
{
    const struct {
        uint8_t code;
        logEntrySeverity severity;
    } cases[] = {{2, logEntrySeverity(2)}, {3, logEntrySeverity(2)}, {6, logEntrySeverity(3)},
                 {9, logEntrySeverity(4)}, {15, logEntrySeverity(7)}, {0, logEntrySeverity(0)},
                 {1, logEntrySeverity(0)}, {4, logEntrySeverity(0)}, {16, logEntrySeverity(0)},
                 {255, logEntrySeverity(0)}};
    uint32_t index = 0;
    for (const auto& c : cases)
        sim->addRxlEntry(rxlEntry(index++, c.code));
    auto rxl = adapter();
    RXLMRADataObject* data = nullptr;
    int result = rxl->getFirstData(&data);
    for (const auto& c : cases) {
        ASSERT_EQ(result, 0);
        Owned entry(data);
        // Starts at a value outside the table, so a getter that left severity unset would fail the
        // check.
        logEntrySeverity severity = logEntrySeverity(-1);
        EXPECT_EQ(entry->getSeverity(severity), 0);
        EXPECT_EQ(severity, c.severity) << int(c.code);
        result = rxl->getNextData(&data);
    }
    EXPECT_EQ(result, 2);
}

TEST_F(Rxl, FailedOpenAnswersThreeAfterOneLine)
{
    sim->addRxlEntry(rxlEntry(0));
    sim->failCall(Call::Open, BMC_E_TIMEOUT);
    auto rxl = adapter();
    RXLMRADataObject* data = nullptr;
    // With the open failed there is no session, so every call answers 3.
    EXPECT_EQ(rxl->getFirstData(&data), 3);
    EXPECT_EQ(rxl->getNextData(&data), 3);
    EXPECT_EQ(rxl->getFirstData(&data), 3);
    EXPECT_EQ(data, nullptr);
    // No read reaches the library while there is no session.
    EXPECT_EQ(sim->calls(Call::RxlGetEntry), 0);
    // Exactly one error line for the failed open, with none added by the three calls that
    // followed.
    EXPECT_EQ(count(log.text(), "[Error]"), 1u) << log.text();
    EXPECT_EQ(count(log.text(), "[Error] BMC_open failed: Management controller did not answer in time"), 1u);
    rxl.reset();
    // A session that never opened is never closed.
    EXPECT_EQ(sim->calls(Call::Close), 0);
}

TEST_F(Rxl, DataObjectsOutliveTheAdapterAndLogUnderTheirSources)
{
    log.logger.setLogSource("Provider");
    sim->addRxlEntry(rxlEntry(0, 0, 10, 1));
    RXLMRADataObject* data = nullptr;
    {
        std::unique_ptr<RXLMRA> rxl(RXLMRALogEntryFactory(log.logger));
        ASSERT_EQ(rxl->getFirstData(&data), 0);
        EXPECT_EQ(sim->openSessions(), 1);
    }
    // Leaving the block destroys the adapter and closes its session, yet the entry delivered
    // earlier is still read below.
    EXPECT_EQ(sim->openSessions(), 0);
    Owned entry(data);
    std::string text;
    EXPECT_EQ(entry->getDescription(text), 0);
    EXPECT_EQ(text, "POST error 0: ");
    entry.reset();

    const std::string lines = log.text();
    // Each line carries the source chain of the object that wrote it, starting from the logger's
    // source "Provider".
    EXPECT_EQ(count(lines, "[Provider][Info] RXLMRALogEntryFactory()"), 1u) << lines;
    EXPECT_EQ(count(lines, "[Provider:RXLMRA][Info] cxtor()"), 1u) << lines;
    EXPECT_EQ(count(lines, "[Provider:RXLMRA][Info] dxtor()"), 1u) << lines;
    EXPECT_EQ(count(lines, "[Provider:RXLMRA:RXLMRADataObject][Info] cxtor()"), 1u) << lines;
    EXPECT_EQ(count(lines, "[Provider:RXLMRA:RXLMRADataObject][Info] dxtor()"), 1u) << lines;
    auto factory = adapter();
    EXPECT_EQ(count(log.text(), "[Provider][Info] RXLMRAFactory()"), 1u);
}

}  // namespace
