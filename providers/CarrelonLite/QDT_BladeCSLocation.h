// One bay of the enclosure that this server blade occupies, keyed by its bay
// number: "QKZ:QDT_BladeCSLocation:<bay>" and the bay itself.
#ifndef QDT_CARRELON_QDT_BLADECSLOCATION_H
#define QDT_CARRELON_QDT_BLADECSLOCATION_H

#include "BladeDataObject.h"
#include "CmpiManagedElement.h"

namespace QDT {

class QDT_BladeCSLocation : public CmpiManagedElement {
public:
    QDT_BladeCSLocation(Logger& logger, const std::string& nameSpace, const BladeDataObject& bay);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    std::string _bay() const;
    std::string _name() const;

    BladeDataObject _record;
};

}  // namespace QDT

#endif
