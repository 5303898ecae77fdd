// The members of an exported record that the provider core may replace while
// another thread reads or copies the record, kept with the record's one lock.
// Copying copies the members under the source's lock and gives the copy a
// lock of its own, unlocked: the record itself stays a plain value whose copy
// and assignment can be defaulted, and a copy racing a setter sees each
// member whole.
#ifndef ORBAL_LOCKED_MEMBERS_H
#define ORBAL_LOCKED_MEMBERS_H

#include "AutoMutex.h"

#include <pthread.h>
#include <utility>

template <typename Members>
class OrbalLockedMembers {
public:
    OrbalLockedMembers() = default;
    OrbalLockedMembers(const OrbalLockedMembers& other) : _members(other.copy()) {}
    OrbalLockedMembers& operator=(const OrbalLockedMembers& other)
    {
        if (this != &other) {
            Members members = other.copy();
            QDT::AutoMutex lock(&_mutex);
            std::swap(_members, members);
        }
        return *this;
    }
    ~OrbalLockedMembers() { pthread_mutex_destroy(&_mutex); }

    // A copy of one member, e.g. get(&Members::lastPaths).
    template <typename T>
    T get(T Members::*member) const
    {
        QDT::AutoMutex lock(&_mutex);
        return _members.*member;
    }

    // What read(members) returns, computed under the lock: a count, say,
    // without copying the member it counts.
    template <typename Read>
    auto read(Read read) const
    {
        QDT::AutoMutex lock(&_mutex);
        return read(static_cast<const Members&>(_members));
    }

    // Replaces one member. The value is copied before the lock is taken and
    // the old one freed after it is released, so the lock is held for a swap.
    template <typename T>
    void set(T Members::*member, T value)
    {
        QDT::AutoMutex lock(&_mutex);
        std::swap(_members.*member, value);
    }

    Members copy() const
    {
        QDT::AutoMutex lock(&_mutex);
        return _members;
    }

private:
    mutable pthread_mutex_t _mutex = PTHREAD_MUTEX_INITIALIZER;
    Members _members;
};

#endif
