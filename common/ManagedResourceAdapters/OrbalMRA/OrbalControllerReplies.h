// The controller-level replies of one update and the controller data they
// decode into: identity, ports, cache, backup power and priorities.
#ifndef ORBAL_CONTROLLER_REPLIES_H
#define ORBAL_CONTROLLER_REPLIES_H

#include "OrbalControllerData.h"
#include "bmic_types.h"

#include <cstdint>

struct OrbalControllerReplies {
    static constexpr int InquirySize = 64;

    bmic_identify_controller_t identifyController;
    bmic_posted_write_status_t postedWriteStatus;
    uint8_t inquiry[InquirySize];  // standard inquiry data
    bmic_sense_subsystem_info_t subsystemInfo;
    bmic_controller_parameters_t controllerParameters;
};

// Sets every field of data the replies give. The controller type (from the
// board row) chooses where the port counts come from; the PCI address names
// a controller that reports no serial number. The operational status follows
// from the cache and battery states set here.
void orbalDecodeControllerReplies(const OrbalControllerReplies& replies, controllerTypeEnum type,
                                  const OrbalControllerPCIInfo& pci, OrbalControllerData& data);

// The operational status of a controller with that cache and battery state.
controllerOperationalStatusEnum orbalControllerOperationalStatus(cacheStatusEnum cache, batteryStatusEnum battery);

#endif
