/*
 * Defines the processor-realization shape, listing the chip end's keys before the processor's.
 */
#include "QDT_RealizesProcessor.h"

namespace QDT {

const AssociationShape RealizesProcessorShape =
    AssociationShape("QDT_RealizesProcessor", "Dependent", "Antecedent").keysSecondEndFirst();

}  // namespace QDT
