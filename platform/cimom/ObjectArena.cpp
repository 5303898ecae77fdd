/*
 * Tracks broker-made objects in each arena in sequence order and frees them on release, on a mark
 * or when the arena ends. A thread-local pointer names each thread's current arena; ArenaScope
 * sets and restores it, and each thread has a fallback arena. A process-wide registry lists every
 * arena by thread, so liveObjects can add them up. Each arena guards its map with its own mutex,
 * and each object records its arena and sequence number so that release and untrack can find it.
 */
#include "ObjectArena.h"

#include <vector>

namespace Cimom {

namespace {

// The arena of the innermost ArenaScope on this thread, or null when the fallback is to be used.
thread_local ObjectArena* t_current = nullptr;

// Every arena alive, by the thread it counts for. Never destroyed: threads'
// fallback arenas end after the process's statics.
struct ArenaRegistry {
    std::mutex mutex;
    std::multimap<std::thread::id, const ObjectArena*> arenas;
};

ArenaRegistry& registry()
{
    // Allocated on the heap and never deleted, so fallback arenas destroyed at thread exit can
    // still remove themselves from it.
    static ArenaRegistry* arenas = new ArenaRegistry;
    return *arenas;
}

}  // namespace

ObjectArena::ObjectArena() : _thread(std::this_thread::get_id())
{
    std::lock_guard<std::mutex> lock(registry().mutex);
    registry().arenas.emplace(_thread, this);
}

void CimObjectDeleter::operator()(CimObject* object) const
{
    ObjectArena::release(object);
}

ObjectArena::~ObjectArena()
{
    {
        std::lock_guard<std::mutex> lock(registry().mutex);
        // Several arenas may share one thread, so only the entry for this arena is removed.
        auto range = registry().arenas.equal_range(_thread);
        for (auto it = range.first; it != range.second; ++it) {
            if (it->second == this) {
                registry().arenas.erase(it);
                break;
            }
        }
    }
    // Removed from the registry first, so liveObjects never reads an arena while it is being
    // emptied.
    clear();
}

size_t ObjectArena::liveObjects(std::thread::id thread)
{
    // Holds the registry lock while each size() takes its arena's lock, so no arena can leave the
    // registry in the middle of the count.
    std::lock_guard<std::mutex> lock(registry().mutex);
    size_t count = 0;
    auto range = registry().arenas.equal_range(thread);
    for (auto it = range.first; it != range.second; ++it)
        count += it->second->size();
    return count;
}

ObjectArena& ObjectArena::current()
{
    return t_current ? *t_current : fallback();
}

ObjectArena& ObjectArena::fallback()
{
    // Per thread, so that one thread's mark/release cycle never frees another's objects.
    static thread_local ObjectArena arena;
    return arena;
}

void ObjectArena::_insert(std::unique_ptr<CimObject> object)
{
    std::lock_guard<std::mutex> lock(_mutex);
    CimObject* raw = object.release();
    // Sequence numbers start at 1 and only grow, so the map stays in the order of adoption.
    raw->_arena = this;
    raw->_sequence = _next++;
    _objects.emplace(raw->_sequence, raw);
}

void ObjectArena::release(CimObject* object)
{
    // Untracked objects, such as plug-in clones, are deleted directly; untrack does nothing for
    // them.
    if (!object || object->_pinned)
        return;
    untrack(object);
    delete object;
}

void ObjectArena::untrack(CimObject* object)
{
    if (!object)
        return;
    if (ObjectArena* arena = object->_arena) {
        std::lock_guard<std::mutex> lock(arena->_mutex);
        arena->_objects.erase(object->_sequence);
        object->_arena = nullptr;
    }
}

uint64_t ObjectArena::nextSequence() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _next;
}

void ObjectArena::releaseFrom(uint64_t sequence)
{
    std::vector<CimObject*> doomed;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // lower_bound starts at the mark even when that object is gone; with mark 5 and object 5
        // already released, objects 6 and 7 are still freed.
        for (auto it = _objects.lower_bound(sequence); it != _objects.end();) {
            // Cleared here, so a later untrack of a doomed object does not reach this arena.
            it->second->_arena = nullptr;
            doomed.push_back(it->second);
            it = _objects.erase(it);
        }
    }
    // Destructors run outside the lock: they may release objects they own.
    for (CimObject* object : doomed)
        delete object;
}

bool ObjectArena::holds(const CimObject* object) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    // All three checks are needed: a sequence number alone may belong to an object of another
    // arena.
    auto it = _objects.find(object->_sequence);
    return object->_arena == this && it != _objects.end() && it->second == object;
}

size_t ObjectArena::size() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _objects.size();
}

size_t ObjectArena::upcallAnswers() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    size_t count = 0;
    for (const auto& entry : _objects)
        count += entry.second->upcallAnswer() ? 1 : 0;
    return count;
}

void ObjectArena::clear()
{
    // Sequence numbers start at 1, so mark 0 covers every object.
    releaseFrom(0);
}

ArenaScope::ArenaScope(ObjectArena& arena) : _previous(t_current)
{
    // Scopes nest: each one restores the arena that was current before it, so they must end in
    // reverse order on the thread that made them.
    t_current = &arena;
}

ArenaScope::~ArenaScope()
{
    t_current = _previous;
}

}  // namespace Cimom
