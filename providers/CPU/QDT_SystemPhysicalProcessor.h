// The chassis contains the processor's chip; the chassis end is made per call
// (ProcessorChassis), so a host rename is followed:
//
//   new QDT_SystemPhysicalProcessor(chip, chassis.endFor(location));
#ifndef QDT_CPU_QDT_SYSTEMPHYSICALPROCESSOR_H
#define QDT_CPU_QDT_SYSTEMPHYSICALPROCESSOR_H

#include "AssociationShape.h"
#include "TwoEndedAssociation.h"

namespace QDT {

// (chip, chassis)
extern const AssociationShape SystemPhysicalProcessorShape;
using QDT_SystemPhysicalProcessor = Association<SystemPhysicalProcessorShape>;

}  // namespace QDT

#endif
