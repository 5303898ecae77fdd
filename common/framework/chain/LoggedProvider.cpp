/*
 * Wraps an inner provider built by a factory: for each CMPI operation it writes an entry line,
 * forwards the call to that provider and writes a return line. Operations that deliver objects
 * hand the inner provider a logging result wrapper in place of the caller's result, so each
 * delivery is logged and counted before the return line reports the count. Every forwarded call
 * runs inside _guarded, which logs a thrown CmpiStatus with a format for that operation and
 * rethrows it, so a failed call writes no return line. The inner provider is created in the
 * constructor and released in the destructor, and every other method relies on it being present.
 */
#include "LoggedProvider.h"

#include <sstream>

#include "LoggedResults.h"
#include "ProviderCasts.h"

namespace QDT {

namespace {

// "object" for exactly one delivered object, "objects" otherwise.
const char* plural(int count)
{
    return count == 1 ? "" : "s";
}

// Maps an unloadOK() answer to the text in its return line. A value other than the three provider
// constants yields an empty string, so that line then ends in ", " with nothing after it.
const char* unloadName(int answer)
{
    switch (answer) {
    case CmpiCpp::CmpiProvider::OkToUnload: return "okToUnload";
    case CmpiCpp::CmpiProvider::DoNotUnloadNow: return "doNotUnloadNow";
    case CmpiCpp::CmpiProvider::NeverUnload: return "neverUnload";
    default: return "";
    }
}

// Builds the whole invokeMethod entry line as one string: the path, the quoted method name, then
// each input argument as name=value in index order. With no arguments it is invokeMethod(path=P,
// methodName="M"); with arguments a and b it ends in , a=..., b=...).
std::string invokeMethodLine(const CmpiCpp::CmpiObjectPath& path, const CmpiCpp::CmpiName& method,
                             const CmpiCpp::CmpiArgs& in)
{
    std::ostringstream line;
    line << "invokeMethod(path=" << path.str() << ", " << "methodName=\"" << method << "\"";
    const unsigned count = in.getArgCount();
    for (unsigned i = 0; i < count; ++i) {
        // getArgAt fills name as an out parameter, so a fresh name is declared for each index.
        CmpiCpp::CmpiName name;
        const CmpiCpp::CmpiData value = in.getArgAt(i, name);
        line << ", " << name << "=" << value.str();
    }
    line << ")";
    return line.str();
}

}  // namespace

// Construction is logged before and after the factory call, so a log that holds only the first
// line shows a construction that failed.
LoggedProvider::LoggedProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger, ProviderFactory factory)
    : _logger(logger)
{
    _logger.info("provider cxtor()");
    try {
        // _provider takes over the pointer the factory returns and from then on owns the inner
        // provider and destroys it.
        _provider.reset(factory(broker, logger));
        // Every operation reaches the inner provider, so a chain without one cannot serve.
        if (!_provider)
            throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_FAILED, "provider factory returned no provider");
    } catch (const CmpiCpp::CmpiStatus& status) {
        // Only a CmpiStatus is logged here. The bare throw rethrows that same status to the
        // caller, and exceptions of any other type pass through with no log line.
        _logger.warn("provider cxtor exception: %s", status.str().c_str());
        throw;
    }
    _logger.info("returned from provider cxtor()");
}

LoggedProvider::~LoggedProvider()
{
    _logger.info("provider dxtor()");
    // Resetting inside the body destroys the inner provider between the two log lines. Left to
    // member destruction, it would be destroyed only after the second line had been written.
    _provider.reset();
    _logger.info("returned from provider dxtor()");
}

// The return type follows call(), so one helper serves the void lambdas and the ones returning int
// or bool alike; return call() is valid for a void call too. The try covers only call(), so the
// callers' entry and return lines lie outside it.
template <class Call>
auto LoggedProvider::_guarded(const char* exceptionFormat, Call&& call) -> decltype(call())
{
    try {
        return call();
    } catch (const CmpiCpp::CmpiStatus& status) {
        // exceptionFormat must hold exactly one %s, which receives the status text.
        _logger.warn(exceptionFormat, status.str().c_str());
        throw;
    }
}

// ---- instance operations ----

void LoggedProvider::enumInstanceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                       CmpiCpp::CmpiObjectPathResult& result)
{
    _logger.info("enumInstanceNames(%s)", path.str().c_str());
    // logged stands between the inner provider and the caller's result for this call only. Each
    // delivery is logged, passed on to the caller's result and counted.
    LoggedObjectPathResult logged(_logger, result);
    _guarded("enumInstanceNames() exception: %s",
             [&] { asInstanceProvider(_provider.get())->enumInstanceNames(ctx, path, logged); });
    // Reached only when the call returned normally. logged.size() counts the deliveries the
    // caller's result accepted, so three paths log "returned 3 objects from enumInstanceNames()"
    // and one logs "returned 1 object".
    _logger.info("returned %d object%s from enumInstanceNames()", logged.size(), plural(logged.size()));
}

void LoggedProvider::enumInstances(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                   const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    _logger.info("enumInstances(%s)", path.str().c_str());
    LoggedInstanceResult logged(_logger, result);
    _guarded("enumInstance() exception: %s",
             [&] { asInstanceProvider(_provider.get())->enumInstances(ctx, path, properties, logged); });
    _logger.info("returned %d object%s from enumInstances()", logged.size(), plural(logged.size()));
}

void LoggedProvider::getInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                 const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    _logger.info("getInstance(%s)", path.str().c_str());
    LoggedInstanceResult logged(_logger, result);
    _guarded("getInstance() exception: %s",
             [&] { asInstanceProvider(_provider.get())->getInstance(ctx, path, properties, logged); });
    // getInstance is counted the same way as the enumerations, so a lookup that delivered nothing
    // logs "returned 0 objects from getInstance()".
    _logger.info("returned %d object%s from getInstance()", logged.size(), plural(logged.size()));
}

void LoggedProvider::createInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                    const CmpiCpp::CmpiInstance& instance, CmpiCpp::CmpiObjectPathResult& result)
{
    _logger.info("createInstance(%s)", path.str().c_str());
    LoggedObjectPathResult logged(_logger, result);
    _guarded("createInstance() exception: %s",
             [&] { asInstanceProvider(_provider.get())->createInstance(ctx, path, instance, logged); });
    // The count here is the number of paths the inner provider delivered for the new instance.
    _logger.info("returned %d object%s from createInstance()", logged.size(), plural(logged.size()));
}

void LoggedProvider::modifyInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                    const CmpiCpp::CmpiInstance& instance, const char** properties)
{
    _logger.info("modifyInstance(%s)", path.str().c_str());
    // modifyInstance delivers nothing, so no result wrapper is made and the return line carries no
    // count.
    _guarded("modifyInstance() exception: %s",
             [&] { asInstanceProvider(_provider.get())->modifyInstance(ctx, path, instance, properties); });
    _logger.info("returned from modifyInstance()");
}

void LoggedProvider::deleteInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path)
{
    _logger.info("deleteInstance(%s)", path.str().c_str());
    _guarded("deleteInstance() exception: %s",
             [&] { asInstanceProvider(_provider.get())->deleteInstance(ctx, path); });
    _logger.info("returned from deleteInstance()");
}

void LoggedProvider::execQuery(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                               const std::string& query, const std::string& language,
                               CmpiCpp::CmpiObjectPathResult& result)
{
    _logger.info("execQuery(%s)", path.str().c_str());
    LoggedObjectPathResult logged(_logger, result);
    _guarded("execQuery() exception: %s",
             [&] { asInstanceProvider(_provider.get())->execQuery(ctx, path, query, language, logged); });
    _logger.info("returned %d object%s from execQuery()", logged.size(), plural(logged.size()));
}

// ---- provider base: no cast, straight to the inner provider ----

const CMPIBroker* LoggedProvider::getBroker() const
{
    // No log lines and no guard: the call goes straight to the inner provider, which a completed
    // construction ensures is present.
    return _provider->getBroker();
}

int LoggedProvider::unloadOK(const CmpiCpp::CmpiContext& ctx)
{
    _logger.info("unloadOK()");
    // The lambda returns the answer, so _guarded yields it as an int that is logged by name and
    // returned unchanged.
    const int answer = _guarded("unloadOK() exception: %s", [&] { return _provider->unloadOK(ctx); });
    _logger.info("returned from unloadOK, %s", unloadName(answer));
    return answer;
}

void LoggedProvider::cleanup(const CmpiCpp::CmpiContext& ctx, bool terminating)
{
    // The bool is written as 1 or 0, for example cleanup(terminating=1).
    _logger.info("cleanup(terminating=%d)", terminating ? 1 : 0);
    // cleanup and unloadOK go through the CmpiProvider base with no cast, because every inner
    // provider has them.
    _guarded("cleanup() exception: %s", [&] { _provider->cleanup(ctx, terminating); });
    _logger.info("returned from cleanup()");
}

// ---- method ----

void LoggedProvider::invokeMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                  const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                                  CmpiCpp::CmpiMethodResult& result)
{
    // The composed text may hold '%' from argument values: never a format.
    _logger.info("%s", invokeMethodLine(path, method, in).c_str());
    // The method result is wrapped so returned and output values are logged, but unlike the other
    // wrappers its count is not written in the return line.
    LoggedMethodResult logged(_logger, result);
    _guarded("invokeMethod() exception: %s",
             [&] { asMethodProvider(_provider.get())->invokeMethod(ctx, path, method, in, logged); });
    _logger.info("returned from invokeMethod()");
}

// ---- associations ----

void LoggedProvider::associators(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                 const CmpiCpp::CmpiName& assocClass, const CmpiCpp::CmpiName& resultClass,
                                 const CmpiCpp::CmpiName& role, const CmpiCpp::CmpiName& resultRole,
                                 const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    // The path is written through str() and each CmpiName through c_str(), all in a single entry
    // line.
    _logger.info("associators(path=%s, assocClass=%s, resultClass=%s, role=%s, resultRole=%s)", path.str().c_str(),
                 assocClass.c_str(), resultClass.c_str(), role.c_str(), resultRole.c_str());
    LoggedInstanceResult logged(_logger, result);
    // The association calls reach the inner provider through asAssociationProvider, with every
    // argument passed on in the order received.
    _guarded("associators() exception: %s", [&] {
        asAssociationProvider(_provider.get())
            ->associators(ctx, path, assocClass, resultClass, role, resultRole, properties, logged);
    });
    _logger.info("returned %d object%s from associators()", logged.size(), plural(logged.size()));
}

void LoggedProvider::associatorNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                     const CmpiCpp::CmpiName& assocClass, const CmpiCpp::CmpiName& resultClass,
                                     const CmpiCpp::CmpiName& role, const CmpiCpp::CmpiName& resultRole,
                                     CmpiCpp::CmpiObjectPathResult& result)
{
    _logger.info("associatorNames(path=%s, assocClass=%s, resultClass=%s, role=%s, resultRole=%s)",
                 path.str().c_str(), assocClass.c_str(), resultClass.c_str(), role.c_str(), resultRole.c_str());
    LoggedObjectPathResult logged(_logger, result);
    _guarded("associatorNames() exception: %s", [&] {
        asAssociationProvider(_provider.get())
            ->associatorNames(ctx, path, assocClass, resultClass, role, resultRole, logged);
    });
    _logger.info("returned %d object%s from associatorNames()", logged.size(), plural(logged.size()));
}

void LoggedProvider::references(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                                const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    _logger.info("references(path=%s, resultClass=%s, role=%s)", path.str().c_str(), resultClass.c_str(),
                 role.c_str());
    LoggedInstanceResult logged(_logger, result);
    _guarded("references() exception: %s", [&] {
        asAssociationProvider(_provider.get())->references(ctx, path, resultClass, role, properties, logged);
    });
    _logger.info("returned %d object%s from references()", logged.size(), plural(logged.size()));
}

void LoggedProvider::referenceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                    const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                                    CmpiCpp::CmpiObjectPathResult& result)
{
    _logger.info("referenceNames(path=%s, resultClass=%s, role=%s)", path.str().c_str(), resultClass.c_str(),
                 role.c_str());
    LoggedObjectPathResult logged(_logger, result);
    _guarded("referenceNames() exception: %s", [&] {
        asAssociationProvider(_provider.get())->referenceNames(ctx, path, resultClass, role, logged);
    });
    _logger.info("returned %d object%s from referenceNames()", logged.size(), plural(logged.size()));
}

// ---- indications ----

void LoggedProvider::authorizeFilter(const CmpiCpp::CmpiContext& ctx, const CMPISelectExp* filter,
                                     const std::string& className, const CmpiCpp::CmpiObjectPath& path,
                                     const std::string& user)
{
    // className is quoted in the line while path and user are not. The filter expression is passed
    // on but never written.
    _logger.info("authorizeFilter(classname=\"%s\", path=%s, user=%s)", className.c_str(), path.str().c_str(),
                 user.c_str());
    _guarded("authorizeFilter() exception: %s",
             [&] { asIndicationProvider(_provider.get())->authorizeFilter(ctx, filter, className, path, user); });
    _logger.info("returned from authorizeFilter()");
}

bool LoggedProvider::mustPoll(const CmpiCpp::CmpiContext& ctx, const CMPISelectExp* filter,
                              const std::string& className, const CmpiCpp::CmpiObjectPath& path)
{
    _logger.info("mustPoll(classname=\"%s\", path=%s)", className.c_str(), path.str().c_str());
    // The poll answer is returned to the caller but not written in the return line.
    const bool poll = _guarded("mustPoll() exception: %s",
                               [&] { return asIndicationProvider(_provider.get())->mustPoll(ctx, filter, className, path); });
    _logger.info("returned from mustPoll()");
    return poll;
}

void LoggedProvider::activateFilter(const CmpiCpp::CmpiContext& ctx, const CMPISelectExp* filter,
                                    const std::string& className, const CmpiCpp::CmpiObjectPath& path, bool last)
{
    _logger.info("activateFilter(classname=\"%s\", path=%s, last=%d)", className.c_str(), path.str().c_str(),
                 last ? 1 : 0);
    // last is passed on unchanged and written as 1 or 0 in the entry line.
    _guarded("activateFilter() exception: %s",
             [&] { asIndicationProvider(_provider.get())->activateFilter(ctx, filter, className, path, last); });
    _logger.info("returned from activateFilter()");
}

void LoggedProvider::deactivateFilter(const CmpiCpp::CmpiContext& ctx, const CMPISelectExp* filter,
                                      const std::string& className, const CmpiCpp::CmpiObjectPath& path, bool last)
{
    _logger.info("deactivateFilter(classname=\"%s\", path=%s, last=%d)", className.c_str(), path.str().c_str(),
                 last ? 1 : 0);
    _guarded("deactivateFilter() exception: %s",
             [&] { asIndicationProvider(_provider.get())->deactivateFilter(ctx, filter, className, path, last); });
    _logger.info("returned from deactivateFilter()");
}

void LoggedProvider::enableIndications(const CmpiCpp::CmpiContext& ctx)
{
    _logger.info("enableIndications()");
    // The indication calls reach the inner provider through asIndicationProvider.
    _guarded("enableIndications() exception: %s",
             [&] { asIndicationProvider(_provider.get())->enableIndications(ctx); });
    _logger.info("returned from enableIndications()");
}

void LoggedProvider::disableIndications(const CmpiCpp::CmpiContext& ctx)
{
    _logger.info("disableIndications()");
    _guarded("disableIndications() exception: %s",
             [&] { asIndicationProvider(_provider.get())->disableIndications(ctx); });
    _logger.info("returned from disableIndications()");
}

}  // namespace QDT
