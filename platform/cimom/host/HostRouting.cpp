// Which providers a request reaches, and with which paths.
#include "CimNames.h"
#include "CimText.h"
#include "Host.h"
#include "NamedValues.h"

namespace Cimom {

namespace {

// What a provider is called with: copies the host owns and pins, so a
// plug-in's wrong release cannot free them.
struct CallArguments {
    // These copies, not the caller's objects, are what the provider receives; they live until the
    // provider call returns.
    CimContext context;
    CimObjectPath path;

    CallArguments(const CimContext& ctx, const CimObjectPath& op, const std::string& nameSpace) : context(ctx), path(op)
    {
        context.setPinned(true);
        path.setPinned(true);
        // The resolved namespace overwrites the context's initial namespace and fills the path. A
        // provider called for an up-call whose path carried no namespace still sees one in both.
        context.set(CMPIInitNameSpace, CimValue::string(nameSpace));
        path.setNameSpace(nameSpace);
    }
};

}  // namespace

std::string Host::_nameSpaceOf(const CimContext& ctx, const CimObjectPath& op) const
{
    // The path's namespace wins: a path in root/a with a context naming root/b routes to root/a.
    if (!op.nameSpace().empty())
        return op.nameSpace();
    // A context value that is missing, not text, or empty counts as no namespace.
    const CimValue* initial = ctx.entries().find(CMPIInitNameSpace);
    if (initial && initial->text() && !initial->text()->empty())
        return *initial->text();
    throw CimError(CMPI_RC_ERR_INVALID_NAMESPACE, "object path " + pathText(op) + " names no namespace");
}

// A namespace exists here when some registration names it, as a standard
// object manager answers only in the namespaces it holds.
std::string Host::_knownNameSpaceOf(const CimContext& ctx, const CimObjectPath& op) const
{
    const std::string nameSpace = _nameSpaceOf(ctx, op);
    // _nameSpaces holds lower case, so ROOT/CimV2 matches a registration for root/cimv2. The name
    // is returned in the caller's spelling.
    if (!_nameSpaces.count(lowerCase(nameSpace)))
        throw CimError(CMPI_RC_ERR_INVALID_NAMESPACE, "no namespace " + nameSpace + " in this CIMOM");
    return nameSpace;
}

// The class's own providers first, then those of its subclasses in registration order.
std::vector<const Host::ClassEntry*> Host::_targets(const std::string& nameSpace, const std::string& className,
                                                    ProviderKind kind, bool ownClassOnly) const
{
    std::vector<const ClassEntry*> own, subclasses;
    for (const ClassEntry& entry : _entries) {
        if (!entry.registration->serves(kind) || !equalNames(entry.registration->nameSpace, nameSpace))
            continue;
        // A class named like the one asked for lands in own and is never tested with isA, so it
        // cannot appear twice. For example, asking for Base with registrations Sub1, Base, Sub2
        // gives Base, Sub1, Sub2.
        if (equalNames(entry.className(), className))
            own.push_back(&entry);
        else if (!ownClassOnly && _classes.isA(entry.className(), className))
            subclasses.push_back(&entry);
    }
    own.insert(own.end(), subclasses.begin(), subclasses.end());
    return own;
}

CimStatus Host::_noProvider(const std::string& className, const std::string& nameSpace) const
{
    return CimStatus(CMPI_RC_ERR_INVALID_CLASS,
                     "no provider for class " + className + " in namespace " + nameSpace);
}

// For example, with label "provider P (lib)" and message "provider P (lib) did not load", the text
// shows "did not load" after the host's own "provider P (lib) failed for class C:".
std::string Host::_failure(const ClassEntry& entry, const CimStatus& status) const
{
    // The host's own texts about a provider already start with its label.
    const std::string label = entry.provider->label();
    CimStatus shown = status;
    if (shown.message.compare(0, label.size() + 1, label + " ") == 0)
        shown.message.erase(0, label.size() + 1);
    return label + " failed for class " + entry.className() + ": " + statusText(shown);
}

// Each provider call gets its own result, so the routing can drop what a failing provider
// delivered and merge only what successful ones did.
CimResult Host::_sink() const
{
    CimResult sink;
    sink.setStrict(strict());
    return sink;
}

CimStatus Host::_routeEnumeration(const CimContext& ctx, const CimObjectPath& op, bool namesOnly,
                                  const char** properties, CimResult& result, Failures& failures, bool failOnAny)
{
    const std::string nameSpace = _knownNameSpaceOf(ctx, op);
    const auto targets = _targets(nameSpace, op.className(), ProviderKind::Instance, false);
    // A known class with no instance provider answers success with no items; only an unknown class
    // fails with CMPI_RC_ERR_INVALID_CLASS.
    if (targets.empty())
        return _classes.contains(op.className()) ? CimStatus() : _noProvider(op.className(), nameSpace);

    CimStatus firstFailure;
    size_t failed = 0;
    for (const ClassEntry* target : targets) {
        // Fresh arguments for each target, so whatever one provider does to its context or path
        // cannot reach the next.
        CallArguments call(ctx, op, nameSpace);
        // Each provider is asked about its own class, not the class the request named.
        call.path.setClassName(target->className());
        CimResult delivered = _sink();
        const CimStatus status = target->provider->call<ProviderKind::Instance>(
            broker(), call.context, [&](CMPIInstanceMI* mi) {
                return namesOnly ? callEntry(mi->ft->enumerateInstanceNames, mi, call.context.cmpi(),
                                             delivered.cmpi(), call.path.cmpi())
                                 : callEntry(mi->ft->enumerateInstances, mi, call.context.cmpi(), delivered.cmpi(),
                                             call.path.cmpi(), properties);
            });
        if (status.ok()) {
            // Only a successful provider's items are merged. A failing provider's partial
            // deliveries are dropped with its sink.
            for (CimValue& item : delivered.takeItems())
                result.add(std::move(item));
            continue;
        }
        failures.push_back(_failure(*target, status));
        // For example, with three targets and one failure the request succeeds, or fails with that
        // status when failOnAny is set; with three failures it returns the first.
        if (failed++ == 0)
            firstFailure = status;
    }
    // Partial answers stand; the request fails only when no provider answered (or failOnAny).
    return failed == targets.size() || (failOnAny && failed > 0) ? firstFailure : CimStatus();
}

CimStatus Host::_routeGet(const CimContext& ctx, const CimObjectPath& op, const char** properties, CimResult& result,
                          Failures& failures)
{
    const std::string nameSpace = _knownNameSpaceOf(ctx, op);
    const auto targets = _targets(nameSpace, op.className(), ProviderKind::Instance, false);
    // A known class without providers falls through the empty loop to CMPI_RC_ERR_NOT_FOUND.
    if (targets.empty() && !_classes.contains(op.className()))
        return _noProvider(op.className(), nameSpace);

    CimStatus firstFailure;
    for (const ClassEntry* target : targets) {
        CallArguments call(ctx, op, nameSpace);
        call.path.setClassName(target->className());
        CimResult delivered = _sink();
        const CimStatus status = target->provider->call<ProviderKind::Instance>(
            broker(), call.context, [&](CMPIInstanceMI* mi) {
                return callEntry(mi->ft->getInstance, mi, call.context.cmpi(), delivered.cmpi(), call.path.cmpi(),
                                 properties);
            });
        if (status.ok()) {
            // The first non-null instance ends the search, and anything else that provider
            // delivered is dropped. A provider that succeeds without an instance lets the next one
            // be asked.
            for (CimValue& item : delivered.takeItems()) {
                if (item.type() == CMPI_instance && !item.isNull()) {
                    result.add(std::move(item));
                    return CimStatus();
                }
            }
        } else if (status.rc != CMPI_RC_ERR_NOT_FOUND) {
            // CMPI_RC_ERR_NOT_FOUND only means this provider lacks the instance, so it is neither
            // a failure nor reported.
            failures.push_back(_failure(*target, status));
            if (firstFailure.ok())
                firstFailure = status;
        }
    }
    // When every provider said not found, or none delivered, the answer is CMPI_RC_ERR_NOT_FOUND;
    // otherwise it is the first real failure.
    return firstFailure.ok() ? CimStatus(CMPI_RC_ERR_NOT_FOUND, "no instance " + pathText(op)) : firstFailure;
}

template <ProviderKind K, class Call>
CimStatus Host::_routeToOwnClass(const CimContext& ctx, const CimObjectPath& op, Failures& failures, Call&& call)
{
    const std::string nameSpace = _knownNameSpaceOf(ctx, op);
    // Subclass providers are never considered here. If several registrations of the same kind name
    // the class, the first in registration order serves it.
    const auto targets = _targets(nameSpace, op.className(), K, true);
    // An unknown class gives CMPI_RC_ERR_INVALID_CLASS; a known class without a provider of this
    // kind gives CMPI_RC_ERR_NOT_SUPPORTED.
    if (targets.empty()) {
        if (!_classes.contains(op.className()))
            return _noProvider(op.className(), nameSpace);
        return CimStatus(CMPI_RC_ERR_NOT_SUPPORTED, std::string("no ") + kindName(K) + " provider for class " +
                                                        op.className() + " in namespace " + nameSpace);
    }
    const ClassEntry& target = *targets.front();
    CallArguments arguments(ctx, op, nameSpace);
    const CimStatus status = target.provider->template call<K>(
        broker(), arguments.context, [&](auto* mi) { return call(mi, arguments.context, arguments.path); });
    // The failure is recorded and its status is also returned as it is, since only one provider
    // was asked.
    if (!status.ok())
        failures.push_back(_failure(target, status));
    return status;
}

CimStatus Host::_routeMethod(const CimContext& ctx, const CimObjectPath& op, const std::string& method,
                             const CimArgs& in, CimArgs& out, CimResult& result, Failures& failures)
{
    return _routeToOwnClass<ProviderKind::Method>(ctx, op, failures, [&](CMPIMethodMI* mi, CimContext& context,
                                                                          CimObjectPath& path) {
        // Private, pinned argument lists: the caller's may be lent by another plug-in.
        CimArgs input(in), output;
        // Pinned so the provider's release calls cannot free the host's private lists.
        input.setPinned(true);
        output.setPinned(true);
        // This is the caller's result, not a sink, so it takes the host's strictness here.
        result.setStrict(strict());
        const CMPIStatus status = callEntry(mi->ft->invokeMethod, mi, context.cmpi(), result.cmpi(), path.cmpi(),
                                            method.c_str(), input.cmpi(), output.cmpi());
        // Output arguments are copied out, even when the call failed, before the private lists are
        // destroyed.
        for (const auto& arg : output.args().entries())
            out.set(arg.name, arg.value);
        return status;
    });
}

CimStatus Host::_routeModify(const CimContext& ctx, const CimObjectPath& op, const CimInstance& instance,
                             const char** properties, Failures& failures)
{
    return _routeToOwnClass<ProviderKind::Instance>(ctx, op, failures, [&](CMPIInstanceMI* mi, CimContext& context,
                                                                            CimObjectPath& path) {
        CimInstance copy(instance);
        copy.setPinned(true);
        // modifyInstance delivers nothing the caller reads, so a throwaway sink takes it.
        CimResult ignored = _sink();
        return callEntry(mi->ft->modifyInstance, mi, context.cmpi(), ignored.cmpi(), path.cmpi(), copy.cmpi(),
                         properties);
    });
}

CimStatus Host::_routeCreate(const CimContext& ctx, const CimObjectPath& op, const CimInstance& instance,
                             CimResult& result, Failures& failures)
{
    return _routeToOwnClass<ProviderKind::Instance>(ctx, op, failures, [&](CMPIInstanceMI* mi, CimContext& context,
                                                                            CimObjectPath& path) {
        CimInstance copy(instance);
        copy.setPinned(true);
        // createInstance delivers into the caller's result, so it gets the host's strictness.
        result.setStrict(strict());
        return callEntry(mi->ft->createInstance, mi, context.cmpi(), result.cmpi(), path.cmpi(), copy.cmpi());
    });
}

CimStatus Host::_routeDelete(const CimContext& ctx, const CimObjectPath& op, Failures& failures)
{
    return _routeToOwnClass<ProviderKind::Instance>(ctx, op, failures, [&](CMPIInstanceMI* mi, CimContext& context,
                                                                            CimObjectPath& path) {
        CimResult ignored = _sink();
        return callEntry(mi->ft->deleteInstance, mi, context.cmpi(), ignored.cmpi(), path.cmpi());
    });
}

CimStatus Host::_routeAssociation(const CimContext& ctx, const CimObjectPath& op, const char* assocClass,
                                  CimResult& result, Failures& failures, const AssociationCall& call, bool failOnAny)
{
    const std::string nameSpace = _knownNameSpaceOf(ctx, op);
    // Unlike enumeration, the source class and any association-class filter must be known classes,
    // even when no provider would be asked.
    if (!_classes.contains(op.className()))
        return _noProvider(op.className(), nameSpace);
    const std::string wanted = assocClass ? assocClass : "";
    if (!wanted.empty() && !_classes.contains(wanted))
        return _noProvider(wanted, nameSpace);

    std::vector<const ClassEntry*> targets;
    // With no association class asked for, every association provider in the namespace is asked.
    for (const ClassEntry& entry : _entries)
        if (entry.registration->serves(ProviderKind::Association) &&
            equalNames(entry.registration->nameSpace, nameSpace) &&
            (wanted.empty() || _classes.isA(entry.className(), wanted)))
            targets.push_back(&entry);

    CimStatus firstFailure;
    size_t failed = 0;
    for (const ClassEntry* target : targets) {
        // The path keeps the class the request named; only the association-class argument varies
        // per provider.
        CallArguments arguments(ctx, op, nameSpace);
        CimResult delivered = _sink();
        const CimStatus status = target->provider->call<ProviderKind::Association>(
            broker(), arguments.context, [&](CMPIAssociationMI* mi) {
                return call(mi, arguments.context.cmpi(), delivered.cmpi(), arguments.path.cmpi(),
                            target->className().c_str());
            });
        if (status.ok()) {
            for (CimValue& item : delivered.takeItems())
                result.add(std::move(item));
        } else {
            failures.push_back(_failure(*target, status));
            if (failed++ == 0)
                firstFailure = status;
        }
    }
    // The failed > 0 guard matters when no provider matched: with zero targets, failed ==
    // targets.size() is 0 == 0, and the guard keeps that case a success with no items.
    return failed > 0 && (failed == targets.size() || failOnAny) ? firstFailure : CimStatus();
}

}  // namespace Cimom
