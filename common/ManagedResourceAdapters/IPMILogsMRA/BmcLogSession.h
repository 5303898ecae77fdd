// The BMC session of the record-log adapters, shared by an adapter and every
// data object it hands out: data objects decode their entries through it, so
// it stays open until the last of them goes.
#ifndef QDT_BMC_LOG_SESSION_H
#define QDT_BMC_LOG_SESSION_H

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "AbsentHardware.h"
#include "Logger.h"
#include "kabmc.h"

class BmcLogSession {
public:
    // Opens a session for the SEL and FPL. On failure logs "BMC_open failed:"
    // and the reason on `logger` (a missing controller once per `absence`)
    // and gives null.
    static std::shared_ptr<BmcLogSession> open(Logger& logger, QDT::AbsenceNotice& absence);

    ~BmcLogSession();
    BmcLogSession(const BmcLogSession&) = delete;
    BmcLogSession& operator=(const BmcLogSession&) = delete;

    BMC_t* get() { return &_block; }

private:
    BmcLogSession() = default;

    BMC_t _block{};
};

// The IPMI request that adds an entry to a record log: network function
// Storage, `command`, then the 16 record bytes. Bytes 0 and 1 of the response
// hold the record ID the controller gave the entry.
namespace IpmiLogCommand {
constexpr uint8_t StorageNetFn = 0x0A << 2;
constexpr uint8_t AddSelEntry = 0x44;
constexpr uint8_t AddFplEntry = 0xC4;
constexpr size_t RecordSize = 16;
constexpr size_t ResponseSize = 16;

// 0 when the controller took the entry; 3 after logging "incorrect data size
// in setData" for `data` not of 16 bytes (nothing is sent) or `failure` when
// the command fails.
int addEntry(BMC_t* session, Logger& logger, uint8_t command, const char* failure, const std::string& data,
             std::array<uint8_t, ResponseSize>& response);
}  // namespace IpmiLogCommand

#endif
