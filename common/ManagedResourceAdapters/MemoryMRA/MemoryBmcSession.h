// The memory adapters' one session of the BMC library, counted: open from the
// first acquisition that opens it until the last release. An acquisition
// whose open fails still counts, so every adapter gives back what it took.
#ifndef QDT_MEMORY_BMC_SESSION_H
#define QDT_MEMORY_BMC_SESSION_H

#include "kabmc.h"

// Adds a reference and opens the session when closed: 0 when open, 1 when
// the open failed (the reference still counts). Sets gIs_VQ212e_VQ214e when
// the controller is one of those blades.
int acquireBmcSession();
// Drops a reference; the last one closes an open session. Always 0; without
// references it does nothing.
int releaseBmcSession();
// The open session, or null. Use it only while holding a reference.
BMC_t* memoryBmcSession();
// References not yet released.
int memoryBmcSessionReferences();

// One adapter's reference: taken at most once, given back by the destructor
// only when taken, so an adapter that never acquired cannot close the session
// under another.
class MemoryBmcReference {
public:
    MemoryBmcReference() = default;
    ~MemoryBmcReference();
    MemoryBmcReference(const MemoryBmcReference&) = delete;
    MemoryBmcReference& operator=(const MemoryBmcReference&) = delete;

    // acquireBmcSession the first time; later calls answer as the first did.
    int acquire();
    bool acquired() const { return _acquired; }
    // Gives the reference back now when taken; the destructor then does nothing.
    void release();

private:
    bool _acquired = false;
    int _result = 1;
};

#endif
