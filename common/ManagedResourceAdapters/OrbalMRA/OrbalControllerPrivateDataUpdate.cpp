// The page's update: the controller-level commands, then the logical-drive,
// physical-drive and enclosure records. Without a rescan, what changes
// rarely is taken from the previous page and only what it knows is asked for.
#include "OrbalControllerPrivateData.h"

#include "OrbalReplyFields.h"
#include "bmic_commands.h"
#include "bmic_discovery.h"
#include "bmic_replies.h"

#include <cstring>
#include <new>

namespace {

// Identify-controller reply.
constexpr size_t kControllerFeatures = 118;
constexpr uint8_t kEraseProgressSupported = 0x02;
constexpr size_t kEnclosureCount = 160;

constexpr int kMaxLogicalDrive = 1023;
constexpr int kMaxBoxIndex = 15;

// A command that went through and completed with success, or with a data
// underrun where the command's reply may come short. A request that did not
// go through leaves error as it was, so its status is never read.
bool completed(int result, const orbal_error_info_t& error, bool underrunAccepted)
{
    return result == 0 && (error.command_status == BMIC_STATUS_SUCCESS ||
                           (underrunAccepted && error.command_status == BMIC_STATUS_DATA_UNDERRUN));
}

template <typename Reply>
bool ensureBuffer(std::unique_ptr<Reply>& reply)
{
    if (!reply)
        reply.reset(new (std::nothrow) Reply());
    return reply != nullptr;
}

// The rule of the cached controller-level replies: without a rescan, a reply
// the previous page holds is copied and reads as a command that went through
// with status 0; otherwise send fills the page's own buffer.
template <typename Reply, typename Send>
int cachedReply(std::unique_ptr<Reply>& mine, const std::unique_ptr<Reply>* previous, bool rescan,
                orbal_error_info_t* error, Send send)
{
    if (error == nullptr || !ensureBuffer(mine))
        return -1;
    if (!rescan && previous != nullptr && *previous) {
        *mine = **previous;
        error->command_status = BMIC_STATUS_SUCCESS;
        return 0;
    }
    return send(mine.get());
}

}  // namespace

int OrbalControllerPrivateData::update_controller(const char* deviceNode, int fd, bool rescan,
                                                  const OrbalControllerPrivateData* previous)
{
    if (do_get_pci_info(fd) != 0)
        return -1;

    using Step = int (OrbalControllerPrivateData::*)(int, orbal_error_info_t*, bool, const OrbalControllerPrivateData*);
    const struct {
        Step step;
        bool underrunAccepted;
    } controllerSteps[] = {
        {&OrbalControllerPrivateData::do_identify_controller, false},
        {&OrbalControllerPrivateData::do_posted_write_status, true},
        {&OrbalControllerPrivateData::do_inquiry, true},
        {&OrbalControllerPrivateData::do_sense_subsystem_info, false},
        {&OrbalControllerPrivateData::do_sense_controller_parameters, false},
    };
    for (const auto& step : controllerSteps) {
        orbal_error_info_t error = {};
        if (!completed((this->*step.step)(fd, &error, rescan, previous), error, step.underrunAccepted))
            return -1;
    }

    // Erase progress is optional: a controller without it, or a request that
    // does not go through, leaves every erase status at 0. Only a controller
    // that answers with an error fails the update.
    orbal_error_info_t error = {};
    if (do_sense_erase_progress(fd, &error) == 0 && !completed(0, error, true))
        return -1;

    if (update_logical_disks(deviceNode, fd, rescan, previous) != 0)
        return -1;
    if (update_physical_disks(fd, rescan, previous) != 0)
        return -1;
    update_physical_disk_rebuild_status();
    return update_enclosures(fd, rescan, previous) != 0 ? -1 : 0;
}

// ---------------------------------------------------------------------------
// Controller-level commands

int OrbalControllerPrivateData::do_get_pci_info(int fd)
{
    // A controller's PCI address does not change: read once, then carried by
    // every copy of the page.
    if (_pci_info)
        return 0;
    std::unique_ptr<OrbalControllerPCIInfo> info(new (std::nothrow) OrbalControllerPCIInfo());
    if (!info || bmic_get_pci_info(fd, info.get()) != 0)
        return -1;
    _pci_info = std::move(info);
    return 0;
}

int OrbalControllerPrivateData::do_identify_controller(int fd, orbal_error_info_t* error, bool rescan,
                                                       const OrbalControllerPrivateData* previous)
{
    const bmic_lun_address_t lun = orbalLunAddress(_controller_lunaddrbytes);
    return cachedReply(
        _identify_controller, previous ? &previous->_identify_controller : nullptr, rescan, error,
        [&](bmic_identify_controller_t* reply) { return bmic_identify_controller(fd, &lun, reply, error); });
}

int OrbalControllerPrivateData::do_posted_write_status(int fd, orbal_error_info_t* error, bool rescan,
                                                       const OrbalControllerPrivateData* previous)
{
    const bmic_lun_address_t lun = orbalLunAddress(_controller_lunaddrbytes);
    return cachedReply(
        _posted_write_status, previous ? &previous->_posted_write_status : nullptr, rescan, error,
        [&](bmic_posted_write_status_t* reply) { return bmic_posted_write_status(fd, &lun, reply, error); });
}

int OrbalControllerPrivateData::do_inquiry(int fd, orbal_error_info_t* error, bool rescan,
                                           const OrbalControllerPrivateData* previous)
{
    if (error == nullptr)
        return -1;
    // Every page has inquiry data, so without a rescan they are always copied.
    if (!rescan && previous != nullptr) {
        std::memcpy(_inquiry_bytes, previous->_inquiry_bytes, sizeof(_inquiry_bytes));
        error->command_status = BMIC_STATUS_SUCCESS;
        return 0;
    }
    const bmic_lun_address_t lun = orbalLunAddress(_controller_lunaddrbytes);
    return bmic_inquiry(fd, &lun, 0, _inquiry_bytes, InquirySize, error);
}

int OrbalControllerPrivateData::do_sense_subsystem_info(int fd, orbal_error_info_t* error, bool rescan,
                                                        const OrbalControllerPrivateData* previous)
{
    const bmic_lun_address_t lun = orbalLunAddress(_controller_lunaddrbytes);
    return cachedReply(
        _sense_subsystem_info, previous ? &previous->_sense_subsystem_info : nullptr, rescan, error,
        [&](bmic_sense_subsystem_info_t* reply) { return bmic_sense_subsystem_info(fd, &lun, reply, error); });
}

int OrbalControllerPrivateData::do_sense_controller_parameters(int fd, orbal_error_info_t* error, bool rescan,
                                                               const OrbalControllerPrivateData* previous)
{
    const bmic_lun_address_t lun = orbalLunAddress(_controller_lunaddrbytes);
    return cachedReply(
        _controller_parameters, previous ? &previous->_controller_parameters : nullptr, rescan, error,
        [&](bmic_controller_parameters_t* reply) { return bmic_sense_controller_parameters(fd, &lun, reply, error); });
}

int OrbalControllerPrivateData::do_sense_erase_progress(int fd, orbal_error_info_t* error)
{
    if (error == nullptr || !_identify_controller ||
        (_identify_controller->bytes[kControllerFeatures] & kEraseProgressSupported) == 0) {
        // A copy of a page from before the controller stopped reporting erase
        // progress must not keep showing its last states.
        _erase_progress.reset();
        return -1;
    }
    if (!ensureBuffer(_erase_progress))
        return -1;
    std::memset(_erase_progress.get(), 0, sizeof(*_erase_progress));
    const bmic_lun_address_t lun = orbalLunAddress(_controller_lunaddrbytes);
    const int result = bmic_sense_erase_progress(fd, &lun, _erase_progress.get(), error);
    if (result != 0)
        std::memset(_erase_progress.get(), 0, sizeof(*_erase_progress));
    return result;
}

// ---------------------------------------------------------------------------
// Records

int OrbalControllerPrivateData::update_logical_disks(const char* deviceNode, int fd, bool rescan,
                                                     const OrbalControllerPrivateData* previous)
{
    _logical_disks.clear();
    const int configured = number_of_configured_logical_drives();
    if (configured < 0)
        return -1;
    const bool fullRead = rescan || previous == nullptr;
    int stored = 0;
    for (int n = 0; stored < configured && n <= kMaxLogicalDrive; ++n) {
        const OL_logical_disk* before = nullptr;
        if (!fullRead) {
            const auto found = previous->_logical_disks.find(n);
            if (found == previous->_logical_disks.end())
                continue;  // known again after the next rescan
            before = &found->second;
        }
        // Built in place: a record holds several replies.
        const auto slot = _logical_disks.try_emplace(n, this, n).first;
        if (slot->second.update_all(deviceNode, fd, _controller_lunaddrbytes, fullRead, before) != 0) {
            _logical_disks.erase(slot);
            continue;
        }
        slot->second.setAcceleratorStatus(getAcceleratorStatus(n));
        ++stored;
    }
    return 0;
}

int OrbalControllerPrivateData::update_physical_disks(int fd, bool rescan, const OrbalControllerPrivateData* previous)
{
    if (!_identify_controller)
        return -1;
    const bool hotPlug = bmic_supports_phy_disk_hotplug(_identify_controller.get()) != 0;
    const auto offset = static_cast<unsigned short>(bmic_drive_number_offset(_identify_controller.get()) & 0xFF);

    // Every drive a logical drive uses or the controller reports present.
    bmic_drive_bitmap_t allDrives = {}, activeSpares = {};
    for (const auto& entry : _logical_disks) {
        bmic_drive_bitmap_t drives;
        entry.second.get_data_disk_bitmap(&drives);
        bmic_or_disk_bitmaps(&allDrives, &drives);
        entry.second.get_spare_disk_bitmap(&drives);
        bmic_or_disk_bitmaps(&allDrives, &drives);
        entry.second.get_active_spare_bitmap(&drives);
        bmic_or_disk_bitmaps(&activeSpares, &drives);
    }
    bmic_drive_bitmap_t present;
    bmic_get_phy_disk_bitmap(_identify_controller.get(), &present);
    bmic_or_disk_bitmaps(&allDrives, &present);

    _physical_disks.clear();
    const bool fullRead = rescan || previous == nullptr;
    for (int drive = bmic_next_disk(&allDrives, -1); drive >= 0; drive = bmic_next_disk(&allDrives, drive)) {
        const auto index = static_cast<unsigned short>(drive);
        if (!fullRead) {
            const OL_physical_disk* before = previous->find_OL_physical_disk(index);
            if (before == nullptr || before->GetBMICDriveNumber() == OL_physical_disk::NoDriveNumber)
                continue;  // known again after the next rescan
            const auto slot = _physical_disks.try_emplace(index, this).first;
            if (slot->second.update_all(fd, _controller_lunaddrbytes, false, before) != 0)
                _physical_disks.erase(slot);
            continue;
        }
        const auto slot = _physical_disks.try_emplace(index, this, index, offset).first;
        OL_physical_disk& record = slot->second;
        record.setIsActiveSpare(bmic_disk_in_bitmap(&activeSpares, drive) != 0);
        if (record.update_all(fd, _controller_lunaddrbytes, true, nullptr) != 0) {
            _physical_disks.erase(slot);
            continue;
        }
        record.setIsHotSwappable(hotPlug);
    }
    return 0;
}

void OrbalControllerPrivateData::update_physical_disk_rebuild_status()
{
    bmic_drive_bitmap_t known = {};
    for (auto& entry : _physical_disks) {
        bmic_bitmap_set_bit(&known, entry.first);
        entry.second.setRebuilding(false);
    }
    for (const auto& entry : _logical_disks) {
        bmic_drive_bitmap_t rebuilding;
        entry.second.get_rebuilding_drive_bitmap(&rebuilding);
        for (int drive = bmic_next_disk(&rebuilding, -1); drive >= 0; drive = bmic_next_disk(&rebuilding, drive))
            if (bmic_disk_in_bitmap(&known, drive))
                _physical_disks.at(static_cast<unsigned short>(drive)).setRebuilding(true);
    }
}

int OrbalControllerPrivateData::update_enclosures(int fd, bool rescan, const OrbalControllerPrivateData* previous)
{
    if (!_identify_controller)
        return -1;
    const bool fullRead = rescan || previous == nullptr;
    if (fullRead)
        _enclosures.clear();

    // Boxes are asked in order until as many as the controller announces
    // have answered; an update without rescan asks only the boxes the
    // previous page knows and drops those that stop answering.
    const unsigned announced = _identify_controller->bytes[kEnclosureCount];
    unsigned answered = 0;
    for (int box = 0; box <= kMaxBoxIndex && answered < announced; ++box) {
        if (fullRead) {
            OL_enclosure record(this, box);
            if (record.update_all(fd, _controller_lunaddrbytes, true, nullptr) == 0) {
                put_OL_enclosure(box, record);
                ++answered;
            }
            continue;
        }
        const auto before = previous->_enclosures.find(box);
        if (before == previous->_enclosures.end())
            continue;
        OL_enclosure record(before->second);
        record.set_host_ctlrptr(this);
        if (record.update_all(fd, _controller_lunaddrbytes, false, &before->second) == 0) {
            put_OL_enclosure(box, record);
            ++answered;
        } else {
            _enclosures.erase(box);
        }
    }
    return 0;
}
