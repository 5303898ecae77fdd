// Where an interface's IPv4 addresses came from: handed out by a DHCP client
// when one of them stands in a client's lease file, else set statically.
#ifndef ETHERNET_ADDRESS_ORIGIN_H
#define ETHERNET_ADDRESS_ORIGIN_H

#include <set>
#include <string>
#include <vector>

#include "AddressRecords.h"
#include "EthernetEnums.h"

// DHCP when one of the addresses stands in a DHCP client's lease file below
// leaseRoot, static when none does, unknown for an empty list or when the
// files cannot be searched. A lease file is a regular file whose name ends in
// ".leases" (dhclient) or ".info" (dhcpcd); its "fixed-address A;" and
// "IPADDR='A'" lines name the addresses. Links are not followed.
EthPortAddressOriginEnum findAddressOrigin(std::vector<ipv4alias_t> addresses,
                                           const std::string& leaseRoot = "/var/lib/");

// The two halves of findAddressOrigin, for callers that judge many lists
// against one search: the addresses named in the lease files below leaseRoot
// (false when it cannot be read), and the origin of a list among them.
bool findLeasedAddresses(const std::string& leaseRoot, std::set<std::string>& leased);
EthPortAddressOriginEnum addressOriginAmong(const std::vector<ipv4alias_t>& addresses,
                                            const std::set<std::string>& leased);

#endif
