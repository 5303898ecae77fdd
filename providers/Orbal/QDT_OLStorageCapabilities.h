// The redundancy a pool of a controller can offer, from the number of its
// data disks (whatever array they belong to). One serves the primordial
// pool (made with an array of empty identifier), one the storage pool.
#ifndef QDT_ORBAL_QDT_OLSTORAGECAPABILITIES_H
#define QDT_ORBAL_QDT_OLSTORAGECAPABILITIES_H

#include <string>

#include "OrbalInstance.h"
#include "OrbalPZTArray.h"

namespace QDT {

class QDT_OLStorageCapabilities : public OrbalInstance {
public:
    static constexpr const char* ClassName = "QDT_OLStorageCapabilities";

    // Only the array's identifier is kept; it may be empty.
    QDT_OLStorageCapabilities(Logger& logger, const std::string& nameSpace, int controllerIndex,
                              const OrbalPZTArray& array, OrbalController* controller);

    // Key InstanceID "QDT_OLStorageCapabilities-<controller number>", then
    // "-<array>" when the array identifier is not empty.
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    std::string _instanceID() const;
    // "Orbal in Slot 3: Array 1", "Orbal Embedded 1", "Orbal External 2", "Orbal UNKNOWN-1".
    std::string _elementName(const OrbalControllerData& data) const;

    const std::string _arrayID;
};

}  // namespace QDT

#endif
