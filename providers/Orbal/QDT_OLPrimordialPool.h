// The whole raw capacity of a controller, the space of every physical drive
// it reports, as one primordial pool; its storage pool is allocated from it.
#ifndef QDT_ORBAL_QDT_OLPRIMORDIALPOOL_H
#define QDT_ORBAL_QDT_OLPRIMORDIALPOOL_H

#include <string>

#include "OrbalInstance.h"

namespace QDT {

class QDT_OLPrimordialPool : public OrbalInstance {
public:
    static constexpr const char* ClassName = "QDT_OLPrimordialPool";

    QDT_OLPrimordialPool(Logger& logger, const std::string& nameSpace, int controllerIndex,
                         OrbalController* controller);

    // Key InstanceID "QDT_OLPrimordialPool-<controller number>".
    CmpiCpp::CmpiObjectPath getPath() override;
    // Space summed over the last stored disk vector.
    CmpiCpp::CmpiInstance getInstance() override;

private:
    std::string _instanceID() const;
};

}  // namespace QDT

#endif
