/*
 * Turns one RXL record into a CIM log entry. getPath keys the entry by a prefixed record ID.
 * getInstance adds each optional record value only when the record's getter returns 0, then adds
 * the log's identifiers, the server identity taken at construction and fixed classification
 * numbers. Nothing is cached: each call asks the record again and takes the host name afresh from
 * QDTUtil, while SystemName keeps the host name stored in the identity. The broker comes from
 * QDTUtil, so setBroker must have run first, as the provider's constructor does.
 */
#include "QDT_RXLLogEntry.h"

#include "QDTUtil.h"
#include "RxlRecordLogConstants.h"

namespace QDT {

namespace {

CmpiCpp::CmpiBroker broker()
{
    return CmpiCpp::CmpiBroker(QDTUtil::getBroker());
}

// A record value is a property only when its getter has one.
template <class Value, class Getter, class Make>
void addWhenPresent(CmpiCpp::CmpiInstance& instance, const char* name, Getter getter, Make make)
{
    // Value-initialised, so the value starts defined; it is passed to make only when the getter
    // returns 0.
    Value value{};
    if (getter(value) == 0)
        instance.addProperty(name, make(value));
}

}  // namespace

QDT_RXLLogEntry::QDT_RXLLogEntry(Logger& logger, const std::string& nameSpace,
                                 std::unique_ptr<RXLMRADataObject> record, const RxlServerIdentity& identity)
    : _logger(logger), _nameSpace(nameSpace), _record(std::move(record)), _identity(identity)
{
    _logger.appendLogSource(std::string(":") + Rxl::EntryClassName);
    _logger.info("cxtor()");
}

QDT_RXLLogEntry::~QDT_RXLLogEntry()
{
    _logger.info("dxtor()");
}

CmpiCpp::CmpiObjectPath QDT_RXLLogEntry::getPath()
{
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(broker(), _nameSpace, Rxl::EntryClassName);
    path.setHost(QDTUtil::getHostName());
    std::string recordID;
    // Without a record ID the path carries no InstanceID key at all.
    if (_record->getRecordID(recordID) == 0)
        path.addKey("InstanceID", Rxl::EntryInstanceIDPrefix + recordID);
    return path;
}

CmpiCpp::CmpiInstance QDT_RXLLogEntry::getInstance()
{
    using CmpiCpp::CmpiData;
    RXLMRADataObject& record = *_record;
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker(), getPath());

    std::string recordID;
    if (record.getRecordID(recordID) == 0) {
        instance.addProperty("InstanceID", Rxl::EntryInstanceIDPrefix + recordID);
        instance.addProperty("RecordID", recordID);
    } else {
        // Cleared whatever the failed getter left in it, so ElementName and Caption become the
        // bare prefix.
        recordID.clear();
    }
    // makeCmpiDateTime takes seconds; the tests read 1700 back as 1700000000 in the binary format,
    // which counts microseconds.
    auto dateTime = [](long seconds) { return CmpiData(CmpiCpp::makeCmpiDateTime(broker(), seconds)); };
    // In the tests, records with a time of zero or less lack these properties, which by this code
    // means the getter returned nonzero for them.
    addWhenPresent<long>(instance, "CreationTimestamp", [&](long& v) { return record.getTimestamp(v); }, dateTime);
    addWhenPresent<long>(instance, "UpdateTimestamp", [&](long& v) { return record.getUpdateTimestamp(v); },
                         dateTime);
    // The record's data string becomes a uint8 array; a full RXL entry gives 320 elements in the
    // tests.
    addWhenPresent<std::string>(instance, "RawData", [&](std::string& v) { return record.getData(v); },
                                [](const std::string& v) { return CmpiData(QDTUtil::stringToUint8Array(v)); });
    addWhenPresent<logEntrySeverity>(instance, "Severity",
                                     [&](logEntrySeverity& v) { return record.getSeverity(v); },
                                     [](logEntrySeverity v) { return CmpiData(static_cast<uint16_t>(v)); });
    addWhenPresent<int>(instance, "OccurrenceCount", [&](int& v) { return record.getOccurrenceCount(v); },
                        [](int v) { return CmpiData(static_cast<uint32_t>(v)); });
    addWhenPresent<std::string>(instance, "Description", [&](std::string& v) { return record.getDescription(v); },
                                [](const std::string& v) { return CmpiData(v); });

    const std::string elementName = Rxl::EntryElementNamePrefix + recordID;
    instance.addProperty("LogInstanceID", Rxl::LogInstanceID);
    instance.addProperty("LogName", Rxl::LogName);
    instance.addProperty("ElementName", elementName);
    instance.addProperty("Caption", elementName);
    // These numbers are the same for every entry; only OSType and the System* strings vary, and
    // those follow the identity, not the record.
    instance.addProperty("RecordDataType", uint16_t(3));
    instance.addProperty("MajorClass", uint16_t(18));
    instance.addProperty("MinorClass", uint16_t(2));
    instance.addProperty("OSType", static_cast<uint16_t>(_identity.osType));
    instance.addProperty("SystemSerialNumber", _identity.systemSerialNumber);
    instance.addProperty("SystemProductID", _identity.systemProductID);
    instance.addProperty("SystemModel", _identity.systemProductName);
    instance.addProperty("SystemName", _identity.hostName);
    instance.addProperty("VendorID", uint16_t(3));
    instance.addProperty("ServerHardwareArchitecture", uint16_t(10));
    instance.addProperty("LoggerType", uint16_t(2));
    return instance;
}

CmpiCpp::CmpiName QDT_RXLLogEntry::getClassName()
{
    return Rxl::EntryClassName;
}

}  // namespace QDT
