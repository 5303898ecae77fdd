/*
 * Builds the driver identity of a network controller, keyed by one InstanceID, from the adapter
 * object. It sets a fixed caption and driver classification, then name, description, maker and
 * version, each from its adapter getter. The identity family is added under "Network".
 */
#include "QDT_EthernetPortControllerSoftwareIdentity.h"

#include <cstdint>
#include <string>
#include <vector>

#include "EthernetCimArrays.h"
#include "EthernetIdentityFamily.h"
#include "EthernetPortConstants.h"

namespace QDT {

namespace {

const char* const Title = "Ethernet Port Controller Driver";
const uint16_t ClassificationDriver = 2;

}  // namespace

QDT_EthernetPortControllerSoftwareIdentity::QDT_EthernetPortControllerSoftwareIdentity(
    Logger& logger, const std::string& nameSpace, int32_t controllerNumber, const EthernetAdapterDataObject& adapter)
    : EthernetControllerElement(logger, nameSpace, Ethernet::ControllerSoftwareIdentityClassName, controllerNumber,
                                adapter)
{
}

CmpiCpp::CmpiObjectPath QDT_EthernetPortControllerSoftwareIdentity::getPath()
{
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("InstanceID", _numberedKey());
    return path;
}

void QDT_EthernetPortControllerSoftwareIdentity::_addProperties(CmpiCpp::CmpiInstance& instance) const
{
    instance.addProperty("Caption", Title);
    instance.addProperty("ElementName", Title);
    instance.addProperty("ClassificationDescriptions", Ethernet::cimArray(std::vector<std::string>{Title}));
    instance.addProperty("Classifications", Ethernet::cimArray(std::vector<uint16_t>{ClassificationDriver}));
    // One buffer serves every read, but a property is added only when its own read succeeds, so a
    // failed read never sends the text of the read before it. Description appends " Device Driver"
    // to the model.
    std::string text;
    if (_adapter.getDriverName(text) == 0)
        instance.addProperty("Name", text);
    if (_adapter.getModel(text) == 0)
        instance.addProperty("Description", text + " Device Driver");
    if (_adapter.getManufacturer(text) == 0)
        instance.addProperty("Manufacturer", text);
    if (_adapter.getDriverVersion(text) == 0)
        instance.addProperty("VersionString", text);
    Ethernet::addIdentityFamily(instance, _adapter, "Network");
}

}  // namespace QDT
