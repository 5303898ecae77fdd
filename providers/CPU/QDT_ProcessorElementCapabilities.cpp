/*
 * Names the association pairing a processor, as ManagedElement, with its Capabilities.
 */
#include "QDT_ProcessorElementCapabilities.h"

namespace QDT {

const AssociationShape ProcessorElementCapabilitiesShape =
    AssociationShape("QDT_ProcessorElementCapabilities", "ManagedElement", "Capabilities");

}  // namespace QDT
