/*
 * Picks a processor's reported status by checking the enabled state first, then looking its NIC
 * condition up in a fixed table.
 */
#include "MPStatus.h"

namespace QDT {

namespace {

struct NicRow {
    mpNICCondEnum condition;
    MPStatus status;
};

// A disabled or shared NIC leaves the processor OK.
const NicRow NicRows[] = {
    {mpNICOK, {2, "OK", true, 2, "OK", 5}},
    {mpNICDisabled, {2, "OK", true, 10, "NIC is disabled", 5}},
    {mpNICSharedWithHost, {2, "OK", true, 15, "Not in use, MP is utilizing host NIC", 5}},
    {mpNICDisconnected, {3, "Degraded", true, 3, "NIC disconnected", 10}},
    {mpNICFailed, {6, "Error", true, 6, "NIC failed", 20}},
};
const MPStatus UnknownNic{0, "Unknown", true, 0, "Unknown", 0};
const MPStatus Disabled{2, "OK", false, 0, "", 5};

}  // namespace

MPStatus mpStatusOf(mpEnabledEnum enabled, mpNICCondEnum nicCondition)
{
    // Checked before the table, so a disabled processor gets no NIC status whatever its NIC
    // condition says.
    if (enabled == mpDisabled)
        return Disabled;
    for (const NicRow& row : NicRows)
        if (row.condition == nicCondition)
            return row.status;
    // A condition with no row gives Unknown, with status and health 0 and the NIC still reported.
    return UnknownNic;
}

}  // namespace QDT
