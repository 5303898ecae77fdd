// A provider of indications: the object manager tells it which filters its
// subscribers hold, and when indications are wanted at all.
#ifndef QDT_CMPICPP_CMPIINDICATIONPROVIDER_H
#define QDT_CMPICPP_CMPIINDICATIONPROVIDER_H

#include <string>

#include "CmpiObjectPath.h"
#include "CmpiProvider.h"

namespace CmpiCpp {

class CmpiIndicationProvider : public virtual CmpiProvider {
public:
    CmpiIndicationProvider();
    ~CmpiIndicationProvider() override = default;

    // Defaults for a provider that sends indications without filtering them:
    // every filter is accepted, nothing is polled, the notices change nothing.
    // Throw to refuse the filter (e.g. CMPI_RC_ERR_ACCESS_DENIED).
    virtual void authorizeFilter(const CmpiContext& ctx, const CMPISelectExp* filter, const std::string& className,
                                 const CmpiObjectPath& path, const std::string& user);
    // True asks the object manager to poll: the table answers CMPI_RC_OK;
    // false answers CMPI_RC_ERR_NOT_SUPPORTED (no polling for this provider).
    virtual bool mustPoll(const CmpiContext& ctx, const CMPISelectExp* filter, const std::string& className,
                          const CmpiObjectPath& path);
    virtual void activateFilter(const CmpiContext& ctx, const CMPISelectExp* filter, const std::string& className,
                                const CmpiObjectPath& path, bool firstActivation);
    virtual void deactivateFilter(const CmpiContext& ctx, const CMPISelectExp* filter, const std::string& className,
                                  const CmpiObjectPath& path, bool lastActivation);
    virtual void enableIndications(const CmpiContext& ctx);
    virtual void disableIndications(const CmpiContext& ctx);

    CMPIIndicationMI* getIndicationMI() { return &_indicationMI; }

private:
    CMPIIndicationMI _indicationMI;
};

}  // namespace CmpiCpp

#endif
