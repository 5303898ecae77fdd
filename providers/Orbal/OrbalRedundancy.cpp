#include "OrbalRedundancy.h"

namespace QDT {

namespace {

struct RedundancyRow {
    OrbalLogicalToleranceEnum tolerance;
    uint16_t data;
    uint16_t package;
};

constexpr RedundancyRow RedundancyRows[] = {
    {toleranceRAID0, 1, 0},  {toleranceRAID1, 2, 1},  {toleranceRAID10, 2, 1},
    {toleranceRAID4, 1, 1},  {toleranceRAID5, 1, 1},  {toleranceRAID51, 2, 1},
    {toleranceRAID6, 1, 2},  {toleranceRAID50, 1, 2}, {toleranceRAID60, 1, 2},
};

}  // namespace

Orbal::Redundancy Orbal::redundancyOf(OrbalLogicalToleranceEnum tolerance)
{
    // Above RAID 0 a single disk may fail, also for a level this table does not know.
    Redundancy redundancy{static_cast<int>(tolerance) > toleranceRAID0, std::nullopt, std::nullopt};
    for (const RedundancyRow& row : RedundancyRows)
        if (row.tolerance == tolerance) {
            redundancy.data = row.data;
            redundancy.package = row.package;
        }
    return redundancy;
}

}  // namespace QDT
