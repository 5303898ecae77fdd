/*
 * Turns OperationalStatus numbers into display text and folds a run of them into one worst value.
 * One table, indexed by the enum value, gives each value its text and the group it is reduced to.
 * updateWorst reduces each new value to its group and keeps it only when that group ranks as more
 * severe than the running value, under a fixed order of groups.
 */
#include "OperationalStatus.h"

namespace QDT {

namespace {

struct StatusRow {
    const char* text;
    operationalStatus group;  // what updateWorst reduces the value to
};

// Row i describes enum value i, so the rows must stay in the enum's order. The 19 rows are what
// limit known() to 0..18.
const StatusRow statusTable[] = {
    {"Unknown", OpStatusUnknown},
    {"Other", OpStatusOther},
    {"OK", OpStatusOK},
    {"Degraded", OpStatusDegraded},
    {"Stressed", OpStatusDegraded},
    {"Predicted failure", OpStatusError},
    {"Error", OpStatusError},
    {"Non-recoverable error", OpStatusNonRecoverableError},
    {"Starting", OpStatusOther},
    {"Stopping", OpStatusOther},
    {"Stopped", OpStatusStopped},
    {"In service", OpStatusStopped},
    {"No contact", OpStatusUnknown},
    {"Lost communication", OpStatusNonRecoverableError},
    {"Aborted", OpStatusError},
    {"Dormant", OpStatusOther},
    {"Supporting entity in error", OpStatusError},
    {"Complete", OpStatusOK},
    {"Power mode", OpStatusOther},
};
constexpr int statusCount = sizeof statusTable / sizeof statusTable[0];

// The range check that every lookup in statusTable depends on. Anything outside 0..18 is treated
// as unknown.
bool known(int value)
{
    return value >= 0 && value < statusCount;
}

// The groups from least to most severe; the rank of a value that is no group is -1.
int severityRank(operationalStatus value)
{
    static const operationalStatus order[] = {OpStatusOther,    OpStatusUnknown, OpStatusOK,
                                              OpStatusStopped,  OpStatusDegraded, OpStatusError,
                                              OpStatusNonRecoverableError};
    for (int i = 0; i < static_cast<int>(sizeof order / sizeof order[0]); ++i)
        if (order[i] == value)
            return i;
    return -1;
}

}  // namespace

std::string opstatusToString(operationalStatus value)
{
    if (known(value))
        return statusTable[value].text;
    // The int cast prints the raw number, so a negative value shows up as well, for example -3
    // gives "Unknown operationalStatus value -3".
    return "Unknown operationalStatus value " + std::to_string(static_cast<int>(value));
}

operationalStatus opstatusFromUint16(unsigned short value)
{
    return known(value) ? static_cast<operationalStatus>(value) : OpStatusUnknown;
}

operationalStatus updateWorst(operationalStatus current, operationalStatus next)
{
    // A next value outside the table counts as OK. It can therefore replace only a running value
    // that has no rank.
    const operationalStatus reduced = known(next) ? statusTable[next].group : OpStatusOK;
    const int currentRank = severityRank(current);
    // A running value that is not a group, such as raw Stressed, is replaced outright, even by OK.
    // The fold should therefore start from a group value.
    if (currentRank < 0)
        return reduced;
    // Ties keep current. With current Degraded (rank 4), Stressed reduces to Degraded and changes
    // nothing. Lost communication reduces to Non-recoverable error (rank 6) and wins.
    return severityRank(reduced) > currentRank ? reduced : current;
}

}  // namespace QDT
