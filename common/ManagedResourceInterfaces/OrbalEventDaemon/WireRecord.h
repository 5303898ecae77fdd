// Byte strings the broker sends, built once and shared by every client queue
// that carries them.
#ifndef OL_EVENTBROKER_WIRE_RECORD_H
#define OL_EVENTBROKER_WIRE_RECORD_H

#include "bmic_types.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace olbroker {

using WireChunk = std::shared_ptr<const std::vector<uint8_t>>;

// Header (LUN, zero-padded path), network-order length, payload. Throws
// std::bad_alloc when memory runs out.
WireChunk makeEventRecord(const bmic_lun_address_t& lun, const char* path, const void* payload, uint32_t length);
const WireChunk& closingRecord();
WireChunk makeHandshake();
WireChunk makeCountReply(uint32_t count);

// Which part of an event record the byte at offset belongs to: 1 header, 2 length, 3 payload.
int eventRecordPart(size_t offset);

}  // namespace olbroker

#endif
