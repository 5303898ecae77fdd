// The array controller: the controller itself, with its cache, battery,
// priorities and ports and its own status, one per controller. It is also
// the provider core's handle on a controller: the core's worker reaches the
// adapter's controller through getController, matches the controller's other
// objects by getControllerIndex, and runs its change detection (a member the
// core adds) once per pass, doing its first-pass work while isFirstPass holds.
#ifndef QDT_ORBAL_QDT_OLARRAYCONTROLLER_H
#define QDT_ORBAL_QDT_OLARRAYCONTROLLER_H

#include <string>

#include "OrbalConstants.h"
#include "OrbalInstance.h"

namespace QDT {

class QDT_OLArrayController : public OrbalInstance {
public:
    static constexpr const char* ClassName = Orbal::ArrayControllerClassName;

    QDT_OLArrayController(Logger& logger, const std::string& nameSpace, int controllerIndex,
                          OrbalController* controller);

    // Keys CreationClassName and Name (the controller system name).
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

    OrbalController* getController() const { return _controller; }

    // True until the change detector's first pass ends it.
    bool isFirstPass() const { return _firstPass; }
    void endFirstPass() { _firstPass = false; }

private:
    bool _firstPass = true;
};

}  // namespace QDT

#endif
