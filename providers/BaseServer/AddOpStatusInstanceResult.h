// The result of an enumeration or get of the computer system: it adds the
// group status the other providers posted to the "QDT_ComputerSystem"
// instance and passes every instance on to the request's own result.
#ifndef QDT_BASESERVER_ADDOPSTATUSINSTANCERESULT_H
#define QDT_BASESERVER_ADDOPSTATUSINSTANCERESULT_H

#include <ctime>
#include <string>

#include "CmpiCpp.h"

namespace QDT {

class AddOpStatusInstanceResult : public CmpiCpp::CmpiInstanceResult {
public:
    // operationalStatus and classNames as GroupStatus::arrays gives them.
    AddOpStatusInstanceResult(CmpiCpp::CmpiInstanceResult& result, const CmpiCpp::CmpiArray& operationalStatus,
                              const CmpiCpp::CmpiArray& classNames, time_t timeOfLastStateChange);

    void deliver(const CmpiCpp::CmpiInstance& instance) override;

private:
    CmpiCpp::CmpiArray _statusDescriptions() const;
    uint16_t _healthState() const;
    std::string _statusText() const;
    uint16_t _combinedStatus() const;

    CmpiCpp::CmpiInstanceResult& _result;
    CmpiCpp::CmpiArray _operationalStatus;
    CmpiCpp::CmpiArray _operationalStatusClassNames;
    time_t _timeOfLastStateChange;
};

}  // namespace QDT

#endif
