/*
 * Simulates the management-controller backend for tests. Configuration setters fill a shared
 * content record, the SEL and FPL logs, and tables keyed by record ID, index, request bytes or
 * command name, all under one mutex. The backend calls read those tables to answer: each first
 * counts itself through _enter and may return an injected failure, and calls the controller maker
 * provides fail with BMC_E_NOT_SUPPORTED once only standard IPMI is offered. Enclosure commands
 * can be made to block on a condition variable until releaseBlockedCommands or interrupt wakes
 * them. ScopedBmcBackend installs a backend for one scope and restores the previous one
 * afterwards.
 */
#include "SimulatedBmc.h"

#include <algorithm>
#include <cstring>

namespace {

// Zero-fills the field, then copies at most N - 1 bytes, so the text is always terminated. For
// example, with N = 40, a 50-character name keeps its first 39 characters.
template <size_t N> void setText(char (&field)[N], const std::string& text)
{
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

}  // namespace

// Lays out a 14-byte SEL record in the header's order: record type 0x02, the timestamp in
// little-endian order (0x12345678 gives 78 56 34 12), two generator-ID bytes, the revision byte,
// then the sensor and event fields.
SimulatedBmc::Record systemEventRecord(uint32_t timestamp, uint8_t sensorType, uint8_t sensorNumber,
                                       uint8_t eventType, uint8_t data1, uint8_t data2, uint8_t data3)
{
    return {0x02,
            static_cast<uint8_t>(timestamp),
            static_cast<uint8_t>(timestamp >> 8),
            static_cast<uint8_t>(timestamp >> 16),
            static_cast<uint8_t>(timestamp >> 24),
            0x20,
            0x00,
            0x04,
            sensorType,
            sensorNumber,
            eventType,
            data1,
            data2,
            data3};
}

SimulatedBmc::SimulatedBmc() = default;

SimulatedBmc::~SimulatedBmc() = default;

// ---- Configuration ----

void SimulatedBmc::setIdentity(uint8_t deviceKind, uint32_t manufacturerId, uint16_t productId)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _content.deviceKind = deviceKind;
    _content.manufacturerId = manufacturerId;
    _content.productId = productId;
}

void SimulatedBmc::setPlatformValue(uint32_t platform)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _content.platform = platform;
}

void SimulatedBmc::setPartition(int32_t number, uint32_t property)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _content.partition = BMC_partition_t{number, property};
}

void SimulatedBmc::clearPartition()
{
    std::lock_guard<std::mutex> lock(_mutex);
    _content.partition.reset();
}

void SimulatedBmc::setEnclosure(const BMC_enclosure_t& enclosure)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _content.enclosure = enclosure;
}

void SimulatedBmc::clearEnclosure()
{
    std::lock_guard<std::mutex> lock(_mutex);
    _content.enclosure.reset();
}

void SimulatedBmc::addFirmware(const std::string& name, const std::string& version, uint8_t flag1, uint8_t flag2)
{
    // The entry is built before the lock is taken, since it touches no shared state.
    BMC_firmware_entry_t entry{};
    setText(entry.name, name);
    setText(entry.version, version);
    entry.flag1 = flag1;
    entry.flag2 = flag2;
    std::lock_guard<std::mutex> lock(_mutex);
    _content.firmware.push_back(entry);
}

void SimulatedBmc::addNic(const BMC_nic_entry_t& nic)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _content.nics.push_back(nic);
}

// A record ID of 0 takes the next free ID, and _nextSdrId then moves past the larger of itself and
// the ID used. For example, with next = 1: adding 0 gives ID 1 and next 2; adding 10 gives next
// 11; adding 0 again gives ID 11.
uint16_t SimulatedBmc::addSensor(BMC_SDR_t sdr)
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (sdr.record_id == 0)
        sdr.record_id = _nextSdrId;
    _nextSdrId = static_cast<uint16_t>(std::max<unsigned>(_nextSdrId, sdr.record_id + 1u));
    // The SDR is pointed at the simulator's own copy of the extension, so the caller's extension
    // need not outlive this call.
    if (sdr.memory_extension != nullptr) {
        _extensions.push_back(*sdr.memory_extension);
        sdr.memory_extension = &_extensions.back();
    }
    _content.sdrs.push_back(sdr);
    return sdr.record_id;
}

// Removes every SDR with this ID and does nothing when none has it.
void SimulatedBmc::removeSensor(uint16_t recordId)
{
    std::lock_guard<std::mutex> lock(_mutex);
    auto& sdrs = _content.sdrs;
    const auto gone = [&](const BMC_SDR_t& sdr) { return sdr.record_id == recordId; };
    sdrs.erase(std::remove_if(sdrs.begin(), sdrs.end(), gone), sdrs.end());
}

void SimulatedBmc::addCell(int index, const BMC_cell_info_t& info)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _content.cells.emplace_back(index, info);
}

void SimulatedBmc::addSelEntry(uint32_t recordId, int64_t timestamp, const Record& record)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _sel.add({recordId, timestamp, record});
}

void SimulatedBmc::addFplEntry(uint32_t recordId, int64_t timestamp, const Record& record)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _fpl.add({recordId, timestamp, record});
}

void SimulatedBmc::clearSel()
{
    std::lock_guard<std::mutex> lock(_mutex);
    _sel.clear();
}

void SimulatedBmc::setSelInfo(int64_t lastAddition, int64_t lastDeletion, uint32_t size)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _sel.info.last_addition_time = lastAddition;
    _sel.info.last_deletion_time = lastDeletion;
    _sel.info.size = size;
}

void SimulatedBmc::setFplInfo(int64_t lastAddition, int64_t lastDeletion, uint32_t size)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _fpl.info.last_addition_time = lastAddition;
    _fpl.info.last_deletion_time = lastDeletion;
    _fpl.info.size = size;
}

// Once set, open reports this count instead of the number of stored entries, which lets a test
// give a count that disagrees with the log.
void SimulatedBmc::setSelCount(uint32_t count)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _sel.info.entries = count;
    _sel.countSet = true;
}

void SimulatedBmc::setFplCount(uint32_t count)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _fpl.info.entries = count;
    _fpl.countSet = true;
}

void SimulatedBmc::setSelParseText(uint32_t recordId, const std::string& text)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _parseTexts[recordId] = text;
}

// Canned answers are keyed by log and by the record ID asked for. logGetEntry checks them before
// the log itself and copies the whole stored entry back, so the delivered entry is the stored one,
// not one built from the log.
void SimulatedBmc::setLogEntryAnswer(BmcLog log, uint32_t askedRecordId, const SEL_entry_t& entry)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _logEntryAnswers[{log, askedRecordId}] = entry;
}

// Entries are keyed by index, so adding an index again replaces the earlier entry; rxlGetEntry
// walks them in index order.
void SimulatedBmc::addRxlEntry(const RXL_entry_t& entry)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _rxl[entry.index] = entry;
}

// An answer for an asked index wins over the stored entries and is delivered unchanged, including
// its own index field.
void SimulatedBmc::setRxlAnswer(uint32_t askedIndex, const RXL_entry_t& entry)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _rxlAnswers[askedIndex] = entry;
}

// The raw bytes are delivered even when the result is not 0.
void SimulatedBmc::setSensorReading(uint16_t sdrRecordId, const std::array<uint8_t, 4>& raw, int result)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _readings[sdrRecordId] = {raw, result};
}

void SimulatedBmc::setFru(uint16_t sdrRecordId, const BmcFruData& fru, int result)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _frus[sdrRecordId] = {fru, result};
}

void SimulatedBmc::setProperty(uint32_t property, const std::vector<uint8_t>& value)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _properties[property] = value;
}

void SimulatedBmc::setEnvironmentVariable(const std::string& name, const std::vector<uint8_t>& value)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _environment[name] = value;
}

bool SimulatedBmc::environmentVariable(const std::string& name, std::vector<uint8_t>& value) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    const auto found = _environment.find(name);
    if (found == _environment.end())
        return false;
    value = found->second;
    return true;
}

// Replies match only the exact request bytes and take precedence over the command handler.
void SimulatedBmc::setCommandReply(const std::vector<uint8_t>& request, const std::vector<uint8_t>& reply,
                                   int result)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _replies[request] = {reply, result};
}

void SimulatedBmc::setCommandHandler(CommandHandler handler)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _handler = std::move(handler);
}

// Registers a fixed reply for the request that carries the LED number in its third byte; the reply
// echoes the LED number, then 0, then the raw state.
void SimulatedBmc::setLedState(uint8_t led, uint8_t rawState)
{
    setCommandReply({0xD8, 0x01, led, 0x01, 0x00, 0x00, 0x00}, {led, 0x00, rawState});
}

std::vector<std::vector<uint8_t>> SimulatedBmc::commandsSent() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _commandsSent;
}

void SimulatedBmc::setEnclosureCommandResult(const std::string& command, int result, uint8_t status,
                                             const std::string& standardOutput, const std::string& standardError)
{
    std::lock_guard<std::mutex> lock(_mutex);
    EnclosureResult& entry = _enclosureResults[command];
    entry.result = result;
    entry.output = {status, standardOutput, standardError};
}

void SimulatedBmc::setEnclosureCommandBlocks(const std::string& command, bool blocks)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _enclosureResults[command].blocks = blocks;
}

// Bumping the generation wakes every command blocked at this moment. A command that blocks
// afterwards records the new generation and waits for the next release.
void SimulatedBmc::releaseBlockedCommands()
{
    std::lock_guard<std::mutex> lock(_mutex);
    ++_releaseGeneration;
    _released.notify_all();
}

// Waits for exactly count blocked commands. enclosureCommand notifies on every change of _blocked,
// so the predicate is checked again each time. Returns false on timeout.
bool SimulatedBmc::waitForBlockedCommands(int count, std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(_mutex);
    return _released.wait_for(lock, timeout, [&] { return _blocked == count; });
}

std::vector<std::string> SimulatedBmc::enclosureCommandsRun() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _enclosureCommandsRun;
}

// Keeps a copy of the text and hands out its character pointer for the dictionary rows; the caller
// must hold _mutex.
const char* SimulatedBmc::_keep(const std::string& text)
{
    _texts.push_back(text);
    return _texts.back().c_str();
}

void SimulatedBmc::addEventDictionaryRow(uint8_t recordType, int key1, int key2, int key3,
                                         const std::string& summary, int severity, int eventNumber,
                                         int eventCategory, const std::string& description,
                                         const std::string& providerName)
{
    std::lock_guard<std::mutex> lock(_mutex);
    BMC_event_dictionary_row_t row{};
    row.key1 = key1;
    row.key2 = key2;
    row.key3 = key3;
    row.entry.summary = _keep(summary);
    row.entry.description = _keep(description);
    row.entry.probable_cause_description = _keep("");
    row.entry.recommended_action = _keep("");
    row.entry.severity = severity;
    row.entry.event_number = eventNumber;
    row.entry.event_category = eventCategory;
    row.entry.provider_name = _keep(providerName);
    Dictionary& dictionary = _dictionaries[recordType];
    dictionary.rows.push_back(row);
    // The table is rebuilt after each push, so its row pointer and count follow the vector even
    // when the push moved its storage.
    dictionary.table = {recordType, dictionary.rows.data(), static_cast<uint32_t>(dictionary.rows.size())};
}

// ---- Failures and counters ----

void SimulatedBmc::failCall(Call call, int code, int times)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _failures[call] = {code, times};
}

void SimulatedBmc::clearFailures()
{
    std::lock_guard<std::mutex> lock(_mutex);
    _failures.clear();
}

int SimulatedBmc::calls(Call call) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _calls[static_cast<size_t>(call)];
}

int SimulatedBmc::openSessions() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _openSessions;
}

unsigned int SimulatedBmc::lastOpenOption() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _lastOpenOption;
}

int SimulatedBmc::opens(unsigned int option) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    const auto found = _opensByOption.find(option);
    return found == _opensByOption.end() ? 0 : found->second;
}

void SimulatedBmc::offerOnlyStandardIpmi()
{
    std::lock_guard<std::mutex> lock(_mutex);
    _standardOnly = true;
}

// The call is still counted and any injected failure is still used up, but standard-only mode
// answers BMC_E_NOT_SUPPORTED whatever the failure.
int SimulatedBmc::_enterMakerCall(Call call)
{
    const int failure = _enter(call);
    return _standardOnly ? BMC_E_NOT_SUPPORTED : failure;
}

// Counts the call, then returns the injected code or 0 once the remainder is used up; the caller
// must hold _mutex.
int SimulatedBmc::_enter(Call call)
{
    ++_calls[static_cast<size_t>(call)];
    const auto found = _failures.find(call);
    if (found == _failures.end() || found->second.remaining == 0)
        return 0;
    if (found->second.remaining > 0)
        --found->second.remaining;
    return found->second.code;
}

// ---- Backend calls ----

int SimulatedBmc::open(unsigned int option, BmcSessionContent& content)
{
    std::lock_guard<std::mutex> lock(_mutex);
    // The option and the count per option are recorded before the failure check, so failed opens
    // still appear in opens() and lastOpenOption().
    _lastOpenOption = option;
    ++_opensByOption[option];
    if (const int failure = _enter(Call::Open))
        return failure;
    content = _content;
    content.sel = _sel.info;
    content.fpl = _fpl.info;
    // Unless a count was set, the entry count is the number of stored entries at open time;
    // entries added later do not change this session's count.
    if (!_sel.countSet)
        content.sel.entries = static_cast<uint32_t>(_sel.entries.size());
    if (!_fpl.countSet)
        content.fpl.entries = static_cast<uint32_t>(_fpl.entries.size());
    ++_openSessions;
    return 0;
}

void SimulatedBmc::close(BmcSession& session)
{
    std::lock_guard<std::mutex> lock(_mutex);
    // A close failure is counted but has no effect. The session's interrupt mark is dropped, so it
    // cannot hit a later session at the same address.
    _enter(Call::Close);
    _interrupted.erase(&session);
    --_openSessions;
}

// The request is recorded first, then answered in this order: injected failure, canned reply,
// handler, and otherwise completion code 0xC1.
int SimulatedBmc::command(BmcSession&, const std::vector<uint8_t>& request, std::vector<uint8_t>& reply)
{
    CommandHandler handler;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _commandsSent.push_back(request);
        if (const int failure = _enter(Call::Command))
            return failure;
        const auto found = _replies.find(request);
        if (found != _replies.end()) {
            reply = found->second.bytes;
            return found->second.result;
        }
        handler = _handler;
    }
    // Outside the lock: a handler may configure the simulator (add a SEL entry).
    return handler ? handler(request, reply) : 0xC1;
}

// A sensor with no reading configured answers BMC_E_NOT_PRESENT.
int SimulatedBmc::sensorRead(BmcSession&, const BMC_SDR_t& sdr, BMC_sensor_reading_t& reading)
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (const int failure = _enter(Call::SensorRead))
        return failure;
    const auto found = _readings.find(sdr.record_id);
    if (found == _readings.end())
        return BMC_E_NOT_PRESENT;
    std::copy(found->second.raw.begin(), found->second.raw.end(), reading.raw);
    return found->second.result;
}

void SimulatedBmc::Log::add(const LogEntry& entry)
{
    // emplace leaves an existing key untouched, so find returns the first of any duplicated IDs
    // while both entries stay in the list.
    positions.emplace(entry.recordId, entries.size());  // a repeated ID keeps its first position
    entries.push_back(entry);
}

void SimulatedBmc::Log::clear()
{
    entries.clear();
    positions.clear();
}

// Returns entries.size() when the ID is absent, which callers compare against.
size_t SimulatedBmc::Log::find(uint32_t recordId) const
{
    const auto found = positions.find(recordId);
    return found == positions.end() ? entries.size() : found->second;
}

void SimulatedBmc::_fill(const Log& log, size_t position, SEL_entry_t& entry)
{
    const LogEntry& source = log.entries[position];
    entry.record_id = source.recordId;
    // The last entry's next ID is BMC_RECORD_ID_LAST.
    entry.next_record_id =
        position + 1 < log.entries.size() ? log.entries[position + 1].recordId : BMC_RECORD_ID_LAST;
    entry.timestamp = source.timestamp;
    std::copy(source.record.begin(), source.record.end(), entry.record);
}

// With entries 5, 7 and 9: FIRST gives next 5 and 1; LAST sets record_id to 9 and gives 0; 7 gives
// next 9 and 1; 9 gives 0; an absent 6 gives next 5 and 1.
int SimulatedBmc::logEntriesFollow(BmcSession&, BmcLog which, SEL_entry_t& entry)
{
    std::lock_guard<std::mutex> lock(_mutex);
    // A failing "does an entry follow" answers no.
    if ((which == BmcLog::Sel ? _enter(Call::SelEntriesFollow) : _enterMakerCall(Call::FplEntriesFollow)) != 0)
        return 0;
    const std::vector<LogEntry>& entries = _log(which).entries;
    if (entries.empty())
        return 0;
    if (entry.record_id == BMC_RECORD_ID_FIRST) {
        entry.next_record_id = entries.front().recordId;
        return 1;
    }
    if (entry.record_id == BMC_RECORD_ID_LAST) {
        entry.record_id = entries.back().recordId;
        return 0;
    }
    const size_t found = _log(which).find(entry.record_id);
    if (found == entries.size()) {
        // The entry is gone (the log was cleared): everything present is new.
        entry.next_record_id = entries.front().recordId;
        return 1;
    }
    if (found + 1 == entries.size())
        return 0;
    entry.next_record_id = entries[found + 1].recordId;
    return 1;
}

int SimulatedBmc::logGetEntry(BmcSession&, BmcLog which, SEL_entry_t& entry)
{
    std::lock_guard<std::mutex> lock(_mutex);
    // A canned answer is checked before the empty-log test, so it is delivered even from an empty
    // log.
    if (const int failure = which == BmcLog::Sel ? _enter(Call::SelGetEntry) : _enterMakerCall(Call::FplGetEntry))
        return failure;
    const auto answer = _logEntryAnswers.find({which, entry.record_id});
    if (answer != _logEntryAnswers.end()) {
        entry = answer->second;
        return 0;
    }
    const Log& log = _log(which);
    if (log.entries.empty())
        return BMC_E_NOT_PRESENT;
    if (entry.record_id == BMC_RECORD_ID_FIRST) {
        _fill(log, 0, entry);
        return 0;
    }
    if (entry.record_id == BMC_RECORD_ID_LAST) {
        _fill(log, log.entries.size() - 1, entry);
        return 0;
    }
    const size_t found = log.find(entry.record_id);
    if (found == log.entries.size())
        return BMC_E_NOT_PRESENT;
    _fill(log, found, entry);
    return 0;
}

// The lock is released before the base-class fallback, which may call back into this object.
int SimulatedBmc::selParseEntry(BmcSession& session, const SEL_entry_t& entry, std::string& text)
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (const int failure = _enter(Call::SelParseEntry))
            return failure;
        const auto found = _parseTexts.find(entry.record_id);
        if (found != _parseTexts.end()) {
            text = found->second;
            return 0;
        }
    }
    // Without a configured text, the base class decodes the entry.
    return BmcBackend::selParseEntry(session, entry, text);
}

// With stored indices 3 and 8: asking 4 delivers 8, asking 8 delivers 8, and asking 9 sets
// RXL_INDEX_NONE; each of these returns 0.
int SimulatedBmc::rxlGetEntry(BmcSession&, RXL_entry_t& entry)
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (const int failure = _enterMakerCall(Call::RxlGetEntry))
        return failure;
    const auto answer = _rxlAnswers.find(entry.index);
    if (answer != _rxlAnswers.end()) {
        entry = answer->second;
        return 0;
    }
    const auto found = _rxl.lower_bound(entry.index);
    if (found == _rxl.end()) {
        entry.index = RXL_INDEX_NONE;
        return 0;
    }
    entry = found->second;
    entry.index = found->first;
    return 0;
}

int SimulatedBmc::environmentGet(BmcSession&, const std::string& name, std::vector<uint8_t>& value)
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (const int failure = _enterMakerCall(Call::EnvironmentGet))
        return failure;
    const auto found = _environment.find(name);
    if (found == _environment.end())
        return BMC_E_NOT_PRESENT;
    value = found->second;
    return 0;
}

int SimulatedBmc::environmentSet(BmcSession&, const std::string& name, const std::vector<uint8_t>& value)
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (const int failure = _enterMakerCall(Call::EnvironmentSet))
        return failure;
    _environment[name] = value;
    return 0;
}

int SimulatedBmc::fruRead(BmcSession&, const BMC_SDR_t& sdr, int, BmcFruData& fru)
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (const int failure = _enter(Call::FruRead))
        return failure;
    const auto found = _frus.find(sdr.record_id);
    if (found == _frus.end())
        return BMC_E_NOT_PRESENT;
    fru = found->second.data;
    return found->second.result;
}

// Copies up to length bytes from offset. For example, with 10 stored bytes, offset 8 and length 4,
// two bytes are copied. An offset at or past the end leaves value untouched and still returns 0.
int SimulatedBmc::propertyGet(BmcSession&, uint32_t property, uint32_t, uint32_t offset, uint32_t length,
                              std::vector<uint8_t>& value)
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (const int failure = _enterMakerCall(Call::PropertyGet))
        return failure;
    const auto found = _properties.find(property);
    if (found == _properties.end())
        return BMC_E_NOT_PRESENT;
    const std::vector<uint8_t>& bytes = found->second;
    if (offset < bytes.size())
        value.assign(bytes.begin() + offset, bytes.begin() + offset + std::min<size_t>(length, bytes.size() - offset));
    return 0;
}

int SimulatedBmc::cellInfoGet(BmcSession& session, int cell, const BMC_cell_info_t** info)
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (const int failure = _enterMakerCall(Call::CellInfoGet))
            return failure;
    }
    // The failure check runs under the lock; the cell data itself comes from the base class,
    // outside the lock.
    return BmcBackend::cellInfoGet(session, cell, info);
}

int SimulatedBmc::enclosureCommand(BmcSession& session, const std::string& command, const std::string& arguments,
                                   BmcCommandOutput& output)
{
    std::unique_lock<std::mutex> lock(_mutex);
    // The command line is recorded before the failure and support checks, so refused commands
    // still show up in enclosureCommandsRun.
    _enclosureCommandsRun.push_back(arguments.empty() ? command : command + " " + arguments);
    if (const int failure = _enterMakerCall(Call::EnclosureCommand))
        return failure;
    const auto found = _enclosureResults.find(command);
    if (found == _enclosureResults.end())
        return BMC_E_NOT_SUPPORTED;
    if (found->second.blocks) {
        ++_blocked;
        _released.notify_all();
        const unsigned long generation = _releaseGeneration;
        // wait releases _mutex while blocked, which lets releaseBlockedCommands, interrupt and
        // waitForBlockedCommands run meanwhile.
        _released.wait(lock, [&] { return _releaseGeneration != generation || _interrupted.count(&session); });
        --_blocked;
        _released.notify_all();
    }
    // Erasing the mark uses up one interrupt. A mark set before this call, even on a command that
    // does not block, also answers BMC_E_INTERRUPTED.
    if (_interrupted.erase(&session) != 0)
        return BMC_E_INTERRUPTED;
    // The result is looked up again after any wait, so a result set while the command was blocked
    // is the one returned.
    const EnclosureResult& result = _enclosureResults[command];
    output = result.output;
    return result.result;
}

void SimulatedBmc::interrupt(BmcSession& session)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _interrupted.insert(&session);
    _released.notify_all();
}

// An injected failure answers with no dictionary, not with an error code.
const BMC_event_dictionary_t* SimulatedBmc::eventDictionary(BmcSession&, uint8_t recordType)
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (_enter(Call::EventDictionary) != 0)
        return nullptr;
    const auto found = _dictionaries.find(recordType);
    return found == _dictionaries.end() ? nullptr : &found->second.table;
}

// ---- Installation ----

ScopedBmcBackend::ScopedBmcBackend(std::shared_ptr<BmcBackend> backend)
    : _previous(BMC_installBackendForTests(std::move(backend)))
{
}

// Puts back whatever backend was installed before this object was made, so nested scopes must end
// in reverse order.
ScopedBmcBackend::~ScopedBmcBackend()
{
    BMC_installBackendForTests(_previous);
}
