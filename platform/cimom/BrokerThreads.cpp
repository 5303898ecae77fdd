// The broker's operating-system table: threads, thread keys, mutexes and
// condition variables, on POSIX threads.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "Broker.h"

namespace Cimom {

namespace {

// Thread handles are pthread_t values reinterpreted as CMPI_THREAD_TYPE, so the pthread_t must
// fit.
static_assert(sizeof(pthread_t) <= sizeof(CMPI_THREAD_TYPE), "thread handle must fit the CMPI thread type");
// The int the plug-in passes to threadOnce is used in place as a pthread_once_t.
static_assert(sizeof(pthread_once_t) == sizeof(int), "threadOnce keeps its state in an int");

char* resolveFileName(const char* filename)
{
    if (!filename)
        return nullptr;
    // Plug-ins are shared objects named lib<name>.so; the caller frees the text.
    const size_t size = std::strlen(filename) + sizeof("lib.so");
    char* path = static_cast<char*>(std::malloc(size));
    // On allocation failure the caller gets null.
    if (path)
        std::snprintf(path, size, "lib%s.so", filename);
    return path;
}

CMPI_THREAD_TYPE newThread(CMPI_THREAD_RETURN(CMPI_THREAD_CDECL* start)(void*), void* parm, int detached)
{
    pthread_attr_t attributes;
    // A null start routine, or a failed attribute setup, yields a null handle.
    if (!start || pthread_attr_init(&attributes) != 0)
        return nullptr;
    pthread_attr_setdetachstate(&attributes, detached ? PTHREAD_CREATE_DETACHED : PTHREAD_CREATE_JOINABLE);
    pthread_t thread{};
    const int failed = pthread_create(&thread, &attributes, start, parm);
    pthread_attr_destroy(&attributes);
    // pthread_create returns an error number, so any non-zero result becomes a null handle; the
    // attributes are destroyed either way.
    return failed ? nullptr : reinterpret_cast<CMPI_THREAD_TYPE>(thread);
}

int joinThread(CMPI_THREAD_TYPE thread, CMPI_THREAD_RETURN* retval)
{
    return pthread_join(reinterpret_cast<pthread_t>(thread), retval);
}

int exitThread(CMPI_THREAD_RETURN returnCode)
{
    // pthread_exit does not return, so no return statement is needed.
    pthread_exit(returnCode);
}

int cancelThread(CMPI_THREAD_TYPE thread)
{
    return pthread_cancel(reinterpret_cast<pthread_t>(thread));
}

int threadSleep(CMPIUint32 msec)
{
    // Example: 2500 ms gives 2 seconds plus 500,000,000 nanoseconds.
    timespec wait{static_cast<time_t>(msec / 1000), static_cast<long>(msec % 1000) * 1000000L};
    // nanosleep writes the time left back into wait, so an interrupted sleep resumes for only the
    // remainder; any other error ends the loop, and 0 is returned regardless.
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
    }
    return 0;
}

int threadOnce(int* once, void (*init)(void))
{
    if (!once || !init)
        return EINVAL;
    return pthread_once(reinterpret_cast<pthread_once_t*>(once), init);
}

int createThreadKey(CMPI_THREAD_KEY_TYPE* key, void (*cleanup)(void*))
{
    // A null key gets EINVAL instead of reaching pthread_key_create.
    return key ? pthread_key_create(key, cleanup) : EINVAL;
}

int destroyThreadKey(CMPI_THREAD_KEY_TYPE key)
{
    return pthread_key_delete(key);
}

void* getThreadSpecific(CMPI_THREAD_KEY_TYPE key)
{
    return pthread_getspecific(key);
}

int setThreadSpecific(CMPI_THREAD_KEY_TYPE key, void* value)
{
    return pthread_setspecific(key, value);
}

CMPI_MUTEX_TYPE newMutex(int)
{
    // The int argument is ignored; the mutex gets default attributes, and failed allocation or
    // initialisation yields null.
    auto* mutex = new (std::nothrow) pthread_mutex_t;
    if (mutex && pthread_mutex_init(mutex, nullptr) != 0) {
        delete mutex;
        return nullptr;
    }
    return mutex;
}

void destroyMutex(CMPI_MUTEX_TYPE mutex)
{
    // A null mutex is ignored.
    if (!mutex)
        return;
    pthread_mutex_destroy(static_cast<pthread_mutex_t*>(mutex));
    delete static_cast<pthread_mutex_t*>(mutex);
}

void lockMutex(CMPI_MUTEX_TYPE mutex)
{
    // A null mutex is silently skipped, and the result of the lock call is discarded.
    if (mutex)
        pthread_mutex_lock(static_cast<pthread_mutex_t*>(mutex));
}

void unlockMutex(CMPI_MUTEX_TYPE mutex)
{
    if (mutex)
        pthread_mutex_unlock(static_cast<pthread_mutex_t*>(mutex));
}

CMPI_COND_TYPE newCondition(int)
{
    // As with newMutex, the argument is ignored and failure yields null.
    auto* cond = new (std::nothrow) pthread_cond_t;
    if (cond && pthread_cond_init(cond, nullptr) != 0) {
        delete cond;
        return nullptr;
    }
    return cond;
}

void destroyCondition(CMPI_COND_TYPE cond)
{
    if (!cond)
        return;
    pthread_cond_destroy(static_cast<pthread_cond_t*>(cond));
    delete static_cast<pthread_cond_t*>(cond);
}

int condWait(CMPI_COND_TYPE cond, CMPI_MUTEX_TYPE mutex)
{
    // Null arguments give EINVAL rather than reaching pthreads.
    if (!cond || !mutex)
        return EINVAL;
    return pthread_cond_wait(static_cast<pthread_cond_t*>(cond), static_cast<pthread_mutex_t*>(mutex));
}

// The wait is an absolute time of the real-time clock, as for pthread_cond_timedwait.
int timedCondWait(CMPI_COND_TYPE cond, CMPI_MUTEX_TYPE mutex, struct timespec* wait)
{
    if (!cond || !mutex || !wait)
        return EINVAL;
    return pthread_cond_timedwait(static_cast<pthread_cond_t*>(cond), static_cast<pthread_mutex_t*>(mutex), wait);
}

int signalCondition(CMPI_COND_TYPE cond)
{
    // At most one waiter is woken; this table offers no broadcast.
    return cond ? pthread_cond_signal(static_cast<pthread_cond_t*>(cond)) : EINVAL;
}

// Filled by position, so the order of entries must follow the field order of CMPIBrokerExtFT.
CMPIBrokerExtFT threadFT = {
    CMPICurrentVersion, resolveFileName, newThread,       joinThread,       exitThread,        cancelThread,
    threadSleep,        threadOnce,      createThreadKey, destroyThreadKey, getThreadSpecific, setThreadSpecific,
    newMutex,           destroyMutex,    lockMutex,       unlockMutex,      newCondition,      destroyCondition,
    condWait,           timedCondWait,   signalCondition,
};

}  // namespace

CMPIBrokerExtFT* brokerThreadTable()
{
    return &threadFT;
}

}  // namespace Cimom
