/*
 * Builds the served instance of a network controller from the adapter object the element was built
 * with. The path keys it under the host's name and a key numbered by controller. Name, link type,
 * hardware version and status each come from one adapter getter. When a getter fails, its property
 * is dropped or falls back to a fixed value, so a bare adapter still yields an instance.
 */
#include "QDT_EthernetPortController.h"

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "EthernetCimArrays.h"
#include "EthernetPortConstants.h"
#include "QDTConstants.h"
#include "QDTUtil.h"

namespace QDT {

namespace {

const uint16_t HealthOK = 5;
const uint16_t MaxVersion = 65535;

// The decimal number the text starts with; none when it starts otherwise or
// the number does not fit.
bool leadingNumber(const std::string& text, uint16_t& number)
{
    // Rejects an empty text, or one starting with a sign, space or letter, before any parsing, so
    // "v2" or "-1" give no number at all rather than 0.
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0])))
        return false;
    // Accumulated in 32 bits and checked after each digit, so 6553*10+6 is caught without
    // wrapping. "65536" is refused, while "12.4" gives 12 because the loop stops at the dot.
    uint32_t value = 0;
    for (size_t i = 0; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + static_cast<uint32_t>(text[i] - '0');
        if (value > MaxVersion)
            return false;
    }
    number = static_cast<uint16_t>(value);
    return true;
}

}  // namespace

QDT_EthernetPortController::QDT_EthernetPortController(Logger& logger, const std::string& nameSpace,
                                                       int32_t controllerNumber,
                                                       const EthernetAdapterDataObject& adapter)
    : EthernetControllerElement(logger, nameSpace, Ethernet::PortControllerClassName, controllerNumber, adapter)
{
}

CmpiCpp::CmpiObjectPath QDT_EthernetPortController::getPath()
{
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("CreationClassName", _className);
    path.addKey("SystemCreationClassName", ComputerSystemClassName);
    path.addKey("SystemName", QDTUtil::getHostName());
    path.addKey("DeviceID", _numberedKey());
    return path;
}

void QDT_EthernetPortController::_addProperties(CmpiCpp::CmpiInstance& instance) const
{
    const std::string name = "Ethernet Controller " + std::to_string(_controllerNumber);
    for (const char* property : {"Name", "Caption", "Description", "ElementName"})
        instance.addProperty(property, name);

    EthPortLinkEnum link{};
    // Only the first port's link type is used; with no ports, or a failed read, ControllerType is
    // sent as 0.
    const bool hasLink = !_adapter.ports.empty() && _adapter.ports.front().getPortLinkType(link) == 0;
    instance.addProperty("ControllerType", static_cast<uint16_t>(hasLink ? link : 0));

    std::string version;
    uint16_t number = 0;
    // ControllerVersion is left out when the version cannot be read or does not start with a
    // number that fits 16 bits.
    if (_adapter.getHardwareVersion(version) == 0 && leadingNumber(version, number))
        instance.addProperty("ControllerVersion", number);

    // HealthState and StatusDescriptions are fixed at OK whatever OperationalStatus below says.
    instance.addProperty("HealthState", HealthOK);
    instance.addProperty("StatusDescriptions",
                         Ethernet::cimArray(std::vector<std::string>{"Ethernet Controller Status: OK"}));
    operationalStatus status = OpStatusUnknown;
    // On a failed read the status is forced back to Unknown, whatever the getter left in it.
    if (_adapter.getAdapterStatus(status) != 0)
        status = OpStatusUnknown;
    instance.addProperty("OperationalStatus",
                         Ethernet::cimArray(std::vector<uint16_t>{static_cast<uint16_t>(status)}));
}

}  // namespace QDT
