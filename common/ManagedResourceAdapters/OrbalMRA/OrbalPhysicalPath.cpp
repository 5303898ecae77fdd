/*
 * Implements the SAS path record and the free helpers that search and print vectors of paths. A
 * path made with a logger writes its construction and destruction to it; copies and assignments
 * move only status, port and box. Status texts come from a table of value pairs. Port searches
 * match on the port alone, while isPathInPaths and findNewOLPhysicalPaths match on port and box
 * through operator==. Both text helpers go through joinPaths, which puts a comma only between
 * items, so an empty vector gives an empty string.
 */
#include "OrbalPhysicalPath.h"

#include "OrbalRecordSearch.h"
#include "OrbalTextTable.h"

namespace {

const OrbalText kPathStatuses[] = {
    {pathStatusActive, "Active"},
    {pathStatusPassive, "Passive"},
    {pathStatusError, "Error"},
    {pathStatusNotConfigured, "Not Configured"},
};

// Each path's text, joined with ",".
template <typename TextOf>
std::string joinPaths(const std::vector<OrbalPhysicalPath>& paths, TextOf textOf)
{
    std::string joined;
    for (const OrbalPhysicalPath& path : paths) {
        if (!joined.empty())
            joined += ',';
        joined += textOf(path);
    }
    return joined;
}

}  // namespace

OrbalPhysicalPath::OrbalPhysicalPath() = default;

OrbalPhysicalPath::OrbalPhysicalPath(Logger& logger)
{
    _logger = logger;
    // The given logger is assigned into the path's own member, and ":OrbalPhysicalPath" is then
    // appended to that member's source, so the message below carries both sources.
    _logger.appendLogSource(":OrbalPhysicalPath");
    _logger.info("cxtor()");
}

// _logger is left out of the initializer list, so the copy gets a default-constructed logger.
OrbalPhysicalPath::OrbalPhysicalPath(const OrbalPhysicalPath& other)
    : _status(other._status), _port(other._port), _boxNumber(other._boxNumber)
{
}

OrbalPhysicalPath& OrbalPhysicalPath::operator=(const OrbalPhysicalPath& other)
{
    _status = other._status;
    _port = other._port;
    _boxNumber = other._boxNumber;
    return *this;
}

OrbalPhysicalPath::~OrbalPhysicalPath()
{
    // Writes through whichever logger the path holds; the tests expect copies to put nothing into
    // a captured log.
    _logger.info("dxtor()");
}

const char* OrbalPhysicalPath::statusToStr(const OrbalPhysicalPathStatusEnum& status)
{
    return orbalTextOf(status, kPathStatuses, "Unknown");
}

bool OrbalPhysicalPath::operator==(const OrbalPhysicalPath& other) const
{
    return _port == other._port && _boxNumber == other._boxNumber;
}

std::string pathsToPortStr(const std::vector<OrbalPhysicalPath>& paths)
{
    return joinPaths(paths, [](const OrbalPhysicalPath& path) { return path.getPort(); });
}

std::string pathsToUserStr(const std::vector<OrbalPhysicalPath>& paths, int bay)
{
    // The bay text is built once and captured by reference for every path; a negative bay leaves
    // it empty.
    const std::string bayText = bay >= 0 ? " Bay: " + std::to_string(bay) : "";
    return joinPaths(paths, [&bayText](const OrbalPhysicalPath& path) {
        return "Port: " + path.getPort() + " Box: " + std::to_string(path.getBoxNumber()) + bayText;
    });
}

int findPortInPathsList(const std::string& port, const std::vector<OrbalPhysicalPath>& paths)
{
    return orbalIndexOfFirst(paths, [&port](const OrbalPhysicalPath& path) { return path.getPort() == port; });
}

bool isPortInPaths(const std::string& port, const std::vector<OrbalPhysicalPath>& paths)
{
    return findPortInPathsList(port, paths) >= 0;
}

bool isPathInPaths(const OrbalPhysicalPath& path, const std::vector<OrbalPhysicalPath>& paths)
{
    return orbalIndexOfFirst(paths, [&path](const OrbalPhysicalPath& other) { return other == path; }) >= 0;
}

void findNewOLPhysicalPaths(const std::vector<OrbalPhysicalPath>& last, const std::vector<OrbalPhysicalPath>& current,
                            std::vector<OrbalPhysicalPath>& out)
{
    // Paths are matched with isPathInPaths, so port and box together decide what is new; the tests
    // expect current's order to be kept.
    out = orbalElementsNotIn(current, last, isPathInPaths);
}
