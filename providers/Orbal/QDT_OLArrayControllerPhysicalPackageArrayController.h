// The array controller (Dependent) is realised by its own physical package
// (Antecedent).
#ifndef QDT_ORBAL_QDT_OLARRAYCONTROLLERPHYSICALPACKAGEARRAYCONTROLLER_H
#define QDT_ORBAL_QDT_OLARRAYCONTROLLERPHYSICALPACKAGEARRAYCONTROLLER_H

#include "OrbalAssociation.h"
#include "QDT_OLArrayController.h"
#include "QDT_OLArrayControllerPhysicalPackage.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape ArrayControllerPhysicalPackageArrayController;
}  // namespace Orbal

using QDT_OLArrayControllerPhysicalPackageArrayController =
    OrbalAssociation<Orbal::ArrayControllerPhysicalPackageArrayController,
                     QDT_OLArrayControllerPhysicalPackage, QDT_OLArrayController>;

}  // namespace QDT

#endif
