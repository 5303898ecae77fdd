// The texts of the enclosure's enumerations, one table each; every value
// outside a table reads "Unknown".
#include "OrbalEnclosure.h"

#include "OrbalTextTable.h"

namespace {

// Status values are sparse (2, 3, 6, or from 0x8000 on), so each row pairs a value with its text.
// A value without a row reads "Unknown".
const OrbalText kOverallStatuses[] = {
    {enclosureStatusOK, "OK"},
    {enclosureStatusDegraded, "Degraded"},
    {enclosureStatusError, "Error"},
};
const OrbalText kFanStatuses[] = {
    {fanStatusNotDetected, "Not Detected"},
    {fanStatusOK, "OK"},
    {fanStatusDegraded, "Degraded"},
    {fanStatusFailed, "Failed"},
};
const OrbalText kPowerSupplyStatuses[] = {
    {powerSupplyStatusNotDetected, "Not Detected"},
    {powerSupplyStatusNonRedundant, "Non Redundant"},
    {powerSupplyStatusRedundant, "Redundant"},
    {powerSupplyStatusRedundantDegraded, "Redundant Degraded"},
};
const OrbalText kTempSensorStatuses[] = {
    {tempSensorStatusNotDetected, "Not Detected"},
    {tempSensorStatusOK, "OK"},
    {tempSensorStatusWarning, "Warning"},
    {tempSensorStatusCritical, "Critical"},
};
// The two dense enumerations start at 0 and their texts follow enumerator order: the test reads 2
// as "Duplex Bottom" and 5 as "SAS2". An enumerator that is added or moved needs its text at the
// matching position.
const char* const kDuplexLocations[] = {"None", "Duplex Top", "Duplex Bottom"};
const char* const kBackplaneSpeeds[] = {"Other", "Ultra2", "Ultra3", "Ultra320", "SAS1", "SAS2"};

constexpr const char* kOutside = "Unknown";

}  // namespace

// Each of the six returns a pointer to a string literal, either from a table or kOutside, so the
// text outlives the call.
const char* OrbalEnclosure::OverallStatusToStr(const EnclosureStatusTypeEnum& status)
{
    return orbalTextOf(status, kOverallStatuses, kOutside);
}

const char* OrbalEnclosure::FanStatusToStr(const EnclosureFanStatusTypeEnum& status)
{
    return orbalTextOf(status, kFanStatuses, kOutside);
}

const char* OrbalEnclosure::PowerSupplyStatusToStr(const EnclosurePowerSupplyStatusTypeEnum& status)
{
    return orbalTextOf(status, kPowerSupplyStatuses, kOutside);
}

const char* OrbalEnclosure::TempSensorStatusToStr(const EnclosureTempSensorStatusTypeEnum& status)
{
    return orbalTextOf(status, kTempSensorStatuses, kOutside);
}

const char* OrbalEnclosure::DuplexLocationToStr(const CageDuplexLocationTypeEnum& location)
{
    return orbalTextOf(location, kDuplexLocations, kOutside);
}

const char* OrbalEnclosure::BackplaneSpeedToStr(const CageBackPlaneSpeedTypeEnum& speed)
{
    return orbalTextOf(speed, kBackplaneSpeeds, kOutside);
}
