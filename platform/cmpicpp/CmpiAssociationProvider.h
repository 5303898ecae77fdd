// A provider of associations. A filter the client did not give (association
// class, result class, role, result role) arrives as an empty name.
#ifndef QDT_CMPICPP_CMPIASSOCIATIONPROVIDER_H
#define QDT_CMPICPP_CMPIASSOCIATIONPROVIDER_H

#include "CmpiProvider.h"
#include "CmpiResult.h"

namespace CmpiCpp {

// CmpiProvider is a virtual base, so a class that also derives from other provider interfaces
// holds a single CmpiProvider part.
class CmpiAssociationProvider : public virtual CmpiProvider {
public:
    CmpiAssociationProvider();
    ~CmpiAssociationProvider() override = default;

    // Instances are delivered through result. The wrapper calls returnDone once this returns, so
    // the override does not call it.
    virtual void associators(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiName& assocClass,
                             const CmpiName& resultClass, const CmpiName& role, const CmpiName& resultRole,
                             const char** properties, CmpiInstanceResult& result) = 0;
    virtual void associatorNames(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiName& assocClass,
                                 const CmpiName& resultClass, const CmpiName& role, const CmpiName& resultRole,
                                 CmpiObjectPathResult& result) = 0;
    virtual void references(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiName& resultClass,
                            const CmpiName& role, const char** properties, CmpiInstanceResult& result) = 0;
    virtual void referenceNames(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiName& resultClass,
                                const CmpiName& role, CmpiObjectPathResult& result) = 0;

    // The MI lives inside this object, so the pointer, and the hdl the table entries cast back,
    // are valid only while the provider exists.
    CMPIAssociationMI* getAssociationMI() { return &_associationMI; }

private:
    CMPIAssociationMI _associationMI;
};

}  // namespace CmpiCpp

#endif
