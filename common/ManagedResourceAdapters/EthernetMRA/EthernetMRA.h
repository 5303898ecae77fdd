// The Ethernet resource adapter: the server's network controllers and their
// ports, found when it is made. Interfaces are read from the kernel's
// network directory in sysfs and grouped into controllers by PCI device;
// each controller is filled from the PCI library, the part-number store and
// the location library, each port from sysfs, ethtool and ifconfig.
//
// The provider copies the controllers out with getFirstData/getNextData,
// asks forceReload whether the interfaces changed (and then builds a new
// adapter), and otherwise calls updateAll and ethEventDetected. Calls are
// serialised by the caller.
#ifndef ETHERNET_MRA_H
#define ETHERNET_MRA_H

#include <map>
#include <memory>
#include <set>
#include <string>

#include "DataStore.h"
#include "EthernetAdapterDataObject.h"
#include "EthernetMRI.h"
#include "HostReads.h"
#include "Logger.h"
#include "NetworkEntries.h"
#include "NicPartitions.h"
#include "OwnedListWalk.h"
#include "SysFs.h"

class EthernetMRA {
public:
    // Runs the whole discovery.
    explicit EthernetMRA(Logger& logger);
    virtual ~EthernetMRA();
    EthernetMRA(const EthernetMRA&) = delete;
    EthernetMRA& operator=(const EthernetMRA&) = delete;

    // Copy a controller, with its ports and their VLANs, into out: 0, or 2
    // with out untouched when none is left. The flag selects nothing.
    int getFirstData(bool force, EthernetAdapterDataObject& out);
    int getNextData(bool force, EthernetAdapterDataObject& out);

    // Whether the interfaces present now differ from those discovered; the
    // first difference is logged. The controllers stay as they are.
    bool forceReload();
    // Refreshes every port of every controller; 0.
    int updateAll();
    // Whether the last updateAll saw a port change.
    bool ethEventDetected() const { return eventDetected; }

private:
    // What one discovery holds open while it runs.
    struct Discovery;

    // A port read from an interface directory, and what ethtool told of its driver.
    struct PortRead;

    void _discover(Discovery& discovery);
    void _readXenInterface(Discovery& discovery, const NetworkEntry& entry);
    void _readDeviceInterface(Discovery& discovery, const NetworkEntry& entry);
    PortRead _buildPort(Discovery& discovery, SysFs& reader, const std::string& interfaceDir);
    void _fillFromPciLibrary(EthernetAdapterDataObject& adapter, EthernetPort& port, const pcidev_t& tuple);
    void _addVLans(Discovery& discovery, EthernetPort& port, const std::string& mac, uint64_t mtu);
    void _group(EthernetAdapterDataObject& adapter, EthernetPort& port);

    QDT::OwnedListWalk<EthernetAdapterDataObject> adapters;
    Logger _logger;
    std::unique_ptr<QDT::DataStore> partNumberStore;  // null when it cannot be opened
    bool eventDetected = false;
    // This adapter's NIC private-request object; gEthMRI names it while discovery runs.
    std::unique_ptr<EthernetMRI> _partitions;
    // The entry names discovery took.
    std::set<std::string> _knownEntries;
    // Controllers by PCI key; the last one made with a key counts.
    std::map<std::string, size_t> _adapterByPciKey;
};

// Makes an adapter on the caller's logger (the whole discovery runs inside);
// the caller deletes it.
EthernetMRA* ethernetMRAFactory(Logger& logger);

#endif
