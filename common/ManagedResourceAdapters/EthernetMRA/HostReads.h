// How the Ethernet data objects read the host: the command runner the readers
// of one interface use, and the origin of an address list (DHCP or static).
//
// EthernetHostReads::live() reads afresh at every call, through the installed
// runner; it is what a data object uses when nothing else is given (the
// provider's own copies). An EthernetHostSnapshot serves one pass over many
// interfaces (a discovery, an updateAll): each command runs once in the pass,
// the lease files are searched once, and the host-wide tables (the routing
// table, the kernel log, the list of every interface with its aliases) are
// split by interface once, so a reader of one interface sees only its lines.
// The readers then select from those lines exactly what they select from the
// whole table, and a pass over n interfaces costs n, not n squared.
#ifndef ETHERNET_HOST_READS_H
#define ETHERNET_HOST_READS_H

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AddressRecords.h"
#include "CommandRunner.h"
#include "EthernetEnums.h"

class EthernetHostReads {
public:
    virtual ~EthernetHostReads() = default;
    // The runner for the readers of interfaceName; valid as long as this object.
    virtual QDT::CommandRunner& runnerFor(const std::string& interfaceName) = 0;
    virtual EthPortAddressOriginEnum addressOrigin(const std::vector<ipv4alias_t>& addresses) = 0;

    static EthernetHostReads& live();
};

// One pass, used from one thread at a time, and dropped at its end: what it
// read is not read again.
class EthernetHostSnapshot : public EthernetHostReads {
public:
    // Reads through runner and searches the leases below leaseRoot.
    EthernetHostSnapshot(QDT::CommandRunner& runner, const std::string& leaseRoot);
    // On the installed runner and root.
    EthernetHostSnapshot();
    ~EthernetHostSnapshot() override;
    EthernetHostSnapshot(const EthernetHostSnapshot&) = delete;
    EthernetHostSnapshot& operator=(const EthernetHostSnapshot&) = delete;

    QDT::CommandRunner& runnerFor(const std::string& interfaceName) override;
    EthPortAddressOriginEnum addressOrigin(const std::vector<ipv4alias_t>& addresses) override;

    // A table of the whole host, split by interface.
    class Table;

private:
    class InterfaceView;

    // Runs a command once in the pass.
    QDT::CommandResult _run(const std::string& program, const std::vector<std::string>& arguments,
                            const QDT::CommandLimits& limits);
    // The host-wide table a command prints, or null for any other command.
    Table* _tableOf(const std::string& program, const std::vector<std::string>& arguments);

    QDT::CommandRunner& _runner;
    std::string _leaseRoot;
    std::map<std::string, QDT::CommandResult> _results;  // by command line
    std::map<std::string, std::unique_ptr<Table>> _tables;  // by program
    std::map<std::string, std::unique_ptr<InterfaceView>> _views;
    bool _leasesSearched = false;
    bool _leasesReadable = false;
    std::set<std::string> _leased;
};

#endif
