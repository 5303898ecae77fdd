/*
 * Builds the location instance of one network controller from its adapter data, choosing keys and
 * properties by the slot kind that Ethernet::controllerSlot derives from the adapter. getPath and
 * _addProperties each derive that kind from _adapter themselves. When the kind is Unknown, the
 * controller number takes the place of the location text in Name, PhysicalPosition, Caption and
 * ElementLocationTag, and the location arrays stay empty. The other kinds take their text from the
 * location code, through the adapter's location string and QDTPhysloc.
 */
#include "QDT_EthernetControllerLocation.h"

#include <cstdint>
#include <string>
#include <vector>

#include "EthernetCimArrays.h"
#include "EthernetControllerSlot.h"
#include "EthernetPortConstants.h"
#include "QDTPhysloc.h"

namespace QDT {

namespace {

using Ethernet::ControllerSlot;

const uint16_t TagDescIOSlot = 23;
const uint16_t TagDescEmbedded = 18;

}  // namespace

QDT_EthernetControllerLocation::QDT_EthernetControllerLocation(Logger& logger, const std::string& nameSpace,
                                                               int32_t controllerNumber,
                                                               const EthernetAdapterDataObject& adapter)
    : EthernetControllerElement(logger, nameSpace, Ethernet::ControllerLocationClassName, controllerNumber, adapter)
{
}

CmpiCpp::CmpiObjectPath QDT_EthernetControllerLocation::getPath()
{
    physloc_t code;
    const ControllerSlot slot = Ethernet::controllerSlot(_adapter, code);
    const std::string number = std::to_string(_controllerNumber);
    CmpiCpp::CmpiObjectPath path = _newPath();
    switch (slot) {
    // Only the Unknown kind carries the number in Name, so two controllers without a location code
    // still get different paths, e.g. UNKNOWN-1 and UNKNOWN-2.
    case ControllerSlot::Unknown: path.addKey("Name", "UNKNOWN-" + number); break;
    case ControllerSlot::IOSlot: path.addKey("Name", "PCISLOT"); break;
    case ControllerSlot::Embedded: path.addKey("Name", "EMBEDDED ETHERNET"); break;
    case ControllerSlot::Other: path.addKey("Name", "UNKNOWN PHYSICAL LOCATION"); break;
    }
    std::string position;
    // Falls back to "unknown-<number>" for the Unknown kind and also when the adapter cannot give
    // its location text (nonzero return), so a failed lookup does not leave whatever position
    // holds.
    if (slot == ControllerSlot::Unknown || _adapter.getPhysLocStr(position) != 0)
        position = "unknown-" + number;
    path.addKey("PhysicalPosition", position);
    return path;
}

void QDT_EthernetControllerLocation::_addProperties(CmpiCpp::CmpiInstance& instance) const
{
    // Filled by controllerSlot, and read below only when the kind is not Unknown.
    physloc_t code;
    const ControllerSlot slot = Ethernet::controllerSlot(_adapter, code);
    // Without a code the location is known only by the controller's number.
    const std::string where = slot == ControllerSlot::Unknown ? "unknown-" + std::to_string(_controllerNumber)
                                                              : QDTPhysloc::physlocToHWLocation(code);
    const std::string caption = (slot == ControllerSlot::IOSlot ? "Ethernet Controller in " : "") + where;
    instance.addProperty("Caption", caption);
    instance.addProperty("Description", caption);
    instance.addProperty("ElementLocationTag", where);
    // The Other kind gets no ElementLocationTagDesc at all, as its test expects.
    if (slot == ControllerSlot::IOSlot)
        instance.addProperty("ElementLocationTagDesc", TagDescIOSlot);
    else if (slot == ControllerSlot::Embedded)
        instance.addProperty("ElementLocationTagDesc", TagDescEmbedded);

    // Starts at 0, so if getNumberOfPorts does not set it the name begins "0 port controller: ".
    unsigned ports = 0;
    _adapter.getNumberOfPorts(ports);
    std::string elementName = std::to_string(ports) + " port controller: ";
    std::string product;
    // The product comes from the last port only. With two ports the test expects "2 port
    // controller: " followed by the second port's product. With no ports, or no product text, the
    // name ends after the colon.
    if (!_adapter.ports.empty() && _adapter.ports.back().getPortPciProductStr(product) == 0)
        elementName += product;
    instance.addProperty("ElementName", elementName);

    std::vector<std::string> texts;
    std::vector<unsigned short> kinds;
    // For the Unknown kind the conversion is skipped and both arrays go out empty. Otherwise a
    // nonzero return means the texts and kinds cannot be paired, and the whole instance build
    // fails with a system error.
    if (slot != ControllerSlot::Unknown && QDTPhysloc::createLocationInfoVectors(code, &texts, &kinds) != 0) {
        _logger.error("lengths do not match for indexed arrays locationInfo and LocationInfoDesc.");
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERROR_SYSTEM,
                                  "lengths do not match for indexed arrays LocationInfo and LocationInfoDesc.");
    }
    instance.addProperty("LocationInformation", Ethernet::cimArray(texts));
    // The kinds are copied element by element into a uint16_t vector, the element type the
    // uint16[] arrays are built from elsewhere in these providers.
    instance.addProperty("LocationInfoDesc", Ethernet::cimArray(std::vector<uint16_t>(kinds.begin(), kinds.end())));
}

}  // namespace QDT
