// The array system's physical package: the controller board as the array
// system's package, one per controller. Its Tag is the controller system name.
#ifndef QDT_ORBAL_QDT_OLPHYSICALPACKAGE_H
#define QDT_ORBAL_QDT_OLPHYSICALPACKAGE_H

#include "OrbalControllerPackage.h"

namespace QDT {

class QDT_OLPhysicalPackage : public OrbalControllerPackage {
public:
    static constexpr const char* ClassName = "QDT_OLPhysicalPackage";

    QDT_OLPhysicalPackage(Logger& logger, const std::string& nameSpace, int controllerIndex,
                          OrbalController* controller)
        : OrbalControllerPackage(logger, nameSpace, ClassName, ElementNamePlace::AfterTag, controllerIndex,
                                 controller)
    {
    }
};

}  // namespace QDT

#endif
