// The machine the Ethernet plug-in reads in one test program: this machine,
// or a fixture tree shaped like a server. The tests are written once over
// what the machine says and what the plug-in says, and each program links
// the definition of makePluginMachine it runs on.
#ifndef QDT_TESTS_ETHERNET_PLUGIN_MACHINE_H
#define QDT_TESTS_ETHERNET_PLUGIN_MACHINE_H

#include <memory>
#include <string>

#include "CommandRunner.h"

class PluginMachine {
public:
    virtual ~PluginMachine() = default;
    // The file-system root below which its sysfs lies, ending in "/".
    virtual std::string root() const = 0;
    // What its commands answer; the plug-in reads through a runner that passes to this one.
    virtual QDT::CommandRunner& runner() = 0;
};

// Installs the machine's seams for as long as it lives.
std::unique_ptr<PluginMachine> makePluginMachine();

#endif
