/*
 * Builds the firmware identity of a network controller, keyed by one InstanceID, from the adapter
 * object. It classifies the element as firmware, takes name and description from the model, and
 * uses the PCI vendor and device pair as element name. The identity family, maker and firmware
 * version follow. Properties whose getter fails are left out, except the PCI pair, which is always
 * sent.
 */
#include "QDT_EthernetPortControllerFirmwareIdentity.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "EthernetCimArrays.h"
#include "EthernetIdentityFamily.h"
#include "EthernetPortConstants.h"

namespace QDT {

namespace {

const char* const Title = "Ethernet Port Controller Firmware";
const uint16_t ClassificationFirmware = 10;

}  // namespace

QDT_EthernetPortControllerFirmwareIdentity::QDT_EthernetPortControllerFirmwareIdentity(
    Logger& logger, const std::string& nameSpace, int32_t controllerNumber, const EthernetAdapterDataObject& adapter)
    : EthernetControllerElement(logger, nameSpace, Ethernet::ControllerFirmwareIdentityClassName, controllerNumber,
                                adapter)
{
}

CmpiCpp::CmpiObjectPath QDT_EthernetPortControllerFirmwareIdentity::getPath()
{
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("InstanceID", _numberedKey());
    return path;
}

void QDT_EthernetPortControllerFirmwareIdentity::_addProperties(CmpiCpp::CmpiInstance& instance) const
{
    instance.addProperty("Caption", Title);
    instance.addProperty("ClassificationDescriptions", Ethernet::cimArray(std::vector<std::string>{Title}));
    instance.addProperty("Classifications", Ethernet::cimArray(std::vector<uint16_t>{ClassificationFirmware}));
    std::string model;
    if (_adapter.getModel(model) == 0) {
        const std::string name = std::string(Title) + " details for " + model;
        instance.addProperty("Name", name);
        instance.addProperty("Description", name);
    }
    uint32_t vendor = 0, device = 0;
    // Return codes are ignored here: an id that cannot be read stays 0, so vendor 0xabcd with an
    // unread device gives "abcd:0".
    _adapter.getVendorId(vendor);
    _adapter.getDeviceId(device);
    // Two 32-bit ids in hex take at most 8 digits each, plus the colon and terminator, 18 chars in
    // all, so 24 never truncates.
    char pciIdentity[24];
    std::snprintf(pciIdentity, sizeof pciIdentity, "%x:%x", vendor, device);
    instance.addProperty("ElementName", pciIdentity);
    Ethernet::addIdentityFamily(instance, _adapter, "NIC");
    // One buffer serves both reads; each property is added only when its own read succeeds.
    std::string text;
    if (_adapter.getManufacturer(text) == 0)
        instance.addProperty("Manufacturer", text);
    if (_adapter.getFirmwareVersion(text) == 0)
        instance.addProperty("VersionString", text);
}

}  // namespace QDT
