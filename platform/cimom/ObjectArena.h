// Ownership of the objects the broker hands to plug-ins.
//
// CMPI gives objects made by the broker (newInstance, strings returned by
// getters, enumerations of up-calls, ...) to the object manager: they live
// until the request that made them ends, unless the plug-in releases them
// first. Objects made by clone() belong to the plug-in until it releases them.
// Here every broker-made object lands in the calling thread's current arena:
// the host opens one per request (RequestScope), attachThread opens one per
// attached thread, and objects made outside any scope go to the thread's
// fallback arena, freed when the thread ends.
//
// Each arena counts for the thread that made it, so the live broker objects
// of one thread (a plug-in's long-lived thread, say) can be counted.
#ifndef QDT_CIMOM_OBJECTARENA_H
#define QDT_CIMOM_OBJECTARENA_H

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace Cimom {

class ObjectArena;

// Base of every object the object layer hands out through a C pointer.
class CimObject {
public:
    CimObject() = default;
    CimObject(const CimObject&) {}  // a copy belongs to nobody yet
    CimObject& operator=(const CimObject&) = delete;
    virtual ~CimObject() = default;

    virtual const char* typeName() const = 0;  // the CMPI type name, e.g. "CMPIInstance"
    virtual std::string toString() const { return {}; }
    // A deep copy owned by the caller; null for objects that cannot be copied.
    virtual std::unique_ptr<CimObject> cloneObject() const { return nullptr; }

    // A pinned object ignores release(): the host pins the arguments it lends
    // to a plug-in so that a plug-in's wrong release cannot free them.
    void setPinned(bool pinned) { _pinned = pinned; }
    bool pinned() const { return _pinned; }

    // Whose the object is: an arena's (made by the broker), a plug-in's (a
    // clone), or neither (part of another object, or lent by the host).
    bool tracked() const { return _arena != nullptr; }
    void setPlugInOwned(bool owned) { _plugInOwned = owned; }
    bool plugInOwned() const { return _plugInOwned; }
    // What an up-call returned: the plug-in owes its release.
    void setUpcallAnswer() { _upcallAnswer = true; }
    bool upcallAnswer() const { return _upcallAnswer; }

private:
    friend class ObjectArena;
    ObjectArena* _arena = nullptr;
    uint64_t _sequence = 0;
    bool _pinned = false;
    bool _plugInOwned = false;
    bool _upcallAnswer = false;
};

// Frees an object the way CMPI release() does: out of its arena, if any.
struct CimObjectDeleter {
    void operator()(CimObject* object) const;
};
template <class T>
using CimPtr = std::unique_ptr<T, CimObjectDeleter>;

class ObjectArena {
public:
    ObjectArena();  // counts for the calling thread
    ObjectArena(const ObjectArena&) = delete;
    ObjectArena& operator=(const ObjectArena&) = delete;
    ~ObjectArena();  // frees every object still held

    // The calling thread's arena: its innermost scope, else its fallback.
    static ObjectArena& current();
    static ObjectArena& fallback();

    // Takes ownership; the object stays until released or the arena ends.
    template <class T>
    T* adopt(std::unique_ptr<T> object)
    {
        T* raw = object.get();
        _insert(std::move(object));
        return raw;
    }

    // Frees the object (removing it from its arena first); pinned objects stay.
    static void release(CimObject* object);
    // Removes the object from its arena without freeing it: its new owner
    // frees it (a result that keeps what a provider handed over).
    static void untrack(CimObject* object);
    // Objects held by the arenas of a thread: its requests, its attachments
    // and its fallback. 0 for a thread that holds none (or has ended).
    static size_t liveObjects(std::thread::id thread);
    static size_t liveObjectsOfThisThread() { return liveObjects(std::this_thread::get_id()); }

    // Sequence number the next adopted object gets; releaseFrom(mark) frees it
    // and everything adopted after it (the broker's mark/release cycle).
    uint64_t nextSequence() const;
    void releaseFrom(uint64_t sequence);
    bool holds(const CimObject* object) const;

    size_t size() const;
    // Up-call answers still held.
    size_t upcallAnswers() const;
    void clear();

private:
    void _insert(std::unique_ptr<CimObject> object);

    const std::thread::id _thread;
    mutable std::mutex _mutex;
    std::map<uint64_t, CimObject*> _objects;
    uint64_t _next = 1;
};

// Makes an arena the calling thread's current one for the scope's lifetime.
class ArenaScope {
public:
    explicit ArenaScope(ObjectArena& arena);
    ~ArenaScope();
    ArenaScope(const ArenaScope&) = delete;
    ArenaScope& operator=(const ArenaScope&) = delete;

private:
    ObjectArena* _previous;
};

// One request's objects: made current on construction, all freed at the end.
class RequestScope {
public:
    RequestScope() : _scope(_arena) {}
    ObjectArena& arena() { return _arena; }

private:
    ObjectArena _arena;
    ArenaScope _scope;
};

}  // namespace Cimom

#endif
