/*
 * Builds the CIM instances for a record log and its entries, and gives the two association
 * constructors the shape of their log kind. RecordLog stores the counts and time its caller passes
 * in and turns them, with Log::texts, into one instance whose other properties are fixed.
 * RecordLogEntry copies what it needs from an adapter record once, at construction, and builds its
 * instance only from those copies. Both share instancePath, which keys a path by InstanceID alone
 * on this host. The explicit instantiations at the end compile every template here for SelLog and
 * FplLog.
 */
#include "IpmiLogClasses.h"

#include "QDTUtil.h"

namespace QDT {

namespace {

// A new wrapper around the plug-in's broker on each call; every path, instance, array and date
// below is made through it.
CmpiCpp::CmpiBroker broker()
{
    return CmpiCpp::CmpiBroker(QDTUtil::getBroker());
}

// The log and its entries are keyed by InstanceID alone, with the host taken from QDTUtil;
// className decides which CIM class the path names.
CmpiCpp::CmpiObjectPath instancePath(const std::string& nameSpace, const char* className,
                                     const std::string& instanceID)
{
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(broker(), nameSpace, className);
    path.setHost(QDTUtil::getHostName());
    path.addKey("InstanceID", instanceID);
    return path;
}

}  // namespace

// ---- the record log ----

template <class Log>
RecordLog<Log>::RecordLog(Logger& logger, const std::string& nameSpace, time_t timeOfLastChange,
                          uint64_t currentRecords, uint64_t maximumRecords)
    : _logger(logger),
      _nameSpace(nameSpace),
      _timeOfLastChange(timeOfLastChange),
      _currentNumberOfRecords(currentRecords),
      _maxNumberOfRecords(maximumRecords)
{
    // Only this object's Logger member gets the suffix, e.g. ":QDT_SELRecordLog", so lines from
    // the log and from its entries can be told apart.
    _logger.appendLogSource(std::string(":") + Log::texts.logClass);
    _logger.info("cxtor()");
}

template <class Log>
RecordLog<Log>::~RecordLog()
{
    _logger.info("dxtor()");
}

template <class Log>
CmpiCpp::CmpiObjectPath RecordLog<Log>::getPath()
{
    // A log kind has one constant InstanceID, so every RecordLog of one kind has the same path,
    // whatever its counts.
    return instancePath(_nameSpace, Log::texts.logClass, Log::texts.logInstanceID);
}

template <class Log>
CmpiCpp::CmpiInstance RecordLog<Log>::getInstance()
{
    const IpmiLogTexts& texts = Log::texts;
    // Only MaxNumberOfRecords, TimeOfLastChange and CurrentNumberOfRecords come from the
    // constructor; every other property is a constant or comes from Log::texts.
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker(), getPath());
    instance.addProperty("InstanceID", texts.logInstanceID);
    instance.addProperty("Caption", texts.logName);
    instance.addProperty("Description", texts.logDescription);
    instance.addProperty("ElementName", texts.logName);
    instance.addProperty("Name", texts.logName);
    instance.addProperty("MaxNumberOfRecords", _maxNumberOfRecords);
    instance.addProperty("LogState", uint16_t(2));  // normal
    instance.addProperty("OverwritePolicy", texts.overwritePolicy);
    instance.addProperty("RequestedState", uint16_t(12));  // not applicable
    instance.addProperty("EnabledState", uint16_t(2));     // enabled
    // OperationalStatus and StatusDescriptions are one-element arrays whose single elements
    // describe the same status.
    CmpiCpp::CmpiArray status = CmpiCpp::makeCmpiArray(broker(), 1, CMPI_uint16);
    status.setElementAt(0, uint16_t(2));  // OK
    instance.addProperty("OperationalStatus", status);
    CmpiCpp::CmpiArray descriptions = CmpiCpp::makeCmpiArray(broker(), 1, CMPI_string);
    descriptions.setElementAt(0, "OK");
    instance.addProperty("StatusDescriptions", descriptions);
    instance.addProperty("HealthState", uint16_t(5));  // OK
    // The provider passes the later of the last addition and deletion times, or 0 when neither
    // could be read.
    instance.addProperty("TimeOfLastChange", CmpiCpp::makeCmpiDateTime(broker(), _timeOfLastChange));
    instance.addProperty("CurrentNumberOfRecords", _currentNumberOfRecords);
    return instance;
}

template <class Log>
CmpiCpp::CmpiName RecordLog<Log>::getClassName()
{
    return Log::texts.logClass;
}

// ---- an entry ----

template <class Log>
RecordLogEntry<Log>::RecordLogEntry(Logger& logger, const std::string& nameSpace,
                                    std::unique_ptr<typename Log::Record> record, const std::string& systemModel,
                                    const std::string& systemName, const std::string& systemSerialNumber)
    : _logger(logger),
      _nameSpace(nameSpace),
      _systemModel(systemModel),
      _systemName(systemName),
      _systemSerialNumber(systemSerialNumber)
{
    _logger.appendLogSource(std::string(":") + Log::texts.entryClass);
    // With a null record every field keeps its default: empty InstanceID and data, and record ID
    // and severity 0.
    if (!record)
        return;
    // A value that cannot be read stays at its default; the entry is still served.
    if (record->getInstanceID(_instanceID) != 0)
        _logger.error("Unable to fetch InstanceID for record");
    // The getter is handed an unsigned int, and the result is stored afterwards in the uint32_t
    // member.
    unsigned int recordID = 0;
    if (record->getRecordID(recordID) != 0)
        _logger.error("Unable to fetch RecordID for record");
    _recordID = recordID;
    if (record->getData(_data) != 0)
        _logger.error("Unable to fetch Data for record");
    // Compiled only for kinds whose records carry a severity; for FplLog getSeverity is never
    // called and _severity stays 0.
    if constexpr (Log::entriesHaveSeverity) {
        int severity = 0;
        if (record->getSeverity(severity) != 0)
            _logger.error("Unable to fetch Severity for record");
        _severity = severity;
    }
}

template <class Log>
CmpiCpp::CmpiObjectPath RecordLogEntry<Log>::getPath()
{
    // The key is the InstanceID read from the record, so two records that report the same
    // InstanceID give equal paths.
    return instancePath(_nameSpace, Log::texts.entryClass, _instanceID);
}

template <class Log>
CmpiCpp::CmpiInstance RecordLogEntry<Log>::getInstance()
{
    const IpmiLogTexts& texts = Log::texts;
    // Decimal text: record 42 gives RecordID "42" and ElementName "SEL record log entry 42".
    const std::string recordID = std::to_string(_recordID);
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker(), getPath());
    instance.addProperty("InstanceID", _instanceID);
    instance.addProperty("LogInstanceID", texts.logInstanceID);
    instance.addProperty("LogName", texts.logName);
    instance.addProperty("RecordID", recordID);
    instance.addProperty("ElementName", std::string(texts.entryText) + " " + recordID);
    instance.addProperty("Caption", texts.entryText);
    instance.addProperty("Description", texts.entryText);
    instance.addProperty("LoggerType", uint16_t(2));
    // The property name comes from the texts because the two logs' classes spell it differently,
    // "Majorclass" and "MajorClass".
    instance.addProperty(texts.eventClassProperty, texts.eventClass);
    instance.addProperty("MinorClass", uint16_t(2));
    // The record's raw bytes go out as a uint8 array built from the stored string.
    instance.addProperty("RawData", QDTUtil::stringToUint8Array(_data));
    // The same compile-time switch as in the constructor, so Severity appears only on SEL entries.
    if constexpr (Log::entriesHaveSeverity)
        instance.addProperty("Severity", static_cast<uint16_t>(_severity));
    instance.addProperty("SystemModel", _systemModel);
    instance.addProperty("SystemName", _systemName);
    instance.addProperty("SystemSerialNumber", _systemSerialNumber);
    instance.addProperty("VendorID", uint16_t(3));
    return instance;
}

template <class Log>
CmpiCpp::CmpiName RecordLogEntry<Log>::getClassName()
{
    return Log::texts.entryClass;
}

// ---- the associations ----

template <class Log>
LogManagesRecord<Log>::LogManagesRecord(Logger& logger, const CmpiCpp::CmpiObjectPath& logPath,
                                        const CmpiCpp::CmpiObjectPath& recordPath)
    : CIM_LogManagesRecord(logger, Log::managesRecordShape(), logPath, recordPath)
{
    // The class name twice at the end of the source, as these classes have always logged.
    _logger.appendLogSource(std::string(":") + Log::texts.managesRecordClass);
    // Only FplLog sets this flag, so only its log-to-entry association logs its construction.
    if constexpr (Log::managesRecordLogsConstruction)
        _logger.info("cxtor()");
}

// UseOfLog adds nothing to its base except the shape of its log kind.
template <class Log>
UseOfLog<Log>::UseOfLog(Logger& logger, const CmpiCpp::CmpiObjectPath& logPath)
    : CIM_UseOfLog(logger, Log::useOfLogShape(), logPath)
{
}

// Every member is compiled here for both kinds; the header's extern declarations keep other files
// from compiling them again.
template class RecordLog<SelLog>;
template class RecordLog<FplLog>;
template class RecordLogEntry<SelLog>;
template class RecordLogEntry<FplLog>;
template class LogManagesRecord<SelLog>;
template class LogManagesRecord<FplLog>;
template class UseOfLog<SelLog>;
template class UseOfLog<FplLog>;

}  // namespace QDT
