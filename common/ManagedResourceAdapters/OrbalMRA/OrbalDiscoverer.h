// Finds the array controllers of the server: registers the supported boards
// as the command interface's discovery whitelist and keeps the address of
// every controller found, in the order the command interface listed them.
//
// The whitelist is process-wide and shared with the event broker running in
// the same process; the discoverer empties it when it is destroyed.
#ifndef ORBAL_DISCOVERER_H
#define ORBAL_DISCOVERER_H

#include "Logger.h"
#include "OrbalControllerAddress.h"

#include <vector>

class OrbalDiscoverer {
public:
    OrbalDiscoverer();
    explicit OrbalDiscoverer(Logger& logger);
    OrbalDiscoverer(const OrbalDiscoverer&) = delete;
    OrbalDiscoverer& operator=(const OrbalDiscoverer&) = delete;
    virtual ~OrbalDiscoverer();

    // Appends the controllers found to the list. 0, or the command
    // interface's non-zero result (the list is then unchanged). With no
    // supported board listed nothing is looked for and 0 is returned.
    int discover();

    // The 8 LUN bytes or the device-node text of entry index; null outside the list.
    const char* get_controller_lunaddress(int index) const;
    const char* get_controller_devicenode(int index) const;

private:
    const OrbalControllerAddress* entry(int index) const;
    int registerSupportedBoards();

    std::vector<OrbalControllerAddress> _controllers;
    Logger _logger;
};

#endif
