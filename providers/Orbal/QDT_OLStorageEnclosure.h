// A SAS enclosure (box) of an array controller as a physical package: its
// maker, model, serial number and the ports through which it is reached.
// One per enclosure.
#ifndef QDT_ORBAL_QDT_OLSTORAGEENCLOSURE_H
#define QDT_ORBAL_QDT_OLSTORAGEENCLOSURE_H

#include "OrbalEnclosureInstance.h"

namespace QDT {

class QDT_OLStorageEnclosure : public OrbalEnclosureInstance {
public:
    static constexpr const char* ClassName = "QDT_OLStorageEnclosure";

    QDT_OLStorageEnclosure(Logger& logger, const std::string& nameSpace, int controllerIndex,
                           const OrbalEnclosure& enclosure, OrbalController* controller,
                           const OrbalSerialNames& serials = OrbalSerialNames());

    // Keys CreationClassName and Tag ("1-0"). Reads no controller data.
    CmpiCpp::CmpiObjectPath getPath() override;
    // Throws OrbalElementGone once the enclosure has left the stored list.
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace QDT

#endif
