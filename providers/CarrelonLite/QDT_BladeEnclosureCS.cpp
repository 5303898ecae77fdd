/*
 * Builds the enclosure's computer-system instance from an EnclosureReadings it owns, either
 * wrapped around a copied enclosure record or handed in ready-made. The path is keyed by the class
 * name and the enclosure's DNS name. getInstance reuses getPath and reads the status once. It adds
 * each optional property only when its getter returns Ok, so a failed read leaves that property
 * out rather than blank.
 */
#include "QDT_BladeEnclosureCS.h"

#include "CarrelonConstants.h"
#include "CmpiArrays.h"
#include "EnclosureValues.h"
#include "QDTUtil.h"

namespace QDT {

namespace {

constexpr const char* Unknown = "Unknown";

// The getter's text, or "Unknown" when it cannot be read.
std::string textOrUnknown(const EnclosureReadings& enclosure,
                          int (EnclosureReadings::*getter)(std::string&) const)
{
    std::string text;
    // Used where a value is needed regardless, such as the key and the identifying info; a failed
    // read becomes "Unknown" instead of an empty or stale string.
    return (enclosure.*getter)(text) == BladeMRADataObject::Ok ? text : Unknown;
}

}  // namespace

// Wraps the record in a new EnclosureReadings and delegates, so both constructors end with one
// owned readings object.
QDT_BladeEnclosureCS::QDT_BladeEnclosureCS(Logger& logger, const std::string& nameSpace,
                                           const BladeMRADataObject& enclosure)
    : QDT_BladeEnclosureCS(logger, nameSpace, std::make_unique<EnclosureReadings>(enclosure))
{
}

QDT_BladeEnclosureCS::QDT_BladeEnclosureCS(Logger& logger, const std::string& nameSpace,
                                           std::unique_ptr<EnclosureReadings> enclosure)
    : CmpiManagedElement(logger, nameSpace, Carrelon::EnclosureCSClassName), _enclosure(std::move(enclosure))
{
}

std::string QDT_BladeEnclosureCS::_name() const
{
    return textOrUnknown(*_enclosure, &EnclosureReadings::getEnclosureDNS);
}

CmpiCpp::CmpiObjectPath QDT_BladeEnclosureCS::getPath()
{
    _logger.info("getPath()");
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("CreationClassName", Carrelon::EnclosureCSClassName);
    path.addKey("Name", _name());
    return path;
}

CmpiCpp::CmpiInstance QDT_BladeEnclosureCS::getInstance()
{
    _logger.info("getInstance()");
    CmpiCpp::CmpiInstance instance = _newInstance(getPath());
    // Read once so that OperationalStatus, StatusDescriptions and HealthState all describe the
    // same reading.
    const operationalStatus status = currentEnclosureStatus(*_enclosure);

    // One buffer serves every optional read below; each value is used only after its own getter
    // returned Ok.
    std::string text;
    if (_enclosure->getEnclosureName(text) == BladeMRADataObject::Ok)
        instance.addProperty("EnclosureName", text);
    const std::string label = enclosureLabel(*_enclosure);
    instance.addProperty("Caption", label);
    instance.addProperty("Description", label);
    instance.addProperty("ElementName", label);
    instance.addProperty("OperationalStatus", uint16Array({static_cast<uint16_t>(status)}));
    instance.addProperty("StatusDescriptions", stringArray({Carrelon::StatusTextPrefix + opstatusToString(status)}));
    instance.addProperty("HealthState", QDTUtil::opstatusToHealthState(status));
    instance.addProperty("EnabledState", uint16_t(5));    // Not Applicable
    instance.addProperty("RequestedState", uint16_t(12));  // Not Applicable
    instance.addProperty("EnabledDefault", uint16_t(2));   // Enabled
    instance.addProperty("CreationClassName", Carrelon::EnclosureCSClassName);
    instance.addProperty("Dedicated", uint16Array({2}));  // Other
    instance.addProperty("OtherDedicatedDescriptions", stringArray({"Modular"}));
    if (_enclosure->getEnclosureProdID(text) == BladeMRADataObject::Ok)
        instance.addProperty("ProductID", text);
    if (_enclosure->getEnclosureSerial(text) == BladeMRADataObject::Ok)
        instance.addProperty("SerialNumber", text);
    instance.addProperty("IdentifyingDescriptions", stringArray({"QKZ:ProductID", "CIM:Model:SerialNumber"}));
    // Pairs by position with IdentifyingDescriptions: the product ID, then the model and serial
    // joined by a colon. Model "M" with an unreadable serial gives "M:Unknown".
    instance.addProperty("OtherIdentifyingInfo",
                         stringArray({textOrUnknown(*_enclosure, &EnclosureReadings::getEnclosureProdID),
                                      textOrUnknown(*_enclosure, &EnclosureReadings::getEnclosureModel) + ":" +
                                          textOrUnknown(*_enclosure, &EnclosureReadings::getEnclosureSerial)}));
    instance.addProperty("Name", _name());
    instance.addProperty("NameFormat", "DNSName");
    if (_enclosure->getEnclosureIP(text) == BladeMRADataObject::Ok) {
        instance.addProperty("ManagementIPAddress", text);
        instance.addProperty("ManagementURL", "https://" + text);
    }
    // The IPv6 text "::" is left out, just like a failed read.
    if (_enclosure->getEnclosureIPv6(text) == BladeMRADataObject::Ok && text != "::")
        instance.addProperty("ManagementIPv6Address", text);
    std::vector<std::string> addresses;
    // An empty address list adds nothing, even when the read succeeds.
    if (_enclosure->getEnclosureManagedAddr(addresses) == BladeMRADataObject::Ok && !addresses.empty())
        instance.addProperty("ManagementAddresses", stringArray(addresses));
    if (_enclosure->getRackName(text) == BladeMRADataObject::Ok)
        instance.addProperty("RackName", text);
    if (_enclosure->getRackUUID(text) == BladeMRADataObject::Ok)
        instance.addProperty("RackUID", text);
    return instance;
}

}  // namespace QDT
