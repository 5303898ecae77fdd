/*
 * Names the association placing the processor collection in the computer system.
 */
#include "QDT_HostedProcessorCollection.h"

#include "CPUConstants.h"

namespace QDT {

const AssociationShape HostedProcessorCollectionShape(HostedProcessorCollectionClassName, "Antecedent", "Dependent");

}  // namespace QDT
