// The NIC private-request object of the discovery that is running, if any:
// an Ethernet adapter's discovery names its own object here while it runs,
// so the ports it builds can ask a NetXen driver how it partitions them.
#ifndef ETHERNET_NIC_PARTITIONS_H
#define ETHERNET_NIC_PARTITIONS_H

#include "EthernetMRI.h"

extern EthernetMRI* gEthMRI;

#endif
