// One collection cycle of the object manager: what the broker makes for the
// calling thread while the cycle lives (strings that getters return, copies
// handed over, what up-calls return) is freed when it ends.
//
// A request's temporaries go when the request ends, but an attached thread's
// stay until it detaches, so threads that live long (a scheduler, an
// indication thread) run each cycle of their work inside one of these, and
// every up-call does. Objects a wrapper owns are clones, outside any cycle.
//
// The cycle is the broker's mark/release, used whenever the broker offers its
// memory table, whatever version it reports (some report an older one while
// offering it). Without the table, the wrappers release what up-calls return
// one by one (CmpiHandle.h) and the rest stays with the thread.
#ifndef QDT_CMPICPP_CMPITEMPORARIES_H
#define QDT_CMPICPP_CMPITEMPORARIES_H

#include "cmpift.h"

namespace CmpiCpp {

class CmpiTemporaries {
public:
    explicit CmpiTemporaries(const CMPIBroker* broker);
    ~CmpiTemporaries();
    CmpiTemporaries(const CmpiTemporaries&) = delete;
    CmpiTemporaries& operator=(const CmpiTemporaries&) = delete;

    // The broker offers mark and release.
    static bool available(const CMPIBroker* broker);

private:
    const CMPIBroker* _broker;
    CMPIGcStat* _mark = nullptr;
};

}  // namespace CmpiCpp

#endif
