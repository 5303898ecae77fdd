// The plug-in's associations, each a two-ended association declared by its
// shape, served in the namespace it is built with:
//
// - QDT_ReferencedProfile and QDT_ExtendsProfile: the Antecedent profile is
//   referenced (extended) by the Dependent profile; both ends are registered
//   profiles of the same collection.
// - QDT_PRPBaseServerECTP: the server's QDT_ComputerSystem (ManagedElement,
//   served by the base-server provider) conforms to the DMTF "Base Server"
//   registered profile (ConformantStandard). It is served in "root/interop"
//   and in "root/qkz", with the same two references.
//
// Ends are read when asked, so a host rename shows in the next answer.
#ifndef QDT_PROFILEREGISTRATION_PROFILEASSOCIATIONS_H
#define QDT_PROFILEREGISTRATION_PROFILEASSOCIATIONS_H

#include <string>

#include "Logger.h"
#include "QDT_RegisteredProfile.h"
#include "TwoEndedAssociation.h"

namespace QDT {

namespace ProfileRegistration {

// The shape, moved to the namespace of one association; it is constructed
// before the association that refers to it and outlives it.
struct ShapeInNameSpace {
    ShapeInNameSpace(const AssociationShape& shape, const std::string& nameSpace)
        : ownShape(shape.inNameSpace(nameSpace))
    {
    }
    const AssociationShape ownShape;
};

// An association of this plug-in: logs as "<source>:<class>".
class ProfileAssociation : private ShapeInNameSpace, public TwoEndedAssociation {
public:
    ProfileAssociation(Logger& logger, const AssociationShape& shape, const std::string& nameSpace,
                       AssociationEnd first, AssociationEnd second);
    ~ProfileAssociation() override;

private:
    Logger _logger;
};

extern const AssociationShape ReferencedProfileShape;
extern const AssociationShape ExtendsProfileShape;
extern const AssociationShape BaseServerECTPShape;

}  // namespace ProfileRegistration

class QDT_ReferencedProfile : public ProfileRegistration::ProfileAssociation {
public:
    QDT_ReferencedProfile(Logger& logger, const std::string& nameSpace, QDT_RegisteredProfile* antecedent,
                          QDT_RegisteredProfile* dependent)
        : ProfileAssociation(logger, ProfileRegistration::ReferencedProfileShape, nameSpace, antecedent, dependent)
    {
    }
};

class QDT_ExtendsProfile : public ProfileRegistration::ProfileAssociation {
public:
    QDT_ExtendsProfile(Logger& logger, const std::string& nameSpace, QDT_RegisteredProfile* antecedent,
                       QDT_RegisteredProfile* dependent)
        : ProfileAssociation(logger, ProfileRegistration::ExtendsProfileShape, nameSpace, antecedent, dependent)
    {
    }
};

class QDT_PRPBaseServerECTP : public ProfileRegistration::ProfileAssociation {
public:
    QDT_PRPBaseServerECTP(Logger& logger, const std::string& nameSpace, AssociationEnd conformantStandard,
                          AssociationEnd managedElement)
        : ProfileAssociation(logger, ProfileRegistration::BaseServerECTPShape, nameSpace,
                             std::move(conformantStandard), std::move(managedElement))
    {
    }
};

}  // namespace QDT

#endif
