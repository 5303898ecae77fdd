// The array controller's physical package: the same board as the array
// system's package, seen from the array controller, one per controller.
#ifndef QDT_ORBAL_QDT_OLARRAYCONTROLLERPHYSICALPACKAGE_H
#define QDT_ORBAL_QDT_OLARRAYCONTROLLERPHYSICALPACKAGE_H

#include "OrbalControllerPackage.h"

namespace QDT {

class QDT_OLArrayControllerPhysicalPackage : public OrbalControllerPackage {
public:
    static constexpr const char* ClassName = "QDT_OLArrayControllerPhysicalPackage";

    QDT_OLArrayControllerPhysicalPackage(Logger& logger, const std::string& nameSpace, int controllerIndex,
                                         OrbalController* controller)
        : OrbalControllerPackage(logger, nameSpace, ClassName, ElementNamePlace::AfterName, controllerIndex,
                                 controller)
    {
    }
};

}  // namespace QDT

#endif
