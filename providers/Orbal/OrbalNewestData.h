// Where the change detector reads the adapter's newest snapshot of a
// controller and the two counts that say it is newer: by default the
// controller object itself; tests hand the detector a source of their own
// and so set any snapshot without a simulated controller's replies.
#ifndef QDT_ORBAL_ORBALNEWESTDATA_H
#define QDT_ORBAL_ORBALNEWESTDATA_H

#include <cstdint>
#include <vector>

#include "OrbalController.h"

namespace QDT {

class OrbalNewestData {
public:
    virtual ~OrbalNewestData() = default;
    virtual uint32_t getControllerDataCount() const = 0;
    virtual OrbalControllerData getOLData() const = 0;
    virtual uint32_t getDiskVectorCount() const = 0;
    virtual std::vector<OrbalEnclosure> getAllEnclosures() const = 0;
    virtual std::vector<OrbalPhysicalDisk> getAllPhysicalDisks() const = 0;
    virtual std::vector<OrbalLogicalDisk> getAllLogicalDisks() const = 0;
};

// The controller's own current data and counts.
class OrbalControllerNewestData : public OrbalNewestData {
public:
    explicit OrbalControllerNewestData(const OrbalController& controller) : _controller(controller) {}
    uint32_t getControllerDataCount() const override { return _controller.getControllerDataCount(); }
    OrbalControllerData getOLData() const override { return _controller.getOLData(); }
    uint32_t getDiskVectorCount() const override { return _controller.getDiskVectorCount(); }
    std::vector<OrbalEnclosure> getAllEnclosures() const override { return _controller.getAllEnclosures(); }
    std::vector<OrbalPhysicalDisk> getAllPhysicalDisks() const override { return _controller.getAllPhysicalDisks(); }
    std::vector<OrbalLogicalDisk> getAllLogicalDisks() const override { return _controller.getAllLogicalDisks(); }

private:
    const OrbalController& _controller;
};

}  // namespace QDT

#endif
