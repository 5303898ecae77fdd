// The chip realizes the logical processor (keys: the chip, then the processor):
//
//   new QDT_RealizesProcessor(processor, chip);
#ifndef QDT_CPU_QDT_REALIZESPROCESSOR_H
#define QDT_CPU_QDT_REALIZESPROCESSOR_H

#include "AssociationShape.h"
#include "TwoEndedAssociation.h"

namespace QDT {

// (processor, chip)
extern const AssociationShape RealizesProcessorShape;
using QDT_RealizesProcessor = Association<RealizesProcessorShape>;

}  // namespace QDT

#endif
