/*
 * Defines the three association shapes and the common constructor. The constructor relies on
 * `ShapeInNameSpace` being a base listed before `TwoEndedAssociation`: bases initialize in that
 * order, so `ownShape` exists when `TwoEndedAssociation` takes it.
 */
#include "ProfileAssociations.h"

namespace QDT {
namespace ProfileRegistration {

// Each shape holds a class name and its two reference roles, first end then second.
const AssociationShape ReferencedProfileShape("QDT_ReferencedProfile", "Antecedent", "Dependent");
const AssociationShape ExtendsProfileShape("QDT_ExtendsProfile", "Antecedent", "Dependent");
const AssociationShape BaseServerECTPShape("QDT_PRPBaseServerECTP", "ConformantStandard", "ManagedElement");

ProfileAssociation::ProfileAssociation(Logger& logger, const AssociationShape& shape, const std::string& nameSpace,
                                       AssociationEnd first, AssociationEnd second)
    : ShapeInNameSpace(shape, nameSpace),
      TwoEndedAssociation(ownShape, std::move(first), std::move(second)),
      _logger(logger)
{
    // Gives every log line the class of this association after the logger's existing source.
    _logger.appendLogSource(":" + ownShape.className());
    _logger.info("cxtor()");
}

ProfileAssociation::~ProfileAssociation()
{
    _logger.info("dxtor()");
}

}  // namespace ProfileRegistration
}  // namespace QDT
