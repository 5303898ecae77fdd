/*
 * Turns one SEL record, read through its data object, into a syslog line and a CIM alert
 * indication. sendIndication builds the alert, and the alert's deliver callback runs
 * _addRecordProperties and then _addVariables, which fill the instance from the record. The
 * helpers in the anonymous namespace render bytes as hex, join location bytes and build CMPI
 * string arrays through the broker that QDTUtil holds. Every record getter returns 0 on success,
 * and a failed getter only drops its part of the output.
 */
#include "QDT_SELRecordLogIndication.h"

#include <cinttypes>
#include <cstdio>
#include <vector>

#include "IndDBRec.h"
#include "QDTConstants.h"
#include "QDTUtil.h"
#include "QKAlertIndication.h"
#include "SelRecordKinds.h"

namespace QDT {

namespace {

using CmpiCpp::CmpiArray;
using CmpiCpp::CmpiBroker;
using CmpiCpp::CmpiInstance;

// The event every record is sent as: the class's template row.
const int TemplateEvent = 1;
// What the alert levels of the maker's log read as when a record has none.
const int NoAlertLevel = 8;
const char* const SelRecordLogInstanceID = "QKZ:QDT_SELRecordLog:1";
// CIM type of every variable binding: string.
const uint16_t VariableType = 1;

// The syslog tag of a maker's log alert level.
const char* severityTag(int alertLevel)
{
    // Levels missing from this table, 4 and 6 among them, get the bare ":" returned below.
    static const struct {
        int level;
        const char* tag;
    } tags[] = {
        {0, "[Minor]:"}, {1, "[Major]:"}, {2, "[Info]:"}, {3, "[Warning]:"}, {5, "[Critical]:"}, {7, "[Fatal]:"},
    };
    for (const auto& row : tags)
        if (row.level == alertLevel)
            return row.tag;
    return ":";
}

// Each byte as two lower-case hexadecimal digits.
std::string hexBytes(const uint8_t* bytes, size_t count)
{
    // Each byte takes its high nibble first: 0x3A gives "3" from 0x3A >> 4 and "a" from 0x3A &
    // 0x0F.
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(2 * count);
    for (size_t i = 0; i < count; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
    }
    return text;
}

// from and count are not checked against the string's size, so the caller must keep from + count
// within it.
std::string hexBytes(const std::string& bytes, size_t from, size_t count)
{
    return hexBytes(reinterpret_cast<const uint8_t*>(bytes.data()) + from, count);
}

// The location in bytes 6 to 13, last byte first: "02-00-ff-01-01-ff-0b-74".
std::string locationText(const SEL_entry_t& entry)
{
    std::string text;
    // Runs from byte 13 down to byte 6, eight bytes in all, with a dash before each byte except
    // the first, which gives 23 characters.
    for (int i = 13; i >= 6; --i) {
        if (i != 13)
            text += '-';
        text += hexBytes(&entry.record[i], 1);
    }
    return text;
}

CmpiArray textArray(const std::vector<std::string>& texts)
{
    // The array's length is the vector's; an empty vector gives an empty CMPI string array.
    CmpiArray array =
        CmpiCpp::makeCmpiArray(CmpiBroker(QDTUtil::getBroker()), static_cast<unsigned>(texts.size()), CMPI_string);
    for (size_t i = 0; i < texts.size(); ++i)
        array.setElementAt(static_cast<unsigned>(i), texts[i]);
    return array;
}

// The value of a string property the instance carries, when it is set.
bool stringProperty(const CmpiInstance& instance, const char* name, std::string& value)
{
    const CmpiCpp::CmpiName wanted(name);
    // A linear scan by name; the first property whose name matches decides the result, even when
    // it is null, an array or not a string.
    for (unsigned i = 0; i < instance.getPropertyCount(); ++i) {
        CmpiCpp::CmpiName found;
        const CmpiCpp::CmpiData data = instance.getPropertyAt(i, found);
        if (!(found == wanted))
            continue;
        const CMPIType type = data.getType();
        if (data.isNull() || data.isArray() || (type != CMPI_string && type != CMPI_chars))
            return false;
        value = static_cast<std::string>(data);
        return true;
    }
    return false;
}

}  // namespace

QDT_SELRecordLogIndication::QDT_SELRecordLogIndication(Logger& logger, const std::string& nameSpace,
                                                       const IndicationDB& events,
                                                       std::unique_ptr<SELLogMRADataObject> record)
    : _logger(logger), _nameSpace(nameSpace), _events(events), _record(std::move(record))
{
    // The member is a copy of the caller's logger, so the appended ":QDT_SELRecordLogIndication"
    // source tags only this builder's messages.
    _logger.appendLogSource(":");
    _logger.appendLogSource(IndicationClassName);
    _logger.info("cxtor");
}

QDT_SELRecordLogIndication::~QDT_SELRecordLogIndication()
{
    _logger.info("dxtor");
}

void QDT_SELRecordLogIndication::writeSyslogText(std::ostream& text)
{
    text << "[System Event Log";
    unsigned int recordType = 0;
    // The record type is shown only when its getter succeeds, as at least two upper-case hex
    // digits: type 2 gives "[System Event Log:02] ".
    if (_record->getRecordType(recordType) == 0) {
        char hex[16];
        snprintf(hex, sizeof hex, "%02X", recordType);
        text << ':' << hex;
    }
    text << "] ";
    int alertLevel = 0;
    // When the severity cannot be read, no level tag is written at all.
    if (_record->getSeverity(alertLevel) == 0)
        text << severityTag(alertLevel);

    SEL_entry_t entry{};
    // Without the SEL entry its kind is unknown, so the line stops after the header and the tag.
    if (_record->getSELEntry(entry) != 0)
        return;
    std::string detail;
    // Other record kinds get no detail text, and only the header is written.
    if (SelRecordKinds::isSystemEvent(entry)) {
        if (_record->getDescription(detail) == 0)
            text << detail;
    } else if (SelRecordKinds::isOem(entry)) {
        // The library's decoding of the maker's forward-progress record.
        if (_record->getFPLDetail(detail) == 0)
            text << detail;
    }
}

bool QDT_SELRecordLogIndication::sendIndication(const CmpiCpp::CmpiContext& context)
{
    // Only whether the class has its template row counts; the texts come from the record.
    IndDBRec row;
    // The row is fetched only to prove the class has a template row; none of its fields are used
    // afterwards.
    if (_events.getRecord(TemplateEvent, row) != 0) {
        _logger.error("No DB record found");
        return false;
    }
    int alertLevel = NoAlertLevel;
    // A failed getter's output is not relied on, so the level is reset to NoAlertLevel instead of
    // keeping whatever the call left behind.
    if (_record->getSeverity(alertLevel) != 0)
        alertLevel = NoAlertLevel;
    // The maker's alert level is converted into the CIM severity that the alert is constructed
    // with.
    const unsigned short severity = QDTUtil::qkLogToCIMSeverity(static_cast<qklogAlertLevel>(alertLevel));

    QKAlertIndication alert(_logger, IndicationClassName, _nameSpace, severity);
    alert.setSystemCreationClassName(ComputerSystemClassName);
    alert.setNetworkIPAddress(context);
    // The callback runs inside deliver, so record properties go in before the variable bindings
    // and may replace the alert's defaults.
    const bool delivered = alert.deliver(context, [this](CmpiInstance& instance) {
        _addRecordProperties(instance);
        _addVariables(instance);
    });
    if (delivered)
        _logger.info("sent indication %" PRIu64, alert.getId());
    return delivered;
}

// In place of the alert's defaults, what the record's dictionary entry says;
// a getter that fails leaves the alert's value.
void QDT_SELRecordLogIndication::_addRecordProperties(CmpiInstance& instance)
{
    SELLogMRADataObject& record = *_record;
    std::string text;
    int number = 0;
    long time = 0;

    // Each of these five properties is logged as an error when its getter fails, while the
    // optional texts further down are skipped without a message.
    if (record.getProviderName(text) == 0)
        instance.addProperty("ProviderName", text);
    else
        _logger.error("Error fetching provider name for SEL record");
    if (record.getEventNumber(number) == 0)
        instance.addProperty("EventID", std::to_string(number));
    else
        _logger.error("Error fetching event number for SEL record");
    if (record.getEventCategory(number) == 0)
        instance.addProperty("EventCategory", static_cast<uint32_t>(number));
    else
        _logger.error("Error fetching event category for SEL record");
    if (record.getData(text) == 0)
        instance.addProperty("RawData", QDTUtil::stringToUint8Array(text));
    else
        _logger.error("Error fetching data for SEL record");
    // The log's InstanceID is fixed, so this property is set even when every getter fails.
    instance.addProperty("RecordLogInstanceID", SelRecordLogInstanceID);
    if (record.getInstanceID(text) == 0)
        instance.addProperty("LogEntryInstanceIDs", textArray({text}));
    else
        _logger.error("Error fetching InstanceID");
    if (record.getDescription(text) == 0)
        instance.addProperty("Description", text);
    if (record.getSummary(text) == 0)
        instance.addProperty("Summary", text);
    if (record.getProbableCauseDescription(text) == 0)
        instance.addProperty("ProbableCauseDescription", text);
    if (record.getRecommendedAction(text) == 0)
        instance.addProperty("RecommendedActions", textArray({text}));
    // The timestamp is read as a long and converted through time_t into a CMPI date-time.
    if (record.getTimestamp(time) == 0)
        instance.addProperty("EventTime",
                             CmpiCpp::makeCmpiDateTime(CmpiBroker(QDTUtil::getBroker()), static_cast<time_t>(time)));
}

void QDT_SELRecordLogIndication::_addVariables(CmpiInstance& instance)
{
    std::vector<std::string> names;
    std::vector<std::string> values;
    // Names and values are pushed together, so the two vectors always have the same length and
    // index i pairs them.
    auto add = [&](const char* name, const std::string& value) {
        names.emplace_back(name);
        values.push_back(value);
    };

    std::string data;
    // The hex form needs exactly 14 bytes: bytes 0 to 5 and 6 to 13 become "0x" plus 12 digits, a
    // space, then "0x" plus 16 digits.
    if (_record->getData(data) == 0 && data.size() == 14)
        add("IPMIEventHex", "0x" + hexBytes(data, 0, 6) + " 0x" + hexBytes(data, 6, 8));
    else
        _logger.error("Error fetching SEL record data");

    SEL_entry_t entry{};
    if (_record->getSELEntry(entry) != 0) {
        _logger.error("Error feching SEL record entry");
    } else {
        // Only location records add these four bindings and the HWPhysicalLocation property; both
        // use the same dashed text.
        if (SelRecordKinds::isLocationRecord(entry)) {
            const std::string location = locationText(entry);
            add("DataFieldTypeName", "Physical Location");
            add("DecodedDataField", "Physical Location = " + location);
            instance.addProperty("HWPhysicalLocation", location);
            add("ReportingEntityID", "0x" + hexBytes(&entry.record[1], 1));
            add("ReportingEntityFullName", "NA");
        }
        char recordID[16];
        // The record ID gets at least four lower-case hex digits: 26 gives "0x001a".
        snprintf(recordID, sizeof recordID, "0x%04x", static_cast<unsigned>(entry.record_id));
        add("IPMIEventID", recordID);
        std::string guid;
        // SWID is added only when the instance already holds a set, non-array SystemGUID string
        // when this callback runs.
        if (stringProperty(instance, "SystemGUID", guid))
            add("SWID", guid);
    }

    // Every binding is typed VariableType, so the types array has one uint16 per name, and all
    // three arrays may be empty.
    CmpiArray types =
        CmpiCpp::makeCmpiArray(CmpiBroker(QDTUtil::getBroker()), static_cast<unsigned>(names.size()), CMPI_uint16);
    for (size_t i = 0; i < names.size(); ++i)
        types.setElementAt(static_cast<unsigned>(i), VariableType);
    instance.addProperty("VariableNames", textArray(names));
    instance.addProperty("VariableTypes", types);
    instance.addProperty("VariableValues", textArray(values));
}

}  // namespace QDT
