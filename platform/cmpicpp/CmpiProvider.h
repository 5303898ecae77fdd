// The virtual base of every provider. The four provider kinds derive from it
// virtually, so one object can be all four and share one base.
#ifndef QDT_CMPICPP_CMPIPROVIDER_H
#define QDT_CMPICPP_CMPIPROVIDER_H

#include <atomic>

#include "CmpiBroker.h"
#include "CmpiContext.h"
#include "CmpiStatus.h"

namespace CmpiCpp {

class CmpiProvider {
public:
    // Answers of unloadOK.
    static constexpr int OkToUnload = 0;
    static constexpr int DoNotUnloadNow = 1;
    static constexpr int NeverUnload = 2;

    CmpiProvider() = default;
    explicit CmpiProvider(const CmpiBroker& broker) : _broker(broker) {}
    CmpiProvider(const CmpiProvider&) = delete;
    CmpiProvider& operator=(const CmpiProvider&) = delete;
    virtual ~CmpiProvider() = default;

    // The broker given at construction (null when none was).
    virtual const CMPIBroker* getBroker() const { return _broker.toCMPI(); }
    // Asked before the object manager unloads an MI table; OkToUnload by default.
    virtual int unloadOK(const CmpiContext& ctx);
    // Runs once every handed-out table was cleaned up (see incRefcount).
    virtual void cleanup(const CmpiContext& ctx, bool terminating);

    // Counts the function tables handed to the object manager (a plug-in's
    // entry points call it once per table they return). The tables' cleanup
    // entries count down; the provider's cleanup runs when the last one goes.
    void incRefcount() { ++_refcount; }
    int getRefcount() const { return _refcount.load(); }
    // Called by a table's cleanup entry: true when no table is left out.
    bool decRefcount() { return --_refcount <= 0; }

private:
    CmpiBroker _broker;
    std::atomic<int> _refcount{0};
};

}  // namespace CmpiCpp

#endif
