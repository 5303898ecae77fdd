// The PCI side of a port: its "/proc/bus/pci" file, device id and register windows.
#ifndef QDT_MPTSAS_PCI_H
#define QDT_MPTSAS_PCI_H

#include "MptSas.h"

namespace mptsas {

// Fills the PCI fields of a port from the location in its IOC information.
// Whatever cannot be opened or mapped stays absent (-1, 0, null).
void mapPciResources(mpi2_port_t& port);

// Unmaps both windows and closes the PCI file.
void releasePciResources(mpi2_port_t& port);

} // namespace mptsas

#endif
