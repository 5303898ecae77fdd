// This machine's own firmware, whatever it has.
#include "FirmwareMachine.h"

std::unique_ptr<FirmwareMachine> makeFirmwareMachine()
{
    return std::make_unique<FirmwareMachine>();
}
