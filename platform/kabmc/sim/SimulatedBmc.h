// A management controller for tests, standing behind libkabmc's calls: its
// identity and records, logs, sensors, FRUs, properties, environment
// variables, raw-command replies and enclosure-manager commands are set by
// the test. Every call is counted and any call can be made to fail.
//
// Install it with BmcSimulation (or ScopedBmcBackend); the BMC library then
// opens every new session on it. All members are thread-safe.
#ifndef QDT_SIMULATED_BMC_H
#define QDT_SIMULATED_BMC_H

#include <array>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "BmcBackend.h"

class SimulatedBmc : public BmcBackend {
public:
    enum class Call {
        Open,
        Close,
        Command,
        SensorRead,
        SelEntriesFollow,
        SelGetEntry,
        SelParseEntry,
        FplEntriesFollow,
        FplGetEntry,
        RxlGetEntry,
        EnvironmentGet,
        EnvironmentSet,
        FruRead,
        PropertyGet,
        CellInfoGet,
        EnclosureCommand,
        EventDictionary,
    };
    static constexpr size_t CallCount = static_cast<size_t>(Call::EventDictionary) + 1;

    using Record = std::array<uint8_t, 14>;
    using CommandHandler = std::function<int(const std::vector<uint8_t>& request, std::vector<uint8_t>& reply)>;

    SimulatedBmc();
    ~SimulatedBmc() override;

    // ---- What a session carries (taken at each open) ----
    void setIdentity(uint8_t deviceKind, uint32_t manufacturerId, uint16_t productId);
    void setPlatformValue(uint32_t platform);
    void setPartition(int32_t number, uint32_t property);
    void clearPartition();
    void setEnclosure(const BMC_enclosure_t& enclosure);
    void clearEnclosure();
    void addFirmware(const std::string& name, const std::string& version, uint8_t flag1, uint8_t flag2);
    void addNic(const BMC_nic_entry_t& nic);
    // The sensor record gets the next record id when its own is 0; gives the
    // id. A memory extension it points to is copied.
    uint16_t addSensor(BMC_SDR_t sdr);
    // Sessions opened from now on no longer carry the record.
    void removeSensor(uint16_t recordId);
    void addCell(int index, const BMC_cell_info_t& info);

    // ---- Logs ----
    void addSelEntry(uint32_t recordId, int64_t timestamp, const Record& record);
    void addFplEntry(uint32_t recordId, int64_t timestamp, const Record& record);
    void clearSel();
    // Entry count, times and size the session shows; the count follows the
    // entries unless set here.
    void setSelInfo(int64_t lastAddition, int64_t lastDeletion, uint32_t size);
    void setFplInfo(int64_t lastAddition, int64_t lastDeletion, uint32_t size);
    void setSelCount(uint32_t count);
    void setFplCount(uint32_t count);
    void setSelParseText(uint32_t recordId, const std::string& text);
    // What a read of `askedRecordId` from `log` delivers, in place of the
    // entry the log holds: `entry` as given, its record ID included (a
    // library that answers wrongly).
    void setLogEntryAnswer(BmcLog log, uint32_t askedRecordId, const SEL_entry_t& entry);
    void addRxlEntry(const RXL_entry_t& entry);  // at entry.index
    // What a read from `askedIndex` delivers, in place of the first entry at
    // or after it: `entry` as given, its index included (a library that
    // answers out of order).
    void setRxlAnswer(uint32_t askedIndex, const RXL_entry_t& entry);

    // ---- Sensors, FRUs, properties, environment ----
    void setSensorReading(uint16_t sdrRecordId, const std::array<uint8_t, 4>& raw, int result = 0);
    void setFru(uint16_t sdrRecordId, const BmcFruData& fru, int result = 0);
    void setProperty(uint32_t property, const std::vector<uint8_t>& value);
    void setEnvironmentVariable(const std::string& name, const std::vector<uint8_t>& value);
    bool environmentVariable(const std::string& name, std::vector<uint8_t>& value) const;

    // ---- Raw commands (LED requests, SEL and FPL additions, SPD reads) ----
    // The reply to an exact request; unknown requests go to the handler, else
    // answer 0xC1 (invalid command).
    void setCommandReply(const std::vector<uint8_t>& request, const std::vector<uint8_t>& reply, int result = 0);
    void setCommandHandler(CommandHandler handler);
    // The reply of chassis LED `led` (1 to 3) to the OEM LED request
    // D8 01 led 01 00 00 00: the LED number, 0 and the raw state.
    void setLedState(uint8_t led, uint8_t rawState);
    std::vector<std::vector<uint8_t>> commandsSent() const;

    // ---- Enclosure-manager commands ----
    void setEnclosureCommandResult(const std::string& command, int result, uint8_t status,
                                   const std::string& standardOutput = std::string(),
                                   const std::string& standardError = std::string());
    // The command blocks until released, then answers as set above, or until
    // BMC_interrupt on its session, then answers BMC_E_INTERRUPTED.
    void setEnclosureCommandBlocks(const std::string& command, bool blocks = true);
    void releaseBlockedCommands();
    // Waits until exactly `count` commands are blocked; false on timeout.
    bool waitForBlockedCommands(int count, std::chrono::milliseconds timeout);
    std::vector<std::string> enclosureCommandsRun() const;  // "command arguments"

    // ---- Event dictionary: rows are searched before the generic ones.
    // Add rows before the first lookup of their record type. ----
    void addEventDictionaryRow(uint8_t recordType, int key1, int key2, int key3, const std::string& summary,
                               int severity, int eventNumber, int eventCategory = 0,
                               const std::string& description = std::string(),
                               const std::string& providerName = "QDT");

    // ---- A standard BMC: the maker's calls (FPL, RXL, environment variables,
    // properties, cells, enclosure commands) answer BMC_E_NOT_SUPPORTED, as
    // the standard IPMI backend's do. ----
    void offerOnlyStandardIpmi();

    // ---- Failures and counters ----
    // The next `times` calls (every call when negative) answer `code`; a
    // failing entries-follow answers 0 and a failing dictionary lookup null.
    void failCall(Call call, int code, int times = -1);
    void clearFailures();
    int calls(Call call) const;
    int openSessions() const;
    unsigned int lastOpenOption() const;
    // Opens asked with this option, failed ones included.
    int opens(unsigned int option) const;

    // ---- BmcBackend ----
    int open(unsigned int option, BmcSessionContent& content) override;
    void close(BmcSession& session) override;
    int command(BmcSession& session, const std::vector<uint8_t>& request, std::vector<uint8_t>& reply) override;
    int sensorRead(BmcSession& session, const BMC_SDR_t& sdr, BMC_sensor_reading_t& reading) override;
    int logEntriesFollow(BmcSession& session, BmcLog log, SEL_entry_t& entry) override;
    int logGetEntry(BmcSession& session, BmcLog log, SEL_entry_t& entry) override;
    int selParseEntry(BmcSession& session, const SEL_entry_t& entry, std::string& text) override;
    int rxlGetEntry(BmcSession& session, RXL_entry_t& entry) override;
    int environmentGet(BmcSession& session, const std::string& name, std::vector<uint8_t>& value) override;
    int environmentSet(BmcSession& session, const std::string& name, const std::vector<uint8_t>& value) override;
    int fruRead(BmcSession& session, const BMC_SDR_t& sdr, int areas, BmcFruData& fru) override;
    int propertyGet(BmcSession& session, uint32_t property, uint32_t index, uint32_t offset, uint32_t length,
                    std::vector<uint8_t>& value) override;
    int cellInfoGet(BmcSession& session, int cell, const BMC_cell_info_t** info) override;
    int enclosureCommand(BmcSession& session, const std::string& command, const std::string& arguments,
                         BmcCommandOutput& output) override;
    void interrupt(BmcSession& session) override;
    const BMC_event_dictionary_t* eventDictionary(BmcSession& session, uint8_t recordType) override;

private:
    struct LogEntry {
        uint32_t recordId;
        int64_t timestamp;
        Record record;
    };
    struct Log {
        std::vector<LogEntry> entries;
        // The first position of each record ID: reads find an entry without a
        // scan, so a walk of a large log stays linear.
        std::unordered_map<uint32_t, size_t> positions;
        BMC_log_info_t info{};
        bool countSet = false;

        void add(const LogEntry& entry);
        void clear();
        // The position of the first entry with this record ID, or entries.size().
        size_t find(uint32_t recordId) const;
    };
    struct Reading {
        std::array<uint8_t, 4> raw;
        int result;
    };
    struct Fru {
        BmcFruData data;
        int result;
    };
    struct Reply {
        std::vector<uint8_t> bytes;
        int result;
    };
    struct EnclosureResult {
        int result = 0;
        BmcCommandOutput output;
        bool blocks = false;
    };
    struct Dictionary {
        BMC_event_dictionary_t table{};
        std::vector<BMC_event_dictionary_row_t> rows;
    };
    struct Failure {
        int code;
        int remaining;  // negative: every call
    };

    // Counts the call and gives the failure to answer, or 0.
    int _enter(Call call);
    // _enter for a call of the maker's only.
    int _enterMakerCall(Call call);
    Log& _log(BmcLog log) { return log == BmcLog::Sel ? _sel : _fpl; }
    static void _fill(const Log& log, size_t position, SEL_entry_t& entry);
    const char* _keep(const std::string& text);

    mutable std::mutex _mutex;
    std::condition_variable _released;
    BmcSessionContent _content;
    std::deque<BMC_memory_extension_t> _extensions;  // stable addresses for the records
    uint16_t _nextSdrId = 1;
    Log _sel;
    Log _fpl;
    std::map<uint32_t, std::string> _parseTexts;
    std::map<std::pair<BmcLog, uint32_t>, SEL_entry_t> _logEntryAnswers;
    std::map<uint32_t, RXL_entry_t> _rxl;
    std::map<uint32_t, RXL_entry_t> _rxlAnswers;
    std::map<uint16_t, Reading> _readings;
    std::map<uint16_t, Fru> _frus;
    std::map<uint32_t, std::vector<uint8_t>> _properties;
    std::map<std::string, std::vector<uint8_t>> _environment;
    std::map<std::vector<uint8_t>, Reply> _replies;
    CommandHandler _handler;
    std::vector<std::vector<uint8_t>> _commandsSent;
    std::map<std::string, EnclosureResult> _enclosureResults;
    std::vector<std::string> _enclosureCommandsRun;
    int _blocked = 0;
    unsigned long _releaseGeneration = 0;
    std::set<const BmcSession*> _interrupted;
    std::map<uint8_t, Dictionary> _dictionaries;
    std::deque<std::string> _texts;
    std::map<Call, Failure> _failures;
    std::array<int, CallCount> _calls{};
    int _openSessions = 0;
    unsigned int _lastOpenOption = 0;
    std::map<unsigned int, int> _opensByOption;
    bool _standardOnly = false;
};

// Installs a backend for the life of the object and restores the previous one.
class ScopedBmcBackend {
public:
    explicit ScopedBmcBackend(std::shared_ptr<BmcBackend> backend);
    ~ScopedBmcBackend();
    ScopedBmcBackend(const ScopedBmcBackend&) = delete;
    ScopedBmcBackend& operator=(const ScopedBmcBackend&) = delete;

private:
    std::shared_ptr<BmcBackend> _previous;
};

// A simulated controller installed for the life of the object.
class BmcSimulation {
public:
    BmcSimulation() : _bmc(std::make_shared<SimulatedBmc>()), _installed(_bmc) {}
    SimulatedBmc* operator->() { return _bmc.get(); }
    SimulatedBmc& bmc() { return *_bmc; }

private:
    std::shared_ptr<SimulatedBmc> _bmc;
    ScopedBmcBackend _installed;
};

// A record of the IPMI system-event kind (type 0x02) for a sensor event.
SimulatedBmc::Record systemEventRecord(uint32_t timestamp, uint8_t sensorType, uint8_t sensorNumber,
                                       uint8_t eventType, uint8_t data1, uint8_t data2 = 0xFF,
                                       uint8_t data3 = 0xFF);

#endif
