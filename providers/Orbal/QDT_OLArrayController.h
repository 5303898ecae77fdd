// The array controller: the controller itself, with its cache, battery,
// priorities and ports and its own status, one per controller. It is also
// the provider core's handle on a controller: the core's worker reaches the
// adapter's controller through getController, matches the controller's other
// objects by getControllerIndex, and runs its change detector, manageDynamic,
// once per pass.
#ifndef QDT_ORBAL_QDT_OLARRAYCONTROLLER_H
#define QDT_ORBAL_QDT_OLARRAYCONTROLLER_H

#include <memory>
#include <string>

#include "OrbalConstants.h"
#include "OrbalControllerChanges.h"
#include "OrbalInstance.h"
#include "OrbalNewestData.h"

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

    // The change detector, run by the worker under the provider mutex. With
    // indications enabled: on the first such call, alerts for the parts
    // already bad; on every call, when the adapter took a newer snapshot of
    // the controller, every difference from the one consumed last is logged,
    // alerted on and listed in changes, and the newer snapshot becomes the
    // consumed one. changes must be emptied by the caller (some lists are
    // only appended to). With indications disabled nothing is read or
    // changed, so the first enabled call shows every change made meanwhile.
    // The alerts are only prepared; the caller delivers changes.alerts after
    // releasing the mutex.
    void manageDynamic(bool indicationsEnabled, OrbalControllerChanges& changes);

    // Test seam: where the detector reads the newest snapshot and its counts
    // (the controller itself by default; null restores it).
    void setNewestDataForTests(std::unique_ptr<OrbalNewestData> source);

    // True until the change detector's first pass ends it.
    bool isFirstPass() const { return _firstPass; }
    void endFirstPass() { _firstPass = false; }

private:
    bool _firstPass = true;
    std::unique_ptr<OrbalNewestData> _newestData;  // null: the controller's own
};

}  // namespace QDT

#endif
