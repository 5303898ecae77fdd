// The C calls of libkabmc: argument checks, the session records and bounded
// copies, in front of whichever backend is installed.
#include <algorithm>
#include <cstring>
#include <mutex>

#include "BmcBackend.h"

namespace {

// Guards only the read and replacement of the installed backend pointer. Backend calls themselves
// run outside this lock.
std::mutex gBackendMutex;

std::shared_ptr<BmcBackend>& installedBackend()
{
    // A function-local static, so the machine backend is built on first use. Every caller holds
    // gBackendMutex.
    static std::shared_ptr<BmcBackend> backend = makeMachineBmcBackend();
    return backend;
}

// Hands out a copy of the pointer, so an open keeps its backend alive even if a test installs
// another one meanwhile.
std::shared_ptr<BmcBackend> currentBackend()
{
    std::lock_guard<std::mutex> lock(gBackendMutex);
    return installedBackend();
}

// Copies as much of `bytes` as fits in `room` bytes; gives the count copied.
size_t copyBytes(void* target, const std::vector<uint8_t>& bytes, size_t room)
{
    // For example, 10 bytes into a room of 4 copies 4. With nothing to copy, memcpy is skipped, so
    // target may then be null.
    const size_t count = std::min(bytes.size(), room);
    if (count > 0)
        std::memcpy(target, bytes.data(), count);
    return count;
}

// Copies at most `size` - 1 bytes of text and always terminates.
void copyText(const std::string& text, char* buffer, size_t size)
{
    // size must be at least 1, or size - 1 wraps around. Every caller here ensures that. For
    // example, "hello" with size 4 gives "hel".
    const size_t length = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

// The text of a field meant to be zero-terminated that may fill it whole.
template <size_t N> std::string boundedText(const char (&field)[N])
{
    // strnlen stops at N, so a field filled to its end without a terminator gives all N characters
    // and nothing beyond.
    return std::string(field, strnlen(field, N));
}

// Unlike the other calls, this one answers 0 rather than an error code when the record is not open
// or entry is null.
int logEntriesFollow(BMC_t* record, BmcLog log, SEL_entry_t* entry)
{
    BmcSession* session = bmcSessionOf(record);
    if (session == nullptr || entry == nullptr)
        return 0;
    return session->backend().logEntriesFollow(*session, log, *entry);
}

int logGetEntry(BMC_t* record, BmcLog log, SEL_entry_t* entry)
{
    BmcSession* session = bmcSessionOf(record);
    if (session == nullptr)
        return BMC_E_NOT_OPEN;
    if (entry == nullptr)
        return BMC_E_INVALID_ARGUMENT;
    return session->backend().logGetEntry(*session, log, *entry);
}

}  // namespace

// A null backend restores the machine backend. The previous one is returned so a test can
// reinstall it. Open sessions keep the backend they were opened with.
std::shared_ptr<BmcBackend> BMC_installBackendForTests(std::shared_ptr<BmcBackend> backend)
{
    std::lock_guard<std::mutex> lock(gBackendMutex);
    std::shared_ptr<BmcBackend> previous = installedBackend();
    installedBackend() = backend ? std::move(backend) : makeMachineBmcBackend();
    return previous;
}

extern "C" {

int BMC_open(BMC_t* record, int, unsigned int option)
{
    if (record == nullptr)
        return BMC_E_INVALID_ARGUMENT;
    // The record is zeroed first, so a failed open leaves _session null and later calls on the
    // record answer BMC_E_NOT_OPEN.
    std::memset(record, 0, sizeof *record);
    std::shared_ptr<BmcBackend> backend = currentBackend();
    BmcSessionContent content;
    // The backend fills content. On failure no session is allocated.
    const int result = backend->open(option, content);
    if (result != 0)
        return result;
    // The session is owned through the record's _session and is freed only by BMC_close.
    auto* session = new BmcSession(backend, option, std::move(content));
    session->publish(*record);
    return 0;
}

int BMC_close(BMC_t* record)
{
    BmcSession* session = bmcSessionOf(record);
    if (session == nullptr)
        return BMC_E_NOT_OPEN;
    // The backend closes first, while the session still exists. The record is zeroed after the
    // delete, so a second close answers BMC_E_NOT_OPEN.
    session->backend().close(*session);
    delete session;
    std::memset(record, 0, sizeof *record);
    return 0;
}

int BMC_CmdRsp(BMC_t* record, const unsigned char* request, int requestLength, unsigned char* response,
               int responseLength)
{
    BmcSession* session = bmcSessionOf(record);
    if (session == nullptr)
        return BMC_E_NOT_OPEN;
    // The network function/LUN byte and the command are the least a request holds.
    if (request == nullptr || requestLength < 2 || responseLength < 0 ||
        (response == nullptr && responseLength > 0))
        return BMC_E_INVALID_ARGUMENT;
    std::vector<uint8_t> reply;
    const int result = session->backend().command(
        *session, std::vector<uint8_t>(request, request + requestLength), reply);
    // Whenever there is room, the response is zeroed, so a failed command leaves zeros. A reply
    // longer than responseLength is cut without any report, and the reply's length is not
    // returned.
    if (responseLength > 0) {
        std::memset(response, 0, static_cast<size_t>(responseLength));
        if (result == 0)
            copyBytes(response, reply, static_cast<size_t>(responseLength));
    }
    return result;
}

int BMC_sensor_read(BMC_t* record, const BMC_SDR_t* sdr, BMC_sensor_reading_t* reading)
{
    BmcSession* session = bmcSessionOf(record);
    if (session == nullptr)
        return BMC_E_NOT_OPEN;
    if (sdr == nullptr || reading == nullptr)
        return BMC_E_INVALID_ARGUMENT;
    // Zero-initialized, so fields the backend leaves unset read 0. reading is written only on
    // success.
    BMC_sensor_reading_t answer{};
    const int result = session->backend().sensorRead(*session, *sdr, answer);
    if (result == 0) {
        // Overrides whatever state_bits the backend set: raw[2] is the low byte and raw[3] the
        // high byte, so 0x80 and 0x01 give 0x0180.
        answer.state_bits = static_cast<uint16_t>(answer.raw[2] | answer.raw[3] << 8);
        *reading = answer;
    }
    return result;
}

int BMC_SEL_entries_follow(BMC_t* record, SEL_entry_t* entry)
{
    return logEntriesFollow(record, BmcLog::Sel, entry);
}

int BMC_SEL_get_entry(BMC_t* record, SEL_entry_t* entry)
{
    return logGetEntry(record, BmcLog::Sel, entry);
}

int BMC_FPL_entries_follow(BMC_t* record, SEL_entry_t* entry)
{
    return logEntriesFollow(record, BmcLog::Fpl, entry);
}

int BMC_FPL_get_entry(BMC_t* record, SEL_entry_t* entry)
{
    return logGetEntry(record, BmcLog::Fpl, entry);
}

int BMC_SEL_parse_entry(BMC_t* record, const SEL_entry_t* entry, char* buffer, int size)
{
    if (buffer == nullptr || size < 1)
        return BMC_E_INVALID_ARGUMENT;
    // buffer is emptied before the session check, so every failure after this point leaves "".
    buffer[0] = '\0';
    BmcSession* session = bmcSessionOf(record);
    if (session == nullptr)
        return BMC_E_NOT_OPEN;
    if (entry == nullptr)
        return BMC_E_INVALID_ARGUMENT;
    std::string text;
    const int result = session->backend().selParseEntry(*session, *entry, text);
    if (result == 0)
        copyText(text, buffer, static_cast<size_t>(size));
    return result;
}

int BMC_RXL_get_entry(BMC_t* record, RXL_entry_t* entry, int flags)
{
    BmcSession* session = bmcSessionOf(record);
    if (session == nullptr)
        return BMC_E_NOT_OPEN;
    // No flags are accepted. Any nonzero value is refused.
    if (entry == nullptr || flags != 0)
        return BMC_E_INVALID_ARGUMENT;
    return session->backend().rxlGetEntry(*session, *entry);
}

int BMC_EV_get(BMC_t* record, const char* name, void* buffer, uint32_t* length)
{
    BmcSession* session = bmcSessionOf(record);
    if (session == nullptr)
        return BMC_E_NOT_OPEN;
    if (name == nullptr || length == nullptr || (buffer == nullptr && *length > 0))
        return BMC_E_INVALID_ARGUMENT;
    std::vector<uint8_t> value;
    const int result = session->backend().environmentGet(*session, name, value);
    if (result != 0)
        return result;
    // *length is in and out: on entry it is the room, on return the value's full size clamped to
    // UINT32_MAX. For example, a room of 8 with a 12-byte value copies 8, sets 12 and answers
    // BMC_E_BUFFER_TOO_SMALL. A backend failure leaves *length unchanged.
    const size_t room = *length;
    copyBytes(buffer, value, room);
    *length = static_cast<uint32_t>(std::min<size_t>(value.size(), UINT32_MAX));
    return value.size() > room ? BMC_E_BUFFER_TOO_SMALL : 0;
}

int BMC_EV_set(BMC_t* record, const char* name, const void* buffer, uint32_t length)
{
    BmcSession* session = bmcSessionOf(record);
    if (session == nullptr)
        return BMC_E_NOT_OPEN;
    if (name == nullptr || (buffer == nullptr && length > 0))
        return BMC_E_INVALID_ARGUMENT;
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    return session->backend().environmentSet(*session, name, std::vector<uint8_t>(bytes, bytes + length));
}

int BMC_FRU_read(BMC_t* record, const BMC_SDR_t* sdr, int areas, BMC_FRU_t* fru)
{
    if (fru == nullptr)
        return BMC_E_INVALID_ARGUMENT;
    // fru is zeroed before any check, so BMC_FRU_free can follow any result. A partial read still
    // fills in what the backend gave.
    std::memset(fru, 0, sizeof *fru);
    BmcSession* session = bmcSessionOf(record);
    if (session == nullptr)
        return BMC_E_NOT_OPEN;
    if (sdr == nullptr)
        return BMC_E_INVALID_ARGUMENT;
    BmcFruData data;
    const int result = session->backend().fruRead(*session, *sdr, areas, data);
    if (result != 0 && result != BMC_E_FRU_PARTIAL)
        return result;
    fru->memory_kind = data.memoryKind;
    if (!data.productName.empty()) {
        // These arrays come from new[] and are released by BMC_FRU_free's delete[].
        fru->product_name = new char[data.productName.size() + 1];
        copyText(data.productName, fru->product_name, data.productName.size() + 1);
        // strlen counts only up to the first '\0', so a name with an embedded zero gets the
        // shorter length.
        fru->product_name_length = static_cast<uint32_t>(strlen(fru->product_name));
    }
    if (!data.spd.empty()) {
        fru->spd = new uint8_t[data.spd.size()];
        fru->spd_length = static_cast<uint32_t>(copyBytes(fru->spd, data.spd, data.spd.size()));
    }
    fru->size_bytes = data.sizeBytes;
    return result;
}

void BMC_FRU_free(BMC_FRU_t* fru)
{
    if (fru == nullptr)
        return;
    // delete[] of a null field does nothing. The zeroing below makes a second free do nothing as
    // well.
    delete[] fru->product_name;
    delete[] fru->spd;
    std::memset(fru, 0, sizeof *fru);
}

int BMC_property_get(BMC_t* record, uint32_t property, uint32_t index, uint32_t offset, uint32_t length,
                     void* buffer)
{
    BmcSession* session = bmcSessionOf(record);
    if (session == nullptr)
        return BMC_E_NOT_OPEN;
    if (buffer == nullptr && length > 0)
        return BMC_E_INVALID_ARGUMENT;
    std::vector<uint8_t> value;
    const int result = session->backend().propertyGet(*session, property, index, offset, length, value);
    // A value longer than length is cut. A shorter one leaves the rest of buffer untouched, and
    // its size is not reported.
    if (result == 0)
        copyBytes(buffer, value, length);
    return result;
}

int BMC_CellInfo_get(BMC_t* record, int cell, const BMC_cell_info_t** info)
{
    BmcSession* session = bmcSessionOf(record);
    if (session == nullptr)
        return BMC_E_NOT_OPEN;
    if (info == nullptr)
        return BMC_E_INVALID_ARGUMENT;
    const BMC_cell_info_t* found = nullptr;
    const int result = session->backend().cellInfoGet(*session, cell, &found);
    // A success that found nothing is reported as not present, so *info is written only with a
    // real pointer. The base backend's pointer points into the session's content.
    if (result == 0 && found == nullptr)
        return BMC_E_NOT_PRESENT;
    if (result == 0)
        *info = found;
    return result;
}

int BWD_CLI_Exec(BMC_t* record, const BWD_CLI_request_t* request, uint8_t* status,
                 BWD_CLI_output_t* standardOutput, BWD_CLI_output_t* standardError)
{
    BmcSession* session = bmcSessionOf(record);
    if (session == nullptr)
        return BMC_E_NOT_OPEN;
    if (request == nullptr || status == nullptr)
        return BMC_E_INVALID_ARGUMENT;
    BmcCommandOutput output;
    // boundedText keeps unterminated request fields from being read past their ends.
    const int result = session->backend().enclosureCommand(*session, boundedText(request->command),
                                                           boundedText(request->arguments), output);
    *status = output.status;
    // Each output is copied only when the caller gave a buffer with room. It is cut to length - 1
    // characters and terminated.
    for (auto [target, text] : {std::make_pair(standardOutput, &output.standardOutput),
                                std::make_pair(standardError, &output.standardError)}) {
        if (target != nullptr && target->buffer != nullptr && target->length > 0)
            copyText(*text, target->buffer, target->length);
    }
    return result;
}

int BMC_interrupt(BMC_t* record)
{
    BmcSession* session = bmcSessionOf(record);
    if (session == nullptr)
        return BMC_E_NOT_OPEN;
    session->backend().interrupt(*session);
    // The backend's interrupt gives no result, so this answers 0 for any open session.
    return 0;
}

}  // extern "C"
