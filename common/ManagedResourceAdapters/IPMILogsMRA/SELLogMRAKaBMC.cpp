/*
 * Implements the SEL adapter over a BMC session opened in the constructor; each operation first
 * checks that session. Walks and lookups go through an IpmiLogWalk over the system event log, and
 * every entry read becomes a data object sharing the session. Polling keeps its own record-ID
 * mark, apart from the walk's cursor.
 */
#include "SELLogMRAKaBMC.h"

#include <cstring>

#include "SELLogMRAKaBMCDataObject.h"

namespace {

QDT::AbsenceNotice noBmcForSel;

}  // namespace

SELLogMRA::~SELLogMRA() = default;

SELLogMRA* SELLogMRAFactory(Logger& logger)
{
    return new SELLogMRAKaBMC(logger);
}

SELLogMRAKaBMC::SELLogMRAKaBMC(Logger& logger) : _logger(logger)
{
    _logger.appendLogSource(":");
    _logger.appendLogSource("SELLogMRAKaBMC");
    _logger.info("cxtor()");
    _initialize();
}

SELLogMRAKaBMC::~SELLogMRAKaBMC()
{
    _logger.info("dxtor()");
}

void SELLogMRAKaBMC::_initialize()
{
    _session = BmcLogSession::open(_logger, noBmcForSel);
    _hwmRecordID = BMC_RECORD_ID_LAST;
}

int SELLogMRAKaBMC::_handOut(int result, const SEL_entry_t& entry, SELLogMRADataObject** data)
{
    if (result == IpmiLogWalk::Read)
        *data = new SELLogMRAKaBMCDataObject(_logger, _session, entry);
    return result;
}

int SELLogMRAKaBMC::getFirstData(SELLogMRADataObject** data)
{
    if (!_session)
        return 3;
    SEL_entry_t entry;
    return _handOut(_walk.first(_session->get(), entry), entry, data);
}

int SELLogMRAKaBMC::getNextData(SELLogMRADataObject** data)
{
    if (!_session)
        return 3;
    SEL_entry_t entry;
    return _handOut(_walk.next(_session->get(), entry), entry, data);
}

int SELLogMRAKaBMC::getDataSinceLastCall(SELLogMRADataObject** data)
{
    if (!_session)
        return 3;
    _logger.info("DataSinceLastCall _hwm_record_id is 0x%04x", _hwmRecordID);
    SEL_entry_t work;
    std::memset(&work, 0, sizeof work);
    work.record_id = _hwmRecordID;
    // A zero answer means nothing follows the mark; otherwise next_record_id names the entry after
    // it.
    if (BMC_SEL_entries_follow(_session->get(), &work) == 0) {
        // The library names the last entry present. On an empty log it
        // leaves the field alone: then every entry to come is new, so the
        // mark goes before the first one.
        _hwmRecordID = work.record_id == BMC_RECORD_ID_LAST ? BMC_RECORD_ID_FIRST : work.record_id;
        return 2;
    }
    const uint32_t recordID = work.next_record_id;
    // A controller that names the entry handed out as its own successor
    // would keep the poller reading it for ever.
    if (recordID == _hwmRecordID && recordID != BMC_RECORD_ID_FIRST)
        return 2;
    _logger.info("new event record at 0x%04x", recordID);
    std::memset(&work, 0, sizeof work);
    work.record_id = recordID;
    if (BMC_SEL_get_entry(_session->get(), &work) != 0) {
        _logger.error("BMC_SEL_get_entry failed");
        // Resets the mark to none, so the next poll starts again from the last entry present.
        _hwmRecordID = BMC_RECORD_ID_LAST;
        return 3;
    }
    // Record ID 0 names the first entry rather than an entry of its own, so such an answer is
    // refused and the mark stays.
    if (work.record_id == 0) {
        _logger.error("Error SEL Data return");
        return 3;
    }
    // The mark moves only after a good read, so the next poll asks for the entry after this one.
    _hwmRecordID = work.record_id;
    return _handOut(IpmiLogWalk::Read, work, data);
}

int SELLogMRAKaBMC::getSize(unsigned int& count, unsigned int& maximum)
{
    if (!_session)
        return 3;
    const BMC_log_info_t& info = _walk.info(_session->get());
    count = info.entries;
    maximum = info.size;
    return 0;
}

int SELLogMRAKaBMC::getData(const std::string& instanceID, SELLogMRADataObject** data)
{
    if (!_session)
        return 3;
    unsigned int recordID = 0;
    if (SELLogMRAKaBMCDataObject::recordIDFromInstanceID(instanceID, recordID) != 0)
        return 3;
    SEL_entry_t entry;
    return _handOut(_walk.read(_session->get(), recordID, entry), entry, data);
}

int SELLogMRAKaBMC::setData(const std::string& data, unsigned int& recordID)
{
    if (!_session)
        return 3;
    std::array<uint8_t, IpmiLogCommand::ResponseSize> response{};
    // A nonzero result leaves `recordID` unchanged; on success the reply is in `response`.
    if (IpmiLogCommand::addEntry(_session->get(), _logger, IpmiLogCommand::AddSelEntry, "Add SEL entry failed", data,
                                 response) != 0)
        return 3;
    // The reply's first two bytes are the record ID, low byte first: {0x34, 0x12} gives 0x1234.
    recordID = response[0] + 256u * response[1];
    return 0;
}

int SELLogMRAKaBMC::getLastAdditionTime(long& time)
{
    if (!_session)
        return 3;
    time = _walk.info(_session->get()).last_addition_time;
    return 0;
}

int SELLogMRAKaBMC::getLastDeletionTime(long& time)
{
    if (!_session)
        return 3;
    time = _walk.info(_session->get()).last_deletion_time;
    return 0;
}
