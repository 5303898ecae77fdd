/*
 * Builds the CIM path and instance of one PCI function from its device data object, and reads that
 * object again on every call. The DeviceID key is the prefix followed by the PCI address text, or
 * by the instance number when the tuple cannot be read. getInstance builds its path through
 * getPath. It then adds the location numbers, the product text, fixed state values, each register
 * value the object answers, and the paired capability arrays.
 */
#include "QDT_PCIDevice.h"

#include <cstdio>

#include "CmpiArrays.h"
#include "PCIConstants.h"
#include "QDTConstants.h"
#include "QDTUtil.h"

namespace QDT {

namespace {

const char* const DeviceIDPrefix = "QKZ:QDT_PCIDevice:";

// Enabled, enabled but offline, not applicable: a function is on while it is listed.
const uint16_t EnabledDefault = 2;
const uint16_t EnabledState = 5;
const uint16_t RequestedState = 12;

// Adds the property only when the getter answered 0.
template <class Value, class Getter>
void addIfRead(CmpiCpp::CmpiInstance& instance, const char* name, Getter get)
{
    // The value is value-initialised before the getter writes into it. When the getter answers
    // anything but 0, the property is left out instead of being added as 0.
    Value value{};
    if (get(value) == 0)
        instance.addProperty(name, value);
}

}  // namespace

QDT_PCIDevice::QDT_PCIDevice(Logger& logger, const std::string& nameSpace, int instanceNumber,
                             PCIDeviceMRADataObject* data)
    : CmpiManagedElement(logger, nameSpace, PCI::DeviceClassName), _data(data), _instanceNumber(instanceNumber)
{
}

std::string QDT_PCIDevice::_address() const
{
    pcidev_t tuple{};
    if (_data->getPCITuple(tuple) != 0)
        return std::string();
    // The device number is printed in decimal: the published DeviceIDs have it so.
    char text[64];
    // For domain 0, bus 0x0a, device 17 and function 0 this gives "0000:0a:17.0"; device 5 prints
    // as "05".
    std::snprintf(text, sizeof text, "%04x:%02x:%02u.%u", tuple.domain, tuple.bus, tuple.device, tuple.function);
    return text;
}

std::string QDT_PCIDevice::_deviceID(const std::string& address) const
{
    // Instance 3 with no readable tuple gives "QKZ:QDT_PCIDevice:3", so the key still differs per
    // instance when the address is missing.
    return DeviceIDPrefix + (address.empty() ? std::to_string(_instanceNumber) : address);
}

CmpiCpp::CmpiObjectPath QDT_PCIDevice::getPath()
{
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("CreationClassName", PCI::DeviceClassName);
    path.addKey("SystemCreationClassName", ComputerSystemClassName);
    path.addKey("SystemName", QDTUtil::getHostName());
    path.addKey("DeviceID", _deviceID(_address()));
    return path;
}

CmpiCpp::CmpiInstance QDT_PCIDevice::getInstance()
{
    // The address is read once here, for the DeviceID property and the caption. getPath reads it
    // again for the key, and the block below reads the tuple a third time for the numbers.
    const std::string address = _address();
    CmpiCpp::CmpiInstance instance = _newInstance(getPath());
    instance.addProperty("CreationClassName", PCI::DeviceClassName);
    instance.addProperty("SystemName", QDTUtil::getHostName());
    instance.addProperty("SystemCreationClassName", ComputerSystemClassName);
    pcidev_t tuple{};
    // The four location numbers are added only when the tuple answers; each is cast to the width
    // of its property.
    if (_data->getPCITuple(tuple) == 0) {
        instance.addProperty("DomainNumber", static_cast<uint16_t>(tuple.domain));
        instance.addProperty("BusNumber", static_cast<uint8_t>(tuple.bus));
        instance.addProperty("DeviceNumber", static_cast<uint8_t>(tuple.device));
        instance.addProperty("FunctionNumber", static_cast<uint8_t>(tuple.function));
    }
    instance.addProperty("DeviceID", _deviceID(address));

    std::string product;
    // A failed product read is cleared so no partial text is used; Name and ElementName are then
    // empty.
    if (_data->getPciProductStr(product) != 0)
        product.clear();
    // With address "0000:0a:17.0" and product "X" the caption is "0000:0a:17.0- X". With neither
    // readable it is "- ".
    const std::string caption = address + "- " + product;
    instance.addProperty("Name", product);
    instance.addProperty("ElementName", product);
    instance.addProperty("Caption", caption);
    instance.addProperty("Description", caption);
    instance.addProperty("EnabledDefault", EnabledDefault);
    instance.addProperty("EnabledState", EnabledState);
    instance.addProperty("RequestedState", RequestedState);

    addIfRead<unsigned short>(instance, "PCIDeviceID", [&](unsigned short& v) { return _data->getDeviceID(v); });
    addIfRead<unsigned short>(instance, "VendorID", [&](unsigned short& v) { return _data->getVendorID(v); });
    addIfRead<unsigned char>(instance, "ClassCode", [&](unsigned char& v) { return _data->getClassCode(v); });
    addIfRead<unsigned char>(instance, "SubClassCode", [&](unsigned char& v) { return _data->getSubClassCode(v); });
    addIfRead<unsigned char>(instance, "Revision", [&](unsigned char& v) { return _data->getRevisionID(v); });
    addIfRead<unsigned char>(instance, "CacheLineSize", [&](unsigned char& v) { return _data->getCacheLineSize(v); });
    addIfRead<unsigned short>(instance, "SubsystemID", [&](unsigned short& v) { return _data->getSubDeviceID(v); });
    addIfRead<unsigned short>(instance, "SubsystemVendorID",
                              [&](unsigned short& v) { return _data->getSubVendorID(v); });

    const std::vector<PCICtrlCapabilityEnum> capabilities = _data->getCapabilities();
    // Both arrays are filled in one pass, so the code at each index pairs with the description at
    // the same index. With no capabilities, neither property is added.
    if (!capabilities.empty()) {
        std::vector<uint16_t> codes;
        std::vector<std::string> texts;
        for (PCICtrlCapabilityEnum capability : capabilities) {
            codes.push_back(static_cast<uint16_t>(capability));
            texts.push_back(PCIDeviceMRADataObject::CapabilityToString(capability));
        }
        instance.addProperty("Capabilities", uint16Array(codes));
        instance.addProperty("CapabilityDescriptions", stringArray(texts));
    }
    return instance;
}

}  // namespace QDT
