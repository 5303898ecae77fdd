// How the BMC tells the state of the chassis LEDs: the maker's LED request
// for LEDs 1 to 3, and a chassis sensor for a LED described by a sensor record.
#ifndef QDT_CHASSIS_LED_READINGS_H
#define QDT_CHASSIS_LED_READINGS_H

#include <cstdint>

#include "ComputerSystemLedTypes.h"
#include "kabmc.h"

namespace QDT {

// Sends the LED request D8 01 led 01 00 00 00. True when the BMC answered
// for this very LED (reply byte 0 the LED number, byte 1 zero); `rawState`
// then holds reply byte 2.
bool askChassisLed(BMC_t* session, int32_t led, uint8_t& rawState);

// The state of LED 1, 2 or 3 from the raw state its request answered.
computerSystemLedStateEnum ledStateOfRawState(computerSystemLedTypeEnum type, uint8_t rawState);

// The state of a sensor LED from the sensor's masked state: bit 0 gives 2,
// else bit 1 gives 1, else 0.
computerSystemLedStateEnum ledStateOfMaskedState(uint16_t maskedState);

// Whether the sensor record describes the system chassis's identification
// LED: a full or compact record of a chassis sensor (type 0x18) with the
// generic discrete reading type 0x03 on the system chassis (entity 0x17).
bool isChassisLedSensor(const BMC_SDR_t& record);

}  // namespace QDT

#endif
