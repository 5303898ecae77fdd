// The controller's update: read the controller into the background page,
// decode the controller-level replies, publish page and data together, then
// raise the counters.
#include "OrbalController.h"

#include "AutoMutex.h"
#include "OrbalBoardIDs.h"
#include "OrbalControllerReplies.h"
#include "OrbalEventMonitor.h"
#include "QDTPhysloc.h"
#include "bmic_replies.h"

#include <fcntl.h>
#include <memory>
#include <new>
#include <unistd.h>
#include <utility>

namespace {

constexpr size_t kBoardId = 26;  // identify controller

// The controller's device, closed on every way out.
class DeviceNode {
public:
    explicit DeviceNode(const char* path) : _fd(::open(path, O_RDWR | O_CLOEXEC | O_NOFOLLOW)) {}
    ~DeviceNode() { close(); }
    DeviceNode(const DeviceNode&) = delete;
    DeviceNode& operator=(const DeviceNode&) = delete;
    int fd() const { return _fd; }
    void close()
    {
        if (_fd >= 0)
            ::close(_fd);
        _fd = -1;
    }

private:
    int _fd;
};

}  // namespace

int OrbalController::updateAll(OrbalEventMonitor* monitor, const OrbalControllerData& data,
                               QDT::DataStore* partNumberStore)
{
    QDT::AutoMutex serialised(&_updateLock);
    // Until an update succeeds the current data are the data given, so a
    // controller that cannot be read still has its identity. Later, the data
    // given are the caller's copy of the current data, which an update that
    // ran while the caller waited may have made stale: they are not put back.
    if (_diskVectorCount == 0)
        _setOLData(data);
    try {
        OrbalControllerData work = data;
        return _update(monitor, work, partNumberStore);
    } catch (const std::bad_alloc&) {
        _logger.error("update of %s ran out of memory", data.get_controller_address().get_device_node());
        return UpdateFailed;
    }
}

int OrbalController::_update(OrbalEventMonitor* monitor, OrbalControllerData& work, QDT::DataStore* partNumberStore)
{
    const OrbalControllerAddress address = work.get_controller_address();
    const char* node = address.get_device_node();
    DeviceNode device(node);
    if (device.fd() < 0)
        return UpdateFailed;

    OrbalControllerPrivateData& background = _background_page();
    background.set_controller_lunaddrbytes(reinterpret_cast<const uint8_t*>(address.get_lunaddress()));
    const uint32_t rescanValue = monitor != nullptr ? monitor->controller_needs_rescan(address) : 0;
    const bool rescan = monitor == nullptr || rescanValue != 0;

    // The foreground page changes only in this object's own flip, so it is
    // read here without pageLock.
    if (background.update_controller(node, device.fd(), rescan, &_foreground_page()) < 0) {
        _logger.info("update_controller %s failed.\n", node);
        return UpdateFailed;
    }
    device.close();

    auto replies = std::make_unique<OrbalControllerReplies>();
    int failed = background.get_identify_controller_data(&replies->identifyController);
    failed |= background.get_posted_write_status_data(&replies->postedWriteStatus);
    background.get_inquiry_bytes(replies->inquiry, OrbalControllerReplies::InquirySize);
    failed |= background.get_sense_subsystem_info_data(&replies->subsystemInfo);
    failed |= background.get_sense_controller_parameters_data(&replies->controllerParameters);
    OrbalControllerPCIInfo pci = {};
    failed |= background.getPCIInfo(pci);
    if (failed != 0) {
        _logger.info("Getting basic info from ctlr %s failed.\n", node);
        return UpdateFailed;
    }

    work.setPCIInfo(pci);
    work.setPhysloc(QDT::QDTPhysloc::getPhyslocFromPCITuple({pci.domain, pci.bus, pci.device, pci.function}));
    work.setpartNumber(
        QDT::QDTPhysloc::getPartNumberFromDBby4PCIID(pci.domain, pci.bus, pci.device, pci.function, partNumberStore));

    const int row = orbalBoardIDsLookupBoardID(bmic32_to_cpu(replies->identifyController.bytes + kBoardId));
    const auto type = static_cast<controllerTypeEnum>(orbalBoardIDsGetControllerType(row));
    work.setModel(orbalBoardIDsGetControllerName(row));
    work.setControllerType(type);
    work.setOLPorts(orbalBoardIDsGetPortNames(row));
    orbalDecodeControllerReplies(*replies, type, pci, work);

    _flip_private_data(work);

    // Counted only now that the new data can be read: whoever sees a count
    // finds data at least as new.
    if (rescan) {
        if (monitor != nullptr)
            monitor->mark_controller_rescanned(address, rescanValue);
        ++_possibleSignificantDiskVectorChangeCount;
    }
    const uint32_t ready = ++_readyControllerDataCount;
    _logger.info("Adjusted %s ready_controller_data_count to %d\n", node, ready);
    ++_diskVectorCount;
    return UpdateDone;
}

void OrbalController::_flip_private_data(const OrbalControllerData& data)
{
    // Both copies are made before anything changes, so running out of memory
    // leaves the object as it was; the lock is held for the swaps only.
    auto nextBackground = std::make_unique<OrbalControllerPrivateData>(_background_page());
    OrbalControllerData published = data;
    {
        QDT::AutoMutex lock(&_pageLock);
        const int filled = _pageIndex & 1;
        _pageIndex = 1 - filled;
        std::swap(_pages[1 - filled], nextBackground);
        std::swap(_currentData, published);
    }
    // nextBackground now holds the old foreground page, published the old
    // data: both are freed here, outside the lock.
}
