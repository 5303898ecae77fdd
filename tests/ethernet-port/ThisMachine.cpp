// The plug-in on this machine: its own sysfs and commands.
#include "PluginMachine.h"

namespace {

class ThisMachine : public PluginMachine {
public:
    std::string root() const override { return "/"; }
    QDT::CommandRunner& runner() override { return QDT::CommandRunner::system(); }
};

}  // namespace

std::unique_ptr<PluginMachine> makePluginMachine()
{
    return std::make_unique<ThisMachine>();
}
