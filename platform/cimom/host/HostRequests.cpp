// The two doors into the routing: client requests (answers with every detail)
// and the plug-ins' up-calls through the broker (a status, failures of single
// providers to the diagnostics).
#include "CimText.h"
#include "Host.h"

namespace Cimom {

namespace {

// A null pointer is how CMPI says a filter is absent. The pointer borrows the string, so the
// string must outlive the provider call; the client requests pass their own parameters, which live
// for the whole request.
const char* orNull(const std::string& text)
{
    return text.empty() ? nullptr : text.c_str();
}

// The association entries (Host::AssociationCall); the host passes each
// provider its own class as the association class (associators) or result
// class (references).
auto associatorsCall(const char* resultClass, const char* role, const char* resultRole,
                                const char** properties)
{
    // Only the pointers are captured by value, not the texts they point to, so those texts must
    // stay alive while the closure is used.
    return [=](CMPIAssociationMI* mi, const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath* op,
               const char* ownClass) {
        // The provider's own class fills the assocClass slot. The caller's assocClass has already
        // been used to choose the providers.
        return callEntry(mi->ft->associators, mi, ctx, rslt, op, ownClass, resultClass, role, resultRole, properties);
    };
}

auto associatorNamesCall(const char* resultClass, const char* role, const char* resultRole)
{
    return [=](CMPIAssociationMI* mi, const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath* op,
               const char* ownClass) {
        return callEntry(mi->ft->associatorNames, mi, ctx, rslt, op, ownClass, resultClass, role, resultRole);
    };
}

auto referencesCall(const char* role, const char** properties)
{
    // For references the provider's own class fills the resultClass slot, which in CMPI names the
    // association class.
    return [=](CMPIAssociationMI* mi, const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath* op,
               const char* ownClass) { return callEntry(mi->ft->references, mi, ctx, rslt, op, ownClass, role, properties); };
}

auto referenceNamesCall(const char* role)
{
    return [=](CMPIAssociationMI* mi, const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath* op,
               const char* ownClass) { return callEntry(mi->ft->referenceNames, mi, ctx, rslt, op, ownClass, role); };
}

// Turns a std::exception thrown while routing into CMPI_RC_ERR_FAILED, so the caller gets a status
// instead of an exception.
CimStatus internalError(const char* what)
{
    return CimStatus(CMPI_RC_ERR_FAILED, std::string("request failed in the object manager: ") + what);
}

}  // namespace

// The pointers point into items, so they stay valid only while this Answer lives and items is
// unchanged. Values of other types are skipped and delivery order is kept.
std::vector<const CimInstance*> Answer::instances() const
{
    std::vector<const CimInstance*> found;
    for (const CimValue& item : items)
        if (const CimInstance* instance = item.type() == CMPI_instance ? item.as<CimInstance>() : nullptr)
            found.push_back(instance);
    return found;
}

// Same as instances(), for values of type CMPI_ref.
std::vector<const CimObjectPath*> Answer::paths() const
{
    std::vector<const CimObjectPath*> found;
    for (const CimValue& item : items)
        if (const CimObjectPath* path = item.type() == CMPI_ref ? item.as<CimObjectPath>() : nullptr)
            found.push_back(path);
    return found;
}

// ---- Client requests --------------------------------------------------------

template <class Route>
Answer Host::_clientRequest(const std::string& nameSpace, Route&& route)
{
    Answer answer;
    // A host that is stopped or stopping calls no provider and gives an empty answer with
    // CMPI_RC_ERR_FAILED.
    if (!running()) {
        answer.status = CimStatus(CMPI_RC_ERR_FAILED, "the CIMOM is not running");
        return answer;
    }
    CimContext ctx;
    // The context carries the namespace of the request's path, which the routing also uses when
    // the path lacks one.
    _fillContext(ctx, nameSpace);
    CimResult result;
    // A CimError brings its own status; other std exceptions become an internal error.
    try {
        answer.status = route(ctx, result, answer);
    } catch (const CimError& error) {
        answer.status = error.status();
    } catch (const std::exception& error) {
        answer.status = internalError(error.what());
    }
    // Items are taken even when the status failed. For example, if two of three providers fail an
    // enumeration, the third's instances arrive together with two providerFailures texts.
    answer.items = result.takeItems();
    return answer;
}

Answer Host::enumerateInstances(const CimObjectPath& op, const char** properties)
{
    return _clientRequest(op.nameSpace(), [&](const CimContext& ctx, CimResult& result, Answer& answer) {
        // A client request never fails on a single failure (failOnAny false); it fails only when
        // every provider asked failed.
        return _routeEnumeration(ctx, op, false, properties, result, answer.providerFailures, false);
    });
}

Answer Host::enumerateInstanceNames(const CimObjectPath& op)
{
    return _clientRequest(op.nameSpace(), [&](const CimContext& ctx, CimResult& result, Answer& answer) {
        return _routeEnumeration(ctx, op, true, nullptr, result, answer.providerFailures, false);
    });
}

Answer Host::getInstance(const CimObjectPath& op, const char** properties)
{
    return _clientRequest(op.nameSpace(), [&](const CimContext& ctx, CimResult& result, Answer& answer) {
        return _routeGet(ctx, op, properties, result, answer.providerFailures);
    });
}

Answer Host::modifyInstance(const CimInstance& instance, const char** properties)
{
    // The instance's own path chooses both the namespace and the provider.
    const CimObjectPath& op = instance.path();
    // modifyInstance delivers nothing, so the request's result stays empty.
    return _clientRequest(op.nameSpace(), [&](const CimContext& ctx, CimResult&, Answer& answer) {
        return _routeModify(ctx, op, instance, properties, answer.providerFailures);
    });
}

Answer Host::associators(const CimObjectPath& op, const std::string& assocClass, const std::string& resultClass,
                         const std::string& role, const std::string& resultRole, const char** properties)
{
    return _clientRequest(op.nameSpace(), [&](const CimContext& ctx, CimResult& result, Answer& answer) {
        // Only assocClass chooses the providers; the other filters go unchanged to each of them.
        return _routeAssociation(ctx, op, orNull(assocClass), result, answer.providerFailures,
                                 associatorsCall(orNull(resultClass), orNull(role), orNull(resultRole), properties), false);
    });
}

Answer Host::associatorNames(const CimObjectPath& op, const std::string& assocClass, const std::string& resultClass,
                             const std::string& role, const std::string& resultRole)
{
    return _clientRequest(op.nameSpace(), [&](const CimContext& ctx, CimResult& result, Answer& answer) {
        return _routeAssociation(ctx, op, orNull(assocClass), result, answer.providerFailures,
                                 associatorNamesCall(orNull(resultClass), orNull(role), orNull(resultRole)), false);
    });
}

Answer Host::references(const CimObjectPath& op, const std::string& resultClass, const std::string& role,
                        const char** properties)
{
    return _clientRequest(op.nameSpace(), [&](const CimContext& ctx, CimResult& result, Answer& answer) {
        // For references, resultClass is the association-class filter that chooses the providers.
        return _routeAssociation(ctx, op, orNull(resultClass), result, answer.providerFailures,
                                 referencesCall(orNull(role), properties), false);
    });
}

Answer Host::referenceNames(const CimObjectPath& op, const std::string& resultClass, const std::string& role)
{
    return _clientRequest(op.nameSpace(), [&](const CimContext& ctx, CimResult& result, Answer& answer) {
        return _routeAssociation(ctx, op, orNull(resultClass), result, answer.providerFailures,
                                 referenceNamesCall(orNull(role)), false);
    });
}

Answer Host::invokeMethod(const CimObjectPath& op, const std::string& method, const CimArgs& in)
{
    return _clientRequest(op.nameSpace(), [&](const CimContext& ctx, CimResult& result, Answer& answer) {
        // Output arguments land in answer.out, and the return value arrives through result into
        // items.
        return _routeMethod(ctx, op, method, in, answer.out, result, answer.providerFailures);
    });
}

// ---- Up-calls -----------------------------------------------------------------

template <class Route>
CimStatus Host::_upcall(Route&& route)
{
    // An up-call gives its caller only a status. The texts of single failing providers go to the
    // diagnostics instead, also when the overall status is success.
    Failures failures;
    CimStatus status;
    try {
        status = route(failures);
    } catch (const CimError& error) {
        status = error.status();
    } catch (const std::exception& error) {
        status = internalError(error.what());
    }
    // Runs after an exception too, so failures recorded before a throw are still diagnosed.
    for (const std::string& failure : failures)
        _diagnose("up-call: " + failure);
    return status;
}

CimStatus Host::enumerateInstanceNames(const CimContext& ctx, const CimObjectPath& op, CimResult& result)
{
    return _upcall([&](Failures& failures) {
        // The fan-out setting is read on each call. With FailWithAnswers the first provider
        // failure fails the up-call, while the others' answers stay in result.
        return _routeEnumeration(ctx, op, true, nullptr, result, failures, _upcallFailsOnAny());
    });
}

CimStatus Host::enumerateInstances(const CimContext& ctx, const CimObjectPath& op, const char** properties,
                                   CimResult& result)
{
    return _upcall(
        [&](Failures& failures) {
            return _routeEnumeration(ctx, op, false, properties, result, failures, _upcallFailsOnAny());
        });
}

CimStatus Host::getInstance(const CimContext& ctx, const CimObjectPath& op, const char** properties,
                            CimResult& result)
{
    // getInstance ignores the fan-out setting, since it stops at the first provider that delivers.
    return _upcall([&](Failures& failures) { return _routeGet(ctx, op, properties, result, failures); });
}

CimStatus Host::createInstance(const CimContext& ctx, const CimObjectPath& op, const CimInstance& inst,
                               CimResult& result)
{
    // Create, modify and delete reach only the provider registered for the path's own class.
    return _upcall([&](Failures& failures) { return _routeCreate(ctx, op, inst, result, failures); });
}

CimStatus Host::modifyInstance(const CimContext& ctx, const CimObjectPath& op, const CimInstance& inst,
                               const char** properties)
{
    return _upcall([&](Failures& failures) { return _routeModify(ctx, op, inst, properties, failures); });
}

CimStatus Host::deleteInstance(const CimContext& ctx, const CimObjectPath& op)
{
    return _upcall([&](Failures& failures) { return _routeDelete(ctx, op, failures); });
}

CimStatus Host::associators(const CimContext& ctx, const CimObjectPath& op, const char* assocClass,
                            const char* resultClass, const char* role, const char* resultRole, const char** properties,
                            CimResult& result)
{
    return _upcall([&](Failures& failures) {
        // The plug-in's strings are passed as they came; a null pointer already means no filter.
        return _routeAssociation(ctx, op, assocClass, result, failures,
                                 associatorsCall(resultClass, role, resultRole, properties), _upcallFailsOnAny());
    });
}

CimStatus Host::associatorNames(const CimContext& ctx, const CimObjectPath& op, const char* assocClass,
                                const char* resultClass, const char* role, const char* resultRole, CimResult& result)
{
    return _upcall([&](Failures& failures) {
        return _routeAssociation(ctx, op, assocClass, result, failures,
                                 associatorNamesCall(resultClass, role, resultRole), _upcallFailsOnAny());
    });
}

CimStatus Host::references(const CimContext& ctx, const CimObjectPath& op, const char* resultClass, const char* role,
                           const char** properties, CimResult& result)
{
    return _upcall([&](Failures& failures) {
        return _routeAssociation(ctx, op, resultClass, result, failures, referencesCall(role, properties),
                                 _upcallFailsOnAny());
    });
}

CimStatus Host::referenceNames(const CimContext& ctx, const CimObjectPath& op, const char* resultClass,
                               const char* role, CimResult& result)
{
    return _upcall([&](Failures& failures) {
        return _routeAssociation(ctx, op, resultClass, result, failures, referenceNamesCall(role),
                                 _upcallFailsOnAny());
    });
}

CimStatus Host::invokeMethod(const CimContext& ctx, const CimObjectPath& op, const char* method, const CimArgs& in,
                             CimArgs& out, CimResult& result)
{
    return _upcall([&](Failures& failures) { return _routeMethod(ctx, op, method, in, out, result, failures); });
}

}  // namespace Cimom
