// The values the Ethernet adapter reports for a port: the numbers of the CIM
// value maps the provider publishes (EnabledState, PortType and the address
// origin of an IP endpoint), so they pass through unchanged.
#ifndef ETHERNET_ENUMS_H
#define ETHERNET_ENUMS_H

enum EthPortStateEnum : int {
    ethPortStateUnknown = 0,
    ethPortStateEnabled = 2,   // the interface is up
    ethPortStateDisabled = 3,
    ethPortStateEnabledButOffline = 6,  // no link
};

enum EthPortTypeEnum : int {
    ethPortTypeUnknown = 0,
    ethPortType10BaseT = 50,
    ethPortType100BaseT = 52,
    ethPortType1000BaseT = 53,
    ethPortType10GBaseT = 55,
    ethPortType1000BaseSX = 102,  // fibre
};

enum EthPortAddressOriginEnum : int {
    ethAddressOriginUnknown = 0,  // no address, or nothing known
    ethAddressOriginStatic = 3,
    ethAddressOriginDHCP = 4,
};

#endif
