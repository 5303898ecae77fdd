// The request side of a provider whose instances and associations all sit in a
// CmpiManagedInstanceCollection: the three instance reads and the four
// association requests go to the collection, written once here. A get of a
// path the collection does not hold fails with CMPI status 6 (not found).
//
// The provider says which collection answers, and what surrounds each request,
// in _answer: most hand over their collection; one that guards its instances
// with a lock of its own takes it there, around the call; one that builds a
// collection for each request alone reads there what the request names. A
// provider that does more for one operation overrides that operation.
#ifndef QDT_FRAMEWORK_COLLECTIONANSWEREDPROVIDER_H
#define QDT_FRAMEWORK_COLLECTIONANSWEREDPROVIDER_H

#include <functional>
#include <utility>

#include "CmpiAssociationProvider.h"
#include "CmpiInstanceProvider.h"
#include "CmpiManagedInstanceCollection.h"

namespace QDT {

class CollectionAnsweredProvider : public CmpiCpp::CmpiInstanceProvider, public CmpiCpp::CmpiAssociationProvider {
public:
    void enumInstanceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                           CmpiCpp::CmpiObjectPathResult& result) override;
    void enumInstances(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, const char** properties,
                       CmpiCpp::CmpiInstanceResult& result) override;
    void getInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, const char** properties,
                     CmpiCpp::CmpiInstanceResult& result) override;

    void associators(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                     const CmpiCpp::CmpiName& assocClass, const CmpiCpp::CmpiName& resultClass,
                     const CmpiCpp::CmpiName& role, const CmpiCpp::CmpiName& resultRole, const char** properties,
                     CmpiCpp::CmpiInstanceResult& result) override;
    void associatorNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                         const CmpiCpp::CmpiName& assocClass, const CmpiCpp::CmpiName& resultClass,
                         const CmpiCpp::CmpiName& role, const CmpiCpp::CmpiName& resultRole,
                         CmpiCpp::CmpiObjectPathResult& result) override;
    void references(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                    const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role, const char** properties,
                    CmpiCpp::CmpiInstanceResult& result) override;
    void referenceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                        const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                        CmpiCpp::CmpiObjectPathResult& result) override;

    // The process's broker, which each area provider records when it starts.
    const CMPIBroker* getBroker() const override;

protected:
    // One request, run on a collection by calling it. It also says what it
    // names: its path and, for the association requests, its class filters
    // (a references request names the association as its result class); a
    // filter the request does not have is empty.
    class CollectionRequest {
    public:
        using Run = std::function<void(CmpiManagedInstanceCollection&)>;

        CollectionRequest(const CmpiCpp::CmpiObjectPath& path, const CmpiCpp::CmpiName& assocClass,
                          const CmpiCpp::CmpiName& resultClass, Run run)
            : _path(path), _assocClass(assocClass), _resultClass(resultClass), _run(std::move(run))
        {
        }

        void operator()(CmpiManagedInstanceCollection& collection) const { _run(collection); }
        const CmpiCpp::CmpiObjectPath& path() const { return _path; }
        const CmpiCpp::CmpiName& assocClass() const { return _assocClass; }
        const CmpiCpp::CmpiName& resultClass() const { return _resultClass; }

    private:
        const CmpiCpp::CmpiObjectPath& _path;
        const CmpiCpp::CmpiName& _assocClass;
        const CmpiCpp::CmpiName& _resultClass;
        Run _run;
    };

private:
    // Runs request once on the collection that answers; operation is the
    // CMPI operation's name ("enumInstanceNames", ...).
    virtual void _answer(const char* operation, const CollectionRequest& request) = 0;
};

}  // namespace QDT

#endif
