/*
 * Each of the seven CMPI operations wraps its collection call in a lambda that captures the
 * request's arguments by reference, packs that lambda with the request path and two class filters
 * into a CollectionRequest, and hands it to the subclass's _answer, which picks the collection and
 * runs the request once. The enumerations and the get pass NoFilter for both filters, associators
 * pass both of their class filters, and references pass their result class in the second slot.
 * Only getInstance looks at the collection's count, raising not found after _answer has returned.
 */
#include "CollectionAnsweredProvider.h"

#include "QDTUtil.h"

namespace QDT {

namespace {

// The class filter of a request that has none.
const CmpiCpp::CmpiName NoFilter;

}  // namespace

void CollectionAnsweredProvider::enumInstanceNames(const CmpiCpp::CmpiContext& ctx,
                                                   const CmpiCpp::CmpiObjectPath& path,
                                                   CmpiCpp::CmpiObjectPathResult& result)
{
    // The captured references stay valid because _answer runs the request before returning; the
    // count the collection returns is not used here.
    auto run = [&](CmpiManagedInstanceCollection& collection) { collection.enumInstanceNames(result, ctx, path); };
    _answer("enumInstanceNames", {path, NoFilter, NoFilter, run});
}

void CollectionAnsweredProvider::enumInstances(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                               const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    auto run = [&](CmpiManagedInstanceCollection& collection) {
        collection.enumInstances(result, ctx, path, properties);
    };
    _answer("enumInstances", {path, NoFilter, NoFilter, run});
}

void CollectionAnsweredProvider::getInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                             const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    // run writes the count here; it stays 0 when the collection holds no visible instance with the
    // path.
    int delivered = 0;
    auto run = [&](CmpiManagedInstanceCollection& collection) {
        delivered = collection.getInstance(result, ctx, path, properties);
    };
    _answer("getInstance", {path, NoFilter, NoFilter, run});
    // The status is raised here, after _answer has returned, not inside run, so whatever the
    // provider does around the call has finished before the failure leaves.
    if (!delivered)
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_FOUND);
}

void CollectionAnsweredProvider::associators(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                             const CmpiCpp::CmpiName& assocClass,
                                             const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                                             const CmpiCpp::CmpiName& resultRole, const char** properties,
                                             CmpiCpp::CmpiInstanceResult& result)
{
    auto run = [&](CmpiManagedInstanceCollection& collection) {
        collection.associators(result, ctx, path, assocClass, resultClass, role, resultRole, properties);
    };
    // Only the two class filters go into the request; role and resultRole reach the collection
    // through the captured call alone.
    _answer("associators", {path, assocClass, resultClass, run});
}

void CollectionAnsweredProvider::associatorNames(const CmpiCpp::CmpiContext& ctx,
                                                 const CmpiCpp::CmpiObjectPath& path,
                                                 const CmpiCpp::CmpiName& assocClass,
                                                 const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                                                 const CmpiCpp::CmpiName& resultRole,
                                                 CmpiCpp::CmpiObjectPathResult& result)
{
    auto run = [&](CmpiManagedInstanceCollection& collection) {
        collection.associatorNames(result, ctx, path, assocClass, resultClass, role, resultRole);
    };
    _answer("associatorNames", {path, assocClass, resultClass, run});
}

void CollectionAnsweredProvider::references(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                            const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                                            const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    auto run = [&](CmpiManagedInstanceCollection& collection) {
        collection.references(result, ctx, path, resultClass, role, properties);
    };
    // A references request has no association-class argument: its result class names the
    // association and fills the second slot, so a provider reading request.resultClass() sees the
    // association class.
    _answer("references", {path, NoFilter, resultClass, run});
}

void CollectionAnsweredProvider::referenceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                                const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                                                CmpiCpp::CmpiObjectPathResult& result)
{
    auto run = [&](CmpiManagedInstanceCollection& collection) {
        collection.referenceNames(result, ctx, path, resultClass, role);
    };
    _answer("referenceNames", {path, NoFilter, resultClass, run});
}

const CMPIBroker* CollectionAnsweredProvider::getBroker() const
{
    // The broker is not stored per provider; each call asks QDTUtil for the one recorded for the
    // process.
    return QDTUtil::getBroker();
}

}  // namespace QDT
