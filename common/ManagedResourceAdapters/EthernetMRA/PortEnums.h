// Values of a port the provider publishes as they stand: the numbers of the
// CIM value maps of an Ethernet port's LinkTechnology and Capabilities.
#ifndef ETHERNET_PORT_ENUMS_H
#define ETHERNET_PORT_ENUMS_H

enum EthPortLinkEnum : int {
    ethPortLinkUnknown = 0,
    ethPortLinkOther = 1,
    ethPortLinkEthernet = 2,
};

enum EthPortCapabilityEnum : int {
    ethPortCapabilityUnknown = 0,
    ethPortCapabilityOther = 1,
    ethPortCapabilityAlertOnLan = 2,
    ethPortCapabilityWakeOnLan = 3,
    ethPortCapabilityFailOver = 4,
    ethPortCapabilityLoadBalancing = 5,
};

#endif
