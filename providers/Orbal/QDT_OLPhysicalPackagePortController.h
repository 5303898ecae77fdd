// The port controller (Dependent) is realised by the array system's
// physical package (Antecedent).
#ifndef QDT_ORBAL_QDT_OLPHYSICALPACKAGEPORTCONTROLLER_H
#define QDT_ORBAL_QDT_OLPHYSICALPACKAGEPORTCONTROLLER_H

#include "OrbalAssociation.h"
#include "QDT_OLPhysicalPackage.h"
#include "QDT_OLPortController.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape PhysicalPackagePortController;
}  // namespace Orbal

using QDT_OLPhysicalPackagePortController =
    OrbalAssociation<Orbal::PhysicalPackagePortController, QDT_OLPhysicalPackage, QDT_OLPortController>;

}  // namespace QDT

#endif
