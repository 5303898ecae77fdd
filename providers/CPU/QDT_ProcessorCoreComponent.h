// A processor contains each of its cores (keys: the processor, then the core):
//
//   new QDT_ProcessorCoreComponent(core, processor);
#ifndef QDT_CPU_QDT_PROCESSORCORECOMPONENT_H
#define QDT_CPU_QDT_PROCESSORCORECOMPONENT_H

#include "AssociationShape.h"
#include "TwoEndedAssociation.h"

namespace QDT {

// (core, processor)
extern const AssociationShape ProcessorCoreComponentShape;
using QDT_ProcessorCoreComponent = Association<ProcessorCoreComponentShape>;

}  // namespace QDT

#endif
