// "QDT_SystemElementFirmwareIdentity": a system ROM image (Antecedent) is
// the firmware of the computer system (Dependent), installed and either
// current (the running ROM) or the fallback (its redundant image).
#ifndef QDT_BASESERVER_QDT_SYSTEMELEMENTFIRMWAREIDENTITY_H
#define QDT_BASESERVER_QDT_SYSTEMELEMENTFIRMWAREIDENTITY_H

#include "AssociationShape.h"
#include "SFWMRADataObject.h"
#include "TwoEndedAssociation.h"

namespace QDT {

// (computer system, firmware); the firmware's key comes first.
extern const AssociationShape SystemElementFirmwareIdentityShape;

class QDT_SystemElementFirmwareIdentity : public Association<SystemElementFirmwareIdentityShape> {
public:
    // Reads only whether `record` is the running ROM.
    QDT_SystemElementFirmwareIdentity(AssociationEnd computerSystem, AssociationEnd firmware,
                                      const SFWMRADataObject& record);

protected:
    void addProperties(CmpiCpp::CmpiInstance& instance) override;

private:
    bool _fallBack = false;
};

}  // namespace QDT

#endif
