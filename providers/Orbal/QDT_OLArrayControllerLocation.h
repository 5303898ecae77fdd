// Where the array controller's package sits, one per controller: keyed by
// the location identifier and the location code's text form, with the
// location library's texts.
#ifndef QDT_ORBAL_QDT_OLARRAYCONTROLLERLOCATION_H
#define QDT_ORBAL_QDT_OLARRAYCONTROLLERLOCATION_H

#include <string>

#include "OrbalInstance.h"

namespace QDT {

class QDT_OLArrayControllerLocation : public OrbalInstance {
public:
    static constexpr const char* ClassName = "QDT_OLArrayControllerLocation";

    QDT_OLArrayControllerLocation(Logger& logger, const std::string& nameSpace, int controllerIndex,
                                  OrbalController* controller);

    // Keys Name (the location identifier) and PhysicalPosition ("85-FF-03-...").
    CmpiCpp::CmpiObjectPath getPath() override;
    // Without a BMC the location arrays are empty. CMPI status 100 when the
    // location library's arrays differ in length.
    CmpiCpp::CmpiInstance getInstance() override;

private:
    CmpiCpp::CmpiObjectPath _pathOf(const OrbalControllerData& data, const std::string& position) const;
};

}  // namespace QDT

#endif
