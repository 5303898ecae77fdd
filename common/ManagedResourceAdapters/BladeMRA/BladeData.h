// The records the blade-enclosure adapter hands out: this server's blade and
// the enclosure that holds it.
#ifndef QDT_BLADE_DATA_H
#define QDT_BLADE_DATA_H

#include <string>
#include <vector>

struct bladeData {
    std::string name;  // this server's blade name as the BMC reports it
    std::string bay;   // bay number in decimal
};

// Built empty, it reads as outside any enclosure.
struct enclosureData {
    std::string name;
    std::string productId;
    std::string serialNumber;
    std::string model;
    std::string dnsName;
    std::string ipv4Address;      // dotted decimal
    std::string firmwareVersion;  // a data object's copy is refreshed on request
    std::string rackName;
    std::string rackUid;
    bool inEnclosure = false;
    bool hasStatusSensor = false;
    std::string ipv6Address;                    // the enclosure's own, "::" when none is marked
    std::vector<std::string> managedAddresses;  // its other IPv6 addresses, in record order
};

#endif
