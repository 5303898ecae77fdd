/*
 * Builds the physical package of a network controller from the adapter object, keyed by class name
 * and Tag. The caption joins the port count and model, and maker and version come straight from
 * the adapter. Health and status are fixed at OK. The controller's slot, worked out from the
 * adapter, decides whether the package can be replaced and which package type it reports.
 */
#include "QDT_EthernetPortControllerPhysicalPackage.h"

#include <cstdint>
#include <string>
#include <vector>

#include "EthernetCimArrays.h"
#include "EthernetControllerSlot.h"
#include "EthernetPortConstants.h"

namespace QDT {

namespace {

const uint16_t HealthOK = 5;
const uint16_t StatusOK = 2;
const uint16_t PackageUnknown = 0;
const uint16_t PackageOther = 1;
const uint16_t PackageModule = 9;

}  // namespace

QDT_EthernetPortControllerPhysicalPackage::QDT_EthernetPortControllerPhysicalPackage(
    Logger& logger, const std::string& nameSpace, int32_t controllerNumber, const EthernetAdapterDataObject& adapter)
    : EthernetControllerElement(logger, nameSpace, Ethernet::PortControllerPackageClassName, controllerNumber,
                                adapter)
{
}

CmpiCpp::CmpiObjectPath QDT_EthernetPortControllerPhysicalPackage::getPath()
{
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("CreationClassName", _className);
    path.addKey("Tag", _numberedKey());
    return path;
}

void QDT_EthernetPortControllerPhysicalPackage::_addProperties(CmpiCpp::CmpiInstance& instance) const
{
    instance.addProperty("Name", "Ethernet Controller Package");
    instance.addProperty("ElementName", "Ethernet Controller Package");

    std::string model, caption;
    unsigned ports = 0;
    // The port count's return code is ignored, so a failed read shows as 0 ports. The caption
    // stays empty unless the model is read; 2 ports and model X give "Controller (2-port): X".
    _adapter.getNumberOfPorts(ports);
    if (_adapter.getModel(model) == 0)
        caption = "Controller (" + std::to_string(ports) + "-port): " + model;
    instance.addProperty("Caption", caption);
    instance.addProperty("Description", caption);

    std::string manufacturer;
    // Manufacturer, like Caption, is always sent, as empty text when it cannot be read, whereas
    // Version is left out.
    if (_adapter.getManufacturer(manufacturer) != 0)
        manufacturer.clear();
    instance.addProperty("Manufacturer", manufacturer);
    std::string version;
    if (_adapter.getHardwareVersion(version) == 0)
        instance.addProperty("Version", version);

    instance.addProperty("HealthState", HealthOK);
    instance.addProperty("OperationalStatus", Ethernet::cimArray(std::vector<uint16_t>{StatusOK}));
    instance.addProperty("StatusDescriptions",
                         Ethernet::cimArray(std::vector<std::string>{"Ethernet Controller Package Status: OK"}));

    physloc_t code;
    const Ethernet::ControllerSlot slot = Ethernet::controllerSlot(_adapter, code);
    // CanBeFRUed is true only for an I/O slot.
    instance.addProperty("CanBeFRUed", slot == Ethernet::ControllerSlot::IOSlot);
    // An unknown slot maps to PackageUnknown and an I/O slot to PackageModule. Any other slot kind
    // reports PackageOther with "Embedded Controller", the only case that sets OtherPackageType.
    switch (slot) {
    case Ethernet::ControllerSlot::Unknown: instance.addProperty("PackageType", PackageUnknown); break;
    case Ethernet::ControllerSlot::IOSlot: instance.addProperty("PackageType", PackageModule); break;
    default:
        instance.addProperty("PackageType", PackageOther);
        instance.addProperty("OtherPackageType", "Embedded Controller");
    }
}

}  // namespace QDT
