// What the broker cannot answer by itself: every up-call a plug-in makes into
// the object manager (instances, associations, methods, indications) and the
// notices of thread attachment and plug-in diagnostics. The CIMOM host
// implements it, routing each call to the plug-in that serves the class.
//
// Contract:
// - The broker has already checked the C arguments: contexts, paths,
//   instances and args are our own objects; strings and property lists are
//   passed through as the plug-in gave them (null means "not given"; property
//   lists are null-terminated).
// - Results go into `result` (deliver by passing result.cmpi() to a provider's
//   function table, or add() directly); the broker turns them into the
//   enumeration, instance, path or value the plug-in receives.
// - A failure is returned as a CimStatus; it reaches the plug-in as its
//   CMPIStatus. What an enumerating call delivered before failing reaches
//   the plug-in with the failure, as an enumeration it must still release.
//   Nothing may be thrown.
// - Calls come from any thread, also from a plug-in's own attached threads,
//   and may re-enter the backend from inside a provider call.
// - Objects made while a call runs land in the calling thread's current
//   arena; wrap a provider call in its own RequestScope to free its
//   temporaries as soon as it returns.
#ifndef QDT_CIMOM_BROKERBACKEND_H
#define QDT_CIMOM_BROKERBACKEND_H

#include <string>

#include "CimArgs.h"
#include "CimContext.h"
#include "CimInstance.h"
#include "CimObjectPath.h"
#include "CimResult.h"
#include "CimStatus.h"

namespace Cimom {

class BrokerBackend {
public:
    virtual ~BrokerBackend() = default;

    // Instance up-calls; a backend that does not offer one keeps the default
    // answer "not supported".
    virtual CimStatus enumerateInstanceNames(const CimContext& ctx, const CimObjectPath& op, CimResult& result);
    virtual CimStatus enumerateInstances(const CimContext& ctx, const CimObjectPath& op, const char** properties,
                                         CimResult& result);
    // Delivers the instance; delivering nothing makes the up-call fail "not found".
    virtual CimStatus getInstance(const CimContext& ctx, const CimObjectPath& op, const char** properties,
                                  CimResult& result);
    // Delivers the new instance's path (the instance's own path is used when none is delivered).
    virtual CimStatus createInstance(const CimContext& ctx, const CimObjectPath& op, const CimInstance& inst,
                                     CimResult& result);
    virtual CimStatus modifyInstance(const CimContext& ctx, const CimObjectPath& op, const CimInstance& inst,
                                     const char** properties);
    virtual CimStatus deleteInstance(const CimContext& ctx, const CimObjectPath& op);
    virtual CimStatus execQuery(const CimContext& ctx, const CimObjectPath& op, const char* query,
                                const char* language, CimResult& result);

    // Association up-calls.
    virtual CimStatus associators(const CimContext& ctx, const CimObjectPath& op, const char* assocClass,
                                  const char* resultClass, const char* role, const char* resultRole,
                                  const char** properties, CimResult& result);
    virtual CimStatus associatorNames(const CimContext& ctx, const CimObjectPath& op, const char* assocClass,
                                      const char* resultClass, const char* role, const char* resultRole,
                                      CimResult& result);
    virtual CimStatus references(const CimContext& ctx, const CimObjectPath& op, const char* resultClass,
                                 const char* role, const char** properties, CimResult& result);
    virtual CimStatus referenceNames(const CimContext& ctx, const CimObjectPath& op, const char* resultClass,
                                     const char* role, CimResult& result);

    // Extrinsic method: the return value is the first value delivered to
    // result (null when none); output arguments go into out.
    virtual CimStatus invokeMethod(const CimContext& ctx, const CimObjectPath& op, const char* method,
                                   const CimArgs& in, CimArgs& out, CimResult& result);

    // An indication raised by a plug-in, for the subscribers of nameSpace.
    virtual CimStatus deliverIndication(const CimContext& ctx, const char* nameSpace, const CimInstance& indication);

    // Thread notices, after the broker did its own work: a context prepared
    // for a new thread, a thread attached with it, a thread detached.
    virtual void threadPrepared(const CimContext& parent, const CimContext& prepared);
    virtual void threadAttached(const CimContext& ctx);
    virtual void threadDetached(const CimContext& ctx);
    // Strict broker: a thread detached still holding count answers of its
    // up-calls (enumerations, instances, ...) that it never released. The
    // broker frees them; the plug-in broke the rule that the caller does.
    virtual void answersNotReleased(const CimContext& ctx, size_t count);
    // Strict broker: a plug-in set a property on its clone of an instance
    // that already held properties. Some object managers grow such a clone's
    // array storage wrongly and corrupt its arrays; an instance is to be
    // built once with all its properties.
    virtual void propertySetOnClone(const CimInstance& clone, const std::string& property);

    // Diagnostics of plug-ins (logMessage and trace); dropped by default.
    virtual void logMessage(int severity, const std::string& id, const std::string& text);
    virtual void trace(int level, const std::string& component, const std::string& text);
};

}  // namespace Cimom

#endif
