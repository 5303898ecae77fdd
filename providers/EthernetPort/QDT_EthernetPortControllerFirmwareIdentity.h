// A network controller's firmware, served as a
// "QDT_EthernetPortControllerFirmwareIdentity": the model it is for, the PCI
// identity as its element name, and the version ethtool reported.
#ifndef QDT_ETHERNETPORT_QDT_ETHERNETPORTCONTROLLERFIRMWAREIDENTITY_H
#define QDT_ETHERNETPORT_QDT_ETHERNETPORTCONTROLLERFIRMWAREIDENTITY_H

#include "EthernetControllerElement.h"

namespace QDT {

class QDT_EthernetPortControllerFirmwareIdentity : public EthernetControllerElement {
public:
    QDT_EthernetPortControllerFirmwareIdentity(Logger& logger, const std::string& nameSpace,
                                               int32_t controllerNumber, const EthernetAdapterDataObject& adapter);

    // The one key InstanceID "QKZ:<class name>:<controller number>".
    CmpiCpp::CmpiObjectPath getPath() override;

protected:
    void _addProperties(CmpiCpp::CmpiInstance& instance) const override;
};

}  // namespace QDT

#endif
