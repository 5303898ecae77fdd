/*
 * The enclosure data object: the record `BladeMRA` stores, plus two live reads, the firmware
 * version and the operational status, each through a fresh `EnclosureSession`. Every getter
 * answers `Unavailable` for a server outside an enclosure. The firmware version is refreshed on
 * request and falls back to the stored copy when the refresh fails. The status comes from the
 * enclosure's status sensor, found by its sensor and reading types.
 */
#include "BladeMRADataObject.h"

#include "EnclosureRecord.h"
#include "EnclosureSession.h"

namespace {

// Management subsystem health, with sensor-specific states.
constexpr uint8_t StatusSensorType = 0x28;
constexpr uint8_t StatusReadingType = 0x6F;

// Bit 0 or bit 2 means Error, and bit 1 alone means Degraded; Error wins. For example, bits 0x0006
// give Error, and 0x0002 gives Degraded.
QDT::operationalStatus statusOfStateBits(uint16_t bits)
{
    if (bits & (1u << 0 | 1u << 2))
        return QDT::OpStatusError;
    if (bits & 1u << 1)
        return QDT::OpStatusDegraded;
    return QDT::OpStatusOK;
}

}  // namespace

BladeMRADataObject::BladeMRADataObject(Logger& logger) : _logger(logger)
{
    _logger.appendLogSource(":");
    _logger.appendLogSource("BladeMRADataObject");
    _logger.info("cxtor()");
}

BladeMRADataObject::~BladeMRADataObject()
{
    _logger.info("dxtor()");
}

int BladeMRADataObject::getEnclosureFWVer(std::string& out)
{
    if (!_data.inEnclosure)
        return Unavailable;
    // A failed refresh still answers `Ok`, with the stored version. A successful one also updates
    // the stored copy.
    if (updateEnclosureFWVer(out) == Ok)
        _data.firmwareVersion = out;
    else
        out = _data.firmwareVersion;
    return Ok;
}

int BladeMRADataObject::updateEnclosureFWVer(std::string& out)
{
    if (!_data.inEnclosure)
        return Unavailable;
    _logger.info("updateEnclosureFWVer()");
    EnclosureSession session(_logger);
    const BMC_enclosure_t* record = session.enclosure();
    // `out` stays unchanged here, which lets `getEnclosureFWVer` fill it from the stored copy.
    if (!record)
        return RefreshFailed;
    out = fieldText(record->firmware_version);
    _logger.info("got EnclosureFWVer %s", out.c_str());
    return Ok;
}

int BladeMRADataObject::getEnclosureOpStatus(QDT::operationalStatus& status)
{
    if (!_data.inEnclosure)
        return Unavailable;
    // With no status sensor, OK is answered without opening a session.
    if (!_data.hasStatusSensor) {
        status = QDT::OpStatusOK;
        return Ok;
    }
    EnclosureSession session(_logger);
    if (!session.isOpen())
        return Unavailable;
    BMC_sensor_reading_t reading{};
    const BMC_SDR_t* sensor = getEnclosureSDR(session.get());
    // A sensor gone from the new session's list is read as not present.
    const int result = sensor ? BMC_sensor_read(session.get(), sensor, &reading) : BMC_E_NOT_PRESENT;
    // The reading is a local copy, so the session is closed before the result is logged or
    // interpreted.
    session.close();
    if (result != 0) {
        _logger.error("Enclosure Status read: %s", BMC_strerror(result));
        return Unavailable;
    }
    status = statusOfStateBits(reading.state_bits);
    return Ok;
}

// Scans the session's SDR list in order and returns the first record with both the status sensor
// type and the status reading type. It skips null entries and returns null when there is no
// session, no list or no match.
const BMC_SDR_t* BladeMRADataObject::getEnclosureSDR(BMC_t* session)
{
    if (!session || !session->sdrs)
        return nullptr;
    for (int32_t i = 0; i < session->sdr_count; ++i) {
        const BMC_SDR_t* sdr = session->sdrs[i];
        if (sdr && sdr->sensor_type == StatusSensorType && sdr->event_reading_type == StatusReadingType)
            return sdr;
    }
    return nullptr;
}
