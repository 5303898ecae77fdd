// The health each provider of the system last posted for its area through
// "PostStatus", and the group status of the computer system made of it: the
// combined status first, then every posting class with its status as posted.
//
// Threads: posts come from other providers' workers on CIMOM threads while
// clients read the computer system; _groupStatusMutex guards the map, and
// nothing under it calls out of the plug-in.
#ifndef QDT_BASESERVER_GROUPSTATUS_H
#define QDT_BASESERVER_GROUPSTATUS_H

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "CmpiCpp.h"
#include "Logger.h"

namespace QDT {

// The status of the whole made of these: the worst of them, where a
// non-recoverable error shows as an error and stopped as degraded; OK for none.
uint16_t combinedStatus(const std::vector<uint16_t>& posted);

class GroupStatus {
public:
    // Any client may post and nothing is ever removed: the map is bounded,
    // and so is each name it keeps.
    static constexpr size_t MaxClasses = 256;
    static constexpr size_t MaxClassNameLength = 256;

    // A CIM class name (a letter or '_', then letters, digits and '_') of at most MaxClassNameLength characters.
    static bool isClassName(const std::string& text);

    struct Arrays {
        CmpiCpp::CmpiArray operationalStatus;  // uint16: the combined status, then each class's
        CmpiCpp::CmpiArray classNames;         // string: "QDT_ComputerSystem", then each class
    };

    // Stores the class's status, replacing the one it posted before, and logs
    // the new group. False when the class is new and the map already holds
    // MaxClasses classes (warned once per life); a known class always posts.
    bool post(const std::string& className, uint16_t status, Logger& logger);

    // Both arrays from one view of the map, classes in byte order of their names.
    Arrays arrays(const CmpiCpp::CmpiBroker& broker) const;

private:
    std::map<std::string, uint16_t> _groupStatus;
    bool _fullWarned = false;
    mutable std::mutex _groupStatusMutex;
};

}  // namespace QDT

#endif
