/*
 * Builds the x86 chassis LED adapter, along with its base class's constructor and destructor.
 * Construction opens one BMC session and asks LEDs 1 to 3 with the LED request, keeping those that
 * answer. It then scans the session's sensor-record table for chassis LED sensors, and every entry
 * holds a share of the session. getFirstData and getNextData only walk this fixed list and fill
 * the caller's data object, so the session lasts as long as the adapter or any data object filled
 * from it.
 */
#include "ComputerSystemLedMRAx86.h"

#include <new>

#include "AbsentHardware.h"
#include "ChassisLedReadings.h"
#include "LedBmcSession.h"

namespace {

// The base-server provider builds an adapter per request: a machine without
// a BMC is reported once.
QDT::AbsenceNotice noBmc;

// The type given to LEDs found in the sensor-record table. Their index is the record's position.
constexpr int32_t SensorLed = 4;

}  // namespace

ComputerSystemLedMRA::ComputerSystemLedMRA(Logger& logger) : _logger(logger) {}

ComputerSystemLedMRA::~ComputerSystemLedMRA() = default;

ComputerSystemLedMRAx86::ComputerSystemLedMRAx86(Logger& logger) : ComputerSystemLedMRA(logger)
{
    _logger.appendLogSource(":");
    _logger.appendLogSource("ComputerSystemLedMRA");
    _logger.info("cxtor()");
    _initialize();
}

// The session closes with the last data object that still holds it.
ComputerSystemLedMRAx86::~ComputerSystemLedMRAx86() = default;

void ComputerSystemLedMRAx86::_initialize()
{
    int result = 0;
    _session = LedBmcSession::open(result);
    _leds.clear();
    if (!_session) {
        // An absent BMC is reported once per process. Other open failures are reported every time.
        if (noBmc.shouldReport(QDT::bmcAbsent(result)))
            _logger.info("BMC could not be opened (%s): no chassis LEDs", BMC_strerror(result));
        // The list stays empty, so both walk calls answer 2.
        return;
    }
    BMC_t* session = _session->get();
    // The LED number serves as both its type and its index.
    for (int32_t led = 1; led <= 3; ++led) {
        uint8_t rawState = 0;
        if (QDT::askChassisLed(session, led, rawState))
            _leds.add({computerSystemLedTypeEnum{led}, led, _session});
    }
    // The position in the table is stored, not a count of matches. A null table lists no sensor
    // LEDs, and null records are skipped.
    for (int32_t position = 0; session->sdrs != nullptr && position < session->sdr_count; ++position) {
        const BMC_SDR_t* record = session->sdrs[position];
        if (record != nullptr && QDT::isChassisLedSensor(*record))
            _leds.add({computerSystemLedTypeEnum{SensorLed}, position, _session});
    }
}

int ComputerSystemLedMRAx86::getFirstData(bool, ComputerSystemMRALedDataObject& led)
{
    _logger.info("getFirstData()");
    computerSystemLedData entry;
    return _deliver(_leds.first(entry), entry, led);
}

int ComputerSystemLedMRAx86::getNextData(bool, ComputerSystemMRALedDataObject& led)
{
    _logger.info("getNextData()");
    computerSystemLedData entry;
    return _deliver(_leds.next(entry), entry, led);
}

int ComputerSystemLedMRAx86::_deliver(int walked, const computerSystemLedData& entry,
                                      ComputerSystemMRALedDataObject& led)
{
    // The caller's object changes only when an entry was delivered. The walk's own code is passed
    // through in every case.
    if (walked == decltype(_leds)::Delivered)
        led._fill(entry);
    return walked;
}

// Only bad_alloc is turned into null. Any other exception from the constructor reaches the caller.
ComputerSystemLedMRA* computerSystemLedMRAFactory(Logger& logger)
{
    try {
        return new ComputerSystemLedMRAx86(logger);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
