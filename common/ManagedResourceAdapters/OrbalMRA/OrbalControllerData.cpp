/*
 * Holds one controller's reported values (identity, address, status, cache, battery, ports and PCI
 * location) as plain members. Each value is read through a getter that copies into an out
 * parameter and returns 0, and is written through a matching setter. Two local macros generate
 * most of these accessors. A few getters derive their value: a PCI slot from the physical
 * location, a cache size capped at 32 bits, a summed SAS port count, and a serial number with its
 * blanks removed. compare() builds a bit mask with one bit per field, or group of fields, that
 * differs between two data objects.
 */
#include "OrbalControllerData.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// The index of the physical-location byte read as the PCI slot. compare() also checks only this
// byte to set SlotChanged.
constexpr size_t kSlotByte = 2;
// The low four bits of physloc byte 0 must equal this value before byte kSlotByte is taken as a
// slot number.
constexpr unsigned char kSlotSubKind = 5;

}  // namespace

OrbalControllerData::OrbalControllerData() = default;

// The logger is copied and then tagged with this class's name, so messages from this object carry
// that source.
OrbalControllerData::OrbalControllerData(Logger& logger)
{
    _logger = logger;
    _logger.appendLogSource(":OrbalControllerData");
    _logger.info("cxtor()");
}

OrbalControllerData::~OrbalControllerData()
{
    _logger.info("dxtor()");
}

// ---------------------------------------------------------------------------
// Getters

int OrbalControllerData::getPhysloc(physloc_t& out) const
{
    out = _physloc;
    return 0;
}

int OrbalControllerData::getPCISlotNumber(int& out) const
{
    // Three outcomes. A location whose bytes all equal BMC_physloc_NULL gives -1. A byte 0 with
    // low nibble 5 (for example 0x35) gives byte 2 as the slot. Any other location gives 0. The
    // null test comes first.
    if (std::memcmp(&_physloc, &BMC_physloc_NULL, sizeof _physloc) == 0)
        out = -1;
    else if ((_physloc.byte[0] & 0x0F) == kSlotSubKind)
        out = _physloc.byte[kSlotByte];
    else
        out = 0;
    return 0;
}

int OrbalControllerData::getpartNumber(std::string& out) const
{
    out = _partNumber;
    return 0;
}

int OrbalControllerData::getControllerSerialNumber(std::string& out) const
{
    out = _controllerSerialNumber;
    // Every blank is removed, not just leading and trailing ones: "AB 12 " becomes "AB12". The
    // stored member keeps its blanks.
    out.erase(std::remove(out.begin(), out.end(), ' '), out.end());
    return 0;
}

// The getters and setters that only copy a member.
#define ORBAL_COPY_GETTER(name, type, member) \
    int OrbalControllerData::name(type& out) const \
    { \
        out = member; \
        return 0; \
    }
// Each generated setter assigns its parameter to the member and returns 0. The value is stored
// whatever it is.
#define ORBAL_COPY_SETTER(name, type, member) \
    int OrbalControllerData::name(type value) \
    { \
        member = value; \
        return 0; \
    }

// Each generated getter overwrites out with the member and returns 0, so none of them can report a
// failure.
ORBAL_COPY_GETTER(getControllerType, controllerTypeEnum, _controllerType)
ORBAL_COPY_GETTER(getControllerOperationalStatus, controllerOperationalStatusEnum, _controllerOperationalStatus)
ORBAL_COPY_GETTER(getControllerOperationalStatusDescr, std::string, _controllerOperationalStatusDescr)
ORBAL_COPY_GETTER(getControllerStatus, controllerStatusEnum, _controllerStatus)
ORBAL_COPY_GETTER(getFWVersion, std::string, _FWVersion)
ORBAL_COPY_GETTER(getManufacturer, std::string, _manufacturer)
ORBAL_COPY_GETTER(getModel, std::string, _model)
ORBAL_COPY_GETTER(getKRXSupportedType, KRXSupportedTypeEnum, _KRXSupportedType)
ORBAL_COPY_GETTER(getBatteryStatus, batteryStatusEnum, _batteryStatus)
ORBAL_COPY_GETTER(getCacheBackupPowerSource, cacheBackupPowerSourceEnum, _cacheBackupPowerSource)
ORBAL_COPY_GETTER(getCacheBoardPresent, cacheBoardPresentEnum, _cacheBoardPresent)
ORBAL_COPY_GETTER(getCacheHasBattery, cacheHasBatteryEnum, _cacheHasBattery)
ORBAL_COPY_GETTER(getCacheState, cacheStateEnum, _cacheState)
ORBAL_COPY_GETTER(getCacheStatus, cacheStatusEnum, _cacheStatus)
ORBAL_COPY_GETTER(getRebuildPriority, rebuildPriorityEnum, _rebuildPriority)
ORBAL_COPY_GETTER(getExpandPriority, expandPriorityEnum, _expandPriority)
ORBAL_COPY_GETTER(getCacheParityReadErrors, unsigned int, _cacheParityReadErrors)
ORBAL_COPY_GETTER(getCacheParityWriteErrors, unsigned int, _cacheParityWriteErrors)
ORBAL_COPY_GETTER(getCacheSizeInBytes64, uint64_t, _cacheSizeInBytes)
ORBAL_COPY_GETTER(getCacheReadPercent, unsigned short, _cacheReadPercent)
ORBAL_COPY_GETTER(getCacheWritePercent, unsigned short, _cacheWritePercent)
ORBAL_COPY_GETTER(getCacheSerialNumber, std::string, _cacheSerialNumber)
ORBAL_COPY_GETTER(getNumberOfSASInternalPorts, unsigned short, _numberOfSASInternalPorts)
ORBAL_COPY_GETTER(getNumberOfSASExternalPorts, unsigned short, _numberOfSASExternalPorts)
ORBAL_COPY_GETTER(getNumberOfSCSIBuses, unsigned short, _numberOfSCSIBuses)
ORBAL_COPY_GETTER(getPCIInfo, OrbalControllerPCIInfo, _PCIInfo)
ORBAL_COPY_GETTER(getOLPorts, std::vector<std::string>, _ports)

int OrbalControllerData::getCacheSizeInBytes(unsigned int& out) const
{
    // Sizes above the 32-bit range are capped rather than truncated. For example, 6442450944 bytes
    // reads as 4294967295 here, while getCacheSizeInBytes64 returns the full value.
    out = static_cast<unsigned int>(
        std::min<uint64_t>(_cacheSizeInBytes, std::numeric_limits<unsigned int>::max()));
    return 0;
}

int OrbalControllerData::getNumberOfSASPorts(unsigned short& out) const
{
    // The two unsigned short counts are added as ints and the sum is cast back. For example, 4
    // internal and 4 external ports give 8.
    out = static_cast<unsigned short>(_numberOfSASInternalPorts + _numberOfSASExternalPorts);
    return 0;
}

// ---------------------------------------------------------------------------
// Setters

ORBAL_COPY_SETTER(setPhysloc, physloc_t, _physloc)
ORBAL_COPY_SETTER(setpartNumber, const std::string&, _partNumber)
ORBAL_COPY_SETTER(setControllerSerialNumber, const std::string&, _controllerSerialNumber)
ORBAL_COPY_SETTER(setControllerType, const controllerTypeEnum&, _controllerType)
ORBAL_COPY_SETTER(setControllerOperationalStatus, const controllerOperationalStatusEnum&, _controllerOperationalStatus)
ORBAL_COPY_SETTER(setControllerStatus, const controllerStatusEnum&, _controllerStatus)
ORBAL_COPY_SETTER(setKRXSupportedType, const KRXSupportedTypeEnum&, _KRXSupportedType)
ORBAL_COPY_SETTER(setBatteryStatus, const batteryStatusEnum&, _batteryStatus)
ORBAL_COPY_SETTER(setCacheBackupPowerSource, const cacheBackupPowerSourceEnum&, _cacheBackupPowerSource)
ORBAL_COPY_SETTER(setCacheBoardPresent, const cacheBoardPresentEnum&, _cacheBoardPresent)
ORBAL_COPY_SETTER(setCacheHasBattery, const cacheHasBatteryEnum&, _cacheHasBattery)
ORBAL_COPY_SETTER(setCacheState, const cacheStateEnum&, _cacheState)
ORBAL_COPY_SETTER(setCacheStatus, const cacheStatusEnum&, _cacheStatus)
ORBAL_COPY_SETTER(setRebuildPriority, const rebuildPriorityEnum&, _rebuildPriority)
ORBAL_COPY_SETTER(setExpandPriority, const expandPriorityEnum&, _expandPriority)
ORBAL_COPY_SETTER(setFWVersion, const std::string&, _FWVersion)
ORBAL_COPY_SETTER(setManufacturer, const std::string&, _manufacturer)
ORBAL_COPY_SETTER(setModel, const std::string&, _model)
ORBAL_COPY_SETTER(setCacheSerialNumber, const std::string&, _cacheSerialNumber)
ORBAL_COPY_SETTER(setCacheParityReadErrors, unsigned int, _cacheParityReadErrors)
ORBAL_COPY_SETTER(setCacheParityWriteErrors, unsigned int, _cacheParityWriteErrors)
ORBAL_COPY_SETTER(setCacheSizeInBytes, unsigned int, _cacheSizeInBytes)
ORBAL_COPY_SETTER(setCacheSizeInBytes64, uint64_t, _cacheSizeInBytes)
ORBAL_COPY_SETTER(setCacheReadPercent, unsigned short, _cacheReadPercent)
ORBAL_COPY_SETTER(setCacheWritePercent, unsigned short, _cacheWritePercent)
ORBAL_COPY_SETTER(setNumberOfSASInternalPorts, unsigned short, _numberOfSASInternalPorts)
ORBAL_COPY_SETTER(setNumberOfSASExternalPorts, unsigned short, _numberOfSASExternalPorts)
ORBAL_COPY_SETTER(setNumberOfSCSIBuses, unsigned short, _numberOfSCSIBuses)
ORBAL_COPY_SETTER(setPCIInfo, const OrbalControllerPCIInfo&, _PCIInfo)
ORBAL_COPY_SETTER(setOLPorts, const std::vector<std::string>&, _ports)

#undef ORBAL_COPY_GETTER
#undef ORBAL_COPY_SETTER

int OrbalControllerData::setInstanceID(unsigned long id, const OrbalControllerAddress& address)
{
    // The id and the address are set together, but compare() reports them under separate bits.
    _InstanceID = id;
    _address = address;
    return 0;
}

// ---------------------------------------------------------------------------
// Change mask

unsigned int OrbalControllerData::compare(const OrbalControllerData& other) const
{
    unsigned int mask = 0;
    // The mask starts at 0 and gains bits only for fields that differ, so comparing two equal
    // objects yields 0.
    const auto differs = [&mask](bool changed, unsigned int bits) {
        if (changed)
            setBits(mask, bits);
    };
    differs(_InstanceID != other._InstanceID, InstanceIDChanged);
    // Only the slot byte is compared, so a change in any other physloc byte sets no bit.
    differs(_physloc.byte[kSlotByte] != other._physloc.byte[kSlotByte], SlotChanged);
    differs(_controllerSerialNumber != other._controllerSerialNumber, ControllerSerialNumberChanged);
    differs(_address != other._address, AddressChanged);
    differs(_controllerType != other._controllerType, ControllerTypeChanged);
    differs(_controllerOperationalStatus != other._controllerOperationalStatus, OperationalStatusChanged);
    differs(_FWVersion != other._FWVersion, FWVersionChanged);
    differs(_manufacturer != other._manufacturer, ManufacturerChanged);
    differs(_model != other._model, ModelChanged);
    differs(_KRXSupportedType != other._KRXSupportedType, KRXSupportedTypeChanged);
    differs(_batteryStatus != other._batteryStatus, BatteryStatusChanged);
    differs(_cacheBoardPresent != other._cacheBoardPresent, CacheBoardPresentChanged);
    differs(_cacheHasBattery != other._cacheHasBattery, CacheHasBatteryChanged);
    differs(_cacheState != other._cacheState, CacheStateChanged);
    differs(_cacheParityReadErrors != other._cacheParityReadErrors, CacheParityReadErrorsChanged);
    differs(_cacheParityWriteErrors != other._cacheParityWriteErrors, CacheParityWriteErrorsChanged);
    differs(_cacheReadPercent != other._cacheReadPercent, CacheReadPercentChanged);
    differs(_cacheWritePercent != other._cacheWritePercent, CacheWritePercentChanged);
    differs(_cacheSerialNumber != other._cacheSerialNumber, CacheSerialNumberChanged);
    differs(_cacheSizeInBytes != other._cacheSizeInBytes, CacheSizeChanged);
    differs(_rebuildPriority != other._rebuildPriority, RebuildPriorityChanged);
    differs(_expandPriority != other._expandPriority, ExpandPriorityChanged);
    // A change in either SAS port count sets the same bit, so the mask cannot tell internal from
    // external.
    differs(_numberOfSASExternalPorts != other._numberOfSASExternalPorts ||
                _numberOfSASInternalPorts != other._numberOfSASInternalPorts,
            SASPortsChanged);
    // One bit for both: the bus count is 0 on every listed board type.
    differs(_numberOfSCSIBuses != other._numberOfSCSIBuses || _cacheStatus != other._cacheStatus,
            SCSIBusesOrCacheStatusChanged);
    // The part number, operational status description, backup power source, PCI info and port
    // names are never compared, so a change in any of them leaves the mask at 0.
    return mask;
}
