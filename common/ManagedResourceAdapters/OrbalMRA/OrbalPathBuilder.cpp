/*
 * Turns the redundant-path fields of a controller reply into path values (orbalBuildPaths) or into
 * counts of them (orbalCountPaths), so both give the same answer for the same reply. Each first
 * checks whether both maps are zero, which yields the single Not Configured path on the element's
 * own connector and box. Otherwise each walks bits 0 to 7 in increasing order. The reply is read
 * at the offsets in OrbalPathFields with no size check, so those offsets must fit the reply, as
 * fitIn tests.
 */
#include "OrbalPathBuilder.h"

#include "OrbalReplyFields.h"

namespace {

bool reportsNoPaths(const uint8_t* reply, const OrbalPathFields& fields)
{
    return reply[fields.presentMap] == 0 && reply[fields.failureMap] == 0;
}

// Calls visit(number, status) for each path the maps report, in order.
template <typename Visit>
void forEachReportedPath(const uint8_t* reply, const OrbalPathFields& fields, Visit visit)
{
    const uint8_t present = reply[fields.presentMap];
    const uint8_t failed = reply[fields.failureMap];
    for (unsigned i = 0; i < OrbalPathFields::MaxPaths; ++i) {
        // Path i owns bit i of each map, e.g. path 3 is 0x08.
        const uint8_t bit = static_cast<uint8_t>(1u << i);
        if (((present | failed) & bit) == 0)
            continue;
        // A failed bit wins: a path that is failed and also the active path is reported as Error,
        // not Active.
        if (failed & bit)
            visit(i, pathStatusError);
        else
            visit(i, i == reply[fields.activePath] ? pathStatusActive : pathStatusPassive);
    }
}

OrbalPhysicalPath makePath(const uint8_t* connector, unsigned int box, OrbalPhysicalPathStatusEnum status)
{
    OrbalPhysicalPath path;
    path.setPort(orbalConnectorName(connector));
    path.setBoxNumber(box);
    path.setStatus(status);
    return path;
}

}  // namespace

std::vector<OrbalPhysicalPath> orbalBuildPaths(const uint8_t* reply, const OrbalPathFields& fields)
{
    std::vector<OrbalPhysicalPath> paths;
    if (reportsNoPaths(reply, fields)) {
        paths.push_back(makePath(reply + fields.ownConnector, reply[fields.ownBox], pathStatusNotConfigured));
        return paths;
    }
    forEachReportedPath(reply, fields, [&](unsigned i, OrbalPhysicalPathStatusEnum status) {
        // Connector names are two bytes each, so path 3's name starts at connectorNames + 6.
        paths.push_back(makePath(reply + fields.connectorNames + 2 * i, reply[fields.boxNumbers + i], status));
    });
    return paths;
}

OrbalPathCounts orbalCountPaths(const uint8_t* reply, const OrbalPathFields& fields)
{
    OrbalPathCounts counts;
    if (reportsNoPaths(reply, fields)) {
        counts.total = 1;  // the Not Configured path
        return counts;
    }
    forEachReportedPath(reply, fields, [&](unsigned, OrbalPhysicalPathStatusEnum status) {
        ++counts.total;
        // Usable counts exactly the Active and Passive paths that orbalBuildPaths would give.
        if (status == pathStatusError)
            ++counts.inError;
        else
            ++counts.usable;
    });
    return counts;
}
