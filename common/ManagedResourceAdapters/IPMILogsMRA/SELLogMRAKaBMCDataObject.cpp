/*
 * Builds each SEL data object around an IpmiLogEntry plus the dictionary row looked up once at
 * construction; the dictionary getters read that row and answer 3 without one. Record fields and
 * the instance ID come straight from the entry, the time stamp depends on the record type, and
 * decoded text comes only on the maker's controllers.
 */
#include "SELLogMRAKaBMCDataObject.h"

#include <cstring>

#include "IpmiLogInstanceID.h"

namespace {

// The IPMI manufacturer number of the server's maker: only its controllers
// decode their entries.
const uint32_t MakerManufacturerID = 11;

// Record types as record byte 0 gives them: 02h keeps its time stamp in the entry, while E0h and
// E1h may keep one in the record.
const uint8_t SystemEventRecord = 0x02;
const uint8_t OemNonTimestampedFirst = 0xE0;
const uint8_t OemNonTimestampedSecond = 0xE1;
// In the maker's E0h and E1h records, the low five bits of record byte 5 name
// the record's class; class 11 keeps a time stamp in bytes 6 to 9.
const uint8_t TimestampedOemClass = 11;

}  // namespace

// The base keeps its own logger copy with an extended source name, so the object's lines are told
// apart from the adapter's.
SELLogMRADataObject::SELLogMRADataObject(Logger& logger) : _logger(logger)
{
    _logger.appendLogSource(":");
    _logger.appendLogSource("SELLogMRADataObject");
}

SELLogMRADataObject::~SELLogMRADataObject() = default;

SELLogMRAKaBMCDataObject::SELLogMRAKaBMCDataObject(Logger& logger, std::shared_ptr<BmcLogSession> session,
                                                   const SEL_entry_t& entry)
    : SELLogMRADataObject(logger), _entry(std::move(session), entry)
{
    // The dictionary is picked by record type and the row by the whole entry; both are looked up
    // once, so every getter reads the same row.
    const BMC_event_dictionary_t* dictionary = BMC_event_dictionary_get(_entry.session(), _entry.recordType());
    if (dictionary != nullptr)
        _dictionaryEntry = BMC_event_dictionary_entry_get(_entry.session(), dictionary, &_entry.entry());
}

SELLogMRAKaBMCDataObject::~SELLogMRAKaBMCDataObject() = default;

int SELLogMRAKaBMCDataObject::recordIDFromInstanceID(const std::string& instanceID, unsigned int& recordID)
{
    return IpmiLogInstanceID::toRecordID(instanceID, recordID);
}

int SELLogMRAKaBMCDataObject::getInstanceID(std::string& instanceID)
{
    instanceID = _entry.instanceID();
    return 0;
}

int SELLogMRAKaBMCDataObject::getData(std::string& data)
{
    data = _entry.recordBytes();
    return 0;
}

int SELLogMRAKaBMCDataObject::getRecordID(unsigned int& recordID)
{
    recordID = _entry.recordID();
    return 0;
}

int SELLogMRAKaBMCDataObject::getRecordType(unsigned int& recordType)
{
    recordType = _entry.recordType();
    return 0;
}

int SELLogMRAKaBMCDataObject::getTimestamp(long& time)
{
    const SEL_entry_t& entry = _entry.entry();
    const uint8_t type = entry.record[0];
    if (type == SystemEventRecord) {
        time = entry.timestamp;
        return 0;
    }
    // E.g. record byte 5 of 0x4B has low bits 11, so bytes 6 to 9 {0x10, 0x20, 0x30, 0x40} give
    // 0x40302010.
    if ((type == OemNonTimestampedFirst || type == OemNonTimestampedSecond) &&
        (entry.record[5] & 0x1F) == TimestampedOemClass) {
        const uint8_t* stamp = entry.record + 6;
        // Assembled in uint32_t so a top byte of 0x80 or more does not shift into the sign bit of
        // int.
        time = static_cast<long>(static_cast<uint32_t>(stamp[0]) | static_cast<uint32_t>(stamp[1]) << 8 |
                                 static_cast<uint32_t>(stamp[2]) << 16 | static_cast<uint32_t>(stamp[3]) << 24);
        return 0;
    }
    // Every other record type, and E0h or E1h of another class, answers 3 with `time` untouched.
    return 3;
}

// Shared by the text getters: the member pointer picks the column, and a null column comes back
// empty with result 0.
int SELLogMRAKaBMCDataObject::_dictionaryText(const char* BMC_event_dictionary_entry_t::*field,
                                              std::string& text) const
{
    if (_dictionaryEntry == nullptr)
        return 3;
    const char* value = _dictionaryEntry->*field;
    text = value != nullptr ? value : "";
    return 0;
}

// The numeric counterpart; only a missing row yields 3.
int SELLogMRAKaBMCDataObject::_dictionaryNumber(int BMC_event_dictionary_entry_t::*field, int& number) const
{
    if (_dictionaryEntry == nullptr)
        return 3;
    number = _dictionaryEntry->*field;
    return 0;
}

int SELLogMRAKaBMCDataObject::getSeverity(int& severity)
{
    return _dictionaryNumber(&BMC_event_dictionary_entry_t::severity, severity);
}

int SELLogMRAKaBMCDataObject::getDescription(std::string& text)
{
    return _dictionaryText(&BMC_event_dictionary_entry_t::description, text);
}

int SELLogMRAKaBMCDataObject::getSummary(std::string& text)
{
    return _dictionaryText(&BMC_event_dictionary_entry_t::summary, text);
}

int SELLogMRAKaBMCDataObject::getProbableCauseDescription(std::string& text)
{
    return _dictionaryText(&BMC_event_dictionary_entry_t::probable_cause_description, text);
}

int SELLogMRAKaBMCDataObject::getRecommendedAction(std::string& text)
{
    return _dictionaryText(&BMC_event_dictionary_entry_t::recommended_action, text);
}

int SELLogMRAKaBMCDataObject::getSELEntry(SEL_entry_t& entry)
{
    entry = _entry.entry();
    return 0;
}

int SELLogMRAKaBMCDataObject::getProviderName(std::string& text)
{
    return _dictionaryText(&BMC_event_dictionary_entry_t::provider_name, text);
}

int SELLogMRAKaBMCDataObject::getEventNumber(int& number)
{
    return _dictionaryNumber(&BMC_event_dictionary_entry_t::event_number, number);
}

int SELLogMRAKaBMCDataObject::getEventCategory(int& category)
{
    return _dictionaryNumber(&BMC_event_dictionary_entry_t::event_category, category);
}

int SELLogMRAKaBMCDataObject::getFPLDetail(std::string& text)
{
    // Checked against the session's manufacturer number; on other controllers the result is 3 and
    // `text` is untouched.
    if (_entry.session()->manufacturer_id != MakerManufacturerID)
        return 3;
    // An entry the library does not decode still answers 0, with an empty text.
    text = _entry.decoded();
    return 0;
}

int SELLogMRAKaBMCDataObject::getReportEntity(int& entity)
{
    return _dictionaryNumber(&BMC_event_dictionary_entry_t::report_entity, entity);
}
