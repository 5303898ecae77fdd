// What the chassis LED adapter knows of one LED.
#ifndef QDT_COMPUTER_SYSTEM_LED_TYPES_H
#define QDT_COMPUTER_SYSTEM_LED_TYPES_H

#include <cstdint>
#include <memory>

// Values only: 1, 2 and 3 are the LEDs that answer the maker's LED request
// with that LED number; 4 is a LED described by a chassis sensor record.
enum computerSystemLedTypeEnum : int32_t {};
// Values only: 0 unknown; a LED of type 1 or 4 reports 1, 2 or 3, a LED of
// type 2 or 3 reports 4, 5 or 6.
enum computerSystemLedStateEnum : int32_t {};

class LedBmcSession;

// One entry of the adapter's LED list.
struct computerSystemLedData {
    computerSystemLedTypeEnum type{};
    // The LED number (types 1 to 3), or the position of the sensor record in
    // the session's sensor-record table (type 4).
    int32_t index = -1;
    std::shared_ptr<LedBmcSession> session;
};

#endif
