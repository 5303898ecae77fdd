// "QDT_ComputerSystemPackage": a chassis (Antecedent) is the physical package
// of the computer system (Dependent), which it names by the system's UUID
// (PlatformGUID, the computer system's IdentifyingNumber).
#ifndef QDT_BASESERVER_QDT_COMPUTERSYSTEMPACKAGE_H
#define QDT_BASESERVER_QDT_COMPUTERSYSTEMPACKAGE_H

#include "AssociationShape.h"
#include "ComputerSystemMRADataObject.h"
#include "TwoEndedAssociation.h"

namespace QDT {

extern const AssociationShape ComputerSystemPackageShape;

class QDT_ComputerSystemPackage : public Association<ComputerSystemPackageShape> {
public:
    // Keeps a copy of the computer-system data.
    QDT_ComputerSystemPackage(AssociationEnd chassis, AssociationEnd computerSystem,
                              const ComputerSystemMRADataObject& systemData);

protected:
    void addProperties(CmpiCpp::CmpiInstance& instance) override;

private:
    const ComputerSystemMRADataObject _systemData;
};

}  // namespace QDT

#endif
