// How the Ethernet readers run their commands: through the framework's
// command runner (argument vector, no shell, "C" locale, standard input from
// /dev/null, error output discarded, a time limit), each program at its
// system location and never through PATH.
#ifndef ETHERNET_COMMANDS_H
#define ETHERNET_COMMANDS_H

#include <string>
#include <vector>

#include "CommandRunner.h"

namespace EthernetCommands {

// The kernel log reader, and the ethtool delivered with the system for
// machines whose own is too old.
extern const char* const DmesgPath;
extern const char* const DeliveredEthtoolPath;

// The locations tried for a system program, in order ("/usr/sbin/", "/sbin/").
std::vector<std::string> systemLocations(const std::string& program);

// Whether name may stand as an argument of a command: not empty, and not
// starting with "-", which the program would read as an option.
bool isPassableInterfaceName(const std::string& name);

// Runs program (a bare name such as "ifconfig") from the first system
// location where it exists.
QDT::CommandResult runSystemProgram(QDT::CommandRunner& runner, const std::string& program,
                                    const std::vector<std::string>& arguments,
                                    const QDT::CommandLimits& limits = QDT::CommandLimits());

// Whether the command ran to its end, whatever its exit status. One stopped
// at the time limit or by a signal counts as not started.
bool ranToEnd(const QDT::CommandResult& result);

}  // namespace EthernetCommands

#endif
