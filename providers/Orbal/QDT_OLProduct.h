// The array controller as a product, one per controller. Its key holds the
// controller's model and firmware version, so a firmware update gives the
// product a new path.
#ifndef QDT_ORBAL_QDT_OLPRODUCT_H
#define QDT_ORBAL_QDT_OLPRODUCT_H

#include <string>

#include "OrbalInstance.h"

namespace QDT {

class QDT_OLProduct : public OrbalInstance {
public:
    static constexpr const char* ClassName = "QDT_OLProduct";

    QDT_OLProduct(Logger& logger, const std::string& nameSpace, int controllerIndex, OrbalController* controller);

    // Keys IdentifyingNumber ("QDT_OLProduct-<controller number>"), Name (the
    // model), Vendor ("QK") and Version (the firmware version); "UNKNOWN"
    // for a model or version the adapter has not got.
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    struct Keys {
        std::string identifyingNumber, name, version;
    };
    Keys _keys(const OrbalControllerData& data) const;
    CmpiCpp::CmpiObjectPath _pathOf(const Keys& keys) const;
};

}  // namespace QDT

#endif
