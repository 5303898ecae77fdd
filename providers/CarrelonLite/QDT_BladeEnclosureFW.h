// The firmware of the enclosure manager, as a software identity. Always
// reported healthy (the enclosure's own state is QDT_BladeEnclosureCS's);
// its version is read again from the enclosure manager on every instance,
// the text read before standing in when that fails.
#ifndef QDT_CARRELON_QDT_BLADEENCLOSUREFW_H
#define QDT_CARRELON_QDT_BLADEENCLOSUREFW_H

#include <memory>

#include "CmpiManagedElement.h"
#include "EnclosureReadings.h"

namespace QDT {

class QDT_BladeEnclosureFW : public CmpiManagedElement {
public:
    QDT_BladeEnclosureFW(Logger& logger, const std::string& nameSpace, const BladeMRADataObject& enclosure);
    QDT_BladeEnclosureFW(Logger& logger, const std::string& nameSpace, std::unique_ptr<EnclosureReadings> enclosure);

    // InstanceID "QKZ:QDT_BladeEnclosureFW:1", whatever the enclosure.
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    std::unique_ptr<EnclosureReadings> _enclosure;
};

}  // namespace QDT

#endif
