// The controllers the broker polls: found once at start, kept open until the
// broker ends, and swept for events on every turn.
#ifndef OL_EVENTBROKER_CONTROLLER_TABLE_H
#define OL_EVENTBROKER_CONTROLLER_TABLE_H

#include "WireRecord.h"
#include "bmic_types.h"

#include <vector>

class Logger;

namespace olbroker {

class ControllerTable {
public:
    static constexpr size_t kMaxControllers = 128;
    // Events taken from one controller in one sweep, so one that keeps
    // reporting cannot hold the loop; the rest wait for the next turn.
    static constexpr unsigned kMaxEventsPerSweep = 64;

    ControllerTable() = default;
    ~ControllerTable();
    ControllerTable(const ControllerTable&) = delete;
    ControllerTable& operator=(const ControllerTable&) = delete;

    // Discovers the controllers and opens them; 0, or the discovery's non-zero result.
    int open(Logger& logger);

    // Appends each controller's pending events to batch, in table order.
    // True when a controller still had events when its share ran out.
    bool sweep(Logger& logger, std::vector<WireChunk>& batch);

private:
    struct Controller {
        int fd;
        bmic_lun_address_t lun;
        char path[BMIC_PATH_SIZE];
    };

    // False when the controller has nothing more to give this turn.
    bool takeEvent(Logger& logger, size_t index, std::vector<WireChunk>& batch);

    std::vector<Controller> _controllers;
};

}  // namespace olbroker

#endif
