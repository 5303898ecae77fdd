// A collection with the enclosure as its one member, carrying the
// enclosure's group status, read from its sensor on every instance. The
// provider's worker posts that status to the base server.
#ifndef QDT_CARRELON_QDT_BLADEENCLOSURECOLLECTION_H
#define QDT_CARRELON_QDT_BLADEENCLOSURECOLLECTION_H

#include <memory>

#include "CmpiManagedElement.h"
#include "EnclosureReadings.h"

namespace QDT {

class QDT_BladeEnclosureCollection : public CmpiManagedElement {
public:
    QDT_BladeEnclosureCollection(Logger& logger, const std::string& nameSpace, const BladeMRADataObject& enclosure);
    QDT_BladeEnclosureCollection(Logger& logger, const std::string& nameSpace,
                                 std::unique_ptr<EnclosureReadings> enclosure);

    // InstanceID "QKZ:QDT_BladeEnclosureCollection:1": one per server.
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    std::unique_ptr<EnclosureReadings> _enclosure;
};

}  // namespace QDT

#endif
