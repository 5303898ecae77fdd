/*
 * Holds one enclosure's values and relates them to the enclosures of another snapshot. compare()
 * finds the counterpart by enclosure box number and returns a mask of ChangeBits. The new and
 * removed searches instead go through _OLEnclosureInVector, which matches by serial number and
 * falls back to box number and ports. The last known paths live apart in _last and are reached
 * only through its get and set with a member pointer.
 */
#include "OrbalEnclosure.h"

#include "OrbalRecordSearch.h"

OrbalEnclosure::OrbalEnclosure() = default;

// Copies the logger, then extends its source, so a source "Test" logs as "Test:OrbalEnclosure".
OrbalEnclosure::OrbalEnclosure(Logger& logger)
{
    _logger = logger;
    _logger.appendLogSource(":OrbalEnclosure");
    _logger.info("cxtor()");
}

OrbalEnclosure::~OrbalEnclosure()
{
    _logger.info("dxtor()");
}

// Error is tested first, so a critical temperature beside degraded power gives Error; NotDetected
// in every field gives OK.
EnclosureStatusTypeEnum OrbalEnclosure::getOverallStatus() const
{
    if (_fanStatus == fanStatusFailed || _tempSensorStatus == tempSensorStatusCritical)
        return enclosureStatusError;
    if (_fanStatus == fanStatusDegraded || _powerSupplyStatus == powerSupplyStatusRedundantDegraded ||
        _tempSensorStatus == tempSensorStatusWarning)
        return enclosureStatusDegraded;
    return enclosureStatusOK;
}

std::vector<OrbalPhysicalPath> OrbalEnclosure::getLastAllPhysicalPaths() const
{
    return _last.get(&LastValues::lastAllPhysicalPaths);
}

void OrbalEnclosure::setLastAllPhysicalPaths(const std::vector<OrbalPhysicalPath>& paths)
{
    _last.set(&LastValues::lastAllPhysicalPaths, paths);
}

unsigned int OrbalEnclosure::compare(const std::vector<OrbalEnclosure>& other, unsigned int& index) const
{
    const int found = findEnclosureInVector(_enclosureBoxNumber, other);
    if (found < 0)
        return NotFound;

    const OrbalEnclosure& counterpart = other[found];
    unsigned int mask = 0;
    const auto differs = [&mask](bool changed, unsigned int bits) {
        if (changed)
            mask |= bits;
    };
    // Set only when the rolled-up status moves, so a fan change between two statuses that roll up
    // the same sets FanStatusChanged alone.
    differs(getOverallStatus() != counterpart.getOverallStatus(), OverallStatusChanged);
    differs(_fanStatus != counterpart._fanStatus, FanStatusChanged);
    differs(_powerSupplyStatus != counterpart._powerSupplyStatus, PowerSupplyStatusChanged);
    differs(_tempSensorStatus != counterpart._tempSensorStatus, TempSensorStatusChanged);
    differs(_boxNumber != counterpart._boxNumber, BoxNumberChanged);
    // Paths in order, each by port and box.
    differs(_paths != counterpart._paths, PathsChanged | PathListChanged);
    index = static_cast<unsigned int>(found);
    return mask;
}

bool OrbalEnclosure::_OLEnclosureInVector(const std::vector<OrbalEnclosure>& enclosures) const
{
    if (!_serialNumber.empty())
        return orbalIndexOfFirst(enclosures, [this](const OrbalEnclosure& enclosure) {
                   return enclosure._serialNumber == _serialNumber;
               }) >= 0;
    // Without a serial number the first enclosure in the same box decides;
    // the walk goes no further.
    const int sameBox = findEnclosureInVector(_enclosureBoxNumber, enclosures);
    // Port lists must match whole and in order, and the counterpart's own serial number is not
    // looked at.
    return sameBox >= 0 && enclosures[sameBox]._olPorts == _olPorts;
}

int findEnclosureInVector(unsigned int enclosureBoxNumber, const std::vector<OrbalEnclosure>& enclosures)
{
    return orbalIndexOfFirst(enclosures, [enclosureBoxNumber](const OrbalEnclosure& enclosure) {
        return enclosure.getEnclosureBoxNumber() == enclosureBoxNumber;
    });
}

namespace {

bool enclosureIn(const OrbalEnclosure& enclosure, const std::vector<OrbalEnclosure>& enclosures)
{
    return enclosure._OLEnclosureInVector(enclosures);
}

}  // namespace

std::vector<OrbalEnclosure> findNewOLEnclosures(const std::vector<OrbalEnclosure>& last,
                                                const std::vector<OrbalEnclosure>& current)
{
    return orbalElementsNotIn(current, last, enclosureIn);
}

// Same predicate with the vectors swapped: a last enclosure counts as removed when its serial, or
// for a blank serial its box and ports, is absent from current.
std::vector<OrbalEnclosure> findRemovedOLEnclosures(const std::vector<OrbalEnclosure>& last,
                                                    const std::vector<OrbalEnclosure>& current)
{
    return orbalElementsNotIn(last, current, enclosureIn);
}
