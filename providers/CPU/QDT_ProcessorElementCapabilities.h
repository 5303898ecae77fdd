// A processor and its capabilities:
//
//   new QDT_ProcessorElementCapabilities(processor, capabilities);
#ifndef QDT_CPU_QDT_PROCESSORELEMENTCAPABILITIES_H
#define QDT_CPU_QDT_PROCESSORELEMENTCAPABILITIES_H

#include "AssociationShape.h"
#include "TwoEndedAssociation.h"

namespace QDT {

// (processor, capabilities)
extern const AssociationShape ProcessorElementCapabilitiesShape;
using QDT_ProcessorElementCapabilities = Association<ProcessorElementCapabilitiesShape>;

}  // namespace QDT

#endif
