// The array system (Dependent) is realised by its physical package
// (Antecedent).
#ifndef QDT_ORBAL_QDT_OLPHYSICALPACKAGEARRAYSYSTEM_H
#define QDT_ORBAL_QDT_OLPHYSICALPACKAGEARRAYSYSTEM_H

#include "OrbalAssociation.h"
#include "QDT_OLArraySystem.h"
#include "QDT_OLPhysicalPackage.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape PhysicalPackageArraySystem;
}  // namespace Orbal

using QDT_OLPhysicalPackageArraySystem =
    OrbalAssociation<Orbal::PhysicalPackageArraySystem, QDT_OLPhysicalPackage, QDT_OLArraySystem>;

}  // namespace QDT

#endif
