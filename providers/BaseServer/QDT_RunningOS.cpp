/*
 * Defines the QDT_RunningOS association shape, naming its two reference properties.
 */
#include "QDT_RunningOS.h"

namespace QDT {

const AssociationShape RunningOSShape("QDT_RunningOS", "Antecedent", "Dependent");

}  // namespace QDT
