// One SAS path by which a controller reaches a disk or an enclosure: the
// controller port it leaves from, the box it reaches and the path's status.
// Disks and enclosures carry vectors of paths; the provider core compares
// those vectors between snapshots and turns them into texts for users.
#ifndef ORBAL_PHYSICAL_PATH_H
#define ORBAL_PHYSICAL_PATH_H

#include "Logger.h"

#include <string>
#include <vector>

enum OrbalPhysicalPathStatusEnum : int {
    pathStatusUnknown = 0,
    pathStatusActive = 2,
    pathStatusPassive = 3,
    pathStatusError = 5,
    pathStatusNotConfigured = 6,
};

class OrbalPhysicalPath {
public:
    OrbalPhysicalPath();
    explicit OrbalPhysicalPath(Logger& logger);
    // A copy has a logger of its own that writes nowhere; an assignment keeps
    // the target's logger. Vectors of paths are copied often and stay quiet.
    OrbalPhysicalPath(const OrbalPhysicalPath& other);
    OrbalPhysicalPath& operator=(const OrbalPhysicalPath& other);
    virtual ~OrbalPhysicalPath();

    std::string getPort() const { return _port; }
    void setPort(const std::string& port) { _port = port; }
    unsigned int getBoxNumber() const { return _boxNumber; }
    void setBoxNumber(const unsigned int& boxNumber) { _boxNumber = boxNumber; }
    OrbalPhysicalPathStatusEnum getStatus() const { return _status; }
    void setStatus(OrbalPhysicalPathStatusEnum status) { _status = status; }

    static const char* statusToStr(const OrbalPhysicalPathStatusEnum& status);

    // The same path: equal port and box; the status is not compared.
    bool operator==(const OrbalPhysicalPath& other) const;
    bool operator!=(const OrbalPhysicalPath& other) const { return !(*this == other); }

private:
    Logger _logger;
    OrbalPhysicalPathStatusEnum _status = pathStatusUnknown;
    std::string _port;
    unsigned int _boxNumber = 0;
};

// The ports of the paths in order, joined with "," ("1I,2E").
std::string pathsToPortStr(const std::vector<OrbalPhysicalPath>& paths);
// "Port: 1I Box: 1 Bay: 5" per path, joined with ","; the bay is left out
// when it is negative.
std::string pathsToUserStr(const std::vector<OrbalPhysicalPath>& paths, int bay);
// Index of the first path through that port, or -1.
int findPortInPathsList(const std::string& port, const std::vector<OrbalPhysicalPath>& paths);
bool isPortInPaths(const std::string& port, const std::vector<OrbalPhysicalPath>& paths);
bool isPathInPaths(const OrbalPhysicalPath& path, const std::vector<OrbalPhysicalPath>& paths);
// Empties out, then appends the paths of current that equal no path of last.
void findNewOLPhysicalPaths(const std::vector<OrbalPhysicalPath>& last, const std::vector<OrbalPhysicalPath>& current,
                            std::vector<OrbalPhysicalPath>& out);

#endif
