/*
 * Implements every CMPI operation of a chain layer the same way: it builds a lambda that calls the
 * same operation on the next layer with the same arguments, and hands that lambda to _forward with
 * the operation's name. Inside each lambda, _next() is fetched and cast to the interface that
 * declares the operation: instance, method, association or indication. unloadOK and cleanup call
 * the base provider without a cast. Results reach the caller through its own result objects, or
 * through locals the lambda captures by reference.
 */
#include "ForwardingProvider.h"

#include "ProviderCasts.h"

namespace QDT {

// The default wrap ignores the operation name and runs the call once, right away. Any exception
// from the next layer therefore reaches the caller unchanged, and the layer adds nothing around
// the operation.
void ForwardingProvider::_forward(const char*, const std::function<void()>& call)
{
    call();
}

// ---- instance operations ----

void ForwardingProvider::enumInstanceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                           CmpiCpp::CmpiObjectPathResult& result)
{
    // _next() is called inside the lambda, so an overriding _forward sees the operation before the
    // next layer is looked up. The lambda captures the arguments by reference. An override must
    // therefore run it before returning and must not keep it for later.
    _forward("enumInstanceNames", [&] { asInstanceProvider(_next())->enumInstanceNames(ctx, path, result); });
}

void ForwardingProvider::enumInstances(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                       const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    // properties is passed through as is, so the next layer sees the same property list the broker
    // gave this layer, null or not.
    _forward("enumInstances", [&] { asInstanceProvider(_next())->enumInstances(ctx, path, properties, result); });
}

void ForwardingProvider::getInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                     const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    _forward("getInstance", [&] { asInstanceProvider(_next())->getInstance(ctx, path, properties, result); });
}

void ForwardingProvider::createInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                        const CmpiCpp::CmpiInstance& instance, CmpiCpp::CmpiObjectPathResult& result)
{
    // The path the next layer adds to result is the one the caller gets; this layer does not touch
    // it.
    _forward("createInstance", [&] { asInstanceProvider(_next())->createInstance(ctx, path, instance, result); });
}

void ForwardingProvider::modifyInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                        const CmpiCpp::CmpiInstance& instance, const char** properties)
{
    _forward("modifyInstance",
             [&] { asInstanceProvider(_next())->modifyInstance(ctx, path, instance, properties); });
}

void ForwardingProvider::deleteInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path)
{
    _forward("deleteInstance", [&] { asInstanceProvider(_next())->deleteInstance(ctx, path); });
}

void ForwardingProvider::execQuery(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                   const std::string& query, const std::string& language,
                                   CmpiCpp::CmpiObjectPathResult& result)
{
    _forward("execQuery", [&] { asInstanceProvider(_next())->execQuery(ctx, path, query, language, result); });
}

// ---- provider base: no cast ----

int ForwardingProvider::unloadOK(const CmpiCpp::CmpiContext& ctx)
{
    // answer starts at OkToUnload, so an overriding _forward that skips the call makes this layer
    // report that it may be unloaded.
    int answer = OkToUnload;
    // There is no cast here, since unloadOK is declared on the provider base and any kind of next
    // layer can answer it.
    _forward("unloadOK", [&] { answer = _next()->unloadOK(ctx); });
    return answer;
}

void ForwardingProvider::cleanup(const CmpiCpp::CmpiContext& ctx, bool terminating)
{
    // As with unloadOK, cleanup reaches the next layer whatever its kind, with terminating passed
    // on unchanged.
    _forward("cleanup", [&] { _next()->cleanup(ctx, terminating); });
}

// ---- method ----

void ForwardingProvider::invokeMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                      const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                                      CmpiCpp::CmpiMethodResult& result)
{
    // Method calls need a next layer that is a method provider; the named method and its
    // in-arguments are not inspected here.
    _forward("invokeMethod", [&] { asMethodProvider(_next())->invokeMethod(ctx, path, method, in, result); });
}

// ---- associations ----

void ForwardingProvider::associators(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                     const CmpiCpp::CmpiName& assocClass, const CmpiCpp::CmpiName& resultClass,
                                     const CmpiCpp::CmpiName& role, const CmpiCpp::CmpiName& resultRole,
                                     const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    _forward("associators", [&] {
        // All four association operations go through the same cast, so a next layer must handle
        // associators, associatorNames, references and referenceNames alike.
        asAssociationProvider(_next())
            ->associators(ctx, path, assocClass, resultClass, role, resultRole, properties, result);
    });
}

void ForwardingProvider::associatorNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                         const CmpiCpp::CmpiName& assocClass, const CmpiCpp::CmpiName& resultClass,
                                         const CmpiCpp::CmpiName& role, const CmpiCpp::CmpiName& resultRole,
                                         CmpiCpp::CmpiObjectPathResult& result)
{
    _forward("associatorNames", [&] {
        asAssociationProvider(_next())->associatorNames(ctx, path, assocClass, resultClass, role, resultRole, result);
    });
}

void ForwardingProvider::references(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                    const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                                    const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    _forward("references", [&] {
        asAssociationProvider(_next())->references(ctx, path, resultClass, role, properties, result);
    });
}

void ForwardingProvider::referenceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                        const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                                        CmpiCpp::CmpiObjectPathResult& result)
{
    _forward("referenceNames",
             [&] { asAssociationProvider(_next())->referenceNames(ctx, path, resultClass, role, result); });
}

// ---- indications ----

void ForwardingProvider::authorizeFilter(const CmpiCpp::CmpiContext& ctx, const CMPISelectExp* filter,
                                         const std::string& className, const CmpiCpp::CmpiObjectPath& path,
                                         const std::string& user)
{
    // The filter pointer and user name are passed on untouched. Whether the filter is allowed is
    // decided only by the next layer.
    _forward("authorizeFilter",
             [&] { asIndicationProvider(_next())->authorizeFilter(ctx, filter, className, path, user); });
}

bool ForwardingProvider::mustPoll(const CmpiCpp::CmpiContext& ctx, const CMPISelectExp* filter,
                                  const std::string& className, const CmpiCpp::CmpiObjectPath& path)
{
    // poll starts false, so if an overriding _forward skips the call, the broker is told no
    // polling is needed.
    bool poll = false;
    _forward("mustPoll", [&] { poll = asIndicationProvider(_next())->mustPoll(ctx, filter, className, path); });
    return poll;
}

void ForwardingProvider::activateFilter(const CmpiCpp::CmpiContext& ctx, const CMPISelectExp* filter,
                                        const std::string& className, const CmpiCpp::CmpiObjectPath& path, bool last)
{
    // last is passed through unchanged, so the next layer decides what to do when the final filter
    // for a class is added.
    _forward("activateFilter",
             [&] { asIndicationProvider(_next())->activateFilter(ctx, filter, className, path, last); });
}

void ForwardingProvider::deactivateFilter(const CmpiCpp::CmpiContext& ctx, const CMPISelectExp* filter,
                                          const std::string& className, const CmpiCpp::CmpiObjectPath& path, bool last)
{
    _forward("deactivateFilter",
             [&] { asIndicationProvider(_next())->deactivateFilter(ctx, filter, className, path, last); });
}

void ForwardingProvider::enableIndications(const CmpiCpp::CmpiContext& ctx)
{
    // Enable and disable carry only the context. Like the other indication operations, they need a
    // next layer that is an indication provider.
    _forward("enableIndications", [&] { asIndicationProvider(_next())->enableIndications(ctx); });
}

void ForwardingProvider::disableIndications(const CmpiCpp::CmpiContext& ctx)
{
    _forward("disableIndications", [&] { asIndicationProvider(_next())->disableIndications(ctx); });
}

}  // namespace QDT
