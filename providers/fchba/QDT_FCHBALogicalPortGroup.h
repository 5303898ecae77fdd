// The group of one HBA's ports, named by the HBA's node WWN.
#ifndef QDT_FCHBA_QDT_FCHBALOGICALPORTGROUP_H
#define QDT_FCHBA_QDT_FCHBALOGICALPORTGROUP_H

#include <string>

#include "FCHBAElement.h"
#include "FcHbaAdapter.h"

namespace QDT {

class QDT_FCHBALogicalPortGroup : public FCHBAElement {
public:
    // The adapter must outlive the object.
    QDT_FCHBALogicalPortGroup(Logger& logger, const std::string& nameSpace, FcHbaAdapter* adapter);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    CmpiCpp::CmpiObjectPath _path(const std::string& nodeWWN) const;

    FcHbaAdapter* const _adapter;
};

}  // namespace QDT

#endif
