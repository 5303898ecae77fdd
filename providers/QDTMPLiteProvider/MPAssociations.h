// The four associations that place a management processor, its firmware and
// the processor collection in the model. Each is declared by its shape; the
// first end is the first one given to the constructor:
//
//   new QDT_MPElementFirmwareIdentity(firmware, processor);
//   new QDT_MPComponentCS(QDTUtil::getComputerSystemPath, processor);
#ifndef QDT_MPLITE_MPASSOCIATIONS_H
#define QDT_MPLITE_MPASSOCIATIONS_H

#include "AssociationShape.h"
#include "TwoEndedAssociation.h"

namespace QDT {

// (computer system, processor collection)
extern const AssociationShape MPHostedCollectionShape;
using QDT_MPHostedCollection = Association<MPHostedCollectionShape>;

// (computer system, processor)
extern const AssociationShape MPComponentCSShape;
using QDT_MPComponentCS = Association<MPComponentCSShape>;

// (firmware, processor), with the firmware's upgrade condition and status
extern const AssociationShape MPElementFirmwareIdentityShape;
using QDT_MPElementFirmwareIdentity = Association<MPElementFirmwareIdentityShape>;

// (computer system, consolidated status view); its keys and properties name
// the view first, and a request is compared with the view first
extern const AssociationShape MPScopedConsolidatedStatusViewShape;
using QDT_MPScopedConsolidatedStatusView = Association<MPScopedConsolidatedStatusViewShape>;

// (firmware, processor); its keys name the processor first
extern const AssociationShape MPInstalledFirmwareIdentityShape;
using QDT_MPInstalledFirmwareIdentity = Association<MPInstalledFirmwareIdentityShape>;

}  // namespace QDT

#endif
