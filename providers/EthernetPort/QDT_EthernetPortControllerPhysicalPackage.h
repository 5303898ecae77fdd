// The card or chip of a network controller, served as a
// "QDT_EthernetPortControllerPhysicalPackage": model, maker, version, and
// whether it can be replaced, from its location.
#ifndef QDT_ETHERNETPORT_QDT_ETHERNETPORTCONTROLLERPHYSICALPACKAGE_H
#define QDT_ETHERNETPORT_QDT_ETHERNETPORTCONTROLLERPHYSICALPACKAGE_H

#include "EthernetControllerElement.h"

namespace QDT {

class QDT_EthernetPortControllerPhysicalPackage : public EthernetControllerElement {
public:
    QDT_EthernetPortControllerPhysicalPackage(Logger& logger, const std::string& nameSpace, int32_t controllerNumber,
                                              const EthernetAdapterDataObject& adapter);

    // Keys CreationClassName and Tag "QKZ:<class name>:<controller number>".
    CmpiCpp::CmpiObjectPath getPath() override;

protected:
    void _addProperties(CmpiCpp::CmpiInstance& instance) const override;
};

}  // namespace QDT

#endif
