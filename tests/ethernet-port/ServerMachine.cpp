// The plug-in on a fixture tree shaped like a server: a dual-port card, MTU
// 1500, auto-negotiation on, counters listed; a simulated BMC.
#include "EthernetServerFixture.h"
#include "PluginMachine.h"

namespace {

class ServerMachine : public PluginMachine {
public:
    ServerMachine() { EthernetTesting::buildServer(_host); }
    std::string root() const override { return _host.tree.root() + "/"; }
    QDT::CommandRunner& runner() override { return _host.runner; }

private:
    EthernetTesting::EthernetFixtureHost _host;
};

}  // namespace

std::unique_ptr<PluginMachine> makePluginMachine()
{
    return std::make_unique<ServerMachine>();
}
