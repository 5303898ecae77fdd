/*
 * Runs a provider's calls through a count of calls in flight and a lazily built MI table per kind.
 * call enters the count and gets its table from _table, which creates it at most once, under
 * _createMutex, through the plug-in's entry point. stop sets _stopped so _enter refuses new calls,
 * waits for the count to reach zero, then detaches each table and runs its cleanup. Plug-in code
 * runs inside a RequestScope, and an exception escaping it becomes a failed status.
 */
#include "ProviderHandle.h"

#include "CimText.h"

namespace Cimom {

namespace {
// Shared by all handles, so creation order spans the process; the first provider gets 1, since 0
// means none yet.
std::atomic<uint64_t> s_nextSequence{0};
}

ProviderHandle::ProviderHandle(std::string name, std::string libraryName, const PluginLibrary* library,
                               std::string loadError)
    : _name(std::move(name)), _libraryName(std::move(libraryName)), _library(library),
      _loadError(std::move(loadError))
{
}

std::string ProviderHandle::label() const
{
    return "provider " + _name + " (" + _libraryName + ")";
}

bool ProviderHandle::_enter()
{
    std::lock_guard<std::mutex> lock(_stateMutex);
    if (_stopped)
        return false;
    ++_inFlight;
    return true;
}

void ProviderHandle::_leave()
{
    std::lock_guard<std::mutex> lock(_stateMutex);
    // The last call to leave wakes stop, which waits for zero under the same mutex.
    if (--_inFlight == 0)
        _idle.notify_all();
}

CimStatus ProviderHandle::_escaped() const
{
    // A C table must not throw; a plug-in that does still gets a status, not a crash.
    return CimStatus(CMPI_RC_ERR_FAILED, label() + " let an exception escape from its CMPI table");
}

template <ProviderKind K>
void* ProviderHandle::_create(const CMPIBroker* broker, const CimContext& ctx, std::string& problem)
{
    auto* table = _library->factory<K>()(broker, ctx.cmpi(), _name.c_str());
    if (!table)
        problem = std::string(entryPointName(K)) + " returned no provider";
    else if (!table->ft)
        problem = std::string(entryPointName(K)) + " returned a table without functions";
    return table && table->ft ? table : nullptr;
}

void* ProviderHandle::_table(ProviderKind kind, const CMPIBroker* broker, const CimContext& ctx, CimStatus& failure)
{
    std::atomic<void*>& slot = _tables[static_cast<unsigned>(kind)];
    // Fast path: once a table is published with release order, it is read without taking any lock.
    if (void* table = slot.load(std::memory_order_acquire))
        return table;
    // Without this check, an entry point that up-calls into this same provider would block on
    // _createMutex, which its own thread already holds; it is refused instead.
    if (_creator.load() == std::this_thread::get_id()) {
        failure = CimStatus(CMPI_RC_ERR_FAILED, label() + " was called back while it is being created");
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(_createMutex);
    // Checked again under the lock, because another thread may have created the table while this
    // one waited.
    if (void* table = slot.load(std::memory_order_acquire))
        return table;
    if (!_library) {
        failure = CimStatus(CMPI_RC_ERR_FAILED, label() + " is not available: " + _loadError);
        return nullptr;
    }
    if (!_library->hasEntry(kind)) {
        failure = CimStatus(CMPI_RC_ERR_NOT_SUPPORTED,
                            label() + " is registered as " + kindName(kind) + " provider but its library exports no " +
                                entryPointName(kind));
        return nullptr;
    }

    std::string problem;
    void* table = nullptr;
    // Marks this thread only while plug-in code runs, and is reset afterwards so later calls from
    // this thread are not refused.
    _creator.store(std::this_thread::get_id());
    {
        RequestScope scope;
        try {
            switch (kind) {
            case ProviderKind::Instance: table = _create<ProviderKind::Instance>(broker, ctx, problem); break;
            case ProviderKind::Association: table = _create<ProviderKind::Association>(broker, ctx, problem); break;
            case ProviderKind::Method: table = _create<ProviderKind::Method>(broker, ctx, problem); break;
            case ProviderKind::Indication: table = _create<ProviderKind::Indication>(broker, ctx, problem); break;
            }
        } catch (...) {
            problem = std::string(entryPointName(kind)) + " let an exception escape";
        }
    }
    _creator.store(std::thread::id());
    if (!table) {
        // Not remembered: the next request asks the plug-in again.
        failure = CimStatus(CMPI_RC_ERR_FAILED, label() + " could not be created: " + problem);
        return nullptr;
    }
    // Set only by the provider's first table of any kind; its later tables keep that place.
    if (_sequence.load() == 0)
        _sequence.store(++s_nextSequence);
    // Published last, after the sequence is set, pairing with the acquire loads above.
    slot.store(table, std::memory_order_release);
    return table;
}

template <ProviderKind K>
CimStatus ProviderHandle::_cleanup(void* table, const CimContext& ctx)
{
    auto* mi = static_cast<typename MiTable<K>::Type*>(table);
    RequestScope scope;
    try {
        // CMPIBoolean(1) is passed as the terminating flag of the table's cleanup entry.
        return CimStatus::fromCMPI(callEntry(mi->ft->cleanup, mi, ctx.cmpi(), CMPIBoolean(1)));
    } catch (...) {
        return _escaped();
    }
}

std::vector<std::string> ProviderHandle::stop(const CimContext& ctx)
{
    {
        std::unique_lock<std::mutex> lock(_stateMutex);
        _stopped = true;
        // Because _stopped is set before waiting, no new call can raise _inFlight, so the wait
        // ends once the running calls return.
        _idle.wait(lock, [&] { return _inFlight == 0; });
    }
    std::vector<std::string> problems;
    for (ProviderKind kind : AllProviderKinds) {
        // exchange takes each table out exactly once, so a second stop finds only nulls and cleans
        // nothing twice.
        void* table = _tables[static_cast<unsigned>(kind)].exchange(nullptr);
        if (!table)
            continue;
        CimStatus status;
        switch (kind) {
        case ProviderKind::Instance: status = _cleanup<ProviderKind::Instance>(table, ctx); break;
        case ProviderKind::Association: status = _cleanup<ProviderKind::Association>(table, ctx); break;
        case ProviderKind::Method: status = _cleanup<ProviderKind::Method>(table, ctx); break;
        case ProviderKind::Indication: status = _cleanup<ProviderKind::Indication>(table, ctx); break;
        }
        if (!status.ok())
            problems.push_back(label() + ": cleanup of its " + kindName(kind) + " table failed: " + statusText(status));
    }
    return problems;
}

}  // namespace Cimom
