#include "TeamEntries.h"

#include "NetworkEntries.h"

namespace {

// A link's value is its target made absolute; a file's is its text.
bool isLinkValue(const std::string& value)
{
    return !value.empty() && value.front() == '/';
}

// One directory is listed rather than a subtree copied: the change test asks
// this of every entry at each run.
bool holdsBondingDirectory(SysFs& listing, const std::string& directory)
{
    std::vector<std::string> ignored;
    return listing.dirList(directory + "/bonding", ignored) > 0;
}

}  // namespace

std::string interfaceDirectory(SysFs& listing, const std::string& networkPath, const std::string& name)
{
    const std::string entry = networkPath + "/" + name;
    const std::string value = listing.getValue(entry);
    return isLinkValue(value) ? withoutTrailingSlash(value) : entry;
}

TeamListing listTeamEntries(SysFs& listing, const std::string& networkPath)
{
    TeamListing result;
    listing.synchronize(networkPath);
    listing.dirList(networkPath, result.names);

    for (const std::string& name : result.names) {
        const std::string entry = networkPath + "/" + name;
        // Most entries are no team: one directory listing, through a link
        // when the entry is one, rules them out before their value is looked up.
        if (name.find('.') != std::string::npos || !holdsBondingDirectory(listing, entry))
            continue;
        const std::string value = listing.getValue(entry);
        if (isLinkValue(value)) {
            const std::string target = withoutTrailingSlash(value);
            if (target.find("virtual") != std::string::npos && holdsBondingDirectory(listing, target))
                result.teams.push_back({name, target});
        } else if (value.empty() && listing.existsPath(entry + "/bonding")) {
            result.teams.push_back({name, entry});
        }
    }
    return result;
}
