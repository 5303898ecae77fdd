// A network controller, served as a "QDT_EthernetPortController": its link
// type, hardware version and status as the adapter reported them when built.
#ifndef QDT_ETHERNETPORT_QDT_ETHERNETPORTCONTROLLER_H
#define QDT_ETHERNETPORT_QDT_ETHERNETPORTCONTROLLER_H

#include "EthernetControllerElement.h"

namespace QDT {

class QDT_EthernetPortController : public EthernetControllerElement {
public:
    QDT_EthernetPortController(Logger& logger, const std::string& nameSpace, int32_t controllerNumber,
                               const EthernetAdapterDataObject& adapter);

    // Keys CreationClassName, SystemCreationClassName, SystemName and
    // DeviceID "QKZ:QDT_EthernetPortController:<controller number>".
    CmpiCpp::CmpiObjectPath getPath() override;

protected:
    void _addProperties(CmpiCpp::CmpiInstance& instance) const override;
};

}  // namespace QDT

#endif
