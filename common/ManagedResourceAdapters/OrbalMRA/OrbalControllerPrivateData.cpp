// The page itself: construction, copies that re-host every record, the
// controller-level replies copied out, the values derived from them and the
// record look-ups. The update is in OrbalControllerPrivateDataUpdate.cpp, the
// queries in OrbalControllerPrivateDataQueries.cpp.
#include "OrbalControllerPrivateData.h"

#include "OrbalReplyFields.h"
#include "bmic_replies.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Identify-controller reply.
constexpr size_t kLogicalDriveCount = 0;
constexpr uint8_t kUseExtendedCount = 255;
constexpr size_t kExtendedLogicalDriveCount = 154;
constexpr size_t kControllerCapabilities = 184;
constexpr uint32_t kMultiPathSupported = 0x20000;

// Points each record of a map at page, so that its look-ups of neighbouring records go to that
// page. It is needed after any copy or swap moves records from one page to another.
template <typename Map>
void rehost(Map& records, OrbalControllerPrivateData* page)
{
    for (auto& entry : records)
        entry.second.set_host_ctlrptr(page);
}

template <typename Map, typename Record>
Record& put(Map& records, typename Map::key_type key, const Record& record, OrbalControllerPrivateData* page)
{
    // insert_or_assign overwrites a record already under key in place, or adds a new one. The
    // stored copy still carries the host of the page record came from, so it is re-hosted before
    // being returned. The reference stays valid until the map drops that entry.
    Record& stored = records.insert_or_assign(key, record).first->second;
    stored.set_host_ctlrptr(page);
    return stored;
}

template <typename Map, typename Record>
int getCopy(const Map& records, typename Map::key_type key, Record* out, const OrbalControllerPrivateData* page)
{
    // Fails with -1 both for an absent key and for a null out, and writes out only on success. The
    // copy is re-hosted so its neighbour look-ups read this page rather than wherever out was last
    // hosted.
    const auto found = records.find(key);
    if (found == records.end() || out == nullptr)
        return -1;
    *out = found->second;
    out->set_host_ctlrptr(page);
    return 0;
}

template <typename Reply>
int copyReply(const std::unique_ptr<Reply>& reply, Reply* out)
{
    // Copies the reply's whole value into out. It gives -1 when the page never stored that reply,
    // for example before the matching update step succeeded.
    if (!reply || out == nullptr)
        return -1;
    *out = *reply;
    return 0;
}

uint16_t entryOrZero(int entry)
{
    // A failing (negative) result reads as 0, so callers cannot tell an unknown drive from an
    // entry of 0: -1 gives 0, and 37 gives 37.
    return entry > 0 ? static_cast<uint16_t>(entry) : 0;
}

}  // namespace

OrbalControllerPrivateData::OrbalControllerPrivateData() = default;

// Member-wise copy. The maps copied here still hold records hosted by other, which the last call
// in the body corrects.
OrbalControllerPrivateData::OrbalControllerPrivateData(const OrbalControllerPrivateData& other)
    : _identify_controller(orbalCopyReply(other._identify_controller)),
      _posted_write_status(orbalCopyReply(other._posted_write_status)),
      _sense_subsystem_info(orbalCopyReply(other._sense_subsystem_info)),
      _controller_parameters(orbalCopyReply(other._controller_parameters)),
      _physical_disks(other._physical_disks),
      _logical_disks(other._logical_disks),
      _enclosures(other._enclosures),
      _pci_info(orbalCopyReply(other._pci_info)),
      _erase_progress(orbalCopyReply(other._erase_progress))
{
    std::memcpy(_controller_lunaddrbytes, other._controller_lunaddrbytes, sizeof(_controller_lunaddrbytes));
    std::memcpy(_inquiry_bytes, other._inquiry_bytes, sizeof(_inquiry_bytes));
    // Without this, the copy's records would read their neighbours from other, and would dangle
    // once other is destroyed.
    rehostRecords();
}

OrbalControllerPrivateData& OrbalControllerPrivateData::operator=(const OrbalControllerPrivateData& other)
{
    if (this != &other) {
        // Copy-and-swap: the copy is built first, so a throw leaves this page untouched, and the
        // swap itself cannot throw.
        OrbalControllerPrivateData copy(other);
        swap(copy);
        // std::map swaps its nodes rather than its elements, so the records now held here were
        // hosted by copy, which is destroyed on return. They must point at this page instead.
        rehostRecords();
    }
    return *this;
}

OrbalControllerPrivateData::~OrbalControllerPrivateData() = default;

void OrbalControllerPrivateData::swap(OrbalControllerPrivateData& other) noexcept
{
    using std::swap;
    // Exchanges every member without re-hosting; a caller that keeps either side must call
    // rehostRecords on it afterwards.
    swap(_controller_lunaddrbytes, other._controller_lunaddrbytes);
    swap(_identify_controller, other._identify_controller);
    swap(_posted_write_status, other._posted_write_status);
    swap(_sense_subsystem_info, other._sense_subsystem_info);
    swap(_controller_parameters, other._controller_parameters);
    swap(_physical_disks, other._physical_disks);
    swap(_logical_disks, other._logical_disks);
    swap(_enclosures, other._enclosures);
    swap(_inquiry_bytes, other._inquiry_bytes);
    swap(_pci_info, other._pci_info);
    swap(_erase_progress, other._erase_progress);
}

void OrbalControllerPrivateData::rehostRecords()
{
    rehost(_physical_disks, this);
    rehost(_logical_disks, this);
    rehost(_enclosures, this);
}

void OrbalControllerPrivateData::set_controller_lunaddrbytes(const uint8_t* lun)
{
    // Reads exactly 8 bytes from lun; a null pointer keeps the previous address.
    if (lun != nullptr)
        std::memcpy(_controller_lunaddrbytes, lun, sizeof(_controller_lunaddrbytes));
}

// ---------------------------------------------------------------------------
// Controller-level data

int OrbalControllerPrivateData::get_identify_controller_data(bmic_identify_controller_t* out) const
{
    return copyReply(_identify_controller, out);
}

int OrbalControllerPrivateData::get_posted_write_status_data(bmic_posted_write_status_t* out) const
{
    return copyReply(_posted_write_status, out);
}

int OrbalControllerPrivateData::get_sense_subsystem_info_data(bmic_sense_subsystem_info_t* out) const
{
    return copyReply(_sense_subsystem_info, out);
}

int OrbalControllerPrivateData::get_sense_controller_parameters_data(bmic_controller_parameters_t* out) const
{
    return copyReply(_controller_parameters, out);
}

void OrbalControllerPrivateData::get_inquiry_bytes(uint8_t* out, int length) const
{
    // Bytes of out past the copied count are left untouched; a null out or a length of 0 or less
    // writes nothing.
    if (out != nullptr && length > 0)
        std::memcpy(out, _inquiry_bytes, static_cast<size_t>(std::min(length, InquirySize)));
}

int OrbalControllerPrivateData::getPCIInfo(OrbalControllerPCIInfo& out) const
{
    if (!_pci_info) {
        out = {};
        return -1;
    }
    out = *_pci_info;
    return 0;
}

// ---------------------------------------------------------------------------
// Derived values

int OrbalControllerPrivateData::number_of_configured_logical_drives() const
{
    if (!_identify_controller)
        return -1;
    const uint8_t count = _identify_controller->bytes[kLogicalDriveCount];
    // Example: byte 0 holding 12 gives 12, while byte 0 holding 255 gives the 16-bit count decoded
    // at offset 154 instead.
    return count != kUseExtendedCount ? count : bmic16_to_cpu(_identify_controller->bytes + kExtendedLogicalDriveCount);
}

bool OrbalControllerPrivateData::multiPathSupported() const
{
    // The null test short-circuits, so the capability word is read only when the reply exists.
    return _identify_controller &&
           (bmic32_to_cpu(_identify_controller->bytes + kControllerCapabilities) & kMultiPathSupported) != 0;
}

OrbalAcceleratorStatusEnum OrbalControllerPrivateData::getAcceleratorStatus(int logicalDrive) const
{
    if (!_posted_write_status)
        return acceleratorStatusUnknown;
    const int enabled = bmic_logical_drive_cache_enabled(_posted_write_status.get(), logicalDrive);
    // A negative answer becomes Unknown rather than Disabled, so a drive the reply cannot speak
    // for is never reported as uncached.
    if (enabled < 0)
        return acceleratorStatusUnknown;
    return enabled != 0 ? acceleratorStatusEnabled : acceleratorStatusDisabled;
}

uint16_t OrbalControllerPrivateData::get_physical_drive_erase_status(int drive) const
{
    // Both guards give 0: a page with no erase reply, and a negative per-drive result through
    // entryOrZero.
    return _erase_progress ? entryOrZero(bmic_physical_drive_erase_status(_erase_progress.get(), drive)) : 0;
}

uint16_t OrbalControllerPrivateData::get_logical_drive_erase_status(int logicalDrive) const
{
    return _erase_progress ? entryOrZero(bmic_logical_drive_erase_status(_erase_progress.get(), logicalDrive)) : 0;
}

// ---------------------------------------------------------------------------
// Records

int OrbalControllerPrivateData::get_OL_physical_disk(unsigned short drive, OL_physical_disk* out) const
{
    return getCopy(_physical_disks, drive, out, this);
}

int OrbalControllerPrivateData::get_OL_logical_disk(int logicalDrive, OL_logical_disk* out) const
{
    return getCopy(_logical_disks, logicalDrive, out, this);
}

int OrbalControllerPrivateData::get_OL_enclosure(int boxIndex, OL_enclosure* out) const
{
    return getCopy(_enclosures, boxIndex, out, this);
}

const OL_physical_disk* OrbalControllerPrivateData::find_OL_physical_disk(unsigned short drive) const
{
    // The pointer refers into the map. It stays valid while the entry is kept, sees later
    // put_OL_physical_disk replacements of that drive, and is lost when the page is assigned to or
    // destroyed.
    const auto found = _physical_disks.find(drive);
    return found != _physical_disks.end() ? &found->second : nullptr;
}

OL_physical_disk& OrbalControllerPrivateData::put_OL_physical_disk(unsigned short drive, const OL_physical_disk& record)
{
    return put(_physical_disks, drive, record, this);
}

OL_logical_disk& OrbalControllerPrivateData::put_OL_logical_disk(int logicalDrive, const OL_logical_disk& record)
{
    return put(_logical_disks, logicalDrive, record, this);
}

OL_enclosure& OrbalControllerPrivateData::put_OL_enclosure(int boxIndex, const OL_enclosure& record)
{
    return put(_enclosures, boxIndex, record, this);
}

uint64_t OrbalControllerPrivateData::find_highest_block_used(int drive) const
{
    uint64_t highest = 0;
    // Each logical drive reports its own highest block on drive and the largest wins: 500 and 9000
    // give 9000, and a page with no logical drives gives 0.
    for (const auto& entry : _logical_disks)
        highest = std::max(highest, entry.second.find_highest_block_used(drive));
    return highest;
}
