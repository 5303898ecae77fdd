// This machine's own firmware and memory service, whatever it has.
#include "MemoryMachine.h"

std::unique_ptr<MemoryMachine> makeMemoryMachine()
{
    return std::make_unique<MemoryMachine>();
}
