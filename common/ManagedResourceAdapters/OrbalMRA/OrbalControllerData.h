// The decoded controller-level state of one array controller: identity,
// board and ports, firmware, and the state of its cache and backup power.
// The controller update fills one per update and hands out copies; the CIM
// classes read it through the getters and the texts, and the provider core
// finds what changed between two copies with compare().
#ifndef ORBAL_CONTROLLER_DATA_H
#define ORBAL_CONTROLLER_DATA_H

#include "Logger.h"
#include "OrbalControllerAddress.h"
#include "bmic_types.h"
#include "kabmc.h"

#include <cstdint>
#include <string>
#include <vector>

// Plain int enumerations: the controller reports these values and the
// provider core logs them as numbers beside their texts.
enum controllerTypeEnum : int {
    // These enumerations are numbered from 0 in declaration order. The text functions index a
    // table by that number, and the decode test compares fields as numbers (SAS is 2, Parallel
    // SCSI is 1), so reordering or inserting an enumerator changes both the texts and what those
    // tests check.
    controllerTypeUnknown,
    controllerTypeParallelSCSI,
    controllerTypeSAS,
    controllerTypeSATA,
};

// The decode test expects Degraded (2) for a temporarily disabled cache or half-charged batteries,
// and Error (3) for a permanently disabled cache or half the batteries failed.
enum controllerOperationalStatusEnum : int {
    controllerOpStatusUnknown,
    controllerOpStatusOK,
    controllerOpStatusDegraded,
    controllerOpStatusError,
    controllerOpStatusRemoved,
};

// _controllerStatus starts at controllerStatusOK, not at Unknown as the other status members do.
// It is not part of compare(), so a change here alone gives a mask of 0.
enum controllerStatusEnum : int {
    controllerStatusUnknown,
    controllerStatusOther,
    controllerStatusOK,
    controllerStatusError,
};

// Dual-parity RAID support.
enum KRXSupportedTypeEnum : int {
    KRXUnknown,
    KRXYes,
    KRXNo,
    KRXNotAvailable,
};

// In the decode test, four batteries with three charged give OK (1), two of four charged give Not
// Fully Charged (3), two of four failed give Failed (2), and a byte 8 of 1 gives Not Present (4).
enum batteryStatusEnum : int {
    batteryStatusUnknown,
    batteryStatusOK,
    batteryStatusFailed,
    batteryStatusNotFullyCharged,
    batteryStatusNotPresent,
};

// NotApplicable (3) is what the decode test expects when the controller reports no batteries.
enum cacheBackupPowerSourceEnum : int {
    cacheBackupPowerUnknown,
    cacheBackupPowerBattery,
    cacheBackupPowerCapacitor,
    cacheBackupPowerNotApplicable,
};

// This enumeration, cacheHasBatteryEnum and KRXSupportedTypeEnum share one text table. All three
// must keep the order Unknown, Yes, No, Not Available.
enum cacheBoardPresentEnum : int {
    cacheBoardPresentUnknown,
    cacheBoardPresentYes,
    cacheBoardPresentNo,
    cacheBoardPresentNotAvailable,
};

// The decode test expects Unknown (0) when byte 8 marks the cache as not configured, even with
// four batteries reported.
enum cacheHasBatteryEnum : int {
    cacheHasBatteryUnknown,
    cacheHasBatteryYes,
    cacheHasBatteryNo,
    cacheHasBatteryNotAvailable,
};

// There are 21 values, 0 to 20. kCacheStates holds one text for each, in this order.
// cacheStateCapacitorChargeFailed (20) is the last valid index.
enum cacheStateEnum : int {
    cacheStateNone,
    cacheStateOK,
    cacheStateRedundantControllerSizeMismatch,
    cacheStateDisabledExpandInProgress,
    cacheStateDisabledLowBatteries,
    cacheStateDisabledLowResources,
    cacheStateErrorReadingCacheBoard,
    cacheStateRequiresReboot,
    cacheStateDisabledRunTVQ,
    cacheStateDisabledSnapshotInProgress,
    cacheStateErrorWritingCacheBoard,
    cacheStateWrongCacheBoard,
    cacheStatePossibleDataLossLowBattery,
    cacheStateErrorDetectedRunTVQ,
    cacheStateValidDataInCacheBoard,
    cacheStateDisabledCapacitorChargeLow,
    cacheStateDisabledCapacitorNotAttached,
    cacheStateCapacitorBackupFailed,
    cacheStateCapacitorRestoreFailed,
    cacheStateCapacitorHardwareFailure,
    cacheStateCapacitorChargeFailed,
};

// This enumeration and expandPriorityEnum share one text table. In the decode test, one parameter
// byte sets both: 0 gives Low, 127 gives Medium and 128 gives High.
enum rebuildPriorityEnum : int {
    rebuildPriorityUnknown,
    rebuildPriorityLow,
    rebuildPriorityMedium,
    rebuildPriorityHigh,
    rebuildPriorityNotAvailable,
};

enum expandPriorityEnum : int {
    expandPriorityUnknown,
    expandPriorityLow,
    expandPriorityMedium,
    expandPriorityHigh,
    expandPriorityNotAvailable,
};

// The decode test gets Not Configured (4) both from byte 8 and from posted-write flags with none
// of the bits 0x1, 0x2 and 0x4 set.
enum cacheStatusEnum : int {
    cacheStatusUnknown,
    cacheStatusOK,
    cacheStatusTemporarilyDisabled,
    cacheStatusPermanentlyDisabled,
    cacheStatusNotConfigured,
};

class OrbalControllerData {
public:
    // Bits of the change mask compare() returns.
    enum ChangeBit : unsigned int {
        // compare() ORs these bits together, so one mask can report several changes. For example,
        // instance ID, address, model and cache status together give 0x800109.
        InstanceIDChanged = 0x1,
        SlotChanged = 0x2,
        ControllerSerialNumberChanged = 0x4,
        AddressChanged = 0x8,
        ControllerTypeChanged = 0x10,
        OperationalStatusChanged = 0x20,
        FWVersionChanged = 0x40,
        ManufacturerChanged = 0x80,
        ModelChanged = 0x100,
        KRXSupportedTypeChanged = 0x200,
        BatteryStatusChanged = 0x400,
        CacheBoardPresentChanged = 0x800,
        CacheHasBatteryChanged = 0x1000,
        CacheStateChanged = 0x2000,
        CacheParityReadErrorsChanged = 0x4000,
        CacheParityWriteErrorsChanged = 0x8000,
        CacheReadPercentChanged = 0x10000,
        CacheWritePercentChanged = 0x20000,
        CacheSerialNumberChanged = 0x40000,
        CacheSizeChanged = 0x80000,
        RebuildPriorityChanged = 0x100000,
        ExpandPriorityChanged = 0x200000,
        // Only one bit is set, even when both port counts differ.
        SASPortsChanged = 0x400000,      // either port count
        // The SCSI bus count and the cache status share this bit, so a mask with it set cannot
        // tell which of the two changed, or whether both did.
        SCSIBusesOrCacheStatusChanged = 0x800000,  // callers test it for a cache-status change
    };

    // Starts with the member initializers below. Two default objects compare to a mask of 0.
    OrbalControllerData();
    // Construction and destruction are logged as "cxtor()" and "dxtor()" under the given logger's
    // source with ":OrbalControllerData" appended, as the logging test checks.
    explicit OrbalControllerData(Logger& logger);
    // The defaulted copy carries every member, including the ports and the PCI information, so a
    // copy compares to 0 against its source.
    OrbalControllerData(const OrbalControllerData& other) = default;
    OrbalControllerData& operator=(const OrbalControllerData& other) = default;
    virtual ~OrbalControllerData();

    // Getters fill the caller's variable and return 0.
    int getPhysloc(physloc_t& out) const;
    // -1 for no location, the slot number for a card in a slot, 0 for an embedded controller.
    int getPCISlotNumber(int& out) const;
    // This is empty until set. It is not compared, so a new part number alone never shows in the
    // change mask.
    int getpartNumber(std::string& out) const;
    // The stored serial number with every blank removed.
    int getControllerSerialNumber(std::string& out) const;
    int getControllerType(controllerTypeEnum& out) const;
    int getControllerOperationalStatus(controllerOperationalStatusEnum& out) const;
    // This reads "not set" until a value is stored. It is not compared by compare().
    int getControllerOperationalStatusDescr(std::string& out) const;
    int getControllerStatus(controllerStatusEnum& out) const;
    int getFWVersion(std::string& out) const;
    int getManufacturer(std::string& out) const;
    int getModel(std::string& out) const;
    int getKRXSupportedType(KRXSupportedTypeEnum& out) const;
    int getBatteryStatus(batteryStatusEnum& out) const;
    int getCacheBackupPowerSource(cacheBackupPowerSourceEnum& out) const;
    int getCacheBoardPresent(cacheBoardPresentEnum& out) const;
    int getCacheHasBattery(cacheHasBatteryEnum& out) const;
    int getCacheState(cacheStateEnum& out) const;
    int getCacheStatus(cacheStatusEnum& out) const;
    int getRebuildPriority(rebuildPriorityEnum& out) const;
    int getExpandPriority(expandPriorityEnum& out) const;
    // The decode test shows a count of 0xFFFF passing through unchanged.
    int getCacheParityReadErrors(unsigned int& out) const;
    int getCacheParityWriteErrors(unsigned int& out) const;
    // A cache of 4 GiB or more reads 4294967295 here; the 64-bit form has the size.
    int getCacheSizeInBytes(unsigned int& out) const;
    // This gives the full size. For example, 0xFFFF MiB reads 68718428160 here. compare() uses
    // this width, so 4 GiB and 8 GiB differ even though both read 4294967295 from the 32-bit
    // getter.
    int getCacheSizeInBytes64(uint64_t& out) const;
    // In the decode test a raw read percent of 255 comes out as 0, while the write percent of 40
    // is kept.
    int getCacheReadPercent(unsigned short& out) const;
    int getCacheWritePercent(unsigned short& out) const;
    int getCacheSerialNumber(std::string& out) const;
    int getNumberOfSASInternalPorts(unsigned short& out) const;
    int getNumberOfSASExternalPorts(unsigned short& out) const;
    int getNumberOfSCSIBuses(unsigned short& out) const;
    // In the copy test, one internal and one external port read 2 here.
    int getNumberOfSASPorts(unsigned short& out) const;
    int getPCIInfo(OrbalControllerPCIInfo& out) const;
    // The caller's vector is replaced, not appended to. A vector holding "stale" comes back empty
    // from a default object.
    int getOLPorts(std::vector<std::string>& out) const;
    uint64_t getInstanceID() const { return _InstanceID; }
    // Returns the address stored by setInstanceID().
    OrbalControllerAddress get_controller_address() const { return _address; }

    // Setters store their argument and return 0.
    int setPhysloc(physloc_t physloc);
    int setpartNumber(const std::string& partNumber);
    // The value is stored exactly as given. compare() therefore sees "  PAC 1234  XYZ " and
    // "PAC1234XYZ" as different, although getControllerSerialNumber reports both as "PAC1234XYZ".
    int setControllerSerialNumber(const std::string& serialNumber);
    int setControllerType(const controllerTypeEnum& type);
    int setControllerOperationalStatus(const controllerOperationalStatusEnum& status);
    int setControllerStatus(const controllerStatusEnum& status);
    int setKRXSupportedType(const KRXSupportedTypeEnum& type);
    int setBatteryStatus(const batteryStatusEnum& status);
    int setCacheBackupPowerSource(const cacheBackupPowerSourceEnum& source);
    int setCacheBoardPresent(const cacheBoardPresentEnum& present);
    int setCacheHasBattery(const cacheHasBatteryEnum& hasBattery);
    int setCacheState(const cacheStateEnum& state);
    int setCacheStatus(const cacheStatusEnum& status);
    int setRebuildPriority(const rebuildPriorityEnum& priority);
    int setExpandPriority(const expandPriorityEnum& priority);
    int setFWVersion(const std::string& version);
    int setManufacturer(const std::string& manufacturer);
    int setModel(const std::string& model);
    int setCacheSerialNumber(const std::string& serialNumber);
    int setCacheParityReadErrors(unsigned int errors);
    int setCacheParityWriteErrors(unsigned int errors);
    // This takes a 32-bit count and so cannot express 4 GiB or more; setCacheSizeInBytes64 is
    // needed for those sizes.
    int setCacheSizeInBytes(unsigned int bytes);
    int setCacheSizeInBytes64(uint64_t bytes);
    int setCacheReadPercent(unsigned short percent);
    int setCacheWritePercent(unsigned short percent);
    int setNumberOfSASInternalPorts(unsigned short count);
    int setNumberOfSASExternalPorts(unsigned short count);
    int setNumberOfSCSIBuses(unsigned short count);
    int setPCIInfo(const OrbalControllerPCIInfo& info);
    int setOLPorts(const std::vector<std::string>& ports);
    // Sets both the instance ID and the address. Each one has its own change bit: changing only
    // the ID gives 0x1, and changing only the address gives 0x8.
    int setInstanceID(unsigned long id, const OrbalControllerAddress& address);

    // Texts of the enumerations; a value outside a table gives that table's
    // "illegal ... value" text.
    static const char* controllerTypeToStr(const controllerTypeEnum& value);
    static const char* operationalStatusToStr(const controllerOperationalStatusEnum& value);
    static const char* controllerStatusToStr(const controllerStatusEnum& value);
    static const char* krxToStr(const KRXSupportedTypeEnum& value);
    static const char* batteryStatusToStr(const batteryStatusEnum& value);
    static const char* cacheBackupPowerSourceToStr(const cacheBackupPowerSourceEnum& value);
    static const char* cacheBoardPresentToStr(const cacheBoardPresentEnum& value);
    static const char* cacheHasBatteryToStr(const cacheHasBatteryEnum& value);
    static const char* rebuildPriorityToStr(const rebuildPriorityEnum& value);
    static const char* expandPriorityToStr(const expandPriorityEnum& value);
    static const char* cacheStatusToStr(const cacheStatusEnum& value);
    // Valid inputs are 0 to 20. Both 21 and -1 give "illegal cache state value".
    static const char* cacheStateToStr(const cacheStateEnum& value);

    // One ChangeBit for each member that differs from other's. Not compared:
    // partNumber, controllerStatus, cacheBackupPowerSource, the operational
    // status description, PCIInfo, ports and physloc beyond its slot byte.
    unsigned int compare(const OrbalControllerData& other) const;
    // Existing bits are kept. For example, a mask of 0x1 with bits 0x30 becomes 0x31.
    static void setBits(unsigned int& mask, unsigned int bits) { mask |= bits; }

private:
    uint64_t _InstanceID = 0;
    // BMC_physloc_NULL makes getPCISlotNumber give -1. compare() looks only at byte 2: changing
    // byte 2 to 4 gives SlotChanged, while changing bytes 0 and 7 gives 0.
    physloc_t _physloc = BMC_physloc_NULL;
    std::string _partNumber;
    std::string _controllerSerialNumber = "not set";  // as read, blanks included
    OrbalControllerAddress _address;
    controllerTypeEnum _controllerType = controllerTypeUnknown;
    controllerOperationalStatusEnum _controllerOperationalStatus = controllerOpStatusUnknown;
    // Unlike the other status members, this starts at OK.
    controllerStatusEnum _controllerStatus = controllerStatusOK;
    // The "not set" strings are returned as they are by their getters. The controller serial
    // number is the exception: its getter removes the blank and gives "notset".
    std::string _FWVersion = "not set";
    std::string _manufacturer = "not set";
    std::string _model = "not set";
    KRXSupportedTypeEnum _KRXSupportedType = KRXUnknown;
    batteryStatusEnum _batteryStatus = batteryStatusUnknown;
    cacheBackupPowerSourceEnum _cacheBackupPowerSource = cacheBackupPowerUnknown;
    cacheBoardPresentEnum _cacheBoardPresent = cacheBoardPresentUnknown;
    cacheHasBatteryEnum _cacheHasBattery = cacheHasBatteryUnknown;
    cacheStateEnum _cacheState = cacheStateNone;
    unsigned int _cacheParityReadErrors = 0;
    unsigned int _cacheParityWriteErrors = 0;
    unsigned short _cacheReadPercent = 0;
    unsigned short _cacheWritePercent = 0;
    std::string _cacheSerialNumber = "not set";
    // The 32-bit getter saturates at 4294967295 instead of wrapping. For example, 4096 MiB is 2^32
    // bytes, which would wrap to exactly 0.
    uint64_t _cacheSizeInBytes = 0;  // MiB count times 0x100000 passes 32 bits from 4 GiB on
    rebuildPriorityEnum _rebuildPriority = rebuildPriorityUnknown;
    expandPriorityEnum _expandPriority = expandPriorityUnknown;
    unsigned short _numberOfSASInternalPorts = 0;
    unsigned short _numberOfSASExternalPorts = 0;
    unsigned short _numberOfSCSIBuses = 0;
    cacheStatusEnum _cacheStatus = cacheStatusUnknown;
    Logger _logger;
    std::string _controllerOperationalStatusDescr = "not set";
    // Value-initialized to zeros. Neither this nor _ports is compared, so changes to them never
    // show in the mask.
    OrbalControllerPCIInfo _PCIInfo = {};
    std::vector<std::string> _ports;
};

#endif
