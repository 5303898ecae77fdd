// "QDT_RunningOS": the operating system (Antecedent) runs on the computer system (Dependent).
#ifndef QDT_BASESERVER_QDT_RUNNINGOS_H
#define QDT_BASESERVER_QDT_RUNNINGOS_H

#include "AssociationShape.h"
#include "TwoEndedAssociation.h"

namespace QDT {

// (operating system, computer system)
extern const AssociationShape RunningOSShape;
using QDT_RunningOS = Association<RunningOSShape>;

}  // namespace QDT

#endif
