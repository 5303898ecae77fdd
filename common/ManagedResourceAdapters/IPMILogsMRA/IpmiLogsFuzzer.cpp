// Feeds the record-log adapters the SEL and FPL a controller could hold:
// entries of every record type (standard, OEM, time-stamped) with any record
// IDs and time stamps, wrong answers to reads, counts that disagree with the
// entries, and instance IDs as a client could send them. Both adapters walk
// their log, every getter of every data object runs, and the SEL is polled.
#include <memory>

#include "FPLLogMRA.h"
#include "FuzzSupport.h"
#include "IpmiLogInstanceID.h"
#include "SELLogMRA.h"
#include "SimulatedBmc.h"

namespace {

using qdt::fuzz::Bytes;
using qdt::fuzz::ChunkReader;

// The tag byte is taken modulo TagCount, so every tag value selects one of these kinds.
enum Tag : uint8_t {
    SelEntry,     // record ID (32 bits), time stamp (32 bits), then 14 record bytes
    FplEntry,     // the same
    WrongAnswer,  // log (bit 0), asked record ID (32 bits), then an entry as above
    LogCounts,    // SEL count, FPL count (16 bits each)
    InstanceID,   // a text looked up in both logs
    TagCount
};

// Keeps one input's run short even when the simulated log's record IDs chain round without end.
constexpr int MaxWalk = 300;  // entries handed out per walk

// Little-endian, with bytes past the chunk's end read as zero: a chunk {1, 2} gives 0x0201.
uint32_t le32(const Bytes& bytes, size_t at)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4 && at + i < bytes.size(); ++i)
        value |= uint32_t{bytes[at + i]} << (8 * i);
    return value;
}

// Copies up to one record's bytes from `at`; a short chunk leaves the rest zero.
SimulatedBmc::Record recordAt(const Bytes& bytes, size_t at)
{
    SimulatedBmc::Record record{};
    for (size_t i = 0; i < record.size() && at + i < bytes.size(); ++i)
        record[i] = bytes[at + i];
    return record;
}

// Calls every getter once so each branch of the data object runs; the results are not checked.
void readAll(SELLogMRADataObject& data)
{
    std::string text;
    unsigned int number = 0;
    long time = 0;
    int value = 0;
    SEL_entry_t entry;
    data.getInstanceID(text);
    data.getData(text);
    data.getRecordID(number);
    data.getRecordType(number);
    data.getTimestamp(time);
    data.getSeverity(value);
    data.getDescription(text);
    data.getSummary(text);
    data.getProbableCauseDescription(text);
    data.getRecommendedAction(text);
    data.getSELEntry(entry);
    data.getProviderName(text);
    data.getEventNumber(value);
    data.getEventCategory(value);
    data.getFPLDetail(text);
    data.getReportEntity(value);
}

void readAll(FPLLogMRADataObject& data)
{
    std::string text;
    unsigned int number = 0;
    long time = 0;
    data.getInstanceID(text);
    data.getData(text);
    data.getRecordID(number);
    data.getRecordType(number);
    data.getTimestamp(time);
    data.getDescription(text);
}

// Walks the log, looks up each collected instance ID, then reads size and times. `object` only
// fixes the type and starts null.
template <typename Adapter, typename Object>
void walk(Adapter& adapter, Object* object, const std::vector<std::string>& instanceIDs)
{
    int result = adapter.getFirstData(&object);
    for (int handed = 0; result == 0 && handed < MaxWalk; ++handed) {
        // Owns the object handed out, deleting it at the end of this pass, after getNextData has
        // already put the next one in `object`.
        std::unique_ptr<Object> owned(object);
        readAll(*owned);
        result = adapter.getNextData(&object);
    }
    // When MaxWalk cuts the walk short, the last object handed out is still unowned, so it is
    // deleted here.
    if (result == 0)
        delete object;
    for (const std::string& id : instanceIDs) {
        if (adapter.getData(id, &object) == 0) {
            std::unique_ptr<Object> owned(object);
            readAll(*owned);
        }
    }
    unsigned int count = 0, maximum = 0;
    long time = 0;
    adapter.getSize(count, maximum);
    adapter.getLastAdditionTime(time);
    adapter.getLastDeletionTime(time);
}

// ---- Seeds ----

Bytes entry(uint32_t recordID, uint32_t stamp, const SimulatedBmc::Record& record)
{
    Bytes bytes;
    for (uint32_t value : {recordID, stamp})
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<uint8_t>(value >> shift));
    bytes.insert(bytes.end(), record.begin(), record.end());
    return bytes;
}

// Two seeds: SEL and FPL entries with a gap in the record IDs, and the same logs with a wrong read
// answer and counts that disagree with them.
std::vector<Bytes> seeds()
{
    using qdt::fuzz::Chunks;
    // In `oem`, record byte 5 is 5, so its low five bits name class 5 and getTimestamp answers 3
    // for it.
    const SimulatedBmc::Record oemTimestamped = {0xC1, 0x10, 0x20, 0x30, 0x40, 0x57, 0x01, 0x00, 1, 2, 3, 4, 5, 6};
    const SimulatedBmc::Record oem = {0xE0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    Chunks logs;
    logs.add(SelEntry, entry(1, 1000, systemEventRecord(1000, 0x01, 0x30, 0x01, 0x09)))
        .add(SelEntry, entry(2, 1001, systemEventRecord(1001, 0x08, 0x40, 0x6F, 0x01)))
        .add(SelEntry, entry(3, 1002, oemTimestamped))
        .add(SelEntry, entry(7, 1003, oem))
        .add(FplEntry, entry(1, 900, systemEventRecord(900, 0x0F, 0x01, 0x6F, 0x02)))
        .add(FplEntry, entry(2, 901, oem))
        .add(InstanceID, IpmiLogInstanceID::fromRecordID(2))
        .add(InstanceID, "QKZ:0x1fzz");
    Chunks wrong = logs;
    wrong.add(WrongAnswer, [] {
        // The first byte's bit 0 is clear, so the answer is set for the SEL; the next four bytes
        // ask for record ID 2.
        Bytes bytes = {0, 2, 0, 0, 0};
        const Bytes answer = entry(2, 5, systemEventRecord(5, 4, 1, 1, 2));
        bytes.insert(bytes.end(), answer.begin(), answer.end());
        return bytes;
    }());
    // SEL count 9 against four SEL entries, and FPL count 0 against two.
    wrong.add(LogCounts, Bytes{9, 0, 0, 0});
    return {logs, wrong};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Hands the seeds to the shared fuzz support before inputs run.
    qdt::fuzz::initialize(*argc, *argv, seeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Built anew for each input; the chunks below fill its logs before either adapter opens.
    BmcSimulation bmc;
    std::vector<std::string> instanceIDs;
    ChunkReader input(data, size);
    uint8_t tag;
    std::string_view chunk;
    while (input.next(tag, chunk)) {
        const Bytes bytes = ChunkReader::toBytes(chunk);
        switch (tag % TagCount) {
        case SelEntry:
            bmc->addSelEntry(le32(bytes, 0), le32(bytes, 4), recordAt(bytes, 8));
            break;
        case FplEntry:
            bmc->addFplEntry(le32(bytes, 0), le32(bytes, 4), recordAt(bytes, 8));
            break;
        case WrongAnswer: {
            SEL_entry_t answer{};
            answer.record_id = le32(bytes, 5);
            answer.next_record_id = le32(bytes, 9);
            answer.timestamp = le32(bytes, 13);
            const SimulatedBmc::Record record = recordAt(bytes, 17);
            std::copy(record.begin(), record.end(), answer.record);
            // Any odd first byte sends the answer to the FPL; an empty chunk sends it to the SEL.
            bmc->setLogEntryAnswer(!bytes.empty() && (bytes[0] & 1) ? BmcLog::Fpl : BmcLog::Sel, le32(bytes, 1),
                                   answer);
            break;
        }
        case LogCounts:
            // The two counts share no bytes: the SEL count comes from bytes 0 and 1, the FPL count
            // from bytes 2 and 3, each masked to 16 bits.
            bmc->setSelCount(le32(bytes, 0) & 0xFFFF);
            bmc->setFplCount(le32(bytes, 2) & 0xFFFF);
            break;
        case InstanceID:
            // Kept as raw text, so malformed IDs reach both adapters' lookups.
            instanceIDs.emplace_back(chunk);
            break;
        }
    }

    Logger logger;
    {
        // Scoped so the SEL adapter is deleted before the FPL adapter opens.
        std::unique_ptr<SELLogMRA> sel(SELLogMRAFactory(logger));
        walk(*sel, static_cast<SELLogMRADataObject*>(nullptr), instanceIDs);
        // Polls: entries since the adapter opened, then since the last one handed out.
        for (int poll = 0; poll < 3; ++poll) {
            SELLogMRADataObject* object = nullptr;
            // Only result 0 hands out an object; 2 and 3 leave `object` null.
            if (sel->getDataSinceLastCall(&object) == 0) {
                std::unique_ptr<SELLogMRADataObject> owned(object);
                readAll(*owned);
            }
        }
    }
    // Opens on the same logger once the SEL adapter is gone.
    std::unique_ptr<FPLLogMRA> fpl(FPLLogMRAFactory(logger));
    walk(*fpl, static_cast<FPLLogMRADataObject*>(nullptr), instanceIDs);
    return 0;
}
