// Scoped lock of a pthread mutex: every way out of the scope, exceptions
// included, unlocks it.
#ifndef QDT_FRAMEWORK_AUTOMUTEX_H
#define QDT_FRAMEWORK_AUTOMUTEX_H

#include <pthread.h>

namespace QDT {

class AutoMutex {
public:
    explicit AutoMutex(pthread_mutex_t* mutex) : _mutex(mutex) { pthread_mutex_lock(_mutex); }
    ~AutoMutex() { pthread_mutex_unlock(_mutex); }
    AutoMutex(const AutoMutex&) = delete;
    AutoMutex& operator=(const AutoMutex&) = delete;

private:
    pthread_mutex_t* _mutex;
};

}  // namespace QDT

#endif
