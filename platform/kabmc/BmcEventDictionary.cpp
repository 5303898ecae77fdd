// The event dictionary of SEL records: the controller's own rows first, then
// the generic rows of standard IPMI system event records below.
#include "BmcBackend.h"
#include "kabmcIPMItext.h"

namespace {

// A key of Any matches every value in its position.
constexpr int Any = -1;
constexpr uint8_t SystemEventRecord = 0x02;
constexpr uint8_t Threshold = 0x01;
constexpr uint8_t SensorSpecific = 0x6F;

// The maker's log alert levels.
enum AlertLevel { Minor = 0, Major = 1, Info = 2, Warning = 3, Critical = 5, Fatal = 7 };

// The three keys are the sensor type, the event type and the event offset, in the order rowMatches
// compares them.
constexpr BMC_event_dictionary_row_t row(int sensorType, int eventType, int offset, const char* summary,
                                         const char* description, const char* cause, const char* action,
                                         int severity)
{
    // Event number 0: these generic events have no entry in the management catalogue.
    return {sensorType, eventType, offset, {summary, description, cause, action, 0, severity, 0, 0, "QDT"}};
}

const char* const CheckCooling = "Check the fans, the air flow and the room temperature.";
const char* const CheckPower = "Check the power supplies and their input power.";
const char* const ReplaceModule = "Replace the failing component if the event repeats.";
const char* const NoAction = "No action is required.";

// Order matters: search returns the first matching row, so each specific offset comes before the
// Any row of the same sensor type. A temperature threshold event at offset 0x09 therefore finds
// "Temperature critical", not the warning.
const BMC_event_dictionary_row_t GenericRows[] = {
    row(0x01, Threshold, 0x09, "Temperature critical", "A temperature sensor rose above its critical threshold.",
        "Overheating", CheckCooling, Critical),
    row(0x01, Threshold, 0x0B, "Temperature non-recoverable",
        "A temperature sensor rose above its non-recoverable threshold.", "Overheating", CheckCooling, Fatal),
    row(0x01, Threshold, Any, "Temperature warning", "A temperature sensor crossed a threshold.",
        "Temperature out of range", CheckCooling, Warning),
    row(0x02, Threshold, 0x02, "Voltage critical", "A voltage fell below its critical threshold.",
        "Power problem", CheckPower, Critical),
    row(0x02, Threshold, 0x09, "Voltage critical", "A voltage rose above its critical threshold.",
        "Power problem", CheckPower, Critical),
    row(0x02, Threshold, Any, "Voltage warning", "A voltage crossed a threshold.", "Voltage out of range",
        CheckPower, Warning),
    row(0x04, Threshold, 0x02, "Fan critical", "A fan's speed fell below its critical threshold.",
        "Fan failure", "Replace the fan.", Critical),
    row(0x04, Threshold, Any, "Fan warning", "A fan's speed crossed a threshold.", "Fan speed out of range",
        CheckCooling, Warning),
    row(0x07, SensorSpecific, 0x00, "Processor internal error", "A processor reported an internal error.",
        "Processor failure", ReplaceModule, Fatal),
    row(0x07, SensorSpecific, 0x01, "Processor thermal trip", "A processor stopped because it overheated.",
        "Overheating", CheckCooling, Critical),
    row(0x07, SensorSpecific, 0x05, "Processor configuration error", "A processor is configured wrongly.",
        "Configuration error", "Check the processor population rules.", Major),
    row(0x07, SensorSpecific, 0x08, "Processor disabled", "A processor was disabled.", "Processor disabled",
        ReplaceModule, Warning),
    row(0x08, SensorSpecific, 0x01, "Power supply failure", "A power supply failed.", "Power supply failure",
        "Replace the power supply.", Critical),
    row(0x08, SensorSpecific, 0x02, "Power supply predictive failure", "A power supply predicts its failure.",
        "Power supply degraded", "Replace the power supply.", Warning),
    row(0x08, SensorSpecific, 0x03, "Power supply input lost", "A power supply lost its input power.",
        "Input power lost", CheckPower, Major),
    row(0x0C, SensorSpecific, 0x00, "Correctable memory error", "A correctable memory error was detected.",
        "Memory error", ReplaceModule, Minor),
    row(0x0C, SensorSpecific, 0x01, "Uncorrectable memory error", "An uncorrectable memory error was detected.",
        "Memory failure", "Replace the memory module.", Critical),
    row(0x0C, SensorSpecific, 0x05, "Correctable memory error limit",
        "The logging limit of correctable memory errors was reached.", "Memory degraded",
        "Replace the memory module.", Warning),
    row(0x10, SensorSpecific, 0x02, "Event log cleared", "The event log was cleared.", "Log cleared", NoAction,
        Info),
    row(0x10, SensorSpecific, 0x04, "Event log full", "The event log is full.", "Log full",
        "Clear the event log.", Warning),
    row(0x12, SensorSpecific, Any, "System event", "A system event was recorded.", "System event", NoAction,
        Info),
    row(0x13, SensorSpecific, 0x04, "PCI parity error", "A PCI parity error was detected.", "PCI bus error",
        ReplaceModule, Critical),
    row(0x13, SensorSpecific, 0x05, "PCI system error", "A PCI system error was detected.", "PCI bus error",
        ReplaceModule, Critical),
    row(0x13, SensorSpecific, Any, "Critical interrupt", "A critical interrupt occurred.", "Critical interrupt",
        ReplaceModule, Major),
    row(0x23, SensorSpecific, Any, "Watchdog expired", "The watchdog timer expired.", "System hang",
        "Check the operating system logs.", Major),
};

// The row count is derived from the array, so adding rows needs no other change.
const BMC_event_dictionary_t GenericSystemEvents = {SystemEventRecord, GenericRows,
                                                    sizeof GenericRows / sizeof GenericRows[0]};

// Only system event records (type 0x02) have generic rows; any other type gets null.
const BMC_event_dictionary_t* genericDictionary(uint8_t recordType)
{
    return recordType == SystemEventRecord ? &GenericSystemEvents : nullptr;
}

bool keyMatches(int key, int value)
{
    return key == Any || key == value;
}

bool rowMatches(const BMC_event_dictionary_row_t& row, uint8_t recordType, const uint8_t* record)
{
    // For a system event record, byte 8 is the sensor type, the low seven bits of byte 10 are the
    // event type (the top bit is masked off so either value of it matches) and the low nibble of
    // byte 11 is the offset.
    if (recordType == SystemEventRecord)
        return keyMatches(row.key1, record[8]) && keyMatches(row.key2, record[10] & 0x7F) &&
               keyMatches(row.key3, record[11] & 0x0F);
    // Other record types are matched on a single key, the low five bits of byte 5.
    return keyMatches(row.key1, record[5] & 0x1F);
}

const BMC_event_dictionary_entry_t* search(const BMC_event_dictionary_t* dictionary, const SEL_entry_t& entry)
{
    // A null dictionary or a null row table finds nothing instead of failing.
    if (dictionary == nullptr || dictionary->rows == nullptr)
        return nullptr;
    for (uint32_t i = 0; i < dictionary->row_count; ++i)
        if (rowMatches(dictionary->rows[i], dictionary->record_type, entry.record))
            return &dictionary->rows[i].entry;
    return nullptr;
}

}  // namespace

extern "C" {

const BMC_event_dictionary_t* BMC_event_dictionary_get(BMC_t* record, uint8_t recordType)
{
    BmcSession* session = bmcSessionOf(record);
    if (session == nullptr)
        return nullptr;
    // The controller's own dictionary takes precedence; the generic one is used only when the
    // backend offers none for this type.
    const BMC_event_dictionary_t* own = session->backend().eventDictionary(*session, recordType);
    return own != nullptr ? own : genericDictionary(recordType);
}

const BMC_event_dictionary_entry_t* BMC_event_dictionary_entry_get(BMC_t* record,
                                                                   const BMC_event_dictionary_t* dictionary,
                                                                   const SEL_entry_t* entry)
{
    // The entry's type byte must equal the dictionary's record type, so rows are never matched
    // against a record laid out differently.
    if (bmcSessionOf(record) == nullptr || dictionary == nullptr || entry == nullptr ||
        entry->record[0] != dictionary->record_type)
        return nullptr;
    if (const BMC_event_dictionary_entry_t* found = search(dictionary, *entry))
        return found;
    const BMC_event_dictionary_t* generic = genericDictionary(dictionary->record_type);
    // When a backend dictionary has no matching row, the generic rows of the same type are tried;
    // when the dictionary already is the generic one, the search is not repeated.
    return generic != dictionary ? search(generic, *entry) : nullptr;
}

}  // extern "C"
