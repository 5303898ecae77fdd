/*
 * Turns the firmware memory service's configuration and status records into at most one redundancy
 * set. The configuration's protection flags give the supported modes, in a fixed order, and the
 * configured target. The status's subsystemStatus indexes a table for the redundancy status and
 * the type of set in force, and some rows defer to the configured target. RebuildList picks its
 * path from gZOZDriverIsLoaded; each path clears the list first and sets _hasData from whether a
 * set was added.
 */
#include "MemoryRedundancySetMRA.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "MemoryMRA.h"
#include "MemoryProtectionFlags.h"

namespace {

using namespace MemoryProtection;

// Type-of-set codes passed to GetQMGModeStringFromTOS; the tests read 0 as Unknown, 1 as Advanced
// ECC, 2 as RAID, 3 as Mirrored and 4 as Online Spare.
constexpr unsigned short UnknownSet = 0;
constexpr unsigned short OtherSet = 1;  // ECC or lockstep
constexpr unsigned short RaidSet = 2;
constexpr unsigned short MirroredSet = 3;
constexpr unsigned short SpareSet = 4;
const char* const Lockstep = "Lockstep";

// What the service's memory mode says: the CIM redundancy status and the
// type of set in force. TargetSet stands for the configured one.
constexpr unsigned short TargetSet = 0xFFFF;
struct ModeRow {
    unsigned short redundancyStatus;
    unsigned short typeOfSet;
    bool lockstep;
};
// Indexed by status.subsystemStatus, 0 to 14. Example: mode 7 gives redundancy status 2 and Online
// Spare, mode 1 gives 2 and whatever targetSet found, and modes 13 and 14 are lockstep reported
// with type 1.
constexpr ModeRow ModeRows[] = {
    {3, OtherSet, false},    {2, TargetSet, false},   {3, TargetSet, false}, {3, TargetSet, false},
    {2, OtherSet, false},    {2, MirroredSet, false}, {3, MirroredSet, false}, {2, SpareSet, false},
    {3, SpareSet, false},    {2, RaidSet, false},     {3, RaidSet, false},   {2, OtherSet, false},
    {3, OtherSet, false},    {2, OtherSet, true},     {3, OtherSet, true},
};
constexpr size_t ModeCount = sizeof ModeRows / sizeof ModeRows[0];

bool anySet(const _RESMEM_CONFIG& config, std::initializer_list<Flag> flags)
{
    for (Flag flag : flags)
        if (isSet(config, flag))
            return true;
    return false;
}

// Entries come out in this fixed order whatever order the flags were set in: ECC, spare, mirror,
// RAID, lockstep. Any of the three mirror words counts, and with no flag set the list is empty.
std::vector<std::string> availableModes(const _RESMEM_CONFIG& config)
{
    std::vector<std::string> modes;
    if (isSet(config, EccSupported))
        modes.push_back(GetQMGModeStringFromTOS(OtherSet));
    if (isSet(config, SpareSupported))
        modes.push_back(GetQMGModeStringFromTOS(SpareSet));
    if (anySet(config, {MirrorSupportedA, MirrorSupportedB, MirrorSupportedC}))
        modes.push_back(GetQMGModeStringFromTOS(MirroredSet));
    if (isSet(config, RaidSupported))
        modes.push_back(GetQMGModeStringFromTOS(RaidSet));
    if (isSet(config, LockstepSupported))
        modes.push_back(Lockstep);
    return modes;
}

// The configured type of set: the first configured mode in this order.
// Lockstep, last, has no type of its own and is told apart by name.
struct Target {
    unsigned short typeOfSet;
    bool lockstep;
};
// RAID wins over mirror here, the reverse of their order in availableModes: RAID and
// MirrorConfiguredC together give RaidSet.
Target targetSet(const _RESMEM_CONFIG& config)
{
    if (isSet(config, EccConfigured))
        return {OtherSet, false};
    if (isSet(config, SpareConfigured))
        return {SpareSet, false};
    if (isSet(config, RaidConfigured))
        return {RaidSet, false};
    if (anySet(config, {MirrorConfiguredA, MirrorConfiguredB, MirrorConfiguredC}))
        return {MirroredSet, false};
    if (isSet(config, LockstepConfigured))
        return {OtherSet, true};
    return {UnknownSet, false};
}

}  // namespace

MemoryRedundancySetMRA::MemoryRedundancySetMRA(Logger& logger) : _logger(logger)
{
    _logger.appendLogSource(":MemoryRedundancySetMRA");
    _logger.info("cxtor()");
    RebuildList();
}

MemoryRedundancySetMRA::~MemoryRedundancySetMRA() = default;

bool MemoryRedundancySetMRA::RebuildList()
{
    return gZOZDriverIsLoaded ? RebuildListZOZ() : RebuildListNonZOZ();
}

void MemoryRedundancySetMRA::_clear()
{
    _sets.clear();
    _hasData = false;
}

bool MemoryRedundancySetMRA::_finish()
{
    _hasData = !_sets.empty();
    return _hasData;
}

bool MemoryRedundancySetMRA::RebuildListNonZOZ()
{
    _logger.info("Entering RebuildList (Non-ZOZ)");
    _clear();
    // This path never reads the service, so the list stays empty and the result is false.
    return _finish();
}

bool MemoryRedundancySetMRA::RebuildListZOZ()
{
    _logger.info("Entering RebuildList (QMG)");
    _clear();
    MemoryMRARedundancySetObject set;
    // A null service pointer and a failed read both end at the log line, with the list left empty.
    if (gResMemMRI && _read(*gResMemMRI, set))
        _sets.add(set);
    else
        _logger.info("Error in IOCTL call(s) DT_GET_RESILIENT_MEMORY_STATUS/CONFIG");
    return _finish();
}

bool MemoryRedundancySetMRA::_read(ResMemory& service, MemoryMRARedundancySetObject& set)
{
    _RESMEM_CONFIG config;
    _RESMEM_STATUS status;
    // Short-circuit order: the status is requested only after a configuration with non-zero DIMMs
    // per board and boards. On false, set has not been touched.
    if (!service.MemoryGeneric(config) || config.dimmsPerBoard == 0 || config.boardCount == 0 ||
        !service.MemoryGeneric(status))
        return false;

    set.setOperatingSpeed(status.dimmSpeed);
    set.setAvailableMemory(status.moduleBit3Capacity);
    set.setTotalMemory(status.totalCapacity);
    set.setConfigurationsAvailable(availableModes(config));

    const Target target = targetSet(config);
    // With lockstep configured beside an earlier mode the target stays unnamed.
    if (target.lockstep)
        set.setTargetConfiguration(Lockstep);
    else if (!isSet(config, LockstepConfigured))
        set.setTargetConfiguration(GetQMGModeStringFromTOS(target.typeOfSet));

    const uint32_t mode = status.subsystemStatus;
    unsigned short current = UnknownSet;
    bool lockstep = false;
    // Modes past the table leave the redundancy status unset and the current type Unknown; mode
    // 15, for example, reports Unknown with no redundancy status.
    if (mode < ModeCount) {
        const ModeRow& row = ModeRows[mode];
        set.setRedundancyStatus(row.redundancyStatus);
        // With only lockstep configured, the target type is OtherSet, so a TargetSet row reports
        // Advanced ECC rather than Lockstep; only row.lockstep selects the Lockstep name.
        current = row.typeOfSet == TargetSet ? target.typeOfSet : row.typeOfSet;
        lockstep = row.lockstep;
    }
    const std::string currentText = lockstep ? Lockstep : GetQMGModeStringFromTOS(current);
    set.setCurrentConfiguration(currentText);
    set.setTypeOfSet({current});
    // Only the OtherSet type, used by both ECC and lockstep, carries its name as the other type.
    if (current == OtherSet)
        set.setOtherTypeOfSet({currentText});
    return true;
}

unsigned int MemoryRedundancySetMRA::GetCount() const
{
    return static_cast<unsigned int>(_sets.size());
}

MemoryMRARedundancySetObject& MemoryRedundancySetMRA::operator[](unsigned int i)
{
    return _sets.items().at(i);
}

int MemoryRedundancySetMRA::getFirstData(bool, MemoryMRARedundancySetObject& out)
{
    _logger.info("getFirstData()");
    return _sets.first(out);
}

int MemoryRedundancySetMRA::getNextData(bool, MemoryMRARedundancySetObject& out)
{
    _logger.info("getNextData()");
    return _sets.next(out);
}

int MemoryRedundancySetMRA::commitSet(AbstractMRADataObject&)
{
    return 0;
}
