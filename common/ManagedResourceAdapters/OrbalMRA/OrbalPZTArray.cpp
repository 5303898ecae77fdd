/*
 * Implements the array record's logging constructor, the lock-guarded reads and writes of the
 * disks last consumed, and the searches that compare two snapshots of arrays. Every search matches
 * arrays by identifier text alone, so two arrays with equal identifiers but different disks count
 * as the same array.
 */
#include "OrbalPZTArray.h"

#include "OrbalRecordSearch.h"

OrbalPZTArray::OrbalPZTArray() = default;

OrbalPZTArray::OrbalPZTArray(Logger& logger)
{
    // Copies the caller's logger, then appends ":OrbalPZTArray", so a source "Test" logs as
    // "Test:OrbalPZTArray".
    _logger = logger;
    _logger.appendLogSource(":OrbalPZTArray");
    _logger.info("cxtor()");
}

OrbalPZTArray::~OrbalPZTArray()
{
    _logger.info("dxtor()");
}

void OrbalPZTArray::getLastDataDisks(std::vector<OrbalPhysicalDisk>& out) const
{
    // Assigns rather than appends, so whatever out held before is replaced.
    out = _last.get(&LastValues::lastDataDisks);
}

void OrbalPZTArray::getLastSpareDisks(std::vector<OrbalPhysicalDisk>& out) const
{
    out = _last.get(&LastValues::lastSpareDisks);
}

void OrbalPZTArray::setLastDataDisks(const std::vector<OrbalPhysicalDisk>& disks)
{
    _last.set(&LastValues::lastDataDisks, disks);
}

void OrbalPZTArray::setLastSpareDisks(const std::vector<OrbalPhysicalDisk>& disks)
{
    _last.set(&LastValues::lastSpareDisks, disks);
}

bool OLPZTArrayInVector(const OrbalPZTArray& array, const std::vector<OrbalPZTArray>& arrays)
{
    return findPZTArrayInVector(array.getArrayID(), arrays) >= 0;
}

void findNewOLPZTArrays(const std::vector<OrbalPZTArray>& last, const std::vector<OrbalPZTArray>& current,
                        std::vector<OrbalPZTArray>& out)
{
    // The same helper serves both directions with its vectors swapped: new is current minus last,
    // removed is last minus current.
    out = orbalElementsNotIn(current, last, OLPZTArrayInVector);
}

void findRemovedOLPZTArrays(const std::vector<OrbalPZTArray>& last, const std::vector<OrbalPZTArray>& current,
                            std::vector<OrbalPZTArray>& out)
{
    out = orbalElementsNotIn(last, current, OLPZTArrayInVector);
}

int findPZTArrayInVector(const std::string& arrayID, const std::vector<OrbalPZTArray>& arrays)
{
    return orbalIndexOfFirst(arrays, [&arrayID](const OrbalPZTArray& array) { return array.getArrayID() == arrayID; });
}
