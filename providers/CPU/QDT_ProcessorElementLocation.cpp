/*
 * Names the association placing each chip (Element) at its PhysicalLocation.
 */
#include "QDT_ProcessorElementLocation.h"

namespace QDT {

const AssociationShape ProcessorElementLocationShape =
    AssociationShape("QDT_ProcessorElementLocation", "PhysicalLocation", "Element");

}  // namespace QDT
