/*
 * A lock-guarded list of managed instances answers CIM instance and association requests. Most
 * requests run through _locked, which fixes the host name for the request and holds _lock while
 * the body runs, so instance operations are called under that lock. Enumerations walk the list in
 * order through _enumerate. Association requests go through _forEachEndRead, which asks only the
 * associations the list indexes for the request path and rebuilds that index when it proves stale.
 * Instances that fail to read are counted by LeftOut and skipped, while a failing delivery ends
 * the request.
 */
#include "CmpiManagedInstanceCollection.h"

#include <exception>
#include <vector>

#include "AutoMutex.h"
#include "QDTUtil.h"

namespace QDT {

using CmpiCpp::CmpiInstance;
using CmpiCpp::CmpiName;
using CmpiCpp::CmpiObjectPath;

namespace {

CmpiObjectPath hostQualified(const CmpiObjectPath& path)
{
    // The request's host is replaced by the local one, because every path an instance builds names
    // the local host.
    CmpiObjectPath qualified = path;
    qualified.setHost(CmpiName(QDTUtil::getHostName()));
    return qualified;
}

void refuse(Logger& logger, const char* logLine, const char* statusText)
{
    logger.warn("%s", logLine);
    // The warn line goes to this provider's log; the NOT_SUPPORTED status and its text go to the
    // client.
    throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_SUPPORTED, statusText);
}

void refuseRole(Logger& logger, const CmpiName& role)
{
    // An empty name means no filter was given; any named role is refused, so a role-filtered
    // request never gets unfiltered results.
    if (!role.empty())
        refuse(logger, "role filter not supported", "role filters not supported");
}

void refuseResultRole(Logger& logger, const CmpiName& resultRole)
{
    if (!resultRole.empty())
        refuse(logger, "resultRole filter not supported", "resultRole filters not supported");
}

void refuseProperties(Logger& logger, const char** properties)
{
    // A null list means all properties; any non-null list is refused, whatever it names.
    if (properties)
        refuse(logger, "property filters not supported!", "property filters not supported");
}

void ignoreProperties(Logger& logger, const char** properties)
{
    // Here a property list only draws a warning and the full instance is still delivered;
    // enumInstances and getInstance use this, while the association walks refuse.
    if (properties)
        logger.warn("property filters not supported! No exception.");
}

std::string describeCurrentException()
{
    try {
        // This rethrows the exception being handled, so it must be called inside a catch block;
        // outside one, throw; calls std::terminate.
        throw;
    } catch (const CmpiCpp::CmpiStatus& status) {
        return "CMPI status " + std::to_string(status.getRC()) + " " + status.getMsg();
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

// Counted, and logged once for the request with the first failure.
class CmpiManagedInstanceCollection::LeftOut {
public:
    // Called in a catch block.
    void note()
    {
        // Only the first failure's text is kept; later ones just raise the count, so three
        // failures give one line with count 3 and the first failure's text.
        if (_count++ == 0)
            _first = describeCurrentException();
    }
    void log(Logger& logger, const char* operation) const
    {
        if (_count)
            logger.error("%s() left out %d instance(s) that could not be read; the first: %s", operation, _count,
                         _first.c_str());
    }

private:
    int _count = 0;
    std::string _first;
};

CmpiManagedInstanceCollection::CmpiManagedInstanceCollection(Logger& logger)
{
    // The caller's logger is copied, so extending this source leaves the caller's logger
    // unchanged.
    _logger = logger;
    _logger.appendLogSource(":");
    _logger.appendLogSource("CmpiManagedInstanceCollection");
    _logger.info("cxtor()");
    // The mutex has default attributes, under which a second lock by the same thread is undefined,
    // so nothing that runs under _lock may take it again.
    pthread_mutex_init(&_lock, nullptr);
}

CmpiManagedInstanceCollection::~CmpiManagedInstanceCollection()
{
    _logger.info("dxtor()");
    _list.clear();
    pthread_mutex_destroy(&_lock);
}

// Every path a request builds names the host: it is read once per request.
template <class Body>
auto CmpiManagedInstanceCollection::_locked(const char* failureLine, Body&& body)
{
    // Declared before the lock, so on leaving this function the lock is released first and the
    // host-name scope ends afterwards.
    const QDTUtil::HostNameScope hostName;
    AutoMutex lock(&_lock);
    try {
        return body();
    } catch (...) {
        if (failureLine)
            _logger.error("%s", failureLine);
        throw;
    }
}

int CmpiManagedInstanceCollection::createInstance(CmpiManagedInstance* instance)
{
    AutoMutex lock(&_lock);
    // Holding one twice would delete it twice.
    if (!_list.add(instance))
        _logger.error("createInstance() refused: %s", instance ? "instance already held" : "no instance");
    // The result is 1 whether or not the list took the instance.
    return 1;
}

bool CmpiManagedInstanceCollection::deleteInstance(const CmpiObjectPath& path)
{
    return _locked(nullptr, [&] {
        // The path is looked up as given, without the host qualification that getInstance applies.
        const int index = _findIndex(path);
        if (index < 0)
            return false;
        _list.eraseAt(static_cast<size_t>(index));
        return true;
    });
}

CmpiManagedInstance* CmpiManagedInstanceCollection::getManagedInstance(const CmpiObjectPath& path)
{
    return _locked("getManagedInstance() exception", [&]() -> CmpiManagedInstance* {
        const int index = _findIndex(path);
        // The pointer is returned after the lock is released and still belongs to the list.
        return index < 0 ? nullptr : _list.at(static_cast<size_t>(index));
    });
}

CmpiManagedInstance* CmpiManagedInstanceCollection::getManagedInstance(unsigned int index)
{
    // No lock and no visibility test; an index past the end gives null.
    return index < _list.size() ? _list.at(index) : nullptr;
}

unsigned int CmpiManagedInstanceCollection::size() const
{
    return static_cast<unsigned int>(_list.size());
}

void CmpiManagedInstanceCollection::clear()
{
    AutoMutex lock(&_lock);
    _list.clear();
}

void CmpiManagedInstanceCollection::cleanup()
{
    AutoMutex lock(&_lock);
    // Only hidden instances are removed; visible ones stay.
    _list.eraseHidden();
}

int CmpiManagedInstanceCollection::_findIndex(const CmpiObjectPath& path)
{
    // The list's index is narrowed to int; callers treat any negative value as not found.
    return static_cast<int>(_list.find(path, false, false));
}

bool CmpiManagedInstanceCollection::_passes(const CmpiObjectPath& path, const CmpiName& className)
{
    // An empty class name passes every path; otherwise the broker decides whether the path's class
    // is className or derives from it.
    return className.empty() || path.classPathIsA(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), className);
}

bool CmpiManagedInstanceCollection::_classPasses(CmpiManagedInstance& instance, const CmpiName& nameSpace,
                                                 const CmpiName& className)
{
    // The cheap tests run first: no filter, then an exact name match. Only after those is the
    // broker asked about class ancestry, through a keyless path in the association's namespace.
    if (className.empty())
        return true;
    const CmpiName own = instance.getClassName();
    if (own == className)
        return true;
    const CmpiCpp::CmpiBroker broker(QDTUtil::getBroker());
    return CmpiCpp::makeCmpiObjectPath(broker, nameSpace, own).classPathIsA(broker, className);
}

void CmpiManagedInstanceCollection::_closing(const char* operation, int count)
{
    // A zero count gets its own wording, e.g. "enumInstances() nothing to deliver".
    if (count)
        _logger.info("%s() delivered: %d", operation, count);
    else
        _logger.info("%s() nothing to deliver", operation);
}

namespace {

// What an enumeration delivers, read back for its namespace test and log line.
CmpiName nameSpaceOf(const CmpiObjectPath& path)
{
    return path.getNameSpace();
}

CmpiName nameSpaceOf(const CmpiInstance& instance)
{
    return instance.getNameSpace();
}

const CmpiObjectPath& pathOf(const CmpiObjectPath& path)
{
    return path;
}

CmpiObjectPath pathOf(const CmpiInstance& instance)
{
    return instance.getPath();
}

}  // namespace

// Every visible instance whose class name and namespace are those of the
// request, in list order. read makes what is delivered (a path, or an
// instance carrying its path, so each path is built once); an instance that
// fails there is left out (one log line per request), while a failing
// delivery ends the request.
template <class Read, class Deliver>
int CmpiManagedInstanceCollection::_enumerate(const char* operation, const char* failureLine,
                                              const CmpiObjectPath& path, Read&& read, Deliver&& deliver)
{
    // Read before the lock is taken. The request's class must equal the instance's own class, with
    // no subclass test, so enumerating a parent class delivers nothing from here.
    const CmpiName className = path.getClassName(), nameSpace = path.getNameSpace();
    LeftOut leftOut;
    const int count = _locked(failureLine, [&] {
        int delivered = 0;
        for (size_t i = 0; i < _list.size(); ++i) {
            CmpiManagedInstance* instance = _list.at(i);
            if (!instance->visible())
                continue;
            // Declared outside the try so that delivery runs outside it: a failure in read skips
            // the instance, while a failure in deliver ends the request.
            decltype(read(*instance)) item;
            try {
                // Class is tested before read, so an instance of another class is never built.
                if (!(className == instance->getClassName()))
                    continue;
                item = read(*instance);
                // The namespace is read from the built item, which is delivered anyway, so the
                // test builds nothing extra.
                if (!(nameSpace == nameSpaceOf(item)))
                    continue;
            } catch (...) {
                leftOut.note();
                continue;
            }
            if (_logger.writes(Logger::InfoMask))  // the path's text costs as much as the rest of a delivery
                _logger.info("deliver: %s", pathOf(item).str().c_str());
            deliver(item);
            ++delivered;
        }
        return delivered;
    });
    // Logged after the lock is released, with one line however many instances were skipped.
    leftOut.log(_logger, operation);
    _closing(operation, count);
    return count;
}

int CmpiManagedInstanceCollection::enumInstanceNames(CmpiCpp::CmpiObjectPathResult& result,
                                                     const CmpiCpp::CmpiContext&, const CmpiObjectPath& path)
{
    _logger.info("enumInstanceNames() for class: %s", path.getClassName().c_str());
    return _enumerate(
        "enumInstanceNames", "enumInstanceNames() exception", path,
        [](CmpiManagedInstance& instance) { return instance.getPath(); },
        [&](const CmpiObjectPath& own) { result.deliver(own); });
}

int CmpiManagedInstanceCollection::enumInstances(CmpiCpp::CmpiInstanceResult& result, const CmpiCpp::CmpiContext&,
                                                 const CmpiObjectPath& path, const char** properties)
{
    _logger.info("enumInstances() for class:%s", path.getClassName().c_str());
    ignoreProperties(_logger, properties);
    return _enumerate(
        "enumInstances", "enumInstances() exception:", path,
        [](CmpiManagedInstance& instance) { return instance.getInstance(); },
        [&](const CmpiInstance& instance) { result.deliver(instance); });
}

int CmpiManagedInstanceCollection::getInstance(CmpiCpp::CmpiInstanceResult& result, const CmpiCpp::CmpiContext&,
                                               const CmpiObjectPath& path, const char** properties)
{
    if (_logger.writes(Logger::InfoMask))
        _logger.info("getInstance() for path: %s", path.str().c_str());
    ignoreProperties(_logger, properties);
    return _locked("getInstance() exception:", [&] {
        // Host-qualified before the lookup, unlike deleteInstance and getManagedInstance.
        const CmpiObjectPath request = hostQualified(path);
        const long index = _list.find(request, true, true);
        if (index < 0) {
            _logger.warn("instance not found");
            // A missing instance returns 0 with a warning rather than a CMPI error status.
            return 0;
        }
        // A failure here ends the request through _locked's log line and rethrow, unlike an
        // enumeration, which skips the instance.
        const CmpiInstance instance = _list.at(static_cast<size_t>(index))->getInstance();
        if (_logger.writes(Logger::InfoMask))
            _logger.info("deliver: %s", instance.getPath().str().c_str());
        result.deliver(instance);
        return 1;
    });
}

namespace {

bool allEmpty(const std::vector<CmpiObjectPath>& ends)
{
    // Also true for an empty vector, so an association that returned no ends is not offered.
    for (const CmpiObjectPath& end : ends)
        if (!end.empty())
            return false;
    return true;
}

}  // namespace

struct CmpiManagedInstanceCollection::Touch {
    // Borrowed from _list; valid only while the lock is held.
    CmpiManagedInstance* association;
    // One path for a two-ended association (the other end, or empty); all the other ends for a
    // multi-association.
    std::vector<CmpiObjectPath> ends;
    // Set only for two-ended associations, which answer only when their namespace equals the
    // request's.
    bool sameNameSpaceOnly;
    std::exception_ptr unreadable;  // set when its ends could not be read
};

// Asks the associations the index names for the request path. False when
// the index proved stale: none came from it, or one of those is no longer an
// end of the request (its keys changed).
bool CmpiManagedInstanceCollection::_askAssociations(const CmpiObjectPath& hostPath, std::vector<Touch>& touches)
{
    touches.clear();
    bool indexed = false, stale = false;
    // Each candidate says whether it came from the index; unindexed candidates never make the
    // answer stale.
    for (const ManagedInstanceList::AssociationCandidate& candidate : _list.associationsOf(hostPath)) {
        indexed = indexed || candidate.indexed;
        CmpiManagedInstance* instance = candidate.association;
        if (!instance->visible())
            continue;
        Touch touch{instance, {}, false, nullptr};
        bool isEnd = false;
        try {
            if (auto* association = dynamic_cast<CmpiManagedInstanceAssociation*>(instance)) {
                touch.sameNameSpaceOnly = true;
                touch.ends.push_back(association->getAssociatedPath(hostPath));
                // An empty path from a two-ended association means the request is not one of its
                // ends.
                isEnd = !touch.ends.front().empty();
            } else if (auto* multi = dynamic_cast<CmpiManagedInstanceMultiAssociation*>(instance)) {
                touch.ends = multi->getAssociatedPaths(hostPath);
                isEnd = !touch.ends.empty();
            }
        } catch (...) {
            // Whether the index is stale cannot be told from it.
            touch.ends.clear();
            touch.unreadable = std::current_exception();
            // An unreadable indexed candidate counts as an end, so a throwing association alone
            // never forces a reindex.
            isEnd = candidate.indexed;
        }
        stale = stale || (candidate.indexed && !isEnd);
        touches.push_back(std::move(touch));
    }
    // Example: two indexed candidates, one now returning an empty path, make stale true and the
    // result false. Having no indexed candidates at all also gives false.
    return indexed && !stale;
}

// The association is read (its path or instance built) only when it has an
// end the request wants and its namespace and class pass, which are tested
// first; one that fails on the way, or whose ends could not be asked, is
// left out.
template <class Offers, class Read, class Visit>
void CmpiManagedInstanceCollection::_forEachEndRead(const CmpiObjectPath& hostPath, const CmpiName& classFilter,
                                                    LeftOut& leftOut, Offers&& offers, Read&& read, Visit&& visit)
{
    std::vector<Touch> touches;
    if (!_askAssociations(hostPath, touches)) {
        // On a stale index, entries for this path are rebuilt and the associations asked again;
        // the second answer is used as it stands.
        _list.reindexAssociationsOf(hostPath);
        _askAssociations(hostPath, touches);
    }
    const CmpiName requestNameSpace = hostPath.getNameSpace();
    for (const Touch& touch : touches) {
        // Unreadable touches bypass the offers test so they reach the catch below and are counted.
        if (!touch.unreadable && !offers(touch.ends))
            continue;
        CmpiManagedInstance& association = *touch.association;
        decltype(read(association)) item;
        try {
            const CmpiName nameSpace = association.getNameSpace();
            // Namespace and class are tested before the stored exception is rethrown, so an
            // unreadable association that fails either test is dropped without being counted.
            if (touch.sameNameSpaceOnly && !(requestNameSpace == nameSpace))
                continue;
            if (!_classPasses(association, nameSpace, classFilter)) {
                _logger.info("%s class filter failed", association.getClassName().c_str());
                continue;
            }
            if (touch.unreadable)
                std::rethrow_exception(touch.unreadable);
            item = read(association);
        } catch (...) {
            leftOut.note();
            continue;
        }
        // visit runs outside the try, so a failure while visiting ends the request.
        visit(association, pathOf(item), touch.ends, item);
    }
}

template <class Visit>
void CmpiManagedInstanceCollection::_forEachEnd(const CmpiObjectPath& hostPath, const CmpiName& classFilter,
                                                LeftOut& leftOut, Visit&& visit)
{
    // An association is offered when any returned end is non-empty, and only its path is built.
    _forEachEndRead(
        hostPath, classFilter, leftOut, [](const std::vector<CmpiObjectPath>& ends) { return !allEmpty(ends); },
        [](CmpiManagedInstance& association) { return association.getPath(); },
        [&](CmpiManagedInstance& association, const CmpiObjectPath& own, const std::vector<CmpiObjectPath>& ends,
            const CmpiObjectPath&) { visit(association, own, ends); });
}

int CmpiManagedInstanceCollection::associators(CmpiCpp::CmpiInstanceResult& result,
                                               const CmpiCpp::CmpiContext& context, const CmpiObjectPath& path,
                                               const CmpiName& assocClass, const CmpiName& resultClass,
                                               const CmpiName& role, const CmpiName& resultRole,
                                               const char** properties, const std::function<void()>& gathered)
{
    // All three filters are refused before the lock is taken.
    refuseRole(_logger, role);
    refuseResultRole(_logger, resultRole);
    refuseProperties(_logger, properties);

    // An end is either one of ours, whose instance is taken under the lock,
    // or another provider's, fetched by an up-call once the lock is released.
    struct Found {
        bool held;
        CmpiInstance instance;
        CmpiObjectPath end;
        std::string assocClassName;
    };
    LeftOut leftOut;
    std::vector<Found> found = _locked("associators() exception:", [&] {
        std::vector<Found> ends;
        const CmpiObjectPath hostPath = hostQualified(path);
        _forEachEnd(hostPath, assocClass, leftOut, [&](CmpiManagedInstance&, const CmpiObjectPath& own,
                                                       const std::vector<CmpiObjectPath>& candidates) {
            for (const CmpiObjectPath& end : candidates) {
                if (end.empty())
                    continue;
                // An end not found in this list belongs to another provider.
                const int index = _findIndex(end);
                if (index < 0) {
                    // The association's class name is kept for the up-call log line below.
                    ends.push_back(Found{false, CmpiInstance(), end, own.getClassName().str()});
                    continue;
                }
                // An end that cannot be read is left out, as from an enumeration; the
                // instance carries the path the class test and the log line need.
                try {
                    CmpiInstance target = _list.at(static_cast<size_t>(index))->getInstance();
                    // resultClass is tested against the class in the end instance's own path.
                    if (resultClass.empty() || _passes(target.getPath(), resultClass)) {
                        if (_logger.writes(Logger::InfoMask))
                            _logger.info("deliver: %s", target.getPath().str().c_str());
                        ends.push_back(Found{true, std::move(target), CmpiObjectPath(), std::string()});
                    } else {
                        _logger.info("%s result class filter failed", own.getClassName().c_str());
                    }
                } catch (...) {
                    leftOut.note();
                }
            }
        });
        return ends;
    });
    leftOut.log(_logger, "associators");
    // gathered runs after the lock is released and before any delivery or up-call.
    if (gathered)
        gathered();

    int count = 0;
    for (const Found& end : found) {
        if (end.held) {
            try {
                // A failed delivery of a held end is logged and ends the request; failed up-calls
                // below are only logged, and the next end is tried.
                result.deliver(end.instance);
            } catch (...) {
                _logger.error("associators() exception:");
                throw;
            }
            ++count;
            continue;
        }
        _logger.info("%s references path %s, not owned by this provider. Performing Upcall",
                     end.assocClassName.c_str(), end.end.str().c_str());
        try {
            CmpiCpp::CmpiMBService broker(QDTUtil::getBroker(), _logger);
            // A null property list asks for the whole instance.
            const CmpiInstance instance = broker.getInstance(context, end.end, nullptr);
            _logger.info("got instance via upcall");
            const CmpiObjectPath instancePath = instance.getPath();
            // An empty resultClass accepts every fetched instance.
            if (_passes(instancePath, resultClass)) {
                _logger.info("deliver upcall instance: %s", instancePath.str().c_str());
                result.deliver(instance);
                ++count;
            } else {
                _logger.info("%s result class filter failed on upcall instance",
                             instance.getClassName().c_str());
            }
        } catch (...) {
            _logger.error("upcall failed!");
        }
    }
    _closing("associators", count);
    return count;
}

int CmpiManagedInstanceCollection::associatorNames(CmpiCpp::CmpiObjectPathResult& result,
                                                   const CmpiCpp::CmpiContext&, const CmpiObjectPath& path,
                                                   const CmpiName& assocClass, const CmpiName& resultClass,
                                                   const CmpiName& role, const CmpiName& resultRole)
{
    refuseRole(_logger, role);
    refuseResultRole(_logger, resultRole);
    LeftOut leftOut;
    const int count = _locked("associatorNames() exception:", [&] {
        int delivered = 0;
        const CmpiObjectPath hostPath = hostQualified(path);
        // Names come straight from the association's returned ends, so another provider's end is
        // delivered with no up-call and no check that it exists.
        _forEachEnd(hostPath, assocClass, leftOut, [&](CmpiManagedInstance&, const CmpiObjectPath&,
                                                       const std::vector<CmpiObjectPath>& candidates) {
            for (const CmpiObjectPath& end : candidates) {
                if (end.empty())
                    continue;
                // resultClass is tested on the end path itself, through the broker's class
                // ancestry.
                if (!_passes(end, resultClass)) {
                    _logger.info("%s result class filter failed", end.getClassName().c_str());
                    continue;
                }
                _logger.info("deliver: %s", end.str().c_str());
                result.deliver(end);
                ++delivered;
            }
        });
        return delivered;
    });
    leftOut.log(_logger, "associatorNames");
    _closing("associatorNames", count);
    return count;
}

namespace {

// A reference walk looks at one end per association: a multi-association
// counts only through the first path it returns.
bool referencesRequest(const std::vector<CmpiObjectPath>& ends)
{
    // E.g. a multi-association returning {empty, P} is not counted, although P is non-empty.
    return !ends.empty() && !ends.front().empty();
}

}  // namespace

// Every visible association that has the request path as an end and passes
// the result-class test, once each, in list order; read makes what deliver
// gets (the association's path, or its instance carrying that path).
template <class Read, class Deliver>
int CmpiManagedInstanceCollection::_walkReferences(const char* operation, const char* failureLine,
                                                   const CmpiObjectPath& path, const CmpiName& resultClass,
                                                   Read&& read, Deliver&& deliver)
{
    LeftOut leftOut;
    const int count = _locked(failureLine, [&] {
        int delivered = 0;
        const CmpiObjectPath hostPath = hostQualified(path);
        // resultClass is the class filter here, so it tests the association's own class, not the
        // classes of its ends.
        _forEachEndRead(hostPath, resultClass, leftOut, referencesRequest, read,
                        [&](CmpiManagedInstance&, const CmpiObjectPath&, const std::vector<CmpiObjectPath>&,
                            const auto& item) {
                            // Runs outside the per-association try, so a failing delivery ends the
                            // request.
                            deliver(item);
                            ++delivered;
                        });
        return delivered;
    });
    leftOut.log(_logger, operation);
    _closing(operation, count);
    return count;
}

int CmpiManagedInstanceCollection::references(CmpiCpp::CmpiInstanceResult& result, const CmpiCpp::CmpiContext&,
                                              const CmpiObjectPath& path, const CmpiName& resultClass,
                                              const CmpiName& role, const char** properties)
{
    refuseRole(_logger, role);
    // Unlike enumInstances, a property list is refused here.
    refuseProperties(_logger, properties);
    return _walkReferences(
        "references", "references exception:", path, resultClass,
        [](CmpiManagedInstance& association) { return association.getInstance(); },
        [&](const CmpiInstance& association) { result.deliver(association); });
}

int CmpiManagedInstanceCollection::referenceNames(CmpiCpp::CmpiObjectPathResult& result,
                                                  const CmpiCpp::CmpiContext&, const CmpiObjectPath& path,
                                                  const CmpiName& resultClass, const CmpiName& role)
{
    refuseRole(_logger, role);
    return _walkReferences(
        "referenceNames", "referenceNames exception:", path, resultClass,
        [](CmpiManagedInstance& association) { return association.getPath(); },
        [&](const CmpiObjectPath& own) { result.deliver(own); });
}

}  // namespace QDT
