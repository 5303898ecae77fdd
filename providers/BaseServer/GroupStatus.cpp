/*
 * Keeps the latest operational status each class posted and turns them into the pair of CMPI
 * arrays reported for the computer system. post updates or adds an entry under _groupStatusMutex,
 * refusing new classes beyond MaxClasses. arrays, under the same lock, puts the combined status
 * and ComputerSystemClassName at index 0 and the classes after it in the map's iteration order.
 * combinedStatus folds the posted values through updateWorst.
 */
#include "GroupStatus.h"

#include "OperationalStatus.h"
#include "QDTConstants.h"

namespace QDT {

uint16_t combinedStatus(const std::vector<uint16_t>& posted)
{
    // Starting from OK means an empty list reports OK; non-recoverable error and stopped are then
    // narrowed to error and degraded.
    operationalStatus worst = OpStatusOK;
    for (uint16_t value : posted)
        worst = updateWorst(worst, opstatusFromUint16(value));
    if (worst == OpStatusNonRecoverableError)
        return OpStatusError;
    if (worst == OpStatusStopped)
        return OpStatusDegraded;
    return static_cast<uint16_t>(worst);
}

bool GroupStatus::isClassName(const std::string& text)
{
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // An identifier of letters, digits and underscores not starting with a digit: "_Disk2" passes,
    // "2Disk" and "" fail.
    if (text.empty() || text.size() > MaxClassNameLength || !letter(text[0]))
        return false;
    for (char c : text)
        if (!letter(c) && !digit(c))
            return false;
    return true;
}

bool GroupStatus::post(const std::string& className, uint16_t status, Logger& logger)
{
    std::string group;
    {
        std::lock_guard<std::mutex> lock(_groupStatusMutex);
        const auto known = _groupStatus.find(className);
        if (known != _groupStatus.end()) {
            known->second = status;
        } else if (_groupStatus.size() < MaxClasses) {
            _groupStatus.emplace(className, status);
        } else {
            // _fullWarned makes the warning appear once per object, not once per refused post.
            if (!_fullWarned)
                logger.warn("Group status holds %zu classes: refusing the status of %s and of any further new class",
                            MaxClasses, className.c_str());
            _fullWarned = true;
            return false;
        }
        // The summary is built under the lock but logged after it is released.
        for (const auto& [name, value] : _groupStatus)
            group += "(" + name + ", " + std::to_string(value) + ") ";
    }
    logger.info("Group status now %s", group.c_str());
    return true;
}

GroupStatus::Arrays GroupStatus::arrays(const CmpiCpp::CmpiBroker& broker) const
{
    std::lock_guard<std::mutex> lock(_groupStatusMutex);
    // One slot more than the classes, for the combined status at index 0.
    const unsigned count = static_cast<unsigned>(_groupStatus.size()) + 1;
    Arrays made{CmpiCpp::makeCmpiArray(broker, count, CMPI_uint16), CmpiCpp::makeCmpiArray(broker, count, CMPI_string)};
    std::vector<uint16_t> posted;
    unsigned index = 1;
    for (const auto& [name, value] : _groupStatus) {
        posted.push_back(value);
        made.operationalStatus.setElementAt(index, value);
        made.classNames.setElementAt(index, name);
        ++index;
    }
    made.operationalStatus.setElementAt(0, combinedStatus(posted));
    made.classNames.setElementAt(0, ComputerSystemClassName);
    return made;
}

}  // namespace QDT
