// The frame of every array association class, on the framework's
// association kit (TwoEndedAssociation.h). A class is a declaration: its
// shape (CIM class, the roles of its first and second end, which of them
// the keys and getAssociatedPath take first, any fixed properties) and the
// classes of its two ends, in the order its constructor takes them.
//
//   // QDT_OLPhysicalPackageArraySystem.h
//   namespace Orbal { extern const AssociationShape PhysicalPackageArraySystem; }
//   using QDT_OLPhysicalPackageArraySystem =
//       OrbalAssociation<Orbal::PhysicalPackageArraySystem, QDT_OLPhysicalPackage, QDT_OLArraySystem>;
//
//   // QDT_OLPhysicalPackageArraySystem.cpp: Dependent (the array system) first, in the keys and the test
//   const AssociationShape Orbal::PhysicalPackageArraySystem =
//       AssociationShape("QDT_OLPhysicalPackageArraySystem", "Antecedent", "Dependent")
//           .keysSecondEndFirst()
//           .testsSecondEndFirst();
//
//   new QDT_OLPhysicalPackageArraySystem(logger, package, arraySystem);
//
// An end that is the server's computer system is written OrbalComputerSystem
// and given as Orbal::computerSystem; its path is made on each call
// (QDTUtil::getComputerSystemPath), so a host rename is followed at once.
// Every other end is an object of the same collection, not owned, that must
// outlive the association; its current path is read when asked, so the
// association follows a controller whose name changes. The association's
// namespace is its shape's, "root/qkz" unless the shape says otherwise.
//
// A class with properties computed on each call derives from its
// OrbalAssociation and overrides addProperties.
#ifndef QDT_ORBAL_ORBALASSOCIATION_H
#define QDT_ORBAL_ORBALASSOCIATION_H

#include <string>

#include "Logger.h"
#include "QDTUtil.h"
#include "TwoEndedAssociation.h"

namespace QDT {

// The class of an end that is the server's computer system.
struct OrbalComputerSystem {};

namespace Orbal {
constexpr OrbalComputerSystem computerSystem{};
}  // namespace Orbal

// What a constructor takes for an end of class End, and the kit's end made of it.
template <class End>
struct OrbalEndOf {
    using Argument = End*;
    static AssociationEnd make(End* end) { return AssociationEnd(static_cast<CmpiManagedInstance*>(end)); }
};

template <>
struct OrbalEndOf<OrbalComputerSystem> {
    using Argument = OrbalComputerSystem;
    static AssociationEnd make(OrbalComputerSystem) { return AssociationEnd(&QDTUtil::getComputerSystemPath); }
};

template <const AssociationShape& Shape, class FirstEnd, class SecondEnd>
class OrbalAssociation : public TwoEndedAssociation {
public:
    OrbalAssociation(Logger& logger, typename OrbalEndOf<FirstEnd>::Argument first,
                     typename OrbalEndOf<SecondEnd>::Argument second)
        : TwoEndedAssociation(Shape, OrbalEndOf<FirstEnd>::make(first), OrbalEndOf<SecondEnd>::make(second)),
          _logger(logger)
    {
        _logger.appendLogSource(":" + Shape.className());
        _logger.info("cxtor()");
    }
    ~OrbalAssociation() override { _logger.info("dxtor()"); }

protected:
    Logger _logger;
};

}  // namespace QDT

#endif
