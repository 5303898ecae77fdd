// A provider of instances. getInstanceMI() is the CMPI table that routes the
// object manager's calls to the virtual operations below.
#ifndef QDT_CMPICPP_CMPIINSTANCEPROVIDER_H
#define QDT_CMPICPP_CMPIINSTANCEPROVIDER_H

#include <string>

#include "CmpiInstance.h"
#include "CmpiProvider.h"
#include "CmpiResult.h"

namespace CmpiCpp {

class CmpiInstanceProvider : public virtual CmpiProvider {
public:
    CmpiInstanceProvider();
    ~CmpiInstanceProvider() override = default;

    // properties: the null-terminated property list, or null for all properties.
    virtual void enumInstanceNames(const CmpiContext& ctx, const CmpiObjectPath& path,
                                   CmpiObjectPathResult& result) = 0;
    virtual void enumInstances(const CmpiContext& ctx, const CmpiObjectPath& path, const char** properties,
                               CmpiInstanceResult& result) = 0;
    virtual void getInstance(const CmpiContext& ctx, const CmpiObjectPath& path, const char** properties,
                             CmpiInstanceResult& result) = 0;
    // The four below fail with CMPI_RC_ERR_NOT_SUPPORTED unless overridden.
    virtual void createInstance(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiInstance& instance,
                                CmpiObjectPathResult& result);
    virtual void modifyInstance(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiInstance& instance,
                                const char** properties);
    virtual void deleteInstance(const CmpiContext& ctx, const CmpiObjectPath& path);
    virtual void execQuery(const CmpiContext& ctx, const CmpiObjectPath& path, const std::string& query,
                           const std::string& language, CmpiObjectPathResult& result);

    CMPIInstanceMI* getInstanceMI() { return &_instanceMI; }

private:
    CMPIInstanceMI _instanceMI;
};

}  // namespace CmpiCpp

#endif
