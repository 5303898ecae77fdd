// The broker's up-call table: thread attachment and the requests a plug-in
// makes of the object manager, checked here and answered by the backend.
#include "Broker.h"
#include "CimEnumeration.h"

namespace Cimom {

namespace {

// Every request up-call fails with NOT_SUPPORTED when the broker has no backend to route requests
// to.
BrokerBackend& backendOf(const Broker& broker)
{
    BrokerBackend* backend = broker.backend();
    if (!backend)
        throw CimError(CMPI_RC_ERR_NOT_SUPPORTED, "no request routing in this object manager");
    return *backend;
}

// Turns the plug-in's handle into the internal object; when from() yields null the request is
// refused with INVALID_PARAMETER.
const CimContext& contextArg(const CMPIContext* ctx)
{
    const CimContext* context = CimContext::from(ctx);
    if (!context)
        throw CimError(CMPI_RC_ERR_INVALID_PARAMETER, "invalid context");
    return *context;
}

const CimObjectPath& pathArg(const CMPIObjectPath* op)
{
    const CimObjectPath* path = CimObjectPath::from(op);
    if (!path)
        throw CimError(CMPI_RC_ERR_INVALID_PARAMETER, "invalid object path");
    return *path;
}

const CimInstance& instanceArg(const CMPIInstance* inst)
{
    const CimInstance* instance = CimInstance::from(inst);
    if (!instance)
        throw CimError(CMPI_RC_ERR_INVALID_PARAMETER, "invalid instance");
    return *instance;
}

// Turns a failed backend status into a thrown CimError, so failures travel the same exception path
// as argument errors.
void check(const CimStatus& status)
{
    if (!status.ok())
        throw CimError(status);
}

// The common part of every request up-call: broker, backend, context, path.
template <class R, class Body>
R upcall(const CMPIBroker* mb, const CMPIContext* ctx, const CMPIObjectPath* op, CMPIStatus* rc, R fallback,
         Body&& body)
{
    // The backend is checked first, in its own statement. The context and path checks are both
    // arguments of one call, so which of them runs first is not specified.
    return guard<R>(rc, fallback, [&] {
        BrokerBackend& backend = backendOf(brokerOf(mb));
        return body(backend, contextArg(ctx), pathArg(op));
    });
}

template <class Body>
CMPIStatus upcallStatus(const CMPIBroker* mb, const CMPIContext* ctx, const CMPIObjectPath* op, Body&& body)
{
    // Starts at OK and is handed over as rc, so a failure caught by the guard lands here; the int
    // result only serves upcall's return type and is discarded.
    CMPIStatus status{CMPI_RC_OK, nullptr};
    upcall<int>(mb, ctx, op, &status, 0, [&](BrokerBackend& backend, const CimContext& context,
                                             const CimObjectPath& path) {
        check(body(backend, context, path));
        return 0;
    });
    return status;
}

// What the plug-in receives: objects of its current arena.
CMPIEnumeration* enumerationOf(CMPIType elementType, CimResult& result)
{
    // takeItems empties the result into the enumeration, which is built in the plug-in's current
    // arena and marked as an up-call answer.
    CimEnumeration* enumeration = makeInArena<CimEnumeration>(elementType, result.takeItems());
    enumeration->setUpcallAnswer();
    return enumeration->cmpi();
}

// An up-call answered with an enumeration. A backend that failed after some
// providers delivered gives those answers together with the failure, as
// standard object managers may: the plug-in gets both, and owes the release
// of the enumeration either way.
template <class Body>
CMPIEnumeration* enumerationUpcall(const CMPIBroker* mb, const CMPIContext* ctx, const CMPIObjectPath* op,
                                   CMPIStatus* rc, CMPIType elementType, Body&& body)
{
    CimStatus failure;
    CMPIEnumeration* answer = upcall<CMPIEnumeration*>(
        mb, ctx, op, rc, nullptr, [&](BrokerBackend& b, const CimContext& c, const CimObjectPath& p) {
            CimResult result;
            const CimStatus status = body(b, c, p, result);
            // A failure with no items is thrown, so the plug-in gets a null enumeration and the
            // error. A failure with items is kept and the items are still returned.
            if (!status.ok()) {
                if (result.size() == 0)
                    throw CimError(status);
                failure = status;
            }
            return enumerationOf(elementType, result);
        });
    // Set after the guard has finished, so it overrides the success status the guard leaves. For
    // example, with three instances delivered before an error, the plug-in gets those three and
    // that error together.
    if (!failure.ok())
        setStatus(rc, failure);
    return answer;
}

// The CMPIData is read before the object is taken out of the value. An object-bearing value then
// moves its object into the current arena, marked as an up-call answer, like enumeration answers.
CMPIData dataInArena(CimValue value)
{
    CMPIData data = value.data();
    if (value.object())
        ObjectArena::current().adopt(value.takeObject())->setUpcallAnswer();
    return data;
}

// The object of a delivered item, as the up-call's answer in the caller's arena.
template <class T>
typename T::CType* answer(CimValue& item)
{
    // The static_cast relies on the caller having checked the item's type: getInstance only passes
    // CMPI_instance items and createInstance only CMPI_ref items.
    CimObject* object = ObjectArena::current().adopt(item.takeObject());
    object->setUpcallAnswer();
    return static_cast<T*>(object)->cmpi();
}

// The fallback for up-calls that answer with data: zero-filled, with its state marked null.
CMPIData nullData()
{
    CMPIData data{};
    data.state = CMPI_nullValue;
    return data;
}

// ---- Thread attachment --------------------------------------------------------

CMPIContext* brokerPrepareAttachThread(const CMPIBroker* mb, const CMPIContext* ctx)
{
    // There is no status parameter, so nullptr is given as rc; any failure, including an invalid
    // context, returns a null context.
    return guard<CMPIContext*>(nullptr, nullptr,
                               [&] { return brokerOf(mb).prepareThread(contextArg(ctx)).cmpi(); });
}

CMPIStatus brokerAttachThread(const CMPIBroker* mb, const CMPIContext* ctx)
{
    return guardStatus([&] { brokerOf(mb).attachThread(contextArg(ctx)); });
}

CMPIStatus brokerDetachThread(const CMPIBroker* mb, const CMPIContext* ctx)
{
    // The raw handle goes to detachThread unchecked by contextArg; the broker's returned status
    // decides the outcome.
    return guardStatus([&] { check(brokerOf(mb).detachThread(ctx)); });
}

// ---- Indications ---------------------------------------------------------------

CMPIStatus brokerDeliverIndication(const CMPIBroker* mb, const CMPIContext* ctx, const char* ns,
                                   const CMPIInstance* ind)
{
    // Checks run in order: backend, context, namespace, then indication.
    return guardStatus([&] {
        BrokerBackend& backend = backendOf(brokerOf(mb));
        const CimContext& context = contextArg(ctx);
        if (!ns)
            throw CimError(CMPI_RC_ERR_INVALID_PARAMETER, "indication without a namespace");
        const CimInstance& indication = instanceArg(ind);
        const CimStatus delivered = backend.deliverIndication(context, ns, indication);
        // Strict: the indication is the broker's from now on; freed here, so
        // a plug-in that releases or reuses it afterwards is caught.
        CimInstance& handedOver = const_cast<CimInstance&>(indication);
        // Runs after delivery whether it succeeded or not, because the delivery status is only
        // checked below; pinned objects, and those neither tracked nor plug-in owned, are never
        // freed here.
        if (brokerOf(mb).strict() && !handedOver.pinned() && (handedOver.tracked() || handedOver.plugInOwned()))
            ObjectArena::release(&handedOver);
        check(delivered);
    });
}

// ---- Instances -------------------------------------------------------------------

CMPIEnumeration* brokerEnumerateInstanceNames(const CMPIBroker* mb, const CMPIContext* ctx,
                                              const CMPIObjectPath* op, CMPIStatus* rc)
{
    // Name up-calls produce CMPI_ref enumerations; the instance up-calls use CMPI_instance.
    return enumerationUpcall(mb, ctx, op, rc, CMPI_ref, [&](BrokerBackend& b, const CimContext& c,
                                                     const CimObjectPath& p, CimResult& result) {
        return b.enumerateInstanceNames(c, p, result);
    });
}

CMPIEnumeration* brokerEnumerateInstances(const CMPIBroker* mb, const CMPIContext* ctx, const CMPIObjectPath* op,
                                          const char** properties, CMPIStatus* rc)
{
    return enumerationUpcall(mb, ctx, op, rc, CMPI_instance, [&](BrokerBackend& b, const CimContext& c,
                                                     const CimObjectPath& p, CimResult& result) {
        return b.enumerateInstances(c, p, properties, result);
    });
}

CMPIInstance* brokerGetInstance(const CMPIBroker* mb, const CMPIContext* ctx, const CMPIObjectPath* op,
                                const char** properties, CMPIStatus* rc)
{
    // A backend failure is thrown first. Otherwise the first non-null instance item is the answer
    // and any later items are dropped; with none, NOT_FOUND names the requested path.
    return upcall<CMPIInstance*>(mb, ctx, op, rc, nullptr, [&](BrokerBackend& b, const CimContext& c,
                                                               const CimObjectPath& p) {
        CimResult result;
        check(b.getInstance(c, p, properties, result));
        for (CimValue& item : result.takeItems())
            if (item.type() == CMPI_instance && !item.isNull())
                return answer<CimInstance>(item);
        throw CimError(CMPI_RC_ERR_NOT_FOUND, "no instance " + p.toString());
    });
}

CMPIObjectPath* brokerCreateInstance(const CMPIBroker* mb, const CMPIContext* ctx, const CMPIObjectPath* op,
                                     const CMPIInstance* inst, CMPIStatus* rc)
{
    // The instance handle is checked only after backend, context and path. If the backend returns
    // no reference, the answer is a copy of the instance's own path.
    return upcall<CMPIObjectPath*>(mb, ctx, op, rc, nullptr, [&](BrokerBackend& b, const CimContext& c,
                                                                 const CimObjectPath& p) {
        const CimInstance& instance = instanceArg(inst);
        CimResult result;
        check(b.createInstance(c, p, instance, result));
        for (CimValue& item : result.takeItems())
            if (item.type() == CMPI_ref && !item.isNull())
                return answer<CimObjectPath>(item);
        CimObjectPath* path = makeInArena<CimObjectPath>(instance.path());
        path->setUpcallAnswer();
        return path->cmpi();
    });
}

CMPIStatus brokerModifyInstance(const CMPIBroker* mb, const CMPIContext* ctx, const CMPIObjectPath* op,
                                const CMPIInstance* inst, const char** properties)
{
    // instanceArg runs inside the body, so an invalid instance is reported only after backend,
    // context and path pass.
    return upcallStatus(mb, ctx, op, [&](BrokerBackend& b, const CimContext& c, const CimObjectPath& p) {
        return b.modifyInstance(c, p, instanceArg(inst), properties);
    });
}

CMPIStatus brokerDeleteInstance(const CMPIBroker* mb, const CMPIContext* ctx, const CMPIObjectPath* op)
{
    return upcallStatus(mb, ctx, op,
                        [&](BrokerBackend& b, const CimContext& c, const CimObjectPath& p) { return b.deleteInstance(c, p); });
}

CMPIEnumeration* brokerExecQuery(const CMPIBroker* mb, const CMPIContext* ctx, const CMPIObjectPath* op,
                                 const char* query, const char* lang, CMPIStatus* rc)
{
    return enumerationUpcall(mb, ctx, op, rc, CMPI_instance, [&](BrokerBackend& b, const CimContext& c,
                                                     const CimObjectPath& p, CimResult& result) {
        // The check is inside the body, so a missing query or language reports INVALID_QUERY only
        // after backend, context and path pass, and yields a null enumeration.
        if (!query || !lang)
            throw CimError(CMPI_RC_ERR_INVALID_QUERY, "query or language missing");
        return b.execQuery(c, p, query, lang, result);
    });
}

// ---- Associations ----------------------------------------------------------------

CMPIEnumeration* brokerAssociators(const CMPIBroker* mb, const CMPIContext* ctx, const CMPIObjectPath* op,
                                   const char* assocClass, const char* resultClass, const char* role,
                                   const char* resultRole, const char** properties, CMPIStatus* rc)
{
    return enumerationUpcall(mb, ctx, op, rc, CMPI_instance, [&](BrokerBackend& b, const CimContext& c,
                                                     const CimObjectPath& p, CimResult& result) {
        return b.associators(c, p, assocClass, resultClass, role, resultRole, properties, result);
    });
}

CMPIEnumeration* brokerAssociatorNames(const CMPIBroker* mb, const CMPIContext* ctx, const CMPIObjectPath* op,
                                       const char* assocClass, const char* resultClass, const char* role,
                                       const char* resultRole, CMPIStatus* rc)
{
    return enumerationUpcall(mb, ctx, op, rc, CMPI_ref, [&](BrokerBackend& b, const CimContext& c,
                                                     const CimObjectPath& p, CimResult& result) {
        return b.associatorNames(c, p, assocClass, resultClass, role, resultRole, result);
    });
}

CMPIEnumeration* brokerReferences(const CMPIBroker* mb, const CMPIContext* ctx, const CMPIObjectPath* op,
                                  const char* resultClass, const char* role, const char** properties,
                                  CMPIStatus* rc)
{
    return enumerationUpcall(mb, ctx, op, rc, CMPI_instance, [&](BrokerBackend& b, const CimContext& c,
                                                     const CimObjectPath& p, CimResult& result) {
        return b.references(c, p, resultClass, role, properties, result);
    });
}

CMPIEnumeration* brokerReferenceNames(const CMPIBroker* mb, const CMPIContext* ctx, const CMPIObjectPath* op,
                                      const char* resultClass, const char* role, CMPIStatus* rc)
{
    return enumerationUpcall(mb, ctx, op, rc, CMPI_ref, [&](BrokerBackend& b, const CimContext& c,
                                                     const CimObjectPath& p, CimResult& result) {
        return b.referenceNames(c, p, resultClass, role, result);
    });
}

// ---- Methods and properties ------------------------------------------------------

CMPIData brokerInvokeMethod(const CMPIBroker* mb, const CMPIContext* ctx, const CMPIObjectPath* op,
                            const char* method, const CMPIArgs* in, CMPIArgs* out, CMPIStatus* rc)
{
    // A missing method name gives INVALID_PARAMETER and null data through the fallback.
    return upcall<CMPIData>(mb, ctx, op, rc, nullData(), [&](BrokerBackend& b, const CimContext& c,
                                                                  const CimObjectPath& p) {
        if (!method)
            throw CimError(CMPI_RC_ERR_INVALID_PARAMETER, "method name missing");
        // Missing argument lists stand for empty ones; unknown objects are refused.
        CimArgs noInput, noOutput;
        const CimArgs* input = in ? CimArgs::from(in) : &noInput;
        // A null out list is replaced by a local list whose outputs are dropped when the call
        // returns.
        CimArgs* output = out ? CimArgs::from(out) : &noOutput;
        if (!input || !output)
            throw CimError(CMPI_RC_ERR_INVALID_PARAMETER, "invalid argument list");
        CimResult result;
        check(b.invokeMethod(c, p, method, *input, *output, result));
        auto items = result.takeItems();
        // Only the first delivered item becomes the return value; no items gives null data rather
        // than an error.
        return items.empty() ? nullData() : dataInArena(std::move(items.front()));
    });
}

// Property up-calls always refuse without looking at any argument; this one returns the status
// directly.
CMPIStatus brokerSetProperty(const CMPIBroker*, const CMPIContext*, const CMPIObjectPath*, const char*,
                             const CMPIValue*, const CMPIType)
{
    return CimStatus(CMPI_RC_ERR_NOT_SUPPORTED, "property providers are not supported").toCMPI();
}

// This one has no status return, so the refusal goes through rc and null data is returned.
CMPIData brokerGetProperty(const CMPIBroker*, const CMPIContext*, const CMPIObjectPath*, const char*,
                           CMPIStatus* rc)
{
    setStatus(rc, CimStatus(CMPI_RC_ERR_NOT_SUPPORTED, "property providers are not supported"));
    return nullData();
}

// Entries are positional and must follow the CMPIBrokerFT field order; the first field declares
// class 0 and indication support.
CMPIBrokerFT upcallFT = {
    CMPI_MB_Class_0 | CMPI_MB_Supports_IndicationMI,
    CMPICurrentVersion,
    Broker::Name,
    brokerPrepareAttachThread,
    brokerAttachThread,
    brokerDetachThread,
    brokerDeliverIndication,
    brokerEnumerateInstanceNames,
    brokerGetInstance,
    brokerCreateInstance,
    brokerModifyInstance,
    brokerDeleteInstance,
    brokerExecQuery,
    brokerEnumerateInstances,
    brokerAssociators,
    brokerAssociatorNames,
    brokerReferences,
    brokerReferenceNames,
    brokerInvokeMethod,
    brokerSetProperty,
    brokerGetProperty,
};

// The same table as upcallFT apart from brokerVersion, which is CMPIVersion100; it is built once
// from upcallFT, which is defined earlier.
CMPIBrokerFT strictUpcallFT = [] {
    CMPIBrokerFT table = upcallFT;
    table.brokerVersion = CMPIVersion100;
    return table;
}();

}  // namespace

// Returns one of two shared static tables; every broker with the same strict flag gets the same
// table.
CMPIBrokerFT* brokerUpcallTable(bool strict)
{
    return strict ? &strictUpcallFT : &upcallFT;
}

}  // namespace Cimom
