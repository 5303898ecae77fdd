// One interface as ethtool reports it: link settings, wake-on-LAN, the driver
// identity (ethtool -i) and the last kernel message about its link. Made on
// an interface name, refreshed, copied from and dropped; nothing is cached,
// not even the choice of ethtool.
#ifndef ETHERNET_ETHTOOL_DATA_H
#define ETHERNET_ETHTOOL_DATA_H

#include <cstdint>
#include <string>

#include "CommandRunner.h"
#include "EthernetEnums.h"

class ethtoolData {
public:
    explicit ethtoolData(const std::string& name, QDT::CommandRunner& runner = QDT::CommandRunner::system());

    // The ethtool to run: the system's when it is newer than 3.10, else the
    // one delivered with the system (also when the system has none).
    static std::string getPath(QDT::CommandRunner& runner = QDT::CommandRunner::system());

    // 0 when the interface reported whether its link is detected; 1 when it
    // did not, when ethtool could not be run, or for a name that cannot be
    // passed to a command.
    int refresh();
    // Only the settings report (one command): what refresh gives for the
    // link settings and linkDetected, nothing of the driver or the kernel log.
    int refreshLink();

    uint64_t maxAdvertisedSpeed = 0;  // bit/s, highest advertised link mode
    uint64_t speed = 0;               // bit/s
    std::string linkDetected = "Unavailable";  // "yes", "no"
    EthPortTypeEnum portType = ethPortTypeUnknown;
    bool fullDuplex = false;
    bool duplexKnown = false;  // "Full" or "Half"; a driver may say "Unknown! (255)"
    bool autoNegotiation = false;
    bool supportsWakeOn = false;
    bool wakeOnEnabled = false;
    std::string linkMessage;  // the last kernel messages about the interface
    std::string driverName;
    std::string driverVersion;
    std::string firmwareVersion;
    std::string ifName;

private:
    void _readSettings(const std::string& output);
    void _readDriverReport(const std::string& output);

    QDT::CommandRunner* _runner;
};

#endif
