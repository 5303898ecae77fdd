// Shutdown causes and POST errors since the last look, from the server's
// management log (RXL). The time of the last look is kept in a firmware
// variable, so it survives restarts of the process and of the server.
#include <cstring>
#include <ctime>

#include "AbsentHardware.h"
#include "ComputerSystemMRAx86.h"
#include "RxlWalk.h"
#include "kabmc.h"

namespace {

const char TimestampVariable[] = "TZEVR1";
const size_t VariableBufferSize = 256;

QDT::AbsenceNotice noBmcForRxl;

// A shutdown record: event class 14, code 2; its first data byte names the cause.
const uint16_t ShutdownClass = 14;
const uint16_t ShutdownCode = 2;
const struct {
    uint8_t dataByte;
    int cause;
} ShutdownCauses[] = {
    {1, 3},     // fan failure
    {2, 2},     // thermal
    {3, 4},     // VRM failure
    {0x86, 1},  // Lazarel Server Restart
};

// A POST error record: event class 10, code 1; the error code, then its message.
const uint16_t PostErrorClass = 10;
const uint16_t PostErrorCode = 1;

bool isRecord(const RXL_entry_t& entry, uint16_t eventClass, uint16_t eventCode)
{
    return entry.event_class == eventClass && entry.event_code == eventCode;
}

// The message after the code, ended by a zero byte or by the data area.
std::string postMessage(const RXL_entry_t& entry)
{
    const char* text = reinterpret_cast<const char*>(entry.data + 1);
    return std::string(text, strnlen(text, sizeof entry.data - 1));
}

}  // namespace

int64_t ComputerSystemMRAx86::_readRxlTimestamp()
{
    BMC_t session;
    memset(&session, 0, sizeof session);
    const int opened = BMC_open(&session, 0, BMC_OPEN_LOCATION);
    if (opened != 0) {
        if (noBmcForRxl.shouldReport(QDT::bmcAbsent(opened)))
            _logger.info("Couldn't open BMC for RXL timestamp, using 0");
        return 0;
    }
    unsigned char value[VariableBufferSize] = {};
    uint32_t length = sizeof value;
    const int read = BMC_EV_get(&session, TimestampVariable, value, &length);
    int64_t stamp = 0;
    // Only the first 8 bytes count, so a value longer than the buffer is read too.
    if (read != 0 && read != BMC_E_BUFFER_TOO_SMALL) {
        _logger.info("Couldn't get EV for RXL timestamp, using 0");
    } else {
        // A value too short to hold a time stamp holds none.
        if (length >= sizeof stamp)
            memcpy(&stamp, value, sizeof stamp);
        _logger.info("Read RXL timestamp %llx", static_cast<unsigned long long>(stamp));
    }
    BMC_close(&session);
    return stamp;
}

void ComputerSystemMRAx86::_checkRXLEvent(ComputerSystemMRADataObject& data)
{
    _logger.info("_checkRXLEvent");
    const int64_t stamp = _readRxlTimestamp();

    // Without a boot time nothing is known to be new: leave data and stamp alone.
    long bootTime = 0;
    if (data.getLastBootUpTime(bootTime) != 0)
        return;
    if (difftime(static_cast<time_t>(bootTime), static_cast<time_t>(stamp)) <= 0)
        return;

    BMC_t session;
    memset(&session, 0, sizeof session);
    if (BMC_open(&session, 0, BMC_OPEN_LOCATION) != 0)
        return;

    shutdownCauseEnum cause;
    data.getShutdownCause(cause);
    bool postErrorSeen = false;
    std::vector<unsigned char> codes;
    std::vector<std::string> messages;
    QDT::forEachRxlEntry(&session, [&](const RXL_entry_t& entry) {
        if (entry.update_time <= stamp)
            return;
        if (isRecord(entry, ShutdownClass, ShutdownCode)) {
            // The latest shutdown in log order wins.
            for (const auto& row : ShutdownCauses)
                if (row.dataByte == entry.data[0])
                    cause = static_cast<shutdownCauseEnum>(row.cause);
        } else if (isRecord(entry, PostErrorClass, PostErrorCode)) {
            postErrorSeen = true;
            codes.push_back(entry.data[0]);
            messages.push_back(postMessage(entry));
        }
    });
    data.setShutdownCause(cause);
    if (postErrorSeen)
        data.setPostErrOccurred(true);
    data.setPostErrorCodes(codes);
    data.setPostErrorMessages(messages);

    unsigned char value[VariableBufferSize] = {};
    const int64_t now = time(nullptr);
    memcpy(value, &now, sizeof now);
    if (BMC_EV_set(&session, TimestampVariable, value, sizeof now) != 0)
        _logger.info("Couldn't set EV for RXL timestamp");
    BMC_close(&session);
}
