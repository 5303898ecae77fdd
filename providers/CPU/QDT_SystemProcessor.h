// The computer system holds each processor; its end is made per call, so a host
// rename is followed:
//
//   new QDT_SystemProcessor(processor, QDTUtil::getComputerSystemPath);
#ifndef QDT_CPU_QDT_SYSTEMPROCESSOR_H
#define QDT_CPU_QDT_SYSTEMPROCESSOR_H

#include "AssociationShape.h"
#include "TwoEndedAssociation.h"

namespace QDT {

// (processor, computer system)
extern const AssociationShape SystemProcessorShape;
using QDT_SystemProcessor = Association<SystemProcessorShape>;

}  // namespace QDT

#endif
