// Where the Ethernet adapter reads the host: the file-system root below which
// sysfs ("sys/class/net") and the DHCP lease files ("var/lib/") are found,
// the command runner every command goes through, and the socket calls of the
// NIC private requests. Production reads the real machine; tests install a
// fixture tree, a scripted runner and a simulated driver with the calls
// below, which answer the previous setting so a test can put it back.
#ifndef ETHERNET_HOST_H
#define ETHERNET_HOST_H

#include <string>

#include "CommandRunner.h"
#include "NicIoctl.h"

namespace EthernetHost {

// The root, ending in "/" ("/" on the real machine).
std::string root();
// root() + "sys/class/net".
std::string networkPath();
// root() + "var/lib/", searched for DHCP leases.
std::string leaseRoot();
QDT::CommandRunner& commandRunner();
NicIoctl& nicIoctl();

// Test seams. An empty root, or a null runner or driver, restores the real
// one. Set them while no adapter is being built or refreshed.
std::string setRootForTests(const std::string& root);
QDT::CommandRunner* setCommandRunnerForTests(QDT::CommandRunner* runner);
NicIoctl* setNicIoctlForTests(NicIoctl* nic);

}  // namespace EthernetHost

#endif
