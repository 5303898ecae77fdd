/*
 * Turns BMC answers into chassis LED states in two ways. For LEDs 1 to 3, askChassisLed() sends
 * the maker's request and ledStateOfRawState() maps the returned byte. For a LED described by a
 * sensor record, isChassisLedSensor() selects the record and ledStateOfMaskedState() maps that
 * sensor's masked state.
 */
#include "ChassisLedReadings.h"

namespace QDT {

namespace {

constexpr uint8_t ChassisSensorType = 0x18;
constexpr uint8_t GenericDiscreteReading = 0x03;
constexpr uint8_t SystemChassisEntity = 0x17;

// LED states by raw state 0 to 3; every other raw state is unknown (0).
constexpr int32_t LedOneStates[4] = {2, 1, 3, 3};
// LEDs 2 and 3 share this table. Raw state 1 gives 1 on LED 1 but 5 on LED 2.
constexpr int32_t LedTwoAndThreeStates[4] = {4, 5, 6, 0};

}  // namespace

bool askChassisLed(BMC_t* session, int32_t led, uint8_t& rawState)
{
    const unsigned char request[7] = {0xD8, 0x01, static_cast<unsigned char>(led), 0x01, 0x00, 0x00, 0x00};
    unsigned char reply[16] = {};
    // On a failed exchange, rawState keeps its prior value.
    if (BMC_CmdRsp(session, request, sizeof request, reply, sizeof reply) != 0)
        return false;
    // Only the low byte of led goes into the request, so a LED number above 255 can never match
    // the echo.
    if (reply[0] != led || reply[1] != 0)
        return false;
    rawState = reply[2];
    return true;
}

computerSystemLedStateEnum ledStateOfRawState(computerSystemLedTypeEnum type, uint8_t rawState)
{
    // A raw state of 4 or more, or a type outside 1 to 3, yields 0.
    if (rawState >= 4 || type < 1 || type > 3)
        return computerSystemLedStateEnum{0};
    const int32_t* states = type == 1 ? LedOneStates : LedTwoAndThreeStates;
    return computerSystemLedStateEnum{states[rawState]};
}

computerSystemLedStateEnum ledStateOfMaskedState(uint16_t maskedState)
{
    // Bit 0 takes precedence: 0x3 gives 2.
    if (maskedState & 0x1)
        return computerSystemLedStateEnum{2};
    if (maskedState & 0x2)
        return computerSystemLedStateEnum{1};
    return computerSystemLedStateEnum{0};
}

bool isChassisLedSensor(const BMC_SDR_t& record)
{
    return (record.record_type == BMC_SDR_FULL || record.record_type == BMC_SDR_COMPACT) &&
           record.sensor_type == ChassisSensorType && record.event_reading_type == GenericDiscreteReading &&
           record.entity_id == SystemChassisEntity;
}

}  // namespace QDT
