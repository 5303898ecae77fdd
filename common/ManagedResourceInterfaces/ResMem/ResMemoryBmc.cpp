// The BMC's memory sensor: on servers that count memory errors there
// (Wave6) its reading replaces the ROM's events.
#include "ResMemory.h"

#include <cstdint>

namespace {

constexpr unsigned int SensorSession = BMC_OPEN_SENSORS;
constexpr uint8_t MemorySensorType = 0x0C;

} // namespace

void ResMemory::getMemErrorReportingStyle()
{
    _logger.info("ResMemory: getMemErrorReportingStyle() function start");
    // The count is zeroed so that the first sensor reading, taken with first set, becomes the
    // baseline.
    m_MemErrorCount = 0;
    get_MemSDR_RecID();
    if (m_MemSDRRecID == -1) {
        m_Wave6Reporting = false;
        _logger.info("Detected Wave5 Style Memory Error Reporting!");
    } else {
        m_Wave6Reporting = true;
        _logger.info("Detected Wave6 Style Memory Error Reporting!");
    }
}

void ResMemory::get_MemSDR_RecID()
{
    _logger.info("get_MemSDR_RecID(): start");
    m_MemSDRRecID = -1;
    // Any handle from an earlier call is closed before _bmcRecord is opened again.
    _closeBmc();
    const int result = BMC_open(&_bmcRecord, 0, SensorSession);
    if (result != 0) {
        _logger.error("get_MemSDR_RecID(): BMC_open() failed %s", BMC_strerror(result));
        return;
    }
    _bmc = &_bmcRecord;
    // With no SDR table the loop runs zero times and the index stays -1, which selects Wave5.
    const int count = _bmc->sdrs ? _bmc->sdr_count : 0;
    _logger.info("BMC_open _bmc is 0x%x, nSDRs is %d",
                 static_cast<unsigned int>(reinterpret_cast<uintptr_t>(_bmc)), count);
    // Every memory sensor is looked at: the last one in the table decides.
    for (int i = 0; i < count; ++i) {
        const BMC_SDR_t* sdr = _bmc->sdrs[i];
        if (!sdr || (sdr->record_type != BMC_SDR_FULL && sdr->record_type != BMC_SDR_COMPACT) ||
            sdr->sensor_type != MemorySensorType)
            continue;
        _logger.info("Success: Found Memory Sensor!");
        _logger.info("i%02d: RecType is 0x%x: SensorType is 0x%x; EvRdType is 0x%x", i, sdr->record_type,
                     sdr->sensor_type, sdr->event_reading_type);
        _logger.info("    UnitsFlags is 0x%x, UnitsBase is 0x%x, UnitsMod %d, EntityID is 0x%x  ",
                     sdr->units_flags, sdr->units_base, sdr->units_modifier, sdr->entity_id);
        if (sdr->memory_extension) {
            m_MemSDRRecID = i;
            _logger.info("Success! SDR Extension for Memory is found!");
            // With first set, the reading only stores the baseline count, and the call returns
            // false.
            get_memSensor_errorCount(true);
        } else {
            m_MemSDRRecID = -1;
            _logger.info("Error! No SDR Extension for Memory found!");
        }
    }
}

bool ResMemory::get_memSensor_errorCount(bool first)
{
    _logger.info("get_memSensor_errorCount(): start, RecID is %d", m_MemSDRRecID);
    // The index must name an entry of the open SDR table.
    if (m_MemSDRRecID == -1 || !_bmc || !_bmc->sdrs || m_MemSDRRecID >= _bmc->sdr_count) {
        _logger.info("Error! invalid SDR rec id!");
        return false;
    }
    BMC_sensor_reading_t reading{};
    const int result = BMC_sensor_read(_bmc, _bmc->sdrs[m_MemSDRRecID], &reading);
    // A busy BMC and any other error both return false and leave the stored count unchanged.
    if (result == BMC_E_AGAIN) {
        _logger.info("Error EGAIN in GetSensorReading cmd");
        return false;
    }
    if (result != 0) {
        _logger.info("Error %x in GetSensorReading cmd", result);
        return false;
    }
    _logger.info("raw bytes from BMC_sensor_read: 0x%02x 0x%02x 0x%02x 0x%02x", reading.raw[0], reading.raw[1],
                 reading.raw[2], reading.raw[3]);
    // Only the first raw byte is taken as the count, so it lies in 0..255.
    const uint32_t count = reading.raw[0];
    _logger.info("m_MemErrorCount is %d,  SensorRdgByte2 is %d", static_cast<int>(m_MemErrorCount),
                 static_cast<int>(count));
    // Only a new, non-zero count is a change.
    if (!first && (count == m_MemErrorCount || count == 0))
        return false;
    m_MemErrorCount = count;
    _logger.info("Updated m_MemErrorCount from IPMI is %d", static_cast<int>(count));
    // With a stored 3, a reading of 3 or 0 returns false, and a reading of 5 stores 5 and returns
    // true; a first call stores any reading and returns false.
    return !first;
}

void ResMemory::_closeBmc()
{
    if (!_bmc)
        return;
    BMC_close(_bmc);
    // Cleared so that a later close returns at the check above.
    _bmc = nullptr;
}
