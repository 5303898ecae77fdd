// The chassis LED adapter: the server's chassis identification LEDs that the
// BMC can report. A caller gets an adapter from computerSystemLedMRAFactory,
// walks its LEDs with getFirstData and getNextData, and asks each LED data
// object for its type and state. The LEDs are found once, when the adapter
// is built.
#ifndef QDT_COMPUTER_SYSTEM_LED_MRA_H
#define QDT_COMPUTER_SYSTEM_LED_MRA_H

#include "ComputerSystemMRALedDataObject.h"
#include "Logger.h"

class ComputerSystemLedMRA {
public:
    explicit ComputerSystemLedMRA(Logger& logger);
    virtual ~ComputerSystemLedMRA();
    ComputerSystemLedMRA(const ComputerSystemLedMRA&) = delete;
    ComputerSystemLedMRA& operator=(const ComputerSystemLedMRA&) = delete;

    // Fill `led` with the first or the next LED: 0, or 2 when none is left.
    // `force` selects nothing.
    virtual int getFirstData(bool force, ComputerSystemMRALedDataObject& led) = 0;
    virtual int getNextData(bool force, ComputerSystemMRALedDataObject& led) = 0;

protected:
    Logger _logger;
};

// A new adapter logging on the caller's logger, or null when memory runs out.
// The caller deletes it.
ComputerSystemLedMRA* computerSystemLedMRAFactory(Logger& logger);

#endif
