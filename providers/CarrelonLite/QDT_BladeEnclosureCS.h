// The blade enclosure that holds this server, as a computer system: its
// identity, management addresses, rack and status. Keyed by the enclosure's
// DNS name ("Unknown" when it cannot be read). The status is read from the
// enclosure's sensor on every instance; everything else from the copy of the
// enclosure record taken when the instance was built.
#ifndef QDT_CARRELON_QDT_BLADEENCLOSURECS_H
#define QDT_CARRELON_QDT_BLADEENCLOSURECS_H

#include <memory>

#include "CmpiManagedElement.h"
#include "EnclosureReadings.h"

namespace QDT {

class QDT_BladeEnclosureCS : public CmpiManagedElement {
public:
    QDT_BladeEnclosureCS(Logger& logger, const std::string& nameSpace, const BladeMRADataObject& enclosure);
    QDT_BladeEnclosureCS(Logger& logger, const std::string& nameSpace, std::unique_ptr<EnclosureReadings> enclosure);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    std::string _name() const;

    std::unique_ptr<EnclosureReadings> _enclosure;
};

}  // namespace QDT

#endif
