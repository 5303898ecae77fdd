// A controller reply as a test builds it: raw bytes with little-endian setters.
// Writing past the end grows the reply.
#ifndef QKBMIC_SIM_REPLY_H
#define QKBMIC_SIM_REPLY_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qkbmic_sim {

class SimReply {
public:
    explicit SimReply(size_t size = 0) : _bytes(size, 0) {}

    SimReply& u8(size_t offset, uint8_t value) { return put(offset, value, 1); }
    SimReply& u16(size_t offset, uint16_t value) { return put(offset, value, 2); }
    SimReply& u32(size_t offset, uint32_t value) { return put(offset, value, 4); }
    SimReply& u64(size_t offset, uint64_t value) { return put(offset, value, 8); }
    SimReply& bytes(size_t offset, const void* data, size_t length);
    // Text padded (or cut) to width.
    SimReply& text(size_t offset, const std::string& value, size_t width, char pad = ' ');
    // Bit n of a drive bitmap that starts at offset.
    SimReply& setBit(size_t offset, unsigned n) { return u8(offset + n / 8, static_cast<uint8_t>(at(offset + n / 8) | (1u << (n % 8)))); }
    SimReply& clearBit(size_t offset, unsigned n) { return u8(offset + n / 8, static_cast<uint8_t>(at(offset + n / 8) & ~(1u << (n % 8)))); }

    uint8_t at(size_t offset) const { return offset < _bytes.size() ? _bytes[offset] : 0; }
    uint16_t get16(size_t offset) const { return static_cast<uint16_t>(get(offset, 2)); }
    uint32_t get32(size_t offset) const { return static_cast<uint32_t>(get(offset, 4)); }

    size_t size() const { return _bytes.size(); }
    void resize(size_t size) { _bytes.resize(size, 0); }
    const uint8_t* data() const { return _bytes.data(); }
    const std::vector<uint8_t>& raw() const { return _bytes; }

private:
    SimReply& put(size_t offset, uint64_t value, size_t width);
    uint64_t get(size_t offset, size_t width) const;

    std::vector<uint8_t> _bytes;
};

}  // namespace qkbmic_sim

#endif
