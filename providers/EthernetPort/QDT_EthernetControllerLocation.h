// Where a network controller sits, served as a "QDT_EthernetControllerLocation":
// kind of place and location code, their text, and the location items of
// the maker's BMC (none without it). A controller without a real location
// code is told apart by its number.
#ifndef QDT_ETHERNETPORT_QDT_ETHERNETCONTROLLERLOCATION_H
#define QDT_ETHERNETPORT_QDT_ETHERNETCONTROLLERLOCATION_H

#include "EthernetControllerElement.h"

namespace QDT {

class QDT_EthernetControllerLocation : public EthernetControllerElement {
public:
    QDT_EthernetControllerLocation(Logger& logger, const std::string& nameSpace, int32_t controllerNumber,
                                   const EthernetAdapterDataObject& adapter);

    // Keys Name and PhysicalPosition.
    CmpiCpp::CmpiObjectPath getPath() override;

protected:
    // CMPI status 100 when the location items and their kinds differ in number.
    void _addProperties(CmpiCpp::CmpiInstance& instance) const override;
};

}  // namespace QDT

#endif
