// The chassis LED adapter of x86 servers: LEDs 1 to 3 of the maker's LED
// request, then the chassis sensors of the BMC's sensor-record table.
#ifndef QDT_COMPUTER_SYSTEM_LED_MRA_X86_H
#define QDT_COMPUTER_SYSTEM_LED_MRA_X86_H

#include <memory>

#include "ComputerSystemLedMRA.h"
#include "OwnedListWalk.h"

class LedBmcSession;

class ComputerSystemLedMRAx86 : public ComputerSystemLedMRA {
public:
    explicit ComputerSystemLedMRAx86(Logger& logger);
    ~ComputerSystemLedMRAx86() override;

    int getFirstData(bool force, ComputerSystemMRALedDataObject& led) override;
    int getNextData(bool force, ComputerSystemMRALedDataObject& led) override;

private:
    // Opens the session and lists the LEDs that answer.
    void _initialize();
    int _deliver(int walked, const computerSystemLedData& entry, ComputerSystemMRALedDataObject& led);

    // Null when the session could not be opened; the data objects share it.
    std::shared_ptr<LedBmcSession> _session;
    QDT::OwnedListWalk<computerSystemLedData> _leds;
};

#endif
