// The owning, locked collection of managed instances through which a provider
// answers enumerations, gets, associators and references.
//
// Instances are delivered in the order they were added; hidden ones are
// skipped by every request (but a hidden end is still delivered by
// associators). An instance that cannot be read during an enumeration, an
// association that cannot be read during associators or references, or an
// end of associators that cannot be read, is left out (logged once per
// request) and the others are delivered; a get of it passes its failure on.
// The namespace and class filters of associators and references test an
// association's class and namespace before it is read, so an association
// filtered out is never built.
//
// Lookups by path, and the associations of a request path, go through
// indexes (ManagedInstanceList) that correct themselves: keys and association
// ends may follow live data and change at any time, no re-index is ever
// asked for, and a get of a path that exists finds it whatever changed. A hit
// costs the few instances it names; a miss (a path not held, or one whose
// keys just changed) costs one pass over the instances of the requested
// class, and for associators and references one pass over the associations
// with an end of that class.
//
// The lock is not recursive: nothing a managed instance does may re-enter its
// collection. It is never held across a broker up-call (the object manager
// may route one back into this provider): associators gathers what it needs
// under the lock and does its up-calls and deliveries after releasing it.
#ifndef QDT_FRAMEWORK_CMPIMANAGEDINSTANCECOLLECTION_H
#define QDT_FRAMEWORK_CMPIMANAGEDINSTANCECOLLECTION_H

#include <pthread.h>

#include <functional>
#include <vector>

#include "CmpiCpp.h"
#include "CmpiManagedInstance.h"
#include "Logger.h"
#include "ManagedInstanceList.h"

namespace QDT {

class CmpiManagedInstanceCollection {
public:
    explicit CmpiManagedInstanceCollection(Logger& logger);
    virtual ~CmpiManagedInstanceCollection();
    CmpiManagedInstanceCollection(const CmpiManagedInstanceCollection&) = delete;
    CmpiManagedInstanceCollection& operator=(const CmpiManagedInstanceCollection&) = delete;

    // Takes ownership. Returns 1; a null instance or one already held is
    // refused (logged) rather than held twice.
    int createInstance(CmpiManagedInstance* instance);
    // Deletes the first instance (visible or not) with this path.
    bool deleteInstance(const CmpiCpp::CmpiObjectPath& path);
    // The first instance (visible or not) with this path, or null; still owned here.
    CmpiManagedInstance* getManagedInstance(const CmpiCpp::CmpiObjectPath& path);
    // No lock: a caller that races with changes holds a lock of its own.
    CmpiManagedInstance* getManagedInstance(unsigned int index);
    unsigned int size() const;
    void clear();
    // Deletes the hidden instances.
    void cleanup();

    // Each returns the number of objects delivered. Empty names are absent
    // filters; properties is a null-terminated list or null for all.
    int enumInstanceNames(CmpiCpp::CmpiObjectPathResult& result, const CmpiCpp::CmpiContext& context,
                          const CmpiCpp::CmpiObjectPath& path);
    int enumInstances(CmpiCpp::CmpiInstanceResult& result, const CmpiCpp::CmpiContext& context,
                      const CmpiCpp::CmpiObjectPath& path, const char** properties);
    // 1 when delivered, 0 when no visible instance has the path (the host is not compared).
    int getInstance(CmpiCpp::CmpiInstanceResult& result, const CmpiCpp::CmpiContext& context,
                    const CmpiCpp::CmpiObjectPath& path, const char** properties);
    // gathered, when given, runs once the held ends are read, before any
    // delivery or up-call: a provider releases there a lock of its own that
    // it holds around its instances.
    int associators(CmpiCpp::CmpiInstanceResult& result, const CmpiCpp::CmpiContext& context,
                    const CmpiCpp::CmpiObjectPath& path, const CmpiCpp::CmpiName& assocClass,
                    const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                    const CmpiCpp::CmpiName& resultRole, const char** properties,
                    const std::function<void()>& gathered = {});
    int associatorNames(CmpiCpp::CmpiObjectPathResult& result, const CmpiCpp::CmpiContext& context,
                        const CmpiCpp::CmpiObjectPath& path, const CmpiCpp::CmpiName& assocClass,
                        const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                        const CmpiCpp::CmpiName& resultRole);
    int references(CmpiCpp::CmpiInstanceResult& result, const CmpiCpp::CmpiContext& context,
                   const CmpiCpp::CmpiObjectPath& path, const CmpiCpp::CmpiName& resultClass,
                   const CmpiCpp::CmpiName& role, const char** properties);
    int referenceNames(CmpiCpp::CmpiObjectPathResult& result, const CmpiCpp::CmpiContext& context,
                       const CmpiCpp::CmpiObjectPath& path, const CmpiCpp::CmpiName& resultClass,
                       const CmpiCpp::CmpiName& role);

private:
    int _findIndex(const CmpiCpp::CmpiObjectPath& path);
    // Runs body under the lock; an exception is logged with failureLine and passed on.
    template <class Body>
    auto _locked(const char* failureLine, Body&& body);
    // What one association answers for a request path.
    struct Touch;
    // The elements one request left out because they could not be read.
    class LeftOut;
    bool _askAssociations(const CmpiCpp::CmpiObjectPath& hostPath, std::vector<Touch>& touches);
    // The other ends of each visible association for the host-qualified
    // request path whose class passes classFilter, in list order, each
    // association read once (its path, or its instance carrying the path);
    // offers(ends) says whether the request wants the association at all.
    template <class Offers, class Read, class Visit>
    void _forEachEndRead(const CmpiCpp::CmpiObjectPath& hostPath, const CmpiCpp::CmpiName& classFilter,
                         LeftOut& leftOut, Offers&& offers, Read&& read, Visit&& visit);
    // The same, reading each association's path.
    template <class Visit>
    void _forEachEnd(const CmpiCpp::CmpiObjectPath& hostPath, const CmpiCpp::CmpiName& classFilter,
                     LeftOut& leftOut, Visit&& visit);
    // The shared walks of the two enumerations and of the two reference requests.
    template <class Read, class Deliver>
    int _enumerate(const char* operation, const char* failureLine, const CmpiCpp::CmpiObjectPath& path,
                   Read&& read, Deliver&& deliver);
    template <class Read, class Deliver>
    int _walkReferences(const char* operation, const char* failureLine, const CmpiCpp::CmpiObjectPath& path,
                        const CmpiCpp::CmpiName& resultClass, Read&& read, Deliver&& deliver);
    bool _passes(const CmpiCpp::CmpiObjectPath& path, const CmpiCpp::CmpiName& className);
    // The class test on an instance's class and namespace alone.
    bool _classPasses(CmpiManagedInstance& instance, const CmpiCpp::CmpiName& nameSpace,
                      const CmpiCpp::CmpiName& className);
    void _closing(const char* operation, int count);

    pthread_mutex_t _lock;
    ManagedInstanceList _list;
    Logger _logger;
};

}  // namespace QDT

#endif
