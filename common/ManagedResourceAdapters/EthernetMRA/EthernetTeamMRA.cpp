/*
 * Discovers bonding teams once, at construction, and serves copies of them. For each listed team
 * entry the constructor sets the sysfs path, the name with its routes, and the address and MTU
 * from the interface's own files. It then runs a first refresh and adds the VLAN interfaces whose
 * names extend the team's name. One EthernetHostSnapshot is handed to every read of a pass, in the
 * constructor and in updateAll. forceReload only compares names and never changes the held list.
 */
#include "EthernetTeamMRA.h"

#include <algorithm>
#include <set>

#include "CommandOutput.h"
#include "EthernetHost.h"
#include "TeamEntries.h"

namespace {

const char* const LookingForTeams = "looking in sys fs for virtual ethernet devices...";

// An interface's own "address" (as printed, with colons; empty when it
// cannot be read) and "mtu" (not set when it does not parse).
struct InterfaceFiles {
    std::string address;
    uint64_t mtu = EthernetTeamDataObject::NotSet;
};

// Only address and mtu are read; callers store them before the first refresh, and an mtu such as
// "jumbo" stays NotSet.
InterfaceFiles readInterfaceFiles(Logger& logger, const std::string& directory)
{
    SysFs reader(logger);
    reader.synchronize(directory);
    InterfaceFiles files;
    files.address = reader.getValue(directory + "/address");
    uint64_t mtu = 0;
    if (parseUnsigned(reader.getValue(directory + "/mtu"), mtu))
        files.mtu = mtu;
    return files;
}

bool startsWith(const std::string& text, const std::string& prefix)
{
    // A text shorter than the prefix compares unequal, so the answer is false.
    return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

EthernetTeamMRA::EthernetTeamMRA(Logger& logger) : _logger(logger)
{
    _logger.appendLogSource(":");
    _logger.appendLogSource("EthernetTeamMRA");
    _logger.info("cxtor()");

    const std::string networkPath = EthernetHost::networkPath();
    SysFs listing(_logger);
    _logger.info("%s", LookingForTeams);
    const TeamListing found = listTeamEntries(listing, networkPath);
    // Sorted so that _addVLans can binary-search each team's prefix.
    std::vector<std::string> sortedNames = found.names;
    std::sort(sortedNames.begin(), sortedNames.end());

    EthernetHostSnapshot reads;
    for (const TeamEntry& entry : found.teams) {
        EthernetTeamDataObject team(_logger);
        team.sysfsPath = entry.sysfsPath;
        team.setOsDeviceName(entry.name, reads);
        const InterfaceFiles files = readInterfaceFiles(_logger, entry.sysfsPath);
        if (!files.address.empty())
            team.setPermanentAddress(files.address);
        // Stored even when NotSet, so getMaxFrameSize then answers 1.
        team.setMaxFrameSize(files.mtu);
        team.refresh(reads);
        _addVLans(team, listing, networkPath, sortedNames, reads);
        teams.add(team);
    }
    _logger.info("Found %zu bonding teams in SysFs", teams.size());
    // ethTeamEventDetected answers false until the first updateAll.
    eventDetected = false;
}

EthernetTeamMRA::~EthernetTeamMRA()
{
    _logger.info("dxtor()");
}

void EthernetTeamMRA::_addVLans(EthernetTeamDataObject& team, SysFs& listing, const std::string& networkPath,
                                const std::vector<std::string>& sortedNames, EthernetHostReads& reads)
{
    std::string name;
    team.getOsDeviceName(name);
    // bond0.20 and bond0.20.5 are VLANs of bond0; bond01.20 is not.
    const std::string prefix = name + ".";
    // In sorted order every name starting with the prefix follows lower_bound contiguously. E.g.
    // for {"bond0","bond0.20","bond01.5","lo"} with prefix "bond0.", '.' sorts before '1', so
    // lower_bound lands on "bond0.20" and the loop stops at "bond01.5".
    for (auto entry = std::lower_bound(sortedNames.begin(), sortedNames.end(), prefix);
         entry != sortedNames.end() && startsWith(*entry, prefix); ++entry) {
        EthernetVLanDataObject vlan(_logger);
        vlan.setOsDeviceName(*entry, reads);
        vlan.setVLanName(*entry);
        // The id is the text after the last dot, so "bond0.20.5" gives "5". An empty, non-digit or
        // VLanIdNotSet id leaves the VLAN id unset.
        const std::string id = entry->substr(entry->rfind('.') + 1);
        uint16_t number = 0;
        if (!id.empty() && id.find_first_not_of("0123456789") == std::string::npos && parseUnsigned(id, number) &&
            number != EthernetVLanDataObject::VLanIdNotSet)
            vlan.setVLanId(number);
        // A VLAN of a team has its own address and frame size.
        const InterfaceFiles files = readInterfaceFiles(_logger, interfaceDirectory(listing, networkPath, *entry));
        if (!files.address.empty())
            vlan.setPermanentAddress(files.address);
        vlan.setMaxFrameSize(files.mtu);
        vlan.refresh(reads);
        team.vlans.push_back(vlan);
    }
}

int EthernetTeamMRA::getFirstData(bool, EthernetTeamDataObject& out)
{
    _logger.info("getFirstData()");
    return teams.first(out);
}

int EthernetTeamMRA::getNextData(bool, EthernetTeamDataObject& out)
{
    _logger.info("getNextData()");
    return teams.next(out);
}

int EthernetTeamMRA::updateAll()
{
    _logger.info("updateAll()");
    eventDetected = false;
    EthernetHostSnapshot reads;
    // Every team is refreshed even after one reports a change, so the flag is set if any team
    // changed.
    for (EthernetTeamDataObject& team : teams.items())
        if (team.refresh(reads))
            eventDetected = true;
    return 0;
}

bool EthernetTeamMRA::forceReload(std::vector<std::string>& newTeams, std::vector<std::string>& goneTeams)
{
    _logger.info("forceReload()");
    newTeams.clear();
    goneTeams.clear();
    SysFs listing(_logger);
    _logger.info("%s", LookingForTeams);
    std::set<std::string> present;
    // std::set keeps both name sets sorted and free of duplicates, so newTeams and goneTeams come
    // out that way.
    for (const TeamEntry& entry : listTeamEntries(listing, EthernetHost::networkPath()).teams)
        present.insert(entry.name);
    std::set<std::string> known;
    for (const EthernetTeamDataObject& team : teams.items()) {
        std::string name;
        // A team whose name is unset stays out of known, so it is never reported gone.
        if (team.getOsDeviceName(name) == 0)
            known.insert(name);
    }

    for (const std::string& name : present)
        if (!known.count(name)) {
            _logger.info("%s", ("New os device name: '" + name +
                                "' was decteted, reload QDTEthernetPortProvider.").c_str());
            newTeams.push_back(name);
        }
    for (const std::string& name : known)
        if (!present.count(name)) {
            _logger.info("%s", ("Os device name: '" + name +
                                "' seemd to be removed, reload QDTEthernetPortProvider.").c_str());
            goneTeams.push_back(name);
        }
    return !newTeams.empty() || !goneTeams.empty();
}

EthernetTeamMRA* ethernetTeamMRAFactory(Logger& logger)
{
    return new EthernetTeamMRA(logger);
}
