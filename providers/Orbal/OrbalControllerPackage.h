// The frame of the two physical packages of a controller board, the array
// system's (QDT_OLPhysicalPackage) and the array controller's
// (QDT_OLArrayControllerPhysicalPackage): the same keys, CreationClassName and
// Tag (the controller system name), and the same properties, of which only
// ElementName's place differs.
#ifndef QDT_ORBAL_ORBALCONTROLLERPACKAGE_H
#define QDT_ORBAL_ORBALCONTROLLERPACKAGE_H

#include <string>

#include "OrbalInstance.h"

namespace QDT {

class OrbalControllerPackage : public OrbalInstance {
public:
    CmpiCpp::CmpiObjectPath getPath() override;
    // SerialNumber only when the controller reported a serial number of its
    // own; Name is the serial number as read, a "NoSerialNum" placeholder too.
    CmpiCpp::CmpiInstance getInstance() override;

protected:
    // Where ElementName stands among the properties.
    enum class ElementNamePlace { AfterTag, AfterName };

    OrbalControllerPackage(Logger& logger, const std::string& nameSpace, const char* className,
                           ElementNamePlace elementNamePlace, int controllerIndex, OrbalController* controller);

private:
    const char* const _packageClassName;
    const ElementNamePlace _elementNamePlace;
};

}  // namespace QDT

#endif
