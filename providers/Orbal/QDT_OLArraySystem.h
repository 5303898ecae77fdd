// The array system: one per array controller, the storage system the
// controller forms with its logical drives, physical drives and enclosures.
// It scopes every device of the controller (their SystemName is its Name),
// keeps a health rolled up from the whole array by the provider core's
// periodic manageDynamic, and answers "Identify" by blinking every physical
// drive of the controller.
#ifndef QDT_ORBAL_QDT_OLARRAYSYSTEM_H
#define QDT_ORBAL_QDT_OLARRAYSYSTEM_H

#include <cstdint>
#include <string>

#include "OrbalConstants.h"
#include "OrbalInstance.h"

namespace QDT {

class QDT_OLArraySystem : public OrbalInstance {
public:
    static constexpr const char* ClassName = Orbal::ArraySystemClassName;

    QDT_OLArraySystem(Logger& logger, const std::string& nameSpace, int controllerIndex, OrbalController* controller);

    // Keys CreationClassName and Name (the controller system name).
    CmpiCpp::CmpiObjectPath getPath() override;
    // Reports the status the last manageDynamic left: OK until the first one.
    CmpiCpp::CmpiInstance getInstance() override;

    // Rolls the controller, its logical drives, enclosures and physical
    // drives of the last snapshot up into one status, logging a change; it
    // sends no indication.
    void manageDynamic(bool indicationsEnabled, const CmpiCpp::CmpiContext& context);
    // "Identify": blinks every physical drive of the controller (OrbalIdentify.h).
    uint32_t invokeMethod(const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in);
    using OrbalInstance::invokeMethod;

    // 2 (OK), 3 (degraded), 6 (error) or 0 (unknown), and its text.
    int getOperationalStatus() const { return _arrayStatus; }
    std::string getStatusDescription() const { return _arrayStatusText; }

private:
    int _arrayStatus;
    std::string _arrayStatusText;
};

}  // namespace QDT

#endif
