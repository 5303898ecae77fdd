/*
 * Builds the byte chunks the broker sends, each as a shared byte vector. An event record is a
 * zeroed fixed header holding the LUN and path, then a 4-byte big-endian payload length, then the
 * payload. The handshake is a length and the version bytes, and the count reply is a length alone.
 * eventRecordPart maps a byte offset within an event record to the header, the length field or the
 * payload.
 */
#include "WireRecord.h"

#include "ol_eventbroker_protocol.h"

#include <arpa/inet.h>
#include <cstring>

namespace olbroker {
namespace {

void appendLength(std::vector<uint8_t>& bytes, uint32_t value)
{
    // Lengths go out in network byte order.
    const uint32_t network = htonl(value);
    const auto* raw = reinterpret_cast<const uint8_t*>(&network);
    bytes.insert(bytes.end(), raw, raw + sizeof(network));
}

}  // namespace

WireChunk makeEventRecord(const bmic_lun_address_t& lun, const char* path, const void* payload, uint32_t length)
{
    auto bytes = std::make_shared<std::vector<uint8_t>>(OL_EVENT_HEADER_SIZE, 0);
    std::memcpy(bytes->data(), lun.bytes, OL_EVENT_LUN_SIZE);
    // The last byte of the path field stays NUL.
    std::strncpy(reinterpret_cast<char*>(bytes->data()) + OL_EVENT_LUN_SIZE, path, OL_EVENT_PATH_SIZE - 1);
    appendLength(*bytes, length);
    const auto* raw = static_cast<const uint8_t*>(payload);
    bytes->insert(bytes->end(), raw, raw + length);
    return bytes;
}

const WireChunk& closingRecord()
{
    // Built once on first use and shared after that, with a zero LUN and no payload.
    static const WireChunk record = makeEventRecord(bmic_lun_address_t{}, OL_EVENT_NO_MORE_EVENTS, nullptr, 0);
    return record;
}

WireChunk makeHandshake()
{
    auto bytes = std::make_shared<std::vector<uint8_t>>();
    // The length counts every byte sizeof gives for OL_EVENTBROKER_VERSION.
    appendLength(*bytes, sizeof(OL_EVENTBROKER_VERSION));
    bytes->insert(bytes->end(), OL_EVENTBROKER_VERSION, OL_EVENTBROKER_VERSION + sizeof(OL_EVENTBROKER_VERSION));
    return bytes;
}

WireChunk makeCountReply(uint32_t count)
{
    auto bytes = std::make_shared<std::vector<uint8_t>>();
    appendLength(*bytes, count);
    return bytes;
}

int eventRecordPart(size_t offset)
{
    if (offset < OL_EVENT_HEADER_SIZE)
        return 1;
    // 1 for header bytes, 2 for the four length bytes, 3 from the payload on; offset
    // OL_EVENT_HEADER_SIZE + 2 gives 2.
    return offset < OL_EVENT_HEADER_SIZE + sizeof(uint32_t) ? 2 : 3;
}

}  // namespace olbroker
