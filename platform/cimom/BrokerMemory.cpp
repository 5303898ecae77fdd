// The broker's memory table: early release of broker-made objects, collection
// cycles (mark/release) and raw memory that lives as long as the request.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>

#include "Broker.h"
#include "CimArgs.h"
#include "CimArray.h"
#include "CimDateTime.h"
#include "CimInstance.h"
#include "CimSelectExp.h"
#include "CimString.h"

namespace Cimom {

namespace {

// A block of cmpiMalloc memory; a header in front of the caller's bytes leads
// back to the block.
class MemoryBlock : public CimObject {
public:
    static constexpr uint64_t Magic = 0x51445443696d4d6dULL;
    struct Header {
        uint64_t magic;
        MemoryBlock* owner;
    };
    static_assert(sizeof(Header) % alignof(std::max_align_t) == 0, "user memory must stay aligned");

    explicit MemoryBlock(size_t size)
        : _raw(fits(size) ? static_cast<Header*>(std::malloc(sizeof(Header) + size)) : nullptr)
    {
        if (!_raw)
            throw std::bad_alloc();
        *_raw = Header{Magic, this};
    }
    ~MemoryBlock() override { std::free(_raw); }
    MemoryBlock(const MemoryBlock&) = delete;
    MemoryBlock& operator=(const MemoryBlock&) = delete;

    const char* typeName() const override { return "CMPIMemory"; }
    void* data() { return _raw + 1; }
    bool resize(size_t size)
    {
        if (!fits(size))
            return false;
        auto* raw = static_cast<Header*>(std::realloc(_raw, sizeof(Header) + size));
        if (!raw)
            return false;
        _raw = raw;
        return true;
    }
    // The block of a pointer cmpiMalloc gave out, or null for anything else we can tell apart.
    static MemoryBlock* of(void* data)
    {
        if (!data)
            return nullptr;
        Header* header = static_cast<Header*>(data) - 1;
        return header->magic == Magic ? header->owner : nullptr;
    }

private:
    // The header is added to the caller's size: a size near SIZE_MAX must not wrap to a small block.
    static bool fits(size_t size) { return size <= SIZE_MAX - sizeof(Header); }

    Header* _raw;
};

// A mark of a collection cycle: itself the first object of the cycle.
class GcMark : public CimObject {
public:
    GcMark()
    {
        std::lock_guard<std::mutex> lock(_registryMutex);
        _live.insert(this);
    }
    ~GcMark() override
    {
        std::lock_guard<std::mutex> lock(_registryMutex);
        _live.erase(this);
    }
    const char* typeName() const override { return "CMPIGcStat"; }

    // Ends the cycle: frees this mark and every object made after it in its arena.
    static bool releaseCycle(const void* gc, ObjectArena& arena)
    {
        uint64_t sequence = 0;
        {
            std::lock_guard<std::mutex> lock(_registryMutex);
            auto* mark = static_cast<GcMark*>(const_cast<void*>(gc));
            if (!_live.count(mark) || !arena.holds(mark))
                return false;
            sequence = mark->_sequence;
        }
        arena.releaseFrom(sequence);
        return true;
    }

    uint64_t _sequence = 0;

private:
    static std::mutex _registryMutex;
    static std::set<const GcMark*> _live;
};

std::mutex GcMark::_registryMutex;
std::set<const GcMark*> GcMark::_live;

CMPIGcStat* memMark(const CMPIBroker* mb, CMPIStatus* rc)
{
    return guard<CMPIGcStat*>(rc, nullptr, [&] {
        brokerOf(mb);
        ObjectArena& arena = ObjectArena::current();
        auto mark = std::make_unique<GcMark>();
        mark->_sequence = arena.nextSequence();
        GcMark* raw = arena.adopt(std::move(mark));
        return reinterpret_cast<CMPIGcStat*>(raw);
    });
}

CMPIStatus memRelease(const CMPIBroker* mb, const CMPIGcStat* gc)
{
    return guardStatus([&] {
        brokerOf(mb);
        if (!GcMark::releaseCycle(gc, ObjectArena::current()))
            throw CimError(CMPI_RC_ERR_INVALID_PARAMETER, "unknown collection mark");
    });
}

void* memMalloc(const CMPIBroker* mb, size_t size)
{
    try {
        brokerOf(mb);
        return ObjectArena::current().adopt(std::make_unique<MemoryBlock>(size))->data();
    } catch (...) {
        return nullptr;
    }
}

void* memCalloc(const CMPIBroker* mb, size_t nElems, size_t sizeElem)
{
    if (sizeElem && nElems > SIZE_MAX / sizeElem)
        return nullptr;
    void* data = memMalloc(mb, nElems * sizeElem);
    if (data)
        std::memset(data, 0, nElems * sizeElem);
    return data;
}

void* memRealloc(const CMPIBroker* mb, void* ptr, size_t size)
{
    if (!ptr)
        return memMalloc(mb, size);
    MemoryBlock* block = MemoryBlock::of(ptr);
    if (!block || !block->resize(size))
        return nullptr;
    return block->data();
}

char* memStrDup(const CMPIBroker* mb, const char* str)
{
    if (!str)
        return nullptr;
    const size_t size = std::strlen(str) + 1;
    char* copy = static_cast<char*>(memMalloc(mb, size));
    if (copy)
        std::memcpy(copy, str, size);
    return copy;
}

void memFree(const CMPIBroker*, void* ptr)
{
    if (MemoryBlock* block = MemoryBlock::of(ptr))
        ObjectArena::release(block);
}

template <class T>
void memFreeObject(const CMPIBroker*, typename T::CType* object)
{
    if (T* found = T::from(object))
        ObjectArena::release(found);
}

CMPIBrokerMemFT memoryFT = {
    CMPICurrentVersion,
    memMark,
    memRelease,
    memMalloc,
    memCalloc,
    memRealloc,
    memStrDup,
    memFree,
    memFreeObject<CimInstance>,
    memFreeObject<CimObjectPath>,
    memFreeObject<CimArgs>,
    memFreeObject<CimString>,
    memFreeObject<CimArray>,
    memFreeObject<CimDateTime>,
    memFreeObject<CimSelectExp>,
};

}  // namespace

CMPIBrokerMemFT* brokerMemoryTable()
{
    return &memoryFT;
}

}  // namespace Cimom
