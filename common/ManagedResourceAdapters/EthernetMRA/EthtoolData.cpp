/*
 * Runs ethtool for one interface through a CommandRunner and parses its reports into the public
 * fields of ethtoolData. refresh picks the ethtool binary anew, runs the settings report, then the
 * driver report, then reads the kernel log; refreshLink stops after the settings. A step that
 * fails returns 1 at once, leaving the fields earlier steps set in place. A name that cannot be
 * passed to a command is turned away before any command runs.
 */
#include "EthtoolData.h"

#include <algorithm>
#include <vector>

#include "CommandOutput.h"
#include "EthernetCommands.h"
#include "KernelLinkMessage.h"

namespace {

using EthernetCommands::ranToEnd;

constexpr uint64_t Mega = 1000000;

// "ethtool version 6.1": newer than 3.10?
bool isNewerThan3_10(std::string versionLine)
{
    // Trailing blanks are cut so the last word is the version: "ethtool version 6.1" gives "6.1",
    // major 6, minor 1. The minor is parsed only when the first non-digit is the dot. So "3.10"
    // gives 3 and 10 and is not newer, while "3.11" and "4.0" are.
    versionLine.erase(versionLine.find_last_not_of(" \t\r") + 1);
    const std::string version = versionLine.substr(versionLine.find_last_of(" \t") + 1);
    unsigned major = 0, minor = 0;
    parseUnsigned(version, major);
    const size_t dot = version.find('.');
    if (dot != std::string::npos && version.find_first_not_of("0123456789") == dot)
        parseUnsigned(version, minor, dot + 1);
    return major > 3 || (major == 3 && minor > 10);
}

// "1000baseT/Full" -> 1000000000; 0 for a mode without a speed.
uint64_t linkModeSpeed(const std::string& mode)
{
    uint32_t megabits = 0;
    // The speed counts only when "base" follows the digits directly: "1000baseT/Full" gives 1000 ×
    // 1000000, while "Not" or "reported" gives 0.
    if (!parseUnsigned(mode, megabits) || mode.find("base") != mode.find_first_not_of("0123456789"))
        return 0;
    return megabits * Mega;
}

// "Port:" names the medium; the advertised speed tells the copper kinds.
EthPortTypeEnum portTypeOf(const std::string& port, uint64_t maxAdvertisedSpeed, EthPortTypeEnum current)
{
    const std::string firstWord = port.substr(0, port.find(' '));
    EthPortTypeEnum type = current;
    if (firstWord.find("FIBRE") != std::string::npos)
        type = ethPortType1000BaseSX;
    // The speed decides before the medium does. 10, 100 and 10000 Mb/s return their copper kinds
    // whatever the port, so a 10 Gb/s fibre port reads as 10GBase-T. Only at 1000 Mb/s does the
    // medium choose: 1000Base-T for "Twisted", 1000Base-SX for fibre, otherwise the current type.
    switch (maxAdvertisedSpeed / Mega) {
    case 10: return ethPortType10BaseT;
    case 100: return ethPortType100BaseT;
    case 1000: return firstWord.find("Twisted") != std::string::npos ? ethPortType1000BaseT : type;
    case 10000: return ethPortType10GBaseT;
    default: return type;
    }
}

// Wake-on letters: "d" means disabled; any other letter a way to wake.
bool wakeOnLetters(const std::string& letters)
{
    return !letters.empty() && letters.find('d') == std::string::npos;
}

}  // namespace

ethtoolData::ethtoolData(const std::string& name, QDT::CommandRunner& runner) : ifName(name), _runner(&runner)
{
}

std::string ethtoolData::getPath(QDT::CommandRunner& runner)
{
    for (const std::string& path : EthernetCommands::systemLocations("ethtool")) {
        const QDT::CommandResult result = runner.run(path, {"--version"});
        if (result.outcome == QDT::CommandResult::Outcome::NotRun)
            continue;  // not at this location
        const std::vector<std::string> lines = QDT::outputLines(result.output);
        if (ranToEnd(result) && !lines.empty() && isNewerThan3_10(lines.front()))
            return path;
        // The first ethtool that starts decides. An old, silent or timed-out one sends the choice
        // to the delivered copy without trying the remaining locations.
        break;
    }
    return EthernetCommands::DeliveredEthtoolPath;
}

int ethtoolData::refreshLink()
{
    if (!EthernetCommands::isPassableInterfaceName(ifName))
        return 1;
    const QDT::CommandResult settings = _runner->run(getPath(*_runner), {ifName});
    if (!ranToEnd(settings))
        return 1;
    _readSettings(settings.output);
    // The result depends on "Link detected" alone, so a report that ran but lacks that line still
    // answers 1.
    return linkDetected == "Unavailable" ? 1 : 0;
}

int ethtoolData::refresh()
{
    if (!EthernetCommands::isPassableInterfaceName(ifName))
        return 1;
    const std::string ethtool = getPath(*_runner);

    const QDT::CommandResult settings = _runner->run(ethtool, {ifName});
    if (!ranToEnd(settings))
        return 1;
    _readSettings(settings.output);

    const QDT::CommandResult report = _runner->run(ethtool, {"-i", ifName});
    if (!ranToEnd(report))
        return 1;
    _readDriverReport(report.output);

    // Replaces the previous message rather than adding to it, so repeated refreshes do not make it
    // grow.
    linkMessage = kernelLinkMessage(ifName, *_runner);
    return linkDetected == "Unavailable" ? 1 : 0;
}

// "\tKey: value" lines; the advertised link modes run on over lines without
// a colon (other keys' continuation lines are skipped).
void ethtoolData::_readSettings(const std::string& output)
{
    std::string key, value, port;
    bool portSeen = false;
    for (const std::string& line : QDT::outputLines(output)) {
        // A line without a colon is kept only while the last key read is the advertised modes.
        // Other continuation lines, such as the one under "Current message level", are dropped.
        if (!splitKeyValue(line, key, value)) {
            if (key != "Advertised link modes")
                continue;
            value = line;  // the modes continue; the key stays
        }
        if (key == "Advertised link modes") {
            // Across the modes maxAdvertisedSpeed only rises; "Not reported" is the one case that
            // sets it back to 0.
            if (value.find("Not reported") != std::string::npos)
                maxAdvertisedSpeed = 0;
            for (const std::string& mode : tokenize(value, " \t"))
                maxAdvertisedSpeed = std::max(maxAdvertisedSpeed, linkModeSpeed(mode));
        } else if (key == "Port") {
            port = value;
            portSeen = true;
        } else if (key == "Speed") {
            // "65535" in either form, "65535Mb/s" or "Unknown! (65535)", leaves speed as it was.
            if (value.find("65535") != std::string::npos)
                continue;  // the driver's "unknown"
            uint32_t number = 0;
            if (value.find("Unknown") != std::string::npos) {
                // "Unknown! (20000)": the driver's number is in Mb/s, like "20000Mb/s".
                const size_t open = value.find('(');
                if (open != std::string::npos && parseUnsigned(value, number, open + 1))
                    speed = uint64_t{number} * Mega;
            } else {
                // A plain "1000Mb/s" gives 1000000000; a value that does not start with a number
                // gives 0.
                speed = parseUnsigned(value, number) ? uint64_t{number} * Mega : 0;
            }
        } else if (key == "Duplex") {
            fullDuplex = value.find("Full") != std::string::npos;
            // "Unknown! (255)" leaves both flags false, so duplexKnown is what tells it apart from
            // half duplex.
            duplexKnown = fullDuplex || value.find("Half") != std::string::npos;
        } else if (key == "Auto-negotiation") {
            autoNegotiation = value == "on";
        } else if (key == "Supports Wake-on") {
            supportsWakeOn = wakeOnLetters(value);
        } else if (key == "Wake-on") {
            wakeOnEnabled = wakeOnLetters(value);
        } else if (key == "Link detected") {
            linkDetected = value;
        }
    }
    // Read once every advertised mode is known.
    if (portSeen && !port.empty())
        portType = portTypeOf(port, maxAdvertisedSpeed, portType);
}

void ethtoolData::_readDriverReport(const std::string& output)
{
    std::string key, value;
    for (const std::string& line : QDT::outputLines(output)) {
        if (!splitKeyValue(line, key, value))
            continue;
        // Keys are matched whole, so "expansion-rom-version" never overwrites driverVersion.
        if (key == "driver")
            driverName = value;
        else if (key == "version")
            driverVersion = value;
        else if (key == "firmware-version")
            firmwareVersion = value;
    }
}
