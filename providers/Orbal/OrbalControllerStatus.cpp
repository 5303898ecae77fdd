/*
 * Turns the adapter's controller operational status into HealthState, OperationalStatus and a
 * status text. rowOf picks a table row, and addControllerStatus writes the row's two numbers and
 * then the caller's wording for that state, which it reaches through the row's member pointer.
 */
#include "OrbalControllerStatus.h"

#include <cstdint>

#include "OrbalInstance.h"

namespace QDT {

namespace {

struct StatusRow {
    controllerOperationalStatusEnum status;
    uint16_t operationalStatus;
    uint16_t healthState;
    // Points at the member of ControllerStatusTexts that holds this state's wording; it is read as
    // texts.*text, so each class supplies its own words.
    const char* Orbal::ControllerStatusTexts::*text;
};

const StatusRow statusRows[] = {
    {controllerOpStatusOK, 2, 5, &Orbal::ControllerStatusTexts::ok},
    {controllerOpStatusDegraded, 3, 10, &Orbal::ControllerStatusTexts::degraded},
    {controllerOpStatusError, 6, 20, &Orbal::ControllerStatusTexts::failed},
};
const StatusRow unknownRow = {controllerOpStatusUnknown, 0, 0, &Orbal::ControllerStatusTexts::unknown};

const StatusRow& rowOf(const OrbalControllerData& data)
{
    controllerOperationalStatusEnum status = controllerOpStatusUnknown;
    // A failed read and a status that matches no row in the table both give unknownRow, which
    // means HealthState 0 and OperationalStatus {0}.
    if (data.getControllerOperationalStatus(status) != 0)
        return unknownRow;
    for (const StatusRow& row : statusRows)
        if (row.status == status)
            return row;
    return unknownRow;
}

}  // namespace

void Orbal::addControllerStatus(CmpiCpp::CmpiInstance& instance, const OrbalControllerData& data,
                                const ControllerStatusTexts& texts)
{
    const StatusRow& row = rowOf(data);
    instance.addProperty("HealthState", row.healthState);
    instance.addProperty("OperationalStatus", uint16Array({row.operationalStatus}));
    instance.addProperty("StatusDescriptions", stringArray({texts.*row.text}));
}

}  // namespace QDT
