/*
 * Drives the SEL and FPL adapters against a simulated BMC library. Each test fills the simulation
 * with entries, log information, dictionary rows and failures, then opens adapters through the
 * public factories. The fixture's helpers walk an adapter, or poll the SEL, into a list of record
 * IDs, deleting each data object as soon as its ID is read. The captured log lets tests count the
 * lines the code writes. The tests cover walking, instance IDs, adding entries, data-object
 * answers, the FPL's separation from the SEL, the SEL's poll mark, and a session that failed to
 * open.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "CapturedLog.h"
#include "FPLLogMRA.h"
#include "FPLLogMRAKaBMCDataObject.h"
#include "SELLogMRA.h"
#include "SELLogMRAKaBMCDataObject.h"
#include "SimulatedBmc.h"

using Call = SimulatedBmc::Call;
using Record = SimulatedBmc::Record;

namespace {

// Counts every occurrence, overlapping ones included, because each search restarts one character
// past the last hit: "aa" in "aaa" counts 2.
size_t count(const std::string& text, const std::string& line)
{
    size_t n = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        ++n;
    return n;
}

// A record of another type than the system event record: the type, then 13 bytes.
Record recordOfType(uint8_t type, uint8_t byte5 = 0, uint32_t stamp = 0)
{
    // Byte 0 is the type, bytes 1 to 4 hold 1 to 4, and byte 5 is byte5. Bytes 6 to 9 hold the
    // stamp, low byte first, and bytes 10 to 13 hold 10 to 13, making 14 bytes. A stamp of
    // 0x89ABCDEF becomes EF CD AB 89.
    return {type,
            1,
            2,
            3,
            4,
            byte5,
            static_cast<uint8_t>(stamp),
            static_cast<uint8_t>(stamp >> 8),
            static_cast<uint8_t>(stamp >> 16),
            static_cast<uint8_t>(stamp >> 24),
            10,
            11,
            12,
            13};
}

Record fanEvent(uint32_t stamp)
{
    // A system event record built by systemEventRecord. Its byte 0 is the type 02h, which the FPL
    // test reads back from the SEL.
    return systemEventRecord(stamp, 0x04, 0x30, 0x01, 0x02);
}

// Each test gets its own simulation and captured log. Adapters made by sel() and fpl() open their
// sessions on that simulation and log to log.logger.
class IpmiLogs : public ::testing::Test {
protected:
    std::unique_ptr<SELLogMRA> sel() { return std::unique_ptr<SELLogMRA>(SELLogMRAFactory(log.logger)); }
    std::unique_ptr<FPLLogMRA> fpl() { return std::unique_ptr<FPLLogMRA>(FPLLogMRAFactory(log.logger)); }

    // The record IDs of a whole walk, ended by the first result other than 0.
    template <typename Adapter> std::vector<unsigned int> walk(Adapter& adapter, int* end = nullptr)
    {
        std::vector<unsigned int> ids;
        using Object = std::remove_pointer_t<decltype(objectType(adapter))>;
        Object* data = nullptr;
        int result = adapter.getFirstData(&data);
        for (; result == 0; result = adapter.getNextData(&data)) {
            // Owning each object at once deletes it before the next step, so no object outlives
            // one iteration.
            std::unique_ptr<Object> owned(data);
            unsigned int id = 0;
            owned->getRecordID(id);
            ids.push_back(id);
        }
        if (end)
            *end = result;
        return ids;
    }
    // These are only declared: decltype never calls them, and overload resolution picks the
    // data-object type that matches the adapter.
    static SELLogMRADataObject* objectType(SELLogMRA&);
    static FPLLogMRADataObject* objectType(FPLLogMRA&);

    std::unique_ptr<SELLogMRADataObject> poll(SELLogMRA& adapter, int expected)
    {
        SELLogMRADataObject* data = nullptr;
        EXPECT_EQ(adapter.getDataSinceLastCall(&data), expected);
        // Wraps whatever was handed out; the pointer is null when the poll handed out nothing.
        return std::unique_ptr<SELLogMRADataObject>(data);
    }

    std::vector<unsigned int> pollAll(SELLogMRA& adapter)
    {
        std::vector<unsigned int> ids;
        SELLogMRADataObject* data = nullptr;
        // Stops at the first result other than 0, so results 2 and 3 both end the loop and look
        // alike here.
        while (adapter.getDataSinceLastCall(&data) == 0) {
            std::unique_ptr<SELLogMRADataObject> owned(data);
            unsigned int id = 0;
            owned->getRecordID(id);
            ids.push_back(id);
        }
        return ids;
    }

    BmcSimulation sim;
    CapturedLog log;
};

using Ids = std::vector<unsigned int>;

// ---- SEL: walk, size and times ----

TEST_F(IpmiLogs, SelWalksInLogOrderAndAsksBeforeEndingAtTheLast)
{
    for (uint32_t id : {0x10u, 0x20u, 0x30u})
        sim->addSelEntry(id, 1000 + id, fanEvent(1000 + id));
    sim->setSelInfo(1111, 2222, 512);
    auto adapter = sel();
    EXPECT_EQ(sim->lastOpenOption(), 0xF60u);

    // end starts at -1 so the check proves walk really stored the final result.
    int end = -1;
    EXPECT_EQ(walk(*adapter, &end), (Ids{0x10, 0x20, 0x30}));
    EXPECT_EQ(end, 2);
    // At the end the library is asked whether anything follows.
    EXPECT_EQ(sim->calls(Call::SelEntriesFollow), 1);
    SELLogMRADataObject* data = nullptr;
    // Past the end, getNextData keeps answering 2 and leaves data null rather than wrapping round.
    EXPECT_EQ(adapter->getNextData(&data), 2);
    EXPECT_EQ(data, nullptr);

    unsigned int count = 0, maximum = 0;
    // The capacity 512 and the two times are the values given to setSelInfo; the count 3 matches
    // the entries added.
    EXPECT_EQ(adapter->getSize(count, maximum), 0);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(maximum, 512u);
    long time = 0;
    EXPECT_EQ(adapter->getLastAdditionTime(time), 0);
    EXPECT_EQ(time, 1111);
    EXPECT_EQ(adapter->getLastDeletionTime(time), 0);
    EXPECT_EQ(time, 2222);

    // A walk started with getNextData starts at the first entry.
    auto fresh = sel();
    ASSERT_EQ(fresh->getNextData(&data), 0);
    std::unique_ptr<SELLogMRADataObject> first(data);
    unsigned int id = 0;
    first->getRecordID(id);
    EXPECT_EQ(id, 0x10u);
}

TEST_F(IpmiLogs, SelWithCountZeroAsksTheLibraryWhetherAnEntryIsThere)
{
    sim->setSelCount(0);
    auto adapter = sel();
    SELLogMRADataObject* data = nullptr;
    // The 2 comes from asking whether entries follow, and no read is tried, as the call counts
    // show.
    EXPECT_EQ(adapter->getFirstData(&data), 2);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(sim->calls(Call::SelEntriesFollow), 1);
    EXPECT_EQ(sim->calls(Call::SelGetEntry), 0);

    // The count is the one of the opening; the library knows better.
    sim->addSelEntry(0x7, 5, fanEvent(5));
    EXPECT_EQ(walk(*adapter), (Ids{0x7}));
}

TEST_F(IpmiLogs, SelReadFailuresAnswerThreeWithoutALine)
{
    for (uint32_t id : {1u, 2u})
        sim->addSelEntry(id, id, fanEvent(id));
    auto adapter = sel();
    // The last argument limits the failure to the next read, so the lookup after the failed walk
    // succeeds.
    sim->failCall(Call::SelGetEntry, BMC_E_TIMEOUT, 1);
    SELLogMRADataObject* data = nullptr;
    EXPECT_EQ(adapter->getFirstData(&data), 3);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(adapter->getData("QKZ:0x00000001", &data), 0);
    delete data;
    sim->failCall(Call::SelGetEntry, BMC_E_TIMEOUT, 1);
    EXPECT_EQ(adapter->getData("QKZ:0x00000001", &data), 3);
    // Read failures in walks and lookups log nothing; the poll's own read failure, tested further
    // on, does log a line.
    EXPECT_EQ(count(log.text(), "[Error]"), 0u) << log.text();
}

TEST_F(IpmiLogs, RepeatingOrEndlessChainsEndTheWalk)
{
    // The second entry of ID 5 makes the library name 5 as 5's successor.
    sim->addSelEntry(4, 4, fanEvent(4));
    sim->addSelEntry(5, 5, fanEvent(5));
    sim->addSelEntry(5, 5, fanEvent(5));
    auto adapter = sel();
    int end = -1;
    // The walk hands out 5 once and ends with 2 instead of repeating it.
    EXPECT_EQ(walk(*adapter, &end), (Ids{4, 5}));
    EXPECT_EQ(end, 2);
    SELLogMRADataObject* data = nullptr;
    EXPECT_EQ(adapter->getNextData(&data), 2);

    // The poll does not hand the same entry out again either.
    sim->clearSel();
    sim->addSelEntry(3, 3, fanEvent(3));
    auto poller = sel();
    // The first poll hands out nothing, since entry 3 was already there.
    poll(*poller, 2);
    sim->addSelEntry(5, 5, fanEvent(5));
    sim->addSelEntry(5, 5, fanEvent(5));
    EXPECT_EQ(pollAll(*poller), (Ids{5}));

    // 1 -> 2 -> 1 -> ...: the walk stops after 65,536 entries.
    BmcSimulation cycle;
    for (uint32_t id : {1u, 2u, 1u})
        cycle->addSelEntry(id, id, fanEvent(id));
    auto endless = sel();
    // A chain that returns to an earlier ID is not caught as a repeat of one entry. The count
    // limit ends it, handing out 1 and 2 alternately.
    EXPECT_EQ(walk(*endless, &end).size(), 65536u);
    EXPECT_EQ(end, 2);
}

// ---- Instance IDs ----

TEST_F(IpmiLogs, InstanceIdsNameRecordsBothWays)
{
    // 0x1234 comes first and 31 second, so the walk's second object is 31, which is 0x1f.
    sim->addSelEntry(0x1234, 7, fanEvent(7));
    sim->addSelEntry(31, 8, fanEvent(8));
    auto adapter = sel();
    SELLogMRADataObject* data = nullptr;
    ASSERT_EQ(adapter->getFirstData(&data), 0);
    std::unique_ptr<SELLogMRADataObject> first(data);
    std::string id;
    EXPECT_EQ(first->getInstanceID(id), 0);
    // Instance IDs are QKZ:0x followed by eight hex digits, in lower case on output.
    EXPECT_EQ(id, "QKZ:0x00001234");

    const struct {
        const char* text;
        int result;
        unsigned int recordID;
    } cases[] = {
        {"QKZ:0x00001234", 0, 0x1234},
        {"QKZ:0x0000002a", 0, 42},
        {"QKZ:0x0000002A", 0, 42},
        {"QKZ:0x1fzz", 0, 31},
        {"QKZ:0xffffffff", 0, 0xFFFFFFFF},
        {"QKZ:0x000000001", 0, 1},
        {"QKZ:0x", 3, 0},
        {"QKZ:0xz1", 3, 0},
        {"QKZ:12", 3, 0},
        {" QKZ:0x12", 3, 0},
        {"qkz:0x12", 3, 0},
        {"QKZ:0x100000000", 3, 0},
        {"QKZ:0x123456789abcdef01", 3, 0},
        {"", 3, 0},
    };
    // Parsing needs the exact prefix and at least one hex digit, and accepts either case. It stops
    // at the first non-hex character, so 0x1fzz gives 31, and accepts extra leading zeros but no
    // value above 32 bits. On failure it leaves recordID at 77. Both object types parse the same
    // way.
    for (const auto& c : cases) {
        unsigned int recordID = 77;
        EXPECT_EQ(SELLogMRAKaBMCDataObject::recordIDFromInstanceID(c.text, recordID), c.result) << c.text;
        EXPECT_EQ(recordID, c.result == 0 ? c.recordID : 77u) << c.text;
        EXPECT_EQ(FPLLogMRAKaBMCDataObject::recordIDFromInstanceID(c.text, recordID), c.result) << c.text;
    }

    // getData reads the record again and leaves the walk where it was.
    ASSERT_EQ(adapter->getData("QKZ:0x00001234", &data), 0);
    std::unique_ptr<SELLogMRADataObject> again(data);
    again->getInstanceID(id);
    EXPECT_EQ(id, "QKZ:0x00001234");
    // The walk resumes after 0x1234, giving 0x1f.
    ASSERT_EQ(adapter->getNextData(&data), 0);
    std::unique_ptr<SELLogMRADataObject> second(data);
    second->getInstanceID(id);
    EXPECT_EQ(id, "QKZ:0x0000001f");

    // Bad texts, records not present, and the library's "first" and "last"
    // IDs, which would name other records than themselves.
    for (const char* text : {"QKZ:0x", "QKZ:12", " QKZ:0x1234", "QKZ:0x00000099", "QKZ:0x00000000", "QKZ:0xffffffff"}) {
        data = nullptr;
        EXPECT_EQ(adapter->getData(text, &data), 3) << text;
        EXPECT_EQ(data, nullptr) << text;
    }
}

// ---- Adding entries ----

TEST_F(IpmiLogs, SelAddsSixteenBytesAndGivesTheNewRecordId)
{
    auto adapter = sel();
    // Sixteen record bytes; the explicit length keeps the embedded zero bytes in the string.
    const std::string record16("\x00\x00\x02\x01\x02\x03\x04\x41\x00\x04\x07\x30\x6F\x00\xFF\xFF", 16);
    // 0x28 is the Storage network function 0x0A shifted left by 2, and 0x44 is the add-SEL-entry
    // command. The record follows, making 18 bytes in all.
    std::vector<uint8_t> request = {0x28, 0x44};
    request.insert(request.end(), record16.begin(), record16.end());
    // Bytes 0 and 1 of the reply give the new record ID, low byte first: 34h, 12h becomes 0x1234.
    sim->setCommandReply(request, {0x34, 0x12});

    unsigned int recordID = 0;
    for (size_t size : {15u, 17u, 0u}) {
        EXPECT_EQ(adapter->setData(std::string(size, 'x'), recordID), 3) << size;
    }
    // Wrong lengths are refused before anything is sent, and each logs its own error line.
    EXPECT_TRUE(sim->commandsSent().empty());
    EXPECT_EQ(count(log.text(), "[Error] incorrect data size in setData"), 3u);

    ASSERT_EQ(adapter->setData(record16, recordID), 0);
    EXPECT_EQ(recordID, 0x1234u);
    ASSERT_EQ(sim->commandsSent().size(), 1u);
    EXPECT_EQ(sim->commandsSent()[0], request);

    // The next command fails once. setData answers 3, logs the failure text and leaves recordID as
    // it was.
    sim->failCall(Call::Command, 0xC4, 1);
    recordID = 0;
    EXPECT_EQ(adapter->setData(record16, recordID), 3);
    EXPECT_EQ(recordID, 0u);
    EXPECT_EQ(count(log.text(), "[Error] Add SEL entry failed"), 1u);
}

TEST_F(IpmiLogs, FplAddsWithItsOwnCommand)
{
    auto adapter = fpl();
    const std::string record16(16, '\x5A');
    // The same frame with command C4h. The reply is ignored, since the FPL's setData gives back no
    // record ID.
    std::vector<uint8_t> request = {0x28, 0xC4};
    request.insert(request.end(), record16.begin(), record16.end());
    sim->setCommandReply(request, {0x99, 0x99});

    EXPECT_EQ(adapter->setData(std::string(15, 'x')), 3);
    EXPECT_TRUE(sim->commandsSent().empty());
    EXPECT_EQ(adapter->setData(record16), 0);
    ASSERT_EQ(sim->commandsSent().size(), 1u);
    EXPECT_EQ(sim->commandsSent()[0], request);
    sim->failCall(Call::Command, 0xC1, 1);
    EXPECT_EQ(adapter->setData(record16), 3);
    // The short record logged the size line once; the failed command logs only the FPL text.
    EXPECT_EQ(count(log.text(), "[Error] incorrect data size in setData"), 1u);
    EXPECT_EQ(count(log.text(), "[Error] Add FPL entry failed"), 1u);
}

// ---- Data objects ----

TEST_F(IpmiLogs, TimestampsByRecordType)
{
    const int64_t entryTime = 1'700'000'000;
    const uint32_t recordTime = 0x89ABCDEF;  // above 31 bits: widened, not sign-extended
    // Each row gives the SEL object's result and time, and the FPL object's result, whose time
    // must then be the entry's. The FPL object decides from the record type alone, with types up
    // to DFh giving the entry time. The SEL's answer also depends on byte 5, as the two E0h rows
    // show.
    const struct {
        Record record;
        int sel;   // result of the SEL object
        long selTime;
        int fpl;   // result of the FPL object
    } cases[] = {
        {fanEvent(5), 0, entryTime, 0},
        {recordOfType(0xE1, 0x2B, recordTime), 0, 0x89ABCDEF, 3},
        {recordOfType(0xE0, 0x0B, recordTime), 0, 0x89ABCDEF, 3},
        {recordOfType(0xE0, 0x0A, recordTime), 3, 0, 3},
        {recordOfType(0xE2, 0x0B, recordTime), 3, 0, 3},
        {recordOfType(0xC0), 3, 0, 0},
        {recordOfType(0xDF), 3, 0, 0},
    };
    // IDs follow the table order, so both walks meet the cases in the same order.
    uint32_t id = 1;
    for (const auto& c : cases) {
        sim->addSelEntry(id, entryTime, c.record);
        sim->addFplEntry(id, entryTime, c.record);
        ++id;
    }
    auto selAdapter = sel();
    auto fplAdapter = fpl();
    SELLogMRADataObject* selData = nullptr;
    FPLLogMRADataObject* fplData = nullptr;
    int selResult = selAdapter->getFirstData(&selData);
    int fplResult = fplAdapter->getFirstData(&fplData);
    for (const auto& c : cases) {
        // ASSERT stops the loop before it dereferences an object that was never handed out.
        ASSERT_EQ(selResult, 0);
        ASSERT_EQ(fplResult, 0);
        std::unique_ptr<SELLogMRADataObject> selObject(selData);
        std::unique_ptr<FPLLogMRADataObject> fplObject(fplData);
        unsigned int type = 0;
        selObject->getRecordType(type);
        long time = -1;
        EXPECT_EQ(selObject->getTimestamp(time), c.sel) << std::hex << type;
        // time stays -1 whenever the answer is 3, so a failing getter leaves it alone.
        EXPECT_EQ(time, c.sel == 0 ? c.selTime : -1) << std::hex << type;
        time = -1;
        EXPECT_EQ(fplObject->getTimestamp(time), c.fpl) << std::hex << type;
        EXPECT_EQ(time, c.fpl == 0 ? entryTime : -1) << std::hex << type;
        selResult = selAdapter->getNextData(&selData);
        fplResult = fplAdapter->getNextData(&fplData);
    }
    EXPECT_EQ(selResult, 2);
    EXPECT_EQ(fplResult, 2);
}

TEST_F(IpmiLogs, SelEntryCarriesItsRecordAndDictionaryRow)
{
    // The controller's row for OEM class 3 of record type C1h.
    sim->addEventDictionaryRow(0xC1, 3, -1, -1, "Board fault", 5, 1201, 4, "The board failed.", "QDTBoard");
    const Record withRow = recordOfType(0xC1, 0x23);
    const Record withoutRow = recordOfType(0xC1, 0x04);
    // Only withRow's entry finds the row, as the checks below show; the two records differ only in
    // byte 5.
    sim->addSelEntry(0x21, 99, withRow);
    sim->addSelEntry(0x22, 99, withoutRow);
    auto adapter = sel();

    SELLogMRADataObject* data = nullptr;
    ASSERT_EQ(adapter->getFirstData(&data), 0);
    std::unique_ptr<SELLogMRADataObject> known(data);
    std::string text;
    EXPECT_EQ(known->getData(text), 0);
    // getData gives the 14 record bytes exactly as stored.
    EXPECT_EQ(text, std::string(reinterpret_cast<const char*>(withRow.data()), 14));
    unsigned int type = 0;
    EXPECT_EQ(known->getRecordType(type), 0);
    EXPECT_EQ(type, 0xC1u);
    SEL_entry_t entry{};
    // getSELEntry gives the library's raw entry, including the successor ID.
    EXPECT_EQ(known->getSELEntry(entry), 0);
    EXPECT_EQ(entry.record_id, 0x21u);
    EXPECT_EQ(entry.next_record_id, 0x22u);
    EXPECT_EQ(entry.timestamp, 99);

    // Member pointers let one loop check every dictionary getter. The row had no probable cause or
    // recommended action, so those come back empty with result 0.
    const struct {
        int (SELLogMRADataObject::*get)(std::string&);
        const char* value;
    } texts[] = {
        {&SELLogMRADataObject::getSummary, "Board fault"},
        {&SELLogMRADataObject::getDescription, "The board failed."},
        {&SELLogMRADataObject::getProbableCauseDescription, ""},
        {&SELLogMRADataObject::getRecommendedAction, ""},
        {&SELLogMRADataObject::getProviderName, "QDTBoard"},
    };
    const struct {
        int (SELLogMRADataObject::*get)(int&);
        int value;
    } numbers[] = {
        {&SELLogMRADataObject::getSeverity, 5},
        {&SELLogMRADataObject::getEventNumber, 1201},
        {&SELLogMRADataObject::getEventCategory, 4},
        {&SELLogMRADataObject::getReportEntity, 0},
    };
    for (const auto& t : texts) {
        text = "x";
        EXPECT_EQ((known.get()->*t.get)(text), 0);
        EXPECT_EQ(text, t.value);
    }
    for (const auto& n : numbers) {
        int value = -9;
        EXPECT_EQ((known.get()->*n.get)(value), 0);
        EXPECT_EQ(value, n.value);
    }

    ASSERT_EQ(adapter->getNextData(&data), 0);
    std::unique_ptr<SELLogMRADataObject> unknown(data);
    // Without a row, every getter answers 3 and leaves its output as it was.
    for (const auto& t : texts) {
        text = "untouched";
        EXPECT_EQ((unknown.get()->*t.get)(text), 3);
        EXPECT_EQ(text, "untouched");
    }
    for (const auto& n : numbers) {
        int value = -9;
        EXPECT_EQ((unknown.get()->*n.get)(value), 3);
        EXPECT_EQ(value, -9);
    }

    // No dictionary for the record type at all.
    sim->failCall(Call::EventDictionary, 1);
    ASSERT_EQ(adapter->getData("QKZ:0x00000021", &data), 0);
    std::unique_ptr<SELLogMRADataObject> noDictionary(data);
    // Looked up again after the dictionary failure, even the entry that had a row gets no summary.
    EXPECT_EQ(noDictionary->getSummary(text), 3);
}

TEST_F(IpmiLogs, SelDetailOnlyFromTheMakersControllerAndFplDescriptionFromAny)
{
    sim->addSelEntry(0x40, 1, fanEvent(1));
    sim->addFplEntry(0x40, 1, fanEvent(1));
    sim->addSelEntry(0x41, 1, fanEvent(1));
    sim->addFplEntry(0x41, 1, fanEvent(1));
    sim->setSelParseText(0x40, "Fan 1 failed");

    // With manufacturer 11, getFPLDetail gives the library's parse text. With 42 it answers 3
    // without calling the parser, as the unchanged call count shows. The FPL description is
    // decoded under both.
    for (uint32_t manufacturer : {11u, 42u}) {
        sim->setIdentity(0, manufacturer, 0);
        const int before = sim->calls(Call::SelParseEntry);
        auto adapter = sel();
        SELLogMRADataObject* data = nullptr;
        ASSERT_EQ(adapter->getFirstData(&data), 0);
        std::unique_ptr<SELLogMRADataObject> object(data);
        std::string text = "untouched";
        if (manufacturer == 11) {
            EXPECT_EQ(object->getFPLDetail(text), 0);
            EXPECT_EQ(text, "Fan 1 failed");
        } else {
            EXPECT_EQ(object->getFPLDetail(text), 3);
            EXPECT_EQ(text, "untouched");
            EXPECT_EQ(sim->calls(Call::SelParseEntry), before);
        }

        auto fplAdapter = fpl();
        FPLLogMRADataObject* fplData = nullptr;
        ASSERT_EQ(fplAdapter->getFirstData(&fplData), 0);
        std::unique_ptr<FPLLogMRADataObject> fplObject(fplData);
        EXPECT_EQ(fplObject->getDescription(text), 0);
        EXPECT_EQ(text, "Fan 1 failed");
    }

    // A decoding that fails gives the empty text.
    sim->setIdentity(0, 11, 0);
    // Entry 0x41 has no parse text set, so the library's generic decoding applies.
    auto adapter = sel();
    auto fplAdapter = fpl();
    SELLogMRADataObject* data = nullptr;
    FPLLogMRADataObject* fplData = nullptr;
    ASSERT_EQ(adapter->getData("QKZ:0x00000041", &data), 0);
    ASSERT_EQ(fplAdapter->getData("QKZ:0x00000041", &fplData), 0);
    std::unique_ptr<SELLogMRADataObject> object(data);
    std::unique_ptr<FPLLogMRADataObject> fplObject(fplData);
    std::string text;
    EXPECT_EQ(object->getFPLDetail(text), 0);
    EXPECT_NE(text, "");  // the library's generic decoding
    // With the parser failing and no count given, both getFPLDetail and getDescription still
    // answer 0 but give the empty text.
    sim->failCall(Call::SelParseEntry, BMC_E_TIMEOUT);
    EXPECT_EQ(object->getFPLDetail(text), 0);
    EXPECT_EQ(text, "");
    text = "x";
    EXPECT_EQ(fplObject->getDescription(text), 0);
    EXPECT_EQ(text, "");
}

TEST_F(IpmiLogs, DataObjectsOutliveTheirAdapter)
{
    sim->setIdentity(0, 11, 0);
    sim->addSelEntry(0x50, 1, fanEvent(1));
    sim->addFplEntry(0x50, 1, fanEvent(1));
    sim->setSelParseText(0x50, "kept");
    sim->addEventDictionaryRow(0x02, 0x04, 0x01, 0x02, "Fan low", 3, 88);

    SELLogMRADataObject* selData = nullptr;
    FPLLogMRADataObject* fplData = nullptr;
    {
        auto selAdapter = sel();
        auto fplAdapter = fpl();
        ASSERT_EQ(selAdapter->getFirstData(&selData), 0);
        ASSERT_EQ(fplAdapter->getFirstData(&fplData), 0);
        EXPECT_EQ(sim->openSessions(), 2);
    }
    std::unique_ptr<SELLogMRADataObject> selObject(selData);
    std::unique_ptr<FPLLogMRADataObject> fplObject(fplData);
    // Each object holds its adapter's session open.
    EXPECT_EQ(sim->openSessions(), 2);
    std::string text;
    // Both the parse text and the dictionary row still come through the session the object keeps.
    EXPECT_EQ(selObject->getFPLDetail(text), 0);
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(selObject->getSummary(text), 0);
    EXPECT_EQ(text, "Fan low");
    EXPECT_EQ(fplObject->getDescription(text), 0);
    EXPECT_EQ(text, "kept");
    selObject.reset();
    // Releasing an object drops the last holder of its session, which closes it.
    EXPECT_EQ(sim->openSessions(), 1);
    fplObject.reset();
    EXPECT_EQ(sim->openSessions(), 0);
}

// ---- FPL ----

TEST_F(IpmiLogs, FplIsItsOwnLogWithTheSelsInstanceIds)
{
    // FPL entries of type C0h, one sharing its ID with a SEL entry. Each log keeps its own records
    // and information.
    for (uint32_t id : {0x10u, 0x20u, 0x30u})
        sim->addFplEntry(id, id, recordOfType(0xC0));
    sim->addSelEntry(0x20, 5, fanEvent(5));
    sim->setFplInfo(3333, 4444, 64);
    sim->setSelInfo(1, 2, 512);
    auto adapter = fpl();

    int end = -1;
    EXPECT_EQ(walk(*adapter, &end), (Ids{0x10, 0x20, 0x30}));
    EXPECT_EQ(end, 2);
    // The FPL walk never reads the SEL.
    EXPECT_EQ(sim->calls(Call::SelGetEntry), 0);
    unsigned int count = 0, maximum = 0;
    EXPECT_EQ(adapter->getSize(count, maximum), 0);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(maximum, 64u);
    long time = 0;
    EXPECT_EQ(adapter->getLastAdditionTime(time), 0);
    EXPECT_EQ(time, 3333);
    EXPECT_EQ(adapter->getLastDeletionTime(time), 0);
    EXPECT_EQ(time, 4444);

    FPLLogMRADataObject* fplData = nullptr;
    ASSERT_EQ(adapter->getData("QKZ:0x00000020", &fplData), 0);
    std::unique_ptr<FPLLogMRADataObject> fplObject(fplData);
    SELLogMRADataObject* selData = nullptr;
    // The temporary SEL adapter dies at the end of this statement; the object it handed out keeps
    // the session open.
    ASSERT_EQ(sel()->getData("QKZ:0x00000020", &selData), 0);
    std::unique_ptr<SELLogMRADataObject> selObject(selData);
    std::string fplID, selID, fplBytes, selBytes;
    fplObject->getInstanceID(fplID);
    selObject->getInstanceID(selID);
    EXPECT_EQ(fplID, "QKZ:0x00000020");
    EXPECT_EQ(fplID, selID);
    fplObject->getData(fplBytes);
    selObject->getData(selBytes);
    EXPECT_EQ(fplBytes.size(), 14u);
    EXPECT_EQ(static_cast<uint8_t>(fplBytes[0]), 0xC0);
    // Same ID, different records: C0h from the FPL, and the fan event's 02h from the SEL.
    EXPECT_EQ(static_cast<uint8_t>(selBytes[0]), 0x02);

    // The same guard on a repeating chain as the SEL's.
    sim->addFplEntry(0x30, 1, recordOfType(0xC0));
    EXPECT_EQ(walk(*adapter), (Ids{0x10, 0x20, 0x30}));
}

// ---- SEL poll ----

TEST_F(IpmiLogs, PollHandsOutEachNewEntryOnceAndNothingOld)
{
    for (uint32_t id : {1u, 2u})
        sim->addSelEntry(id, id, fanEvent(id));
    auto adapter = sel();
    // Entries present before the first poll count as old.
    EXPECT_TRUE(pollAll(*adapter).empty());
    // The mark the first poll starts from is logged once.
    EXPECT_EQ(count(log.text(), "[Info] DataSinceLastCall _hwm_record_id is 0xffffffff"), 1u);

    for (uint32_t id : {3u, 4u})
        sim->addSelEntry(id, id, fanEvent(id));
    // Only entries added after the previous poll come out, each exactly once.
    EXPECT_EQ(pollAll(*adapter), (Ids{3, 4}));
    EXPECT_EQ(count(log.text(), "[Info] new event record at 0x0003"), 1u);
    EXPECT_TRUE(pollAll(*adapter).empty());
    sim->addSelEntry(5, 5, fanEvent(5));
    EXPECT_EQ(pollAll(*adapter), (Ids{5}));

    // The log was cleared: what it holds now is new.
    sim->clearSel();
    // Its ID 1 is below 5, the last ID handed out before the clear.
    sim->addSelEntry(1, 6, fanEvent(6));
    EXPECT_EQ(pollAll(*adapter), (Ids{1}));

    // Walks and lookups leave the mark alone.
    EXPECT_EQ(walk(*adapter), (Ids{1}));
    sim->addSelEntry(2, 7, fanEvent(7));
    EXPECT_EQ(pollAll(*adapter), (Ids{2}));
}

TEST_F(IpmiLogs, PollOfAnEmptyLogWaitsForItsFirstEntry)
{
    auto adapter = sel();
    // Polling an empty log twice hands nothing out, and does not stop later entries from counting
    // as new.
    EXPECT_TRUE(pollAll(*adapter).empty());
    EXPECT_TRUE(pollAll(*adapter).empty());
    sim->addSelEntry(0x11, 1, fanEvent(1));
    sim->addSelEntry(0x12, 1, fanEvent(1));
    EXPECT_EQ(pollAll(*adapter), (Ids{0x11, 0x12}));
}

TEST_F(IpmiLogs, PollFailuresResetOrKeepTheMark)
{
    sim->addSelEntry(1, 1, fanEvent(1));
    auto adapter = sel();
    // Entry 1 is old; entries 2 and 3 arrive after this poll.
    poll(*adapter, 2);
    sim->addSelEntry(2, 2, fanEvent(2));
    sim->addSelEntry(3, 3, fanEvent(3));

    // A failed read: the mark goes back to "from now", so 2 and 3 are passed over.
    sim->failCall(Call::SelGetEntry, BMC_E_TIMEOUT, 1);
    EXPECT_EQ(poll(*adapter, 3), nullptr);
    // Unlike walks and lookups, the poll logs its read failure.
    EXPECT_EQ(count(log.text(), "[Error] BMC_SEL_get_entry failed"), 1u);
    EXPECT_TRUE(pollAll(*adapter).empty());
    sim->addSelEntry(4, 4, fanEvent(4));
    EXPECT_EQ(pollAll(*adapter), (Ids{4}));

    // An entry read with record ID 0 is refused and the mark kept.
    sim->addSelEntry(5, 5, fanEvent(5));
    // A zeroed entry whose successor is the library's last ID, given as the answer for record 5.
    SEL_entry_t bad{};
    bad.next_record_id = BMC_RECORD_ID_LAST;
    sim->setLogEntryAnswer(BmcLog::Sel, 5, bad);
    EXPECT_EQ(poll(*adapter, 3), nullptr);
    EXPECT_EQ(count(log.text(), "[Error] Error SEL Data return"), 1u);
    // Because the mark did not move, the next poll meets the same entry and logs again.
    EXPECT_EQ(poll(*adapter, 3), nullptr);
    EXPECT_EQ(count(log.text(), "[Error] Error SEL Data return"), 2u);
}

// ---- No session ----

TEST_F(IpmiLogs, FailedOpenAnswersThreeEverywhereAfterOneLine)
{
    sim->addSelEntry(1, 1, fanEvent(1));
    sim->addFplEntry(1, 1, fanEvent(1));
    // Without a count, the open fails for every adapter, and each one logs the timeout, making two
    // lines in all.
    sim->failCall(Call::Open, BMC_E_TIMEOUT);
    auto selAdapter = sel();
    auto fplAdapter = fpl();
    EXPECT_EQ(count(log.text(), "[Error] BMC_open failed: Management controller did not answer in time"), 2u);

    SELLogMRADataObject* selData = nullptr;
    FPLLogMRADataObject* fplData = nullptr;
    unsigned int a = 0, b = 0;
    long t = 0;
    EXPECT_EQ(selAdapter->getFirstData(&selData), 3);
    EXPECT_EQ(selAdapter->getNextData(&selData), 3);
    EXPECT_EQ(selAdapter->getDataSinceLastCall(&selData), 3);
    EXPECT_EQ(selAdapter->getSize(a, b), 3);
    EXPECT_EQ(selAdapter->getData("QKZ:0x00000001", &selData), 3);
    EXPECT_EQ(selAdapter->setData(std::string(16, '\0'), a), 3);
    EXPECT_EQ(selAdapter->getLastAdditionTime(t), 3);
    EXPECT_EQ(selAdapter->getLastDeletionTime(t), 3);
    EXPECT_EQ(fplAdapter->getFirstData(&fplData), 3);
    EXPECT_EQ(fplAdapter->getNextData(&fplData), 3);
    EXPECT_EQ(fplAdapter->getSize(a, b), 3);
    EXPECT_EQ(fplAdapter->getData("QKZ:0x00000001", &fplData), 3);
    EXPECT_EQ(fplAdapter->setData(std::string(16, '\0')), 3);
    EXPECT_EQ(fplAdapter->getLastAdditionTime(t), 3);
    EXPECT_EQ(fplAdapter->getLastDeletionTime(t), 3);
    EXPECT_EQ(selData, nullptr);
    EXPECT_EQ(fplData, nullptr);
    // No operation reaches the controller, nothing else logs an error, and the poll returns before
    // writing its info line.
    EXPECT_TRUE(sim->commandsSent().empty());
    EXPECT_EQ(count(log.text(), "[Error]"), 2u) << log.text();
    EXPECT_EQ(count(log.text(), "DataSinceLastCall"), 0u);
    selAdapter.reset();
    // The failed open left no session to close, so destroying the adapter calls no close.
    EXPECT_EQ(sim->calls(Call::Close), 0);
}

TEST_F(IpmiLogs, AdapterLogsUnderItsOwnSource)
{
    // Each adapter appends ":" and its class name to its own copy of the source, so neither sees
    // the other's addition.
    log.logger.setLogSource("Provider");
    {
        auto adapter = sel();
        auto other = fpl();
    }
    const std::string text = log.text();
    EXPECT_EQ(count(text, "[Provider:SELLogMRAKaBMC][Info] cxtor()"), 1u) << text;
    EXPECT_EQ(count(text, "[Provider:SELLogMRAKaBMC][Info] dxtor()"), 1u) << text;
    EXPECT_EQ(count(text, "[Provider:FPLLogMRAKaBMC][Info] cxtor()"), 1u) << text;
    EXPECT_EQ(count(text, "[Provider:FPLLogMRAKaBMC][Info] dxtor()"), 1u) << text;
}

}  // namespace
