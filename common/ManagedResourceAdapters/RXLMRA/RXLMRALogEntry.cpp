/*
 * Walks the RXL log through a BMC session that the constructor opens and the destructor closes.
 * getFirstData restarts the walk over the open session and getNextData continues it. Both end in
 * getThisRXL, which takes one step of the walk and turns it into a result: 0 with a newly
 * allocated data object the caller owns, 2 at the log's end, or 3 when there is no session or a
 * read failed.
 */
#include "RXLMRALogEntry.h"

#include "AbsentHardware.h"
#include "RXLMRALogEntryDataObject.h"

namespace {

// One object for the whole process, shared by every adapter, so shouldReport sees the open
// failures of all instances and not just this one.
QDT::AbsenceNotice noBmcForRxl;

}  // namespace

RXLMRALogEntry::RXLMRALogEntry(Logger& logger) : RXLMRA(logger)
{
    _initialize();
}

RXLMRALogEntry::~RXLMRALogEntry()
{
    // _session is set only after a successful open, so an adapter whose open failed never calls
    // BMC_close.
    if (_session != nullptr) {
        BMC_close(_session);
        _session = nullptr;
    }
}

void RXLMRALogEntry::_initialize()
{
    // On failure _session stays null, so every later read returns 3 without calling the library.
    const int result = BMC_open(&_sessionBlock, 0, BMC_OPEN_LOCATION);
    if (result != 0) {
        if (noBmcForRxl.shouldReport(QDT::bmcAbsent(result)))
            _logger.error("BMC_open failed: %s", BMC_strerror(result));
        return;
    }
    _session = &_sessionBlock;
    // The walk is built only once the session is open; until then it holds a null session.
    _walk = QDT::RxlWalk(_session);
}

int RXLMRALogEntry::getFirstData(RXLMRADataObject** data)
{
    _logger.info("getFirstData()");
    return getFirstRXL(data);
}

int RXLMRALogEntry::getNextData(RXLMRADataObject** data)
{
    _logger.info("getNextData()");
    return getNextRXL(data);
}

int RXLMRALogEntry::getFirstRXL(RXLMRADataObject** data)
{
    // A fresh walk puts the cursor back at the log's start and _atEnd is cleared, which is how
    // getFirstData reads a log again after reaching its end.
    _walk = QDT::RxlWalk(_session);
    _atEnd = false;
    return getThisRXL(data);
}

int RXLMRALogEntry::getNextRXL(RXLMRADataObject** data)
{
    // The walk has moved its cursor past the entry delivered; once at the
    // end it stays there, where the cursor would wrap to the log's start.
    return getThisRXL(data);
}

int RXLMRALogEntry::getThisRXL(RXLMRADataObject** data)
{
    if (_session == nullptr)
        return 3;
    RXL_entry_t entry;
    switch (_walk.next(entry)) {
    case QDT::RxlWalk::Step::Failed:
        _logger.error("BMC_RXL_get_entry() failed %s", BMC_strerror(_walk.failure()));
        return 3;
    case QDT::RxlWalk::Step::End:
        _atEnd = true;
        return 2;
    case QDT::RxlWalk::Step::Entry:
        break;
    }
    *data = new RXLMRALogEntryDataObject(_logger, entry);
    return 0;
}
