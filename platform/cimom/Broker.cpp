/*
 * Builds the CMPIBroker that plug-ins receive and keeps track of the threads attached to it. The
 * constructor points the C struct's handle back at the Broker and fills its four tables, and
 * from() trusts that handle only when the up-call table is one of the two this code installs.
 * Contexts from prepareThread live in a mutex-guarded map with an attach count. attachThread
 * pushes a per-thread record holding a fresh arena, and detachThread pops those records innermost
 * first, dropping a prepared context once its count reaches zero.
 */
#include "Broker.h"

#include "CimString.h"

#include <vector>

namespace Cimom {

namespace {

// One per attachThread on this thread, innermost last.
struct Attachment {
    Broker* broker;
    const CimContext* context;
    const CMPIContext* attachedWith;  // what the plug-in passed; compared, never read
    std::unique_ptr<CimContext> ownCopy;  // a context that was not prepared may go before detach
    std::unique_ptr<ObjectArena> arena;
    std::unique_ptr<ArenaScope> scope;  // declared last: restores the previous arena first
};
// Per-thread stack of attachments; a thread that exits with entries left frees their arenas when
// this vector is destroyed.
thread_local std::vector<Attachment> t_attachments;

}  // namespace

Broker::Broker(BrokerBackend* backend) : _backend(backend)
{
    _cmpi.hdl = this;
    _cmpi.bft = brokerUpcallTable();
    _cmpi.eft = brokerFactoryTable();
    _cmpi.xft = brokerThreadTable();
    _cmpi.mft = brokerMemoryTable();
}

Broker::~Broker() = default;

Broker* Broker::from(const CMPIBroker* mb)
{
    // Both tables are accepted because setStrict swaps bft between them; a struct carrying any
    // other table is not one of ours.
    if (!mb || (mb->bft != brokerUpcallTable(false) && mb->bft != brokerUpcallTable(true)))
        return nullptr;
    return static_cast<Broker*>(mb->hdl);
}

void Broker::setStrict(bool strict)
{
    _cmpi.bft = brokerUpcallTable(strict);
    StringCache::setFreshEachTime(strict);
    CimInstance::reportSetsOnClonesTo(strict ? this : nullptr);
}

bool Broker::strict() const
{
    // Strictness is read back from the installed table, so no separate flag can fall out of step
    // with it.
    return _cmpi.bft == brokerUpcallTable(true);
}

Broker& brokerOf(const CMPIBroker* mb)
{
    Broker* broker = Broker::from(mb);
    if (!broker)
        throw CimError(CMPI_RC_ERR_INVALID_HANDLE, "not a broker of this object manager");
    return *broker;
}

CimContext& Broker::prepareThread(const CimContext& parent)
{
    auto context = std::make_unique<CimContext>(parent);
    // Plug-ins may release the context they attached with; it stays ours.
    context->setPinned(true);
    CimContext& prepared = *context;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Keyed by the context's own address, which detachThread later looks up; the attach count
        // stays zero until a thread attaches.
        _prepared[&prepared].context = std::move(context);
    }
    if (BrokerBackend* backend = this->backend())
        backend->threadPrepared(parent, prepared);
    return prepared;
}

void Broker::attachThread(const CimContext& ctx)
{
    bool prepared = false;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        auto it = _prepared.find(&ctx);
        if (it != _prepared.end()) {
            ++it->second.attached;
            prepared = true;
        }
    }
    std::unique_ptr<CimContext> ownCopy;
    if (!prepared) {
        // An unprepared context gets a pinned copy for this attachment alone, because the plug-in
        // may release its own before it detaches.
        ownCopy = std::make_unique<CimContext>(ctx);
        ownCopy->setPinned(true);
    }
    const CimContext& context = ownCopy ? *ownCopy : ctx;
    auto arena = std::make_unique<ObjectArena>();
    auto scope = std::make_unique<ArenaScope>(*arena);
    t_attachments.push_back({this, &context, ctx.cmpi(), std::move(ownCopy), std::move(arena), std::move(scope)});
    if (BrokerBackend* backend = this->backend())
        backend->threadAttached(context);
}

CimStatus Broker::detachThread(const CMPIContext* ctx)
{
    // Only this thread's innermost attachment can be detached, only by the broker that made it,
    // and only with the same raw context pointer.
    if (t_attachments.empty() || t_attachments.back().broker != this || t_attachments.back().attachedWith != ctx)
        return CimStatus(CMPI_RC_ERR_INVALID_PARAMETER, "thread is not attached with this context");
    const CimContext* context = t_attachments.back().context;
    // The backend is notified before the pop, while an own copy of the context is still alive.
    if (BrokerBackend* backend = this->backend()) {
        const size_t unreleased = strict() ? t_attachments.back().arena->upcallAnswers() : 0;
        if (unreleased)
            backend->answersNotReleased(*context, unreleased);
        backend->threadDetached(*context);
    }
    // Popping destroys the scope first, which restores the previous arena, then frees this arena
    // and any own copy.
    t_attachments.pop_back();

    std::unique_ptr<CimContext> doomed;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        auto it = _prepared.find(context);
        // Example: a prepared context attached on two threads goes to 1 on the first detach and to
        // 0 on the second, which erases the entry; doomed frees the context after the lock is
        // dropped.
        if (it != _prepared.end() && --it->second.attached <= 0) {
            doomed = std::move(it->second.context);
            _prepared.erase(it);
        }
    }
    return CimStatus();
}

size_t Broker::preparedContextCount() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _prepared.size();
}

}  // namespace Cimom
