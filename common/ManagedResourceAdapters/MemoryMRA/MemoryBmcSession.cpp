/*
 * Keeps one process-wide BMC session shared by the memory adapters, opened by the first
 * acquisition and closed when the reference count returns to zero. Every function takes the one
 * mutex, so the count and the session pointer change together. MemoryBmcReference wraps one
 * acquisition per owner and keeps its first answer, so repeated acquire calls neither add
 * references nor retry the open.
 */
#include "MemoryBmcSession.h"

#include <mutex>

#include "MemoryMRA.h"
#include "MemoryMRASettings.h"

namespace {

std::mutex gBmcSessionMutex;
BMC_t gBmcSessionRecord;
// Points at gBmcSessionRecord only while the session is open; null means closed.
BMC_t* gBmcSession = nullptr;
int gBmcSessionRefCount = 0;

bool isVQ212eOrVQ214e(const BMC_t& session)
{
    using namespace MemoryMRASettings;
    return session.manufacturer_id == MakerManufacturerId &&
           (session.product_id == VQ212eProductId || session.product_id == VQ214eProductId);
}

}  // namespace

int acquireBmcSession()
{
    std::lock_guard<std::mutex> guard(gBmcSessionMutex);
    // Counted before the open, so a failed open leaves the count at 1 and a null session, and the
    // next acquisition retries the open.
    ++gBmcSessionRefCount;
    if (gBmcSession)
        return 0;
    // Reset before each open so nothing from a closed session carries into the new one.
    gBmcSessionRecord = BMC_t{};
    if (BMC_open(&gBmcSessionRecord, 0, BMC_OPEN_SENSORS) != 0)
        return 1;
    gBmcSession = &gBmcSessionRecord;
    // Only ever set here, never cleared, so the flag outlives the session.
    if (isVQ212eOrVQ214e(gBmcSessionRecord))
        gIs_VQ212e_VQ214e = true;
    return 0;
}

int releaseBmcSession()
{
    std::lock_guard<std::mutex> guard(gBmcSessionMutex);
    // An extra release finds the count at zero and changes nothing, so the count cannot go
    // negative.
    if (gBmcSessionRefCount <= 0)
        return 0;
    if (--gBmcSessionRefCount == 0 && gBmcSession) {
        BMC_close(gBmcSession);
        gBmcSession = nullptr;
    }
    return 0;
}

BMC_t* memoryBmcSession()
{
    std::lock_guard<std::mutex> guard(gBmcSessionMutex);
    return gBmcSession;
}

int memoryBmcSessionReferences()
{
    std::lock_guard<std::mutex> guard(gBmcSessionMutex);
    return gBmcSessionRefCount;
}

MemoryBmcReference::~MemoryBmcReference()
{
    release();
}

void MemoryBmcReference::release()
{
    if (!_acquired)
        return;
    // Cleared before releasing, so a second release or the destructor cannot drop another owner's
    // reference.
    _acquired = false;
    releaseBmcSession();
}

int MemoryBmcReference::acquire()
{
    // Later calls return the stored answer, even a failure, without opening again.
    if (!_acquired) {
        _acquired = true;
        _result = acquireBmcSession();
    }
    return _result;
}
