#include "OrbalControllerPrivateData.h"

#include "bmic_replies.h"

#include <algorithm>

namespace {

constexpr size_t kControllerCapabilities = 184;
constexpr uint32_t kMultiPathSupported = 0x20000;

template <typename Map, typename Record>
void put(Map& records, typename Map::key_type key, const Record& record, OrbalControllerPrivateData* page)
{
    Record& stored = records.insert_or_assign(key, record).first->second;
    stored.set_host_ctlrptr(page);
}

uint16_t entryOrZero(int entry)
{
    return entry > 0 ? static_cast<uint16_t>(entry) : 0;
}

}  // namespace

OrbalControllerPrivateData::OrbalControllerPrivateData() = default;

OrbalControllerPrivateData::~OrbalControllerPrivateData() = default;

void OrbalControllerPrivateData::put_OL_physical_disk(unsigned short drive, const OL_physical_disk& record)
{
    put(physical_disks, drive, record, this);
}

void OrbalControllerPrivateData::put_OL_logical_disk(int logicalDrive, const OL_logical_disk& record)
{
    put(logical_disks, logicalDrive, record, this);
}

void OrbalControllerPrivateData::put_OL_enclosure(int boxIndex, const OL_enclosure& record)
{
    put(enclosures, boxIndex, record, this);
}

const OL_physical_disk* OrbalControllerPrivateData::find_OL_physical_disk(unsigned short drive) const
{
    const auto found = physical_disks.find(drive);
    return found != physical_disks.end() ? &found->second : nullptr;
}

bool OrbalControllerPrivateData::multiPathSupported() const
{
    return identify_controller &&
           (bmic32_to_cpu(identify_controller->bytes + kControllerCapabilities) & kMultiPathSupported) != 0;
}

uint16_t OrbalControllerPrivateData::get_physical_drive_erase_status(int drive) const
{
    return erase_progress ? entryOrZero(bmic_physical_drive_erase_status(erase_progress.get(), drive)) : 0;
}

uint16_t OrbalControllerPrivateData::get_logical_drive_erase_status(int logicalDrive) const
{
    return erase_progress ? entryOrZero(bmic_logical_drive_erase_status(erase_progress.get(), logicalDrive)) : 0;
}

uint64_t OrbalControllerPrivateData::find_highest_block_used(int drive) const
{
    uint64_t highest = 0;
    for (const auto& entry : logical_disks)
        highest = std::max(highest, entry.second.find_highest_block_used(drive));
    return highest;
}
