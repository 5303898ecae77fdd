/*
 * Builds the chassis instance's path and properties in one of two forms, chosen once in the
 * constructor from the platform flags in the system data. getPath takes its optional Tag key from
 * _tag, and getInstance starts from that path. getInstance then adds either the blade-record
 * properties (platform form) or a mostly fixed set drawn from the system data (ordinary form).
 * Whenever a getter returns nonzero, its property is left out rather than served empty. Most text
 * properties go through addText for that reason.
 */
#include "QDT_ComputerSystemChassis.h"

#include "BaseServerArrays.h"
#include "QDTConstants.h"
#include "QDTUtil.h"

namespace QDT {

namespace {

// Served as both Caption and Description in the ordinary form.
const char* const PhysicalPackage = "Physical Package for this system";
// Typed uint16_t so that each property built from these constants is served as a CIM uint16; the
// test checks the CMPI_uint16 type.
const uint16_t OperationalStatusOK = 2;
const uint16_t HealthStateOK = 5;
const uint16_t NotRackMountable = 0;
const uint16_t RemovalConditionsNotApplicable = 2;
const uint16_t PackageTypeChassis = 3;

// A const getter of either data object that fills a string and returns 0 on success; both data
// object types' text getters fit this shape.
template <class Data>
using TextGetter = int (Data::*)(std::string&) const;

// The getter's text, when it gives one.
template <class Data>
void addText(CmpiCpp::CmpiInstance& instance, const char* property, const Data& data, TextGetter<Data> getter)
{
    std::string value;
    // A nonzero return leaves the property out entirely. A successful empty text is still added,
    // unlike in addIdentityArray.
    if ((data.*getter)(value) == 0)
        instance.addProperty(property, value);
}

// The getter's text as a one-element array, when it gives a text that is not empty.
void addIdentityArray(CmpiCpp::CmpiInstance& instance, const char* property, const ComputerSystemMRADataObject& data,
                      TextGetter<ComputerSystemMRADataObject> getter)
{
    std::string value;
    // Here an empty text counts as absent too. So each virtual identity is served or skipped on
    // its own: 23 properties plus one per non-empty identity.
    if ((data.*getter)(value) == 0 && !value.empty())
        instance.addProperty(property, oneElementArray(value));
}

}  // namespace

QDT_ComputerSystemChassis::QDT_ComputerSystemChassis(Logger& logger, const std::string& nameSpace,
                                                     const ComputerSystemChassisMRADataObject& chassisData,
                                                     const ComputerSystemMRADataObject& systemData,
                                                     unsigned repeatPosition)
    : _nameSpace(nameSpace), _chassisData(chassisData), _systemData(systemData), _repeatPosition(repeatPosition)
{
    // The class name is appended to this instance's logger member, so its log lines carry the
    // class after the caller's source.
    _logger = logger;
    _logger.appendLogSource(std::string(":") + ChassisClassName);
    _logger.info("cxtor()");
    // Each flag stays false when its getter fails, because the header defaults them. The form is
    // therefore fixed for the instance's lifetime.
    _systemData.get_isTalvoren(_isTalvoren);
    _systemData.get_isBrisvale(_isBrisvale);
}

QDT_ComputerSystemChassis::~QDT_ComputerSystemChassis()
{
    _logger.info("dxtor()");
}

CmpiCpp::CmpiName QDT_ComputerSystemChassis::getClassName()
{
    return ChassisClassName;
}

bool QDT_ComputerSystemChassis::_tag(std::string& tag) const
{
    // The ordinary form always tags "1" and never reads the chassis data.
    if (!_platformForm()) {
        tag = "1";
        return true;
    }
    unsigned int oemInformation = 0;
    // With no OEM value there is no Tag: getPath omits the key and the platform form omits the
    // property.
    if (_chassisData.getChassisOEMInformation(oemInformation) != 0)
        return false;
    // The blade number is the top byte, 0 to 255.
    tag = std::to_string(oemInformation >> 24);
    // A repeated blade number gets its position appended: blade 2 at position 3 gives "2-3", while
    // position 0 keeps plain "2".
    if (_repeatPosition != 0)
        tag += "-" + std::to_string(_repeatPosition);
    return true;
}

CmpiCpp::CmpiObjectPath QDT_ComputerSystemChassis::getPath()
{
    CmpiCpp::CmpiObjectPath path =
        CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), _nameSpace, ChassisClassName);
    // The host makes the path string begin "//<host>/", as the test's expected path shows.
    path.setHost(QDTUtil::getHostName());
    path.addKey("CreationClassName", ChassisClassName);
    std::string tag;
    if (_tag(tag))
        path.addKey("Tag", tag);
    return path;
}

CmpiCpp::CmpiInstance QDT_ComputerSystemChassis::getInstance()
{
    // The instance is built on getPath(), so its keys are the same ones callers look it up by.
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), getPath());
    if (_platformForm())
        _addPlatformProperties(instance);
    else
        _addOrdinaryProperties(instance);
    return instance;
}

// From the blade record.
void QDT_ComputerSystemChassis::_addPlatformProperties(CmpiCpp::CmpiInstance& instance)
{
    using Chassis = ComputerSystemChassisMRADataObject;
    // Starts as the class name, which ElementName and Description keep if the getter leaves it
    // untouched. Name, by contrast, is added only when the getter succeeds.
    std::string productName = ChassisClassName;
    _chassisData.getChassisProductName(productName);
    instance.addProperty("ElementName", productName);
    addText(instance, "Name", _chassisData, &Chassis::getChassisProductName);
    instance.addProperty("Description", productName);
    addText(instance, "Manufacturer", _chassisData, &Chassis::getManufacturer);

    unsigned int oemInformation = 0;
    // Used only for the log line below; its return value is not checked. "%08x" prints 0x02ABCDEF
    // as "02abcdef".
    _chassisData.getChassisOEMInformation(oemInformation);
    std::string tag;
    // _tag reads the OEM value again, so the Tag property equals the path's Tag key.
    const bool tagged = _tag(tag);
    _logger.info("BladeBay=%08x", oemInformation);
    _logger.info("OEMInformation=%s", tag.c_str());
    if (tagged)
        instance.addProperty("Tag", tag);

    addText(instance, "SerialNumber", _chassisData, &Chassis::getChassisSerialNumber);
    addText(instance, "ProductID", _chassisData, &Chassis::getChassisSKUNumber);
    addText(instance, "Model", _chassisData, &Chassis::getChassisVersion);
}

// From the computer-system data.
void QDT_ComputerSystemChassis::_addOrdinaryProperties(CmpiCpp::CmpiInstance& instance)
{
    using System = ComputerSystemMRADataObject;
    // Properties are added in a fixed order, which the test checks name by name.
    instance.addProperty("Caption", PhysicalPackage);
    instance.addProperty("Description", PhysicalPackage);
    std::string productName = ChassisClassName;
    _systemData.getSystemProductName(productName);
    instance.addProperty("ElementName", productName);
    addText(instance, "Name", _systemData, &System::getSystemProductName);
    // The status properties are constants and do not depend on the data.
    instance.addProperty("OperationalStatus", oneElementArray(OperationalStatusOK));
    instance.addProperty("StatusDescriptions", oneElementArray("System is Functional"));
    instance.addProperty("Status", "OK");
    instance.addProperty("HealthState", HealthStateOK);
    // Matches the "1" that _tag gives in this form.
    instance.addProperty("Tag", "1");
    addText(instance, "UserTracking", _systemData, &System::getSystemAssetTag);
    instance.addProperty("CreationClassName", ChassisClassName);
    addText(instance, "Manufacturer", _systemData, &System::getManufacturer);
    addText(instance, "Model", _systemData, &System::getSystemProductName);
    addText(instance, "ProductID", _systemData, &System::getSystemProductID);
    addText(instance, "SerialNumber", _systemData, &System::getChassisSerialNumber);
    addIdentityArray(instance, "VirtualSerialNumber", _systemData, &System::getSystemVirtualSerialNumber);
    addIdentityArray(instance, "VirtualUUID", _systemData, &System::getSystemVirtualUUID);
    // The enum is narrowed to uint16 only when the getter succeeds.
    TPMStatusEnum tpmStatus{};
    if (_systemData.getTPMStatus(tpmStatus) == 0)
        instance.addProperty("TPMModule", static_cast<uint16_t>(tpmStatus));
    addText(instance, "Version", _systemData, &System::getSystemHWVersion);
    // These four are constants in every ordinary chassis.
    instance.addProperty("PoweredOn", true);
    instance.addProperty("RackMountable", NotRackMountable);
    instance.addProperty("RemovalConditions", RemovalConditionsNotApplicable);
    instance.addProperty("PackageType", PackageTypeChassis);
    // getChassisType has an int overload, used here, and a string overload used below for the
    // description. The test sets 23 and "Rack Mount Chassis".
    int chassisType = 0;
    if (_systemData.getChassisType(chassisType) == 0)
        instance.addProperty("ChassisPackageType", static_cast<uint16_t>(chassisType));
    addText(instance, "ChassisTypeDescription", _systemData, &System::getChassisType);
}

}  // namespace QDT
