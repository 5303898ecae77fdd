// The object manager's CMPI broker: the CMPIBroker handed to every plug-in,
// with its four function tables. Encapsulated-type services (newInstance,
// classPathIsA, toString, ...), operating-system services and memory services
// are answered here; up-calls go to the BrokerBackend the host installs.
//
// Thread safety: any number of threads may call the broker at once. The
// backend pointer is atomic, the class hierarchy and the thread contexts are
// locked, and objects are made in the calling thread's own arena.
#ifndef QDT_CIMOM_BROKER_H
#define QDT_CIMOM_BROKER_H

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

#include "BrokerBackend.h"
#include "ClassHierarchy.h"
#include "CimContext.h"
#include "cmpift.h"

namespace Cimom {

class Broker {
public:
    static constexpr const char* Name = "QDTCimom";

    explicit Broker(BrokerBackend* backend = nullptr);
    ~Broker();
    Broker(const Broker&) = delete;
    Broker& operator=(const Broker&) = delete;

    const CMPIBroker* toCMPI() const { return &_cmpi; }
    // The broker behind a C pointer, or null when it is not one of ours.
    static Broker* from(const CMPIBroker* mb);

    // Not owned; must outlive every plug-in call. Null answers "not supported".
    void setBackend(BrokerBackend* backend) { _backend.store(backend); }
    BrokerBackend* backend() const { return _backend.load(); }

    // Strict: the up-call table reports CMPI 1.0 as the broker's version while
    // the 2.0 memory table stays offered, as some object managers do, so a
    // plug-in that takes the version as the sign of mark/release is caught
    // piling up temporaries, and getters return a new string each time, as
    // standard object managers do; an indication handed to deliverIndication is
    // the broker's from then on (freed once delivered); a property set on a
    // plug-in's clone of a filled instance reaches the backend
    // (propertySetOnClone). Strict results are
    // the host's part.
    void setStrict(bool strict);
    bool strict() const;

    ClassHierarchy& classes() { return _classes; }
    const ClassHierarchy& classes() const { return _classes; }

    // Thread attachment. prepareThread gives a broker-owned copy of the
    // parent context; attachThread makes a new arena current on the calling
    // thread; detachThread (on the same thread, innermost first) frees that
    // arena, and the prepared context once no thread is attached with it.
    // A thread that ends attached frees its arena when it exits.
    CimContext& prepareThread(const CimContext& parent);
    void attachThread(const CimContext& ctx);
    // Takes the raw pointer: a context already detached (and freed) is refused
    // without being touched.
    CimStatus detachThread(const CMPIContext* ctx);
    size_t preparedContextCount() const;

private:
    struct Prepared {
        std::unique_ptr<CimContext> context;
        int attached = 0;
    };

    CMPIBroker _cmpi;
    ClassHierarchy _classes;
    std::atomic<BrokerBackend*> _backend;
    mutable std::mutex _mutex;
    std::map<const CimContext*, Prepared> _prepared;
};

// The function tables, shared by every Broker (BrokerUpcalls.cpp, ...); the
// strict up-call table differs only in the version it reports.
CMPIBrokerFT* brokerUpcallTable(bool strict = false);
CMPIBrokerEncFT* brokerFactoryTable();
CMPIBrokerExtFT* brokerThreadTable();
CMPIBrokerMemFT* brokerMemoryTable();

// For the C entry points: the broker, or CimError(invalid handle).
Broker& brokerOf(const CMPIBroker* mb);

}  // namespace Cimom

#endif
