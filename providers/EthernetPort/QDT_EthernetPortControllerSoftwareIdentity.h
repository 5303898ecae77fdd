// A network controller's driver, served as a
// "QDT_EthernetPortControllerSoftwareIdentity": its name and version as
// ethtool reported them, and the model it drives.
#ifndef QDT_ETHERNETPORT_QDT_ETHERNETPORTCONTROLLERSOFTWAREIDENTITY_H
#define QDT_ETHERNETPORT_QDT_ETHERNETPORTCONTROLLERSOFTWAREIDENTITY_H

#include "EthernetControllerElement.h"

namespace QDT {

class QDT_EthernetPortControllerSoftwareIdentity : public EthernetControllerElement {
public:
    QDT_EthernetPortControllerSoftwareIdentity(Logger& logger, const std::string& nameSpace,
                                               int32_t controllerNumber, const EthernetAdapterDataObject& adapter);

    // The one key InstanceID "QKZ:<class name>:<controller number>".
    CmpiCpp::CmpiObjectPath getPath() override;

protected:
    void _addProperties(CmpiCpp::CmpiInstance& instance) const override;
};

}  // namespace QDT

#endif
