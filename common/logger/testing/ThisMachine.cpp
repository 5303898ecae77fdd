// The machine under test is this one: its own files, devices and commands.
#include "MachineUnderTest.h"

std::unique_ptr<MachineUnderTest> makeMachineUnderTest()
{
    return std::make_unique<MachineUnderTest>();
}
