#include "EnclosureSession.h"

#include "AbsentHardware.h"

namespace {
// Every alert builds the adapter: a machine without a BMC would otherwise
// log one line per alert.
QDT::AbsenceNotice noBmc;
}  // namespace

EnclosureSession::EnclosureSession(Logger& logger)
{
    const int result = BMC_open(&_session, 0, BMC_OPEN_SENSORS);
    _open = result == 0;
    if (!_open && noBmc.shouldReport(QDT::bmcAbsent(result)))
        logger.error("BMC_open failed: %s", BMC_strerror(result));
}

void EnclosureSession::close()
{
    if (_open)
        BMC_close(&_session);
    _open = false;
}
