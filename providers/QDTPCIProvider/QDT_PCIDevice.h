// One PCI function as the device adapter reports it. Its DeviceID is
// "QKZ:QDT_PCIDevice:" and its PCI address, the device number in decimal
// ("0000:0a:17.0" for device 17 on bus 0x0a), or its instance number when
// the address cannot be read. Every request reads the data object again.
#ifndef QDT_PCI_QDT_PCIDEVICE_H
#define QDT_PCI_QDT_PCIDEVICE_H

#include <string>

#include "CmpiManagedElement.h"
#include "PCIDeviceMRADataObject.h"

namespace QDT {

class QDT_PCIDevice : public CmpiManagedElement {
public:
    // The data object stays the adapter's; it must outlive this instance.
    QDT_PCIDevice(Logger& logger, const std::string& nameSpace, int instanceNumber, PCIDeviceMRADataObject* data);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    // The address text, empty when the tuple cannot be read.
    std::string _address() const;
    std::string _deviceID(const std::string& address) const;

    PCIDeviceMRADataObject* _data;
    int _instanceNumber;
};

}  // namespace QDT

#endif
