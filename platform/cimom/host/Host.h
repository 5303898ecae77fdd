// The small CIMOM: it reads the plug-ins' registrations, loads each plug-in
// library once, routes every request (a client's, or a plug-in's up-call
// through the broker) to the providers that serve the class, and passes the
// indications the plug-ins deliver to the subscribers.
//
// Routing, in the namespace of the request's path:
// - Enumerations (instances, names) reach the instance providers of the class
//   and of every registered subclass, each called with a path naming its own
//   class; the answer holds what all of them delivered. A failing provider is
//   reported (Answer::providerFailures, or the diagnostics for an up-call) and
//   the request fails only when every provider asked failed. A plug-in's
//   up-call may instead fail as soon as one provider fails, still carrying
//   the others' answers, as standard object managers may (UpcallFanOut).
// - getInstance asks the same providers in turn (the class's own first) until
//   one delivers the instance.
// - Associators, associator names, references and reference names reach every
//   association provider whose class is the association class asked for or
//   one of its subclasses (all of them when none is asked for), each with its
//   own class as the association class; the other filters pass unchanged.
// - Methods, modifyInstance, createInstance and deleteInstance go to the
//   provider registered for the path's own class.
// - A class no registration names fails with CMPI_RC_ERR_INVALID_CLASS
//   "no provider for class ...", a namespace none names with
//   CMPI_RC_ERR_INVALID_NAMESPACE.
//
// Threads: any number of threads may send requests at once, and up-calls may
// re-enter any provider, the calling one included, from any thread (attached
// or not). No lock of the host is held while a plug-in serves a request;
// only the switching of indications (subscribe, unsubscribe, stop) is
// serialised across the providers' enable and disable entries.
//
// Strict mode (the default) holds plug-ins to the object-lifetime rules of
// CMPI as standard object managers apply them: results keep the objects
// providers hand over instead of copies and read them only when the request's
// caller does; broker-made objects live as long as their request or attached
// thread (ObjectArena) unless released early; the broker reports CMPI 1.0
// beside its memory table (Broker::setStrict). A plug-in that breaks a rule
// then fails under the sanitizers instead of passing by luck. Breaches the
// sanitizers cannot see (answers of up-calls never released, a property set
// on a clone of a filled instance) go to the diagnostics; a host given no
// diagnostics ends the process on them, so every test that loads plug-ins
// catches them.
//
// Process: every host hands its plug-ins the same process-wide broker, since
// plug-ins keep their providers (and the broker those hold) for the life of
// the process. Hence one host runs at a time; a host started after another
// stopped finds the plug-ins loaded and their providers made, and calls their
// entry points again.
#ifndef QDT_CIMOM_HOST_HOST_H
#define QDT_CIMOM_HOST_HOST_H

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "BrokerBackend.h"
#include "ClassHierarchy.h"
#include "PluginLibrary.h"
#include "ProviderHandle.h"
#include "Registration.h"

namespace Cimom {

// What a client request gives back.
struct Answer {
    CimStatus status;
    // Instances (CMPI_instance) or object paths (CMPI_ref) in delivery order;
    // for a method, its return value.
    std::vector<CimValue> items;
    CimArgs out;  // a method's output arguments
    // One text per provider that failed ("provider P (lib) failed for class C: ..."),
    // also when the others answered and the request succeeded.
    std::vector<std::string> providerFailures;

    bool ok() const { return status.ok(); }
    std::vector<const CimInstance*> instances() const;
    std::vector<const CimObjectPath*> paths() const;
};

class Host : public BrokerBackend {
public:
    // Called from any thread with messages of the running system: providers
    // that failed during an up-call, indication activation, cleanup problems,
    // plug-ins' CMPI log messages. Must be thread-safe.
    using Diagnostics = std::function<void(const std::string& message)>;
    // Called on the thread that delivers the indication.
    using IndicationHandler = std::function<void(const std::string& nameSpace, const CimInstance& indication)>;

    // How a plug-in's up-call that reached several providers ends when some of them failed.
    enum class UpcallFanOut {
        KeepAnswers,      // succeeds with the others' answers (this CIMOM's choice)
        FailWithAnswers,  // fails with the first failure, the others' answers still returned
    };

    explicit Host(Diagnostics diagnostics = {});
    ~Host() override;  // stops
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Reads every registration file (*.reg) of pluginDir and loads the
    // libraries they name; providers are made when first asked. Malformed
    // lines, libraries that do not load and missing entry points are listed
    // in errors() while the rest is served. False when nothing can run: the
    // directory cannot be read, another host runs, or this one ran before.
    bool start(const std::string& pluginDir);
    // Cleans up every provider made (in the order they were made), each once
    // its running calls have returned, with indications still enabled; then
    // takes no more indications.
    void stop();
    bool running() const { return _state.load() == State::Running; }
    // Both are read when requests run; set them before start.
    void setStrict(bool strict) { _strict.store(strict); }
    bool strict() const { return _strict.load(); }
    void setUpcallFanOut(UpcallFanOut fanOut) { _upcallFanOut.store(fanOut); }
    const std::vector<std::string>& errors() const { return _errors; }
    const std::vector<Registration>& registrations() const { return _registrations; }
    // The broker every plug-in receives.
    static const CMPIBroker* broker();

    // Client requests. Paths must carry their namespace.
    Answer enumerateInstances(const CimObjectPath& op, const char** properties = nullptr);
    Answer enumerateInstanceNames(const CimObjectPath& op);
    Answer getInstance(const CimObjectPath& op, const char** properties = nullptr);
    Answer modifyInstance(const CimInstance& instance, const char** properties = nullptr);
    // Empty filters are not given.
    Answer associators(const CimObjectPath& op, const std::string& assocClass = {},
                       const std::string& resultClass = {}, const std::string& role = {},
                       const std::string& resultRole = {}, const char** properties = nullptr);
    Answer associatorNames(const CimObjectPath& op, const std::string& assocClass = {},
                           const std::string& resultClass = {}, const std::string& role = {},
                           const std::string& resultRole = {});
    // resultClass names the association class, as in CMPI.
    Answer references(const CimObjectPath& op, const std::string& resultClass = {}, const std::string& role = {},
                      const char** properties = nullptr);
    Answer referenceNames(const CimObjectPath& op, const std::string& resultClass = {}, const std::string& role = {});
    Answer invokeMethod(const CimObjectPath& op, const std::string& method, const CimArgs& in = CimArgs());

    // Indication subscribers. The first subscription activates a filter for
    // every registered indication class and enables indications in their
    // providers; the last unsubscribe disables them. No handler of a
    // subscription runs after unsubscribe returns. Handlers run one at a time
    // and must not subscribe or unsubscribe.
    int subscribe(IndicationHandler handler);
    void unsubscribe(int subscription);

    // ---- BrokerBackend: the plug-ins' up-calls ----
    CimStatus enumerateInstanceNames(const CimContext& ctx, const CimObjectPath& op, CimResult& result) override;
    CimStatus enumerateInstances(const CimContext& ctx, const CimObjectPath& op, const char** properties,
                                 CimResult& result) override;
    CimStatus getInstance(const CimContext& ctx, const CimObjectPath& op, const char** properties,
                          CimResult& result) override;
    CimStatus createInstance(const CimContext& ctx, const CimObjectPath& op, const CimInstance& inst,
                             CimResult& result) override;
    CimStatus modifyInstance(const CimContext& ctx, const CimObjectPath& op, const CimInstance& inst,
                             const char** properties) override;
    CimStatus deleteInstance(const CimContext& ctx, const CimObjectPath& op) override;
    CimStatus associators(const CimContext& ctx, const CimObjectPath& op, const char* assocClass,
                          const char* resultClass, const char* role, const char* resultRole, const char** properties,
                          CimResult& result) override;
    CimStatus associatorNames(const CimContext& ctx, const CimObjectPath& op, const char* assocClass,
                              const char* resultClass, const char* role, const char* resultRole,
                              CimResult& result) override;
    CimStatus references(const CimContext& ctx, const CimObjectPath& op, const char* resultClass, const char* role,
                         const char** properties, CimResult& result) override;
    CimStatus referenceNames(const CimContext& ctx, const CimObjectPath& op, const char* resultClass,
                             const char* role, CimResult& result) override;
    CimStatus invokeMethod(const CimContext& ctx, const CimObjectPath& op, const char* method, const CimArgs& in,
                           CimArgs& out, CimResult& result) override;
    CimStatus deliverIndication(const CimContext& ctx, const char* nameSpace, const CimInstance& indication) override;
    void logMessage(int severity, const std::string& id, const std::string& text) override;
    void answersNotReleased(const CimContext& ctx, size_t count) override;
    void propertySetOnClone(const CimInstance& clone, const std::string& property) override;

private:
    enum class State { Stopped, Running, Stopping };
    struct ClassEntry {
        const Registration* registration;
        ProviderHandle* provider;
        const std::string& className() const { return registration->className; }
    };
    using Failures = std::vector<std::string>;
    // The four association up-calls differ only in their entry.
    using AssociationCall = std::function<CMPIStatus(CMPIAssociationMI*, const CMPIContext*, const CMPIResult*,
                                                     const CMPIObjectPath*, const char* ownClass)>;

    // Loading (Host.cpp).
    void _load(const std::string& pluginDir);
    ProviderHandle* _provider(const Registration& registration, const std::string& pluginDir);
    void _diagnose(const std::string& message) const;
    // A plug-in broke a CMPI object-lifetime rule (strict mode only).
    void _lifetimeBreach(const std::string& message) const;
    void _fillContext(CimContext& ctx, const std::string& nameSpace) const;
    template <class Route>
    Answer _clientRequest(const std::string& nameSpace, Route&& route);
    template <class Route>
    CimStatus _upcall(Route&& route);

    // Routing (HostRouting.cpp).
    std::string _nameSpaceOf(const CimContext& ctx, const CimObjectPath& op) const;
    std::string _knownNameSpaceOf(const CimContext& ctx, const CimObjectPath& op) const;
    std::vector<const ClassEntry*> _targets(const std::string& nameSpace, const std::string& className,
                                            ProviderKind kind, bool ownClassOnly) const;
    CimStatus _noProvider(const std::string& className, const std::string& nameSpace) const;
    std::string _failure(const ClassEntry& entry, const CimStatus& status) const;
    // failOnAny: one provider's failure fails the request (the others' answers stay in result).
    CimStatus _routeEnumeration(const CimContext& ctx, const CimObjectPath& op, bool namesOnly,
                                const char** properties, CimResult& result, Failures& failures, bool failOnAny);
    CimStatus _routeGet(const CimContext& ctx, const CimObjectPath& op, const char** properties, CimResult& result,
                        Failures& failures);
    template <ProviderKind K, class Call>
    CimStatus _routeToOwnClass(const CimContext& ctx, const CimObjectPath& op, Failures& failures, Call&& call);
    CimStatus _routeAssociation(const CimContext& ctx, const CimObjectPath& op, const char* assocClass,
                                CimResult& result, Failures& failures, const AssociationCall& call, bool failOnAny);
    bool _upcallFailsOnAny() const { return _upcallFanOut.load() == UpcallFanOut::FailWithAnswers; }
    // A result for a provider to deliver to, strict as the host is.
    CimResult _sink() const;
    CimStatus _routeMethod(const CimContext& ctx, const CimObjectPath& op, const std::string& method,
                           const CimArgs& in, CimArgs& out, CimResult& result, Failures& failures);
    CimStatus _routeModify(const CimContext& ctx, const CimObjectPath& op, const CimInstance& instance,
                           const char** properties, Failures& failures);
    CimStatus _routeCreate(const CimContext& ctx, const CimObjectPath& op, const CimInstance& instance,
                           CimResult& result, Failures& failures);
    CimStatus _routeDelete(const CimContext& ctx, const CimObjectPath& op, Failures& failures);

    // Indications (HostIndications.cpp).
    void _syncIndications();
    void _setIndications(bool enable);

    Diagnostics _diagnostics;
    std::atomic<State> _state{State::Stopped};
    std::atomic<bool> _strict{true};
    std::atomic<UpcallFanOut> _upcallFanOut{UpcallFanOut::KeepAnswers};
    bool _started = false;
    std::vector<std::string> _errors;
    std::vector<Registration> _registrations;
    std::set<std::string> _nameSpaces;  // every namespace registered, lower case
    std::map<std::string, std::unique_ptr<PluginLibrary>> _libraries;  // by file name
    std::map<std::string, std::string> _libraryErrors;                 // by file name
    std::vector<std::unique_ptr<ProviderHandle>> _providers;
    std::vector<ClassEntry> _entries;  // in registration order
    ClassHierarchy _classes;

    std::recursive_mutex _subscriberMutex;  // held while handlers run
    std::map<int, IndicationHandler> _subscribers;
    int _lastSubscription = 0;
    std::mutex _enableMutex;
    bool _indicationsEnabled = false;
};

}  // namespace Cimom

#endif
