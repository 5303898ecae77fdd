// One provider of a plug-in, as the host sees it: its MI tables, made on first
// use through the plug-in's entry points with the registered provider name,
// the calls running in it, and its cleanup at stop.
//
// Any number of threads may call a provider at once, and a call may re-enter
// the same provider through an up-call; no lock is held while the plug-in runs.
#ifndef QDT_CIMOM_HOST_PROVIDERHANDLE_H
#define QDT_CIMOM_HOST_PROVIDERHANDLE_H

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "CimContext.h"
#include "CimStatus.h"
#include "ObjectArena.h"
#include "PluginLibrary.h"

namespace Cimom {

class ProviderHandle {
public:
    // library may be null (it could not be loaded): every call then fails with loadError.
    ProviderHandle(std::string name, std::string libraryName, const PluginLibrary* library, std::string loadError);
    ProviderHandle(const ProviderHandle&) = delete;
    ProviderHandle& operator=(const ProviderHandle&) = delete;

    const std::string& name() const { return _name; }
    const std::string& libraryName() const { return _libraryName; }
    // "provider NAME (LIBRARY)", for messages.
    std::string label() const;

    // Runs body(table) on this provider's MI table of kind K, made on first
    // use; body returns the CMPIStatus of the table's entry. Objects the
    // plug-in makes during the call are freed when it returns. Refused once
    // the provider is stopped.
    template <ProviderKind K, class Body>
    CimStatus call(const CMPIBroker* broker, const CimContext& ctx, Body&& body);

    // Order in which providers got their first table (0: none yet).
    uint64_t creationSequence() const { return _sequence.load(); }

    // Refuses new calls, waits for the running ones to return, then cleans up
    // every table made (terminating). Gives the failures as texts.
    std::vector<std::string> stop(const CimContext& ctx);

private:
    bool _enter();
    void _leave();
    void* _table(ProviderKind kind, const CMPIBroker* broker, const CimContext& ctx, CimStatus& failure);
    template <ProviderKind K>
    void* _create(const CMPIBroker* broker, const CimContext& ctx, std::string& problem);
    template <ProviderKind K>
    CimStatus _cleanup(void* table, const CimContext& ctx);
    CimStatus _escaped() const;

    const std::string _name;
    const std::string _libraryName;
    const PluginLibrary* const _library;
    const std::string _loadError;

    std::array<std::atomic<void*>, ProviderKindCount> _tables{};
    std::mutex _createMutex;                // one creation at a time
    std::atomic<std::thread::id> _creator;  // thread inside an entry point, to refuse its re-entry
    std::atomic<uint64_t> _sequence{0};

    std::mutex _stateMutex;
    std::condition_variable _idle;
    int _inFlight = 0;
    bool _stopped = false;
};

// A table entry the plug-in left empty answers "not supported".
template <class Fn, class... Args>
CMPIStatus callEntry(Fn fn, Args... args)
{
    if (!fn)
        return CMPIStatus{CMPI_RC_ERR_NOT_SUPPORTED, nullptr};
    return fn(args...);
}

template <ProviderKind K, class Body>
CimStatus ProviderHandle::call(const CMPIBroker* broker, const CimContext& ctx, Body&& body)
{
    if (!_enter())
        return CimStatus(CMPI_RC_ERR_FAILED, label() + " has been stopped");
    struct Leave {
        ProviderHandle& handle;
        ~Leave() { handle._leave(); }
    } leave{*this};

    CimStatus failure;
    auto* table = static_cast<typename MiTable<K>::Type*>(_table(K, broker, ctx, failure));
    if (!table)
        return failure;
    RequestScope scope;
    try {
        // Read the status here: its message lives in the call's arena.
        return CimStatus::fromCMPI(body(table));
    } catch (...) {
        return _escaped();
    }
}

}  // namespace Cimom

#endif
