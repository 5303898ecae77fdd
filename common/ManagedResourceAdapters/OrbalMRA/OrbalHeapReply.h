// A variable-length controller reply in the heap block that the command
// interface allocates, grows and frees (the logical-drive status, the
// mirror-pair and parity-group data). Owns the block; a copy is a fresh block
// of the same size.
#ifndef ORBAL_HEAP_REPLY_H
#define ORBAL_HEAP_REPLY_H

#include <cstdint>

class OrbalHeapReply {
public:
    OrbalHeapReply() = default;
    // Throws std::bad_alloc when the copy cannot be made.
    OrbalHeapReply(const OrbalHeapReply& other);
    OrbalHeapReply& operator=(const OrbalHeapReply& other);
    ~OrbalHeapReply();

    const void* data() const { return _data; }
    const uint8_t* bytes() const { return static_cast<const uint8_t*>(_data); }
    uint64_t size() const { return _size; }
    bool empty() const { return _data == nullptr; }

    // 0, or -1 (and empty) when memory runs out.
    int copyFrom(const OrbalHeapReply& other);
    void reset();
    // Takes over a block the command interface handed out (null: none).
    void adopt(void* data, uint64_t size);
    // The block and its size as the command functions take them, to grow,
    // replace or free in place.
    void** dataSlot() { return &_data; }
    uint64_t* sizeSlot() { return &_size; }

private:
    void* _data = nullptr;
    uint64_t _size = 0;
};

#endif
