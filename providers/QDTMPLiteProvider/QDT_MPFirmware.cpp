/*
 * Builds one processor's firmware software-identity instance. The names and the fixed OK
 * properties come from the record copy taken at construction and from constants. At each
 * getInstance, the version and release date are fetched into that copy through the borrowed
 * adapter, and each is written only when its read succeeds.
 */
#include "QDT_MPFirmware.h"

#include <vector>

#include "CmpiArrays.h"
#include "MPLiteConstants.h"
#include "QDTUtil.h"

namespace QDT {

namespace {

const char* const Caption = "Management Processor Firmware";
// These are CIM values written as fixed numbers: health 5 and operational status 2 mean OK, and
// classification 10 is firmware.
const uint16_t HealthStateOK = 5;
const uint16_t OperationalStatusOK = 2;
const uint16_t ClassificationFirmware = 10;

}  // namespace

QDT_MPFirmware::QDT_MPFirmware(Logger& logger, const std::string& nameSpace, const MPMRADataObject& record,
                               const std::string& instanceNumber, MPMRA* adapter)
    : _nameSpace(nameSpace), _logger(logger), _record(record), _instanceNumber(instanceNumber), _adapter(adapter)
{
    _logger.appendLogSource(":");
    _logger.appendLogSource(MPFirmwareClassName);
    _logger.info("cxtor()");
}

QDT_MPFirmware::~QDT_MPFirmware()
{
    _logger.info("dxtor()");
}

CmpiCpp::CmpiName QDT_MPFirmware::getClassName()
{
    return MPFirmwareClassName;
}

// The ID is built from the instance number so each processor's firmware gets its own key; for
// example, number 1 ends in ":1".
std::string QDT_MPFirmware::_instanceID() const
{
    return std::string("QKZ:") + MPFirmwareClassName + ":" + _instanceNumber;
}

CmpiCpp::CmpiObjectPath QDT_MPFirmware::getPath()
{
    _logger.info("getPath()");
    CmpiCpp::CmpiObjectPath path =
        CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), _nameSpace, MPFirmwareClassName);
    path.setHost(QDTUtil::getHostName());
    path.addKey("InstanceID", _instanceID());
    return path;
}

CmpiCpp::CmpiInstance QDT_MPFirmware::getInstance()
{
    _logger.info("getInstance()");
    // One broker serves both the instance and the release date below.
    const CmpiCpp::CmpiBroker broker(QDTUtil::getBroker());
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());

    // For a kind the adapter does not know both read "Unknown".
    std::string product, family;
    _record.getMPProductName(product);
    _record.getMPFirmwareFamily(family);
    const std::string description = std::string("QK ") + Caption;
    instance.addProperty("Caption", Caption);
    instance.addProperty("Description", description);
    instance.addProperty("ElementName", family);
    instance.addProperty("Name", product);
    instance.addProperty("HealthState", HealthStateOK);
    instance.addProperty("InstanceID", _instanceID());
    instance.addProperty("Manufacturer", "Veltrane");
    instance.addProperty("IdentityInfoValue", cimArray(std::vector<std::string>{"QKZ:" + family}));
    instance.addProperty("IdentityInfoType", cimArray(std::vector<std::string>{"CIM:SoftwareFamily"}));
    instance.addProperty("OperationalStatus", cimArray(std::vector<uint16_t>{OperationalStatusOK}));
    const std::string statusDescription = std::string(Caption) + " Status: OK";
    instance.addProperty("StatusDescriptions", cimArray(std::vector<std::string>{statusDescription}));

    // A processor that does not answer leaves the version and date out of this answer.
    if (_adapter->getUpdatedMPFW(&_record) == 0) {
        std::string version;
        if (_record.getMPFWVer(version) == 0) {
            instance.addProperty("VersionString", version);
            unsigned short part = 0;
            // A version string that fails validation is still reported as VersionString, but with
            // no major or minor part. Each of those two is added only when its own parse succeeds.
            if (QDTUtil::validateVersion(version)) {
                if (QDTUtil::stringVersionToMajor(version, part))
                    instance.addProperty("MajorVersion", static_cast<uint16_t>(part));
                if (QDTUtil::stringVersionToMinor(version, part))
                    instance.addProperty("MinorVersion", static_cast<uint16_t>(part));
            }
        }
        // The date arrives as a long and is handed to the broker as time_t; a failed read leaves
        // ReleaseDate out.
        long released = 0;
        if (_record.getMPDate(released) == 0)
            instance.addProperty("ReleaseDate", CmpiCpp::makeCmpiDateTime(broker, static_cast<time_t>(released)));
    }

    // The classification description reuses the Description text.
    instance.addProperty("Classifications", cimArray(std::vector<uint16_t>{ClassificationFirmware}));
    instance.addProperty("ClassificationDescriptions", cimArray(std::vector<std::string>{description}));
    return instance;
}

}  // namespace QDT
