// Where the array system's package sits, one per controller: keyed by the
// location identifier and the slot number (the controller number for a
// controller outside a slot), with the location library's texts.
#ifndef QDT_ORBAL_QDT_OLARRAYSYSTEMLOCATION_H
#define QDT_ORBAL_QDT_OLARRAYSYSTEMLOCATION_H

#include <string>

#include "OrbalInstance.h"

namespace QDT {

class QDT_OLArraySystemLocation : public OrbalInstance {
public:
    static constexpr const char* ClassName = "QDT_OLArraySystemLocation";

    QDT_OLArraySystemLocation(Logger& logger, const std::string& nameSpace, int controllerIndex,
                              OrbalController* controller);

    // Keys Name (the location identifier) and PhysicalPosition.
    CmpiCpp::CmpiObjectPath getPath() override;
    // Without a BMC the location arrays are empty. CMPI status 100 when the
    // location library's arrays differ in length.
    CmpiCpp::CmpiInstance getInstance() override;

private:
    std::string _physicalPosition(const OrbalControllerData& data) const;
    CmpiCpp::CmpiObjectPath _pathOf(const OrbalControllerData& data) const;
};

}  // namespace QDT

#endif
