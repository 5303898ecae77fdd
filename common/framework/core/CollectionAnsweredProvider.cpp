#include "CollectionAnsweredProvider.h"

#include "QDTUtil.h"

namespace QDT {

void CollectionAnsweredProvider::enumInstanceNames(const CmpiCpp::CmpiContext& ctx,
                                                   const CmpiCpp::CmpiObjectPath& path,
                                                   CmpiCpp::CmpiObjectPathResult& result)
{
    _answer("enumInstanceNames",
            [&](CmpiManagedInstanceCollection& collection) { collection.enumInstanceNames(result, ctx, path); });
}

void CollectionAnsweredProvider::enumInstances(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                               const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    _answer("enumInstances", [&](CmpiManagedInstanceCollection& collection) {
        collection.enumInstances(result, ctx, path, properties);
    });
}

void CollectionAnsweredProvider::getInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                             const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    int delivered = 0;
    _answer("getInstance", [&](CmpiManagedInstanceCollection& collection) {
        delivered = collection.getInstance(result, ctx, path, properties);
    });
    if (!delivered)
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_FOUND);
}

void CollectionAnsweredProvider::associators(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                             const CmpiCpp::CmpiName& assocClass,
                                             const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                                             const CmpiCpp::CmpiName& resultRole, const char** properties,
                                             CmpiCpp::CmpiInstanceResult& result)
{
    _answer("associators", [&](CmpiManagedInstanceCollection& collection) {
        collection.associators(result, ctx, path, assocClass, resultClass, role, resultRole, properties);
    });
}

void CollectionAnsweredProvider::associatorNames(const CmpiCpp::CmpiContext& ctx,
                                                 const CmpiCpp::CmpiObjectPath& path,
                                                 const CmpiCpp::CmpiName& assocClass,
                                                 const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                                                 const CmpiCpp::CmpiName& resultRole,
                                                 CmpiCpp::CmpiObjectPathResult& result)
{
    _answer("associatorNames", [&](CmpiManagedInstanceCollection& collection) {
        collection.associatorNames(result, ctx, path, assocClass, resultClass, role, resultRole);
    });
}

void CollectionAnsweredProvider::references(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                            const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                                            const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    _answer("references", [&](CmpiManagedInstanceCollection& collection) {
        collection.references(result, ctx, path, resultClass, role, properties);
    });
}

void CollectionAnsweredProvider::referenceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                                const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                                                CmpiCpp::CmpiObjectPathResult& result)
{
    _answer("referenceNames", [&](CmpiManagedInstanceCollection& collection) {
        collection.referenceNames(result, ctx, path, resultClass, role);
    });
}

const CMPIBroker* CollectionAnsweredProvider::getBroker() const
{
    return QDTUtil::getBroker();
}

}  // namespace QDT
