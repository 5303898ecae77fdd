/*
 * Implements the FPL adapter on a BMC session opened in the constructor; if the open fails, every
 * operation answers 3 without touching the library. Walks, the size and the times all go through
 * one IpmiLogWalk bound to the forward-progress log. Each entry read becomes a data object holding
 * a copy of the session pointer, so the session outlives the adapter while any object lives.
 * Adding an entry uses the shared IPMI add command.
 */
#include "FPLLogMRAKaBMC.h"

#include "FPLLogMRAKaBMCDataObject.h"

namespace {

// One notice serves every FPL adapter in the process, so a missing controller is logged once
// however many adapters open.
QDT::AbsenceNotice noBmcForFpl;

}  // namespace

FPLLogMRA::~FPLLogMRA() = default;

FPLLogMRA* FPLLogMRAFactory(Logger& logger)
{
    return new FPLLogMRAKaBMC(logger);
}

FPLLogMRAKaBMC::FPLLogMRAKaBMC(Logger& logger) : _logger(logger)
{
    _logger.appendLogSource(":");
    _logger.appendLogSource("FPLLogMRAKaBMC");
    _logger.info("cxtor()");
    _initialize();
}

FPLLogMRAKaBMC::~FPLLogMRAKaBMC()
{
    _logger.info("dxtor()");
}

void FPLLogMRAKaBMC::_initialize()
{
    _session = BmcLogSession::open(_logger, noBmcForFpl);
}

int FPLLogMRAKaBMC::_handOut(int result, const SEL_entry_t& entry, FPLLogMRADataObject** data)
{
    // Any other result, end or failure, leaves *data as it was and is passed through unchanged.
    if (result == IpmiLogWalk::Read)
        *data = new FPLLogMRAKaBMCDataObject(_logger, _session, entry);
    return result;
}

int FPLLogMRAKaBMC::getFirstData(FPLLogMRADataObject** data)
{
    if (!_session)
        return 3;
    SEL_entry_t entry;
    return _handOut(_walk.first(_session->get(), entry), entry, data);
}

int FPLLogMRAKaBMC::getNextData(FPLLogMRADataObject** data)
{
    if (!_session)
        return 3;
    SEL_entry_t entry;
    return _handOut(_walk.next(_session->get(), entry), entry, data);
}

int FPLLogMRAKaBMC::getSize(unsigned int& count, unsigned int& maximum)
{
    if (!_session)
        return 3;
    const BMC_log_info_t& info = _walk.info(_session->get());
    count = info.entries;
    maximum = info.size;
    return 0;
}

int FPLLogMRAKaBMC::getData(const std::string& instanceID, FPLLogMRADataObject** data)
{
    if (!_session)
        return 3;
    unsigned int recordID = 0;
    if (FPLLogMRAKaBMCDataObject::recordIDFromInstanceID(instanceID, recordID) != 0)
        return 3;
    SEL_entry_t entry;
    return _handOut(_walk.read(_session->get(), recordID, entry), entry, data);
}

int FPLLogMRAKaBMC::setData(const std::string& data)
{
    if (!_session)
        return 3;
    // The controller's answer carries nothing the caller asks for.
    std::array<uint8_t, IpmiLogCommand::ResponseSize> response{};
    return IpmiLogCommand::addEntry(_session->get(), _logger, IpmiLogCommand::AddFplEntry, "Add FPL entry failed",
                                    data, response);
}

int FPLLogMRAKaBMC::getLastAdditionTime(long& time)
{
    if (!_session)
        return 3;
    time = _walk.info(_session->get()).last_addition_time;
    return 0;
}

int FPLLogMRAKaBMC::getLastDeletionTime(long& time)
{
    if (!_session)
        return 3;
    time = _walk.info(_session->get()).last_deletion_time;
    return 0;
}
