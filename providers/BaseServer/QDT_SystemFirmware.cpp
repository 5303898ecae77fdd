/*
 * Publishes one system ROM record as QDT_SystemFirmware. getPath keys it by an InstanceID built
 * from its number and the current host name. getInstance adds fixed health, status and
 * classification properties, then only those texts, version numbers and release date that the
 * record's getters can supply, with _addVersion turning the version text into numbers.
 */
#include "QDT_SystemFirmware.h"

#include <ctime>

#include "BaseServerArrays.h"
#include "QDTUtil.h"

namespace QDT {

namespace {

const char* const SystemFirmwareClassName = "QDT_SystemFirmware";
const uint16_t HealthStateOK = 5;
const uint16_t ClassificationFirmware = 11;  // BIOS/FCode
const uint16_t OperationalStatusOK = 2;

}  // namespace

QDT_SystemFirmware::QDT_SystemFirmware(Logger& logger, const std::string& nameSpace, const SFWMRADataObject& record,
                                       int number)
    : _nameSpace(nameSpace), _record(record), _number(number)
{
    _logger = logger;
    _logger.appendLogSource(std::string(":") + SystemFirmwareClassName);
    _logger.info("cxtor()");
}

QDT_SystemFirmware::~QDT_SystemFirmware()
{
    _logger.info("dxtor()");
}

CmpiCpp::CmpiName QDT_SystemFirmware::getClassName()
{
    return SystemFirmwareClassName;
}

std::string QDT_SystemFirmware::_instanceID() const
{
    // Number 1 gives "QKZ:QDT_SystemFirmware:1"; the record itself plays no part in the key.
    return std::string("QKZ:") + SystemFirmwareClassName + ":" + std::to_string(_number);
}

CmpiCpp::CmpiObjectPath QDT_SystemFirmware::getPath()
{
    _logger.info("getPath()");
    CmpiCpp::CmpiObjectPath path =
        CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), _nameSpace, SystemFirmwareClassName);
    // The host is read on each call, so a renamed host shows in the next path.
    path.setHost(QDTUtil::getHostName());
    path.addKey("InstanceID", _instanceID());
    return path;
}

CmpiCpp::CmpiInstance QDT_SystemFirmware::getInstance()
{
    _logger.info("getInstance()");
    const CmpiCpp::CmpiBroker broker(QDTUtil::getBroker());
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    instance.addProperty("InstanceID", _instanceID());
    instance.addProperty("HealthState", HealthStateOK);
    instance.addProperty("Manufacturer", "QK");
    instance.addProperty("IsEntity", true);
    instance.addProperty("Classifications", oneElementArray(ClassificationFirmware));
    instance.addProperty("ClassificationDescriptions", oneElementArray("System Firmware"));
    instance.addProperty("OperationalStatus", oneElementArray(OperationalStatusOK));
    instance.addProperty("StatusDescriptions", oneElementArray("System Firmware Status: OK"));

    std::string text;
    // Each optional property is added only when its getter returns 0, so a failed read leaves the
    // property out instead of adding an empty one; `text` is reused across the reads.
    if (_record.getSFWCaption(text) == 0)
        instance.addProperty("Caption", text);
    if (_record.getSFWElementName(text) == 0) {
        instance.addProperty("Name", text);
        instance.addProperty("ElementName", text);
        instance.addProperty("Description", text);
    }
    _addVersion(instance);
    if (_record.getSFWIdentityInfo(text) == 0) {
        instance.addProperty("IdentityInfoValue", oneElementArray(text));
        instance.addProperty("IdentityInfoType", oneElementArray("CIM:SoftwareFamily"));
    }
    // The adapter gives 0 for a date it could not read; a CMPI date-time
    // cannot hold one before 1970 (a two-digit year is of the 1900s).
    int64_t releaseDate = 0;
    if (_record.getSFWReleaseDate(releaseDate) == 0 && releaseDate > 0)
        instance.addProperty("ReleaseDate", CmpiCpp::makeCmpiDateTime(broker, static_cast<time_t>(releaseDate)));
    return instance;
}

// The ROM date as year.month.day; the year and month as numbers when the text
// is a version at all (a date the adapter could not cut is published as it stands).
void QDT_SystemFirmware::_addVersion(CmpiCpp::CmpiInstance& instance) const
{
    std::string version;
    if (_record.getSFWVersion(version) != 0)
        return;
    instance.addProperty("VersionString", version);
    // VersionString is kept even for text that does not validate; only the numbers depend on it.
    if (!QDTUtil::validateVersion(version))
        return;
    unsigned short number = 0;
    // Major and minor are parsed separately, so one failing still lets the other appear; `number`
    // is reused for both.
    if (QDTUtil::stringVersionToMajor(version, number))
        instance.addProperty("MajorVersion", static_cast<uint16_t>(number));
    if (QDTUtil::stringVersionToMinor(version, number))
        instance.addProperty("MinorVersion", static_cast<uint16_t>(number));
}

}  // namespace QDT
