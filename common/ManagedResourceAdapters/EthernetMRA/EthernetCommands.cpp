/*
 * Holds the fixed program paths and the helpers the Ethernet readers share: where a system program
 * is looked for, which interface names may be passed, and which outcomes count as a finished run.
 */
#include "EthernetCommands.h"

namespace EthernetCommands {

const char* const DmesgPath = "/bin/dmesg";
const char* const DeliveredEthtoolPath = "/opt/qk/qk-qdt/bin/ethtool";

std::vector<std::string> systemLocations(const std::string& program)
{
    return {"/usr/sbin/" + program, "/sbin/" + program};
}

bool isPassableInterfaceName(const std::string& name)
{
    return !name.empty() && name.front() != '-';
}

QDT::CommandResult runSystemProgram(QDT::CommandRunner& runner, const std::string& program,
                                    const std::vector<std::string>& arguments, const QDT::CommandLimits& limits)
{
    QDT::CommandResult result;
    for (const std::string& path : systemLocations(program)) {
        result = runner.run(path, arguments, limits);
        // Stops at the first location where the program was run at all, so a failure or timeout at
        // /usr/sbin is not retried at /sbin. If neither location runs, the NotRun result from
        // /sbin is returned.
        if (result.outcome != QDT::CommandResult::Outcome::NotRun)
            break;
    }
    return result;
}

bool ranToEnd(const QDT::CommandResult& result)
{
    return result.outcome == QDT::CommandResult::Outcome::Exited;
}

}  // namespace EthernetCommands
