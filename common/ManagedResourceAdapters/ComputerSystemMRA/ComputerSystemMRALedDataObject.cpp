/*
 * Answers questions about one LED. _fill copies its type, index and shared BMC session from the
 * adapter's entry. The type and index getters return the stored values. Each state request calls
 * _read_sensor, which first resets the state to 0, then asks the BMC. Type 4 is read through a
 * sensor record in the session's table, and types 1 to 3 through the chassis LED query.
 */
#include "ComputerSystemMRALedDataObject.h"

#include "ChassisLedReadings.h"
#include "LedBmcSession.h"

namespace {
// This is the type whose index is a position in the session's sensor record table.
constexpr int32_t SensorLed = 4;
}  // namespace

ComputerSystemMRALedDataObject::ComputerSystemMRALedDataObject(Logger& logger) : _logger(logger)
{
    // Tags this object's log lines with the class name.
    _logger.appendLogSource(":");
    _logger.appendLogSource("ComputerSystemMRALedDataObject");
    _logger.info("cxtor()");
}

ComputerSystemMRALedDataObject::~ComputerSystemMRALedDataObject() = default;

int ComputerSystemMRALedDataObject::getComputerSystemLedType(computerSystemLedTypeEnum& type) const
{
    type = _type;
    return 0;
}

int ComputerSystemMRALedDataObject::getComputerSystemLedIndex(int32_t& index) const
{
    index = _index;
    return 0;
}

int ComputerSystemMRALedDataObject::getComputerSystemLedState(computerSystemLedStateEnum& state)
{
    // An unfilled object has no session, so null is passed and the state stays 0.
    _read_sensor(_session ? _session->get() : nullptr);
    state = _state;
    // State 0 means unknown and is reported with return value 1.
    return _state == 0 ? 1 : 0;
}

void ComputerSystemMRALedDataObject::_read_sensor(BMC_t* session)
{
    // Resetting first means that every early return below reports unknown rather than a stale
    // state.
    _state = computerSystemLedStateEnum{0};
    if (session == nullptr)
        return;
    if (_type == SensorLed) {
        // The index came from this session's table; a record outside it is none.
        if (_index < 0 || _index >= session->sdr_count || session->sdrs == nullptr)
            return;
        const BMC_SDR_t* record = session->sdrs[_index];
        BMC_sensor_reading_t reading{};
        if (record == nullptr || BMC_sensor_read(session, record, &reading) != 0)
            return;
        _logger.info("ChassisUid MaskedState = %d", reading.state_bits);
        _state = QDT::ledStateOfMaskedState(reading.state_bits);
        return;
    }
    uint8_t rawState = 0;
    // A type outside 1 to 4, or a failed query, leaves the state at 0. The raw reply is mapped
    // according to the LED type.
    if (_type >= 1 && _type <= 3 && QDT::askChassisLed(session, _index, rawState))
        _state = QDT::ledStateOfRawState(_type, rawState);
}

void ComputerSystemMRALedDataObject::_fill(const computerSystemLedData& entry)
{
    _type = entry.type;
    _index = entry.index;
    _session = entry.session;
}
