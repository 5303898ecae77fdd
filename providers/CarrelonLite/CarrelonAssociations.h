// The six association classes of the blade-enclosure plug-in. Each end is an
// instance of the provider's collection or the server's computer system
// (served by the base server), read when asked.
#ifndef QDT_CARRELON_CARRELONASSOCIATIONS_H
#define QDT_CARRELON_CARRELONASSOCIATIONS_H

#include "TwoEndedAssociation.h"

namespace QDT {
namespace Carrelon {

extern const AssociationShape GroupHostedCollection;   // the server hosts the enclosure collection
extern const AssociationShape MemberOfCollection;      // the enclosure is the collection's member
extern const AssociationShape ElementFWIdentity;       // the firmware identifies the enclosure's
extern const AssociationShape InstalledFWIdentity;     // the enclosure runs the firmware
extern const AssociationShape BayElementLocation;      // the server sits in a bay
extern const AssociationShape Component;               // the enclosure contains the server

}  // namespace Carrelon

// Constructed with (first end, second end) in the order of the roles.
using QDT_BladeEnclosureGroupHostedCollection = Association<Carrelon::GroupHostedCollection>;    // server, collection
using QDT_MemberOfBladeEnclosureCollection = Association<Carrelon::MemberOfCollection>;          // collection, enclosure
using QDT_BladeEnclosureElementFWIdentity = Association<Carrelon::ElementFWIdentity>;            // firmware, enclosure
using QDT_BladeEnclosureInstalledFWIdentity = Association<Carrelon::InstalledFWIdentity>;        // enclosure, firmware
using QDT_BladeCSElementLocation = Association<Carrelon::BayElementLocation>;                    // server, bay
using QDT_CarrelonComponent = Association<Carrelon::Component>;                                  // enclosure, server

}  // namespace QDT

#endif
