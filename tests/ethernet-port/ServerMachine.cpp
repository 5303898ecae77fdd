// The plug-in on a fixture tree shaped like a server: a dual-port card, MTU
// 1500, auto-negotiation on, counters listed; a simulated BMC.
#include "EthernetServerFixture.h"
#include "MachineUnderTest.h"

namespace {

class ServerMachine : public MachineUnderTest {
public:
    ServerMachine() { EthernetTesting::buildServer(_host); }

private:
    EthernetTesting::EthernetFixtureHost _host;
};

}  // namespace

std::unique_ptr<MachineUnderTest> makeMachineUnderTest()
{
    return std::make_unique<ServerMachine>();
}
