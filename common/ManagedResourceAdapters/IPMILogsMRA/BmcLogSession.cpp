/*
 * Opens and closes the BMC library session shared by the log adapters and their data objects, and
 * sends the add-entry request for either record log. A failed open returns null instead of a
 * half-open session. addEntry checks the record length before anything is sent.
 */
#include "BmcLogSession.h"

#include <algorithm>

std::shared_ptr<BmcLogSession> BmcLogSession::open(Logger& logger, QDT::AbsenceNotice& absence)
{
    std::shared_ptr<BmcLogSession> session(new BmcLogSession);
    const int result = BMC_open(session->get(), 0, BMC_OPEN_LOGS);
    if (result == 0)
        return session;
    if (absence.shouldReport(QDT::bmcAbsent(result)))
        logger.error("BMC_open failed: %s", BMC_strerror(result));
    // Nothing to close after a failed open.
    session->_block._session = nullptr;
    return nullptr;
}

BmcLogSession::~BmcLogSession()
{
    if (_block._session != nullptr)
        BMC_close(&_block);
}

int IpmiLogCommand::addEntry(BMC_t* session, Logger& logger, uint8_t command, const char* failure,
                             const std::string& data, std::array<uint8_t, ResponseSize>& response)
{
    if (data.size() != RecordSize) {
        logger.error("incorrect data size in setData");
        return 3;
    }
    // Byte 0 is the Storage network function and byte 1 is the command. The 16 record bytes
    // follow, 18 bytes in all.
    std::array<uint8_t, 2 + RecordSize> request{StorageNetFn, command};
    std::copy(data.begin(), data.end(), request.begin() + 2);
    if (BMC_CmdRsp(session, request.data(), static_cast<int>(request.size()), response.data(),
                   static_cast<int>(response.size())) != 0) {
        logger.error("%s", failure);
        return 3;
    }
    return 0;
}
