// The chip sits at its location:
//
//   new QDT_ProcessorElementLocation(location, chip);
#ifndef QDT_CPU_QDT_PROCESSORELEMENTLOCATION_H
#define QDT_CPU_QDT_PROCESSORELEMENTLOCATION_H

#include "AssociationShape.h"
#include "TwoEndedAssociation.h"

namespace QDT {

// (location, chip)
extern const AssociationShape ProcessorElementLocationShape;
using QDT_ProcessorElementLocation = Association<ProcessorElementLocationShape>;

}  // namespace QDT

#endif
