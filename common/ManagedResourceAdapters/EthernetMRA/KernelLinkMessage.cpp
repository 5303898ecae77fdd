#include "KernelLinkMessage.h"

#include "CommandOutput.h"
#include "EthernetCommands.h"

std::string kernelLinkMessage(const std::string& ifName, QDT::CommandRunner& runner)
{
    if (!EthernetCommands::isPassableInterfaceName(ifName))
        return std::string();
    // The log is printed oldest first and the last lines are wanted: room
    // for the largest kernel log buffers.
    QDT::CommandLimits limits;
    limits.outputBytes = 32u << 20;
    const QDT::CommandResult log = runner.run(EthernetCommands::DmesgPath, {}, limits);
    if (!EthernetCommands::ranToEnd(log))
        return std::string();

    std::string lastLink, last;
    for (const std::string& line : QDT::outputLines(log.output)) {
        const size_t at = findInterfaceName(line, ifName);
        if (at == std::string::npos)
            continue;
        last = line.substr(at);
        if (line.find("Link") != std::string::npos)
            lastLink = last;
    }
    // When the last line is the link line itself it stands twice, as readers expect.
    return lastLink.empty() ? last : lastLink + "; " + last;
}
