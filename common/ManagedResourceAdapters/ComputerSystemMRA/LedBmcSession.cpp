/*
 * Owns one BMC library session; the destructor closes it only when the open call returned 0.
 */
#include "LedBmcSession.h"

std::shared_ptr<LedBmcSession> LedBmcSession::open(int& result)
{
    std::shared_ptr<LedBmcSession> session(new LedBmcSession);
    result = BMC_open(&session->_session, 0, BMC_OPEN_SENSORS);
    session->_open = result == 0;
    return session->_open ? session : nullptr;
}

LedBmcSession::~LedBmcSession()
{
    if (_open)
        BMC_close(&_session);
}
