// The concrete storage pool of a controller, allocated from its primordial
// pool; the controller's volumes are allocated from it. The provider core
// makes one per controller, for array "1", covering all its disks, and
// finds it again by getControllerIndex and getArrayID.
#ifndef QDT_ORBAL_QDT_OLSTORAGEPOOL_H
#define QDT_ORBAL_QDT_OLSTORAGEPOOL_H

#include <string>

#include "OrbalInstance.h"
#include "OrbalPZTArray.h"

namespace QDT {

class QDT_OLStoragePool : public OrbalInstance {
public:
    static constexpr const char* ClassName = "QDT_OLStoragePool";

    // Only the array's identifier is kept.
    QDT_OLStoragePool(Logger& logger, const std::string& nameSpace, int controllerIndex, const OrbalPZTArray& array,
                      OrbalController* controller);

    // Key InstanceID "QDT_OLStoragePool-<controller number>-<array>".
    CmpiCpp::CmpiObjectPath getPath() override;
    // Space summed over the last stored disk vector.
    CmpiCpp::CmpiInstance getInstance() override;

    std::string getArrayID() const { return _arrayID; }

private:
    std::string _instanceID() const;

    const std::string _arrayID;
};

}  // namespace QDT

#endif
