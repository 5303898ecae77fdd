// The configuration data collection of each maker profile: the candidate
// classes, in list order, with their type and collection level.
//
// Each row's entries are written once and expanded into the three parallel
// lists. E(name, type, level) is one entry; P(oldName, name, type, level) is
// a class under its old prefix followed by its successor, which share type
// and level. Types: I "Instance", A "Association".
#include "ProfileDC.h"

#define QDT_DC_I "Instance"
#define QDT_DC_A "Association"

// This macro is passed as E to an entry macro, so on rescan each E(...) line becomes this name and
// a comma. Every expander ends in a comma, which lets QDT_DC_LISTS put its end marker directly
// after the last entry.
#define QDT_DC_NAME(name, type, level) name,
// A pair yields two names, the old-prefixed one first; P("QK_Memory", "QDT_Memory", I, 2) gives
// "QK_Memory", "QDT_Memory", so the successor always sits right after its old name.
#define QDT_DC_PAIR_NAME(oldName, name, type, level) oldName, name,
#define QDT_DC_TYPE(name, type, level) QDT_DC_##type,
// The type is written twice so that a pair adds two slots to the type list, matching its two
// names; this keeps index i of names, types and levels describing the same class.
#define QDT_DC_PAIR_TYPE(oldName, name, type, level) QDT_DC_##type, QDT_DC_##type,
// The level is taken as written. Across the table the values are 0, 1, 2 and 4, none of them -1,
// so the end marker of the level list cannot be mistaken for a level.
#define QDT_DC_LEVEL(name, type, level) level,
// The level is repeated for the same reason as the type: each E adds one slot and each P adds two
// to every list, so the three lists always have equal length.
#define QDT_DC_PAIR_LEVEL(oldName, name, type, level) level, level,

// Names and types are published; the levels, ended by -1, stay here.
#define QDT_DC_LISTS(stem)                                                                              \
    const char* const stem##ClassNames[] = {stem##Entries(QDT_DC_NAME, QDT_DC_PAIR_NAME) nullptr};      \
    const char* const stem##ClassTypes[] = {stem##Entries(QDT_DC_TYPE, QDT_DC_PAIR_TYPE) nullptr};      \
    namespace {                                                                                         \
    const int stem##ClassLevels[] = {stem##Entries(QDT_DC_LEVEL, QDT_DC_PAIR_LEVEL) -1};                \
    }

// clang-format off
// Row 1, id 105, "QK Base Server"
#define BaseServerEntries(E, P) \
    P("QK_ComputerSystem", "QDT_ComputerSystem", I, 2) \
    E("QDT_OperatingSystem", I, 2) \
    E("QDT_RunningOS", A, 0) \
    E("QDT_QDTInstalledSoftwareIdentity", A, 0) \
    E("QDT_SystemInstalledFirmwareIdentity", A, 0) \
    P("QK_ProductParentChild", "QDT_ProductParentChild", A, 0) \
    P("QK_AggregateProduct", "QDT_AggregateProduct", I, 2) \
    P("QK_ServerProduct", "QDT_ServerProduct", I, 1) \
    E("QDT_InstalledOS", A, 0)
// Expands BaseServerEntries three times, once per expander pair. With four pairs and five single
// entries it yields 13 names, 13 types and 13 levels, each list followed by its end marker. The
// first three slots are "QK_ComputerSystem", "QDT_ComputerSystem" and "QDT_OperatingSystem", all
// "Instance" at level 2. The levels array lands in an anonymous namespace, so only this file sees
// it.
QDT_DC_LISTS(BaseServer)

// Row 2, id 110, "QK Memory"
#define MemoryEntries(E, P) \
    P("QK_Memory", "QDT_Memory", I, 2) \
    P("QK_SystemMemory", "QDT_SystemMemory", A, 2)
QDT_DC_LISTS(Memory)

// Row 3, id 106, "QK CPU"
#define CPUEntries(E, P) \
    P("QK_AssociatedProcessorCacheMemory", "QDT_AssociatedProcessorCacheMemory", A, 0) \
    P("QK_CacheMemory", "QDT_CacheMemory", I, 0) \
    P("QK_HardwareThread", "QDT_HardwareThread", I, 0) \
    P("QK_HWThreadComponent", "QDT_HWThreadComponent", A, 0) \
    P("QK_Processor", "QDT_Processor", I, 2) \
    P("QK_ProcessorCapabilities", "QDT_ProcessorCapabilities", I, 2) \
    P("QK_ProcessorCore", "QDT_ProcessorCore", I, 2) \
    P("QK_ProcessorCoreComponent", "QDT_ProcessorCoreComponent", A, 0) \
    P("QK_ProcessorElementCapabilities", "QDT_ProcessorElementCapabilities", A, 0) \
    P("QK_SystemProcessor", "QDT_SystemProcessor", A, 0) \
    E("QDT_MemberOfProcessorCollection", A, 0)
QDT_DC_LISTS(CPU)

// Row 4, id 108, "QK CPU Physical Asset"
#define CPUPhysicalAssetEntries(E, P) \
    P("QK_ProcessorChip", "QDT_ProcessorChip", I, 2) \
    P("QK_RealizesProcessor", "QDT_RealizesProcessor", A, 0) \
    P("QK_SystemPhysicalProcessor", "QDT_SystemPhysicalProcessor", A, 0)
QDT_DC_LISTS(CPUPhysicalAsset)

// Row 5, id 111, "QK Memory Physical Asset"
#define MemoryPhysicalEntries(E, P) \
    P("QK_HostedMemoryCollection", "QDT_HostedMemoryCollection", A, 0) \
    P("QK_MemoryCollection", "QDT_MemoryCollection", I, 0) \
    P("QK_HostedMemoryRedundancySet", "QDT_HostedMemoryRedundancySet", A, 0) \
    P("QK_MemberOfMemoryCollection", "QDT_MemberOfMemoryCollection", A, 0) \
    P("QK_MemberOfMemoryRedundancySet", "QDT_MemberOfMemoryRedundancySet", A, 0) \
    P("QK_MemoryBoard", "QDT_MemoryBoard", I, 2) \
    P("QK_MemoryBoardInSlot", "QDT_MemoryBoardInSlot", A, 0) \
    P("QK_MemoryBoardSlot", "QDT_MemoryBoardSlot", I, 0) \
    P("QK_MemoryModule", "QDT_MemoryModule", I, 2) \
    P("QK_MemoryModuleInSlot", "QDT_MemoryModuleInSlot", A, 0) \
    P("QK_MemoryModuleSlot", "QDT_MemoryModuleSlot", I, 2) \
    P("QK_MemoryModuleSlotOnBoard", "QDT_MemoryModuleSlotOnBoard", A, 0) \
    P("QK_MemoryRedundancySet", "QDT_MemoryRedundancySet", I, 0) \
    P("QK_RealizesMemoryModule", "QDT_RealizesMemoryModule", A, 0) \
    P("QK_SystemMemoryBoard", "QDT_SystemMemoryBoard", A, 0) \
    P("QK_SystemMemoryBoardSlot", "QDT_SystemMemoryBoardSlot", A, 0) \
    P("QK_SystemMemoryModule", "QDT_SystemMemoryModule", A, 0) \
    P("QK_SystemMemoryModuleSlot", "QDT_SystemMemoryModuleSlot", A, 0)
QDT_DC_LISTS(MemoryPhysical)

// Row 6, id 114, "QK Base Server Physical Asset"
#define BaseServerPhysicalAssetEntries(E, P) \
    P("QK_ComputerSystemChassis", "QDT_ComputerSystemChassis", I, 2) \
    P("QK_ComputerSystemPackage", "QDT_ComputerSystemPackage", I, 0)
QDT_DC_LISTS(BaseServerPhysicalAsset)

// Row 7, id 109, "QK Record Log"
#define RecordLogEntries(E, P) \
    E("QDT_ConfigLogEntry", I, 4) \
    P("QK_UseOfLog", "QDT_SELUseOfLog", A, 4) \
    E("QDT_ConfigUseOfLog", A, 0) \
    P("QK_CommonRecordLog", "QDT_SELRecordLog", I, 0) \
    E("QDT_ConfigRecordLog", I, 4)
QDT_DC_LISTS(RecordLog)

// Row 8, id 127, "QK Software Inventory and Update"
#define SoftwareInventoryEntries(E, P) \
    P("QK_SoftwareInstallationServiceCapabilities", "QDT_SCInstallationServiceCapabilities", I, 0) \
    P("QK_SoftwareInstallationService", "QDT_SCInstallationService", I, 0) \
    P("QK_SoftwareIdentity", "QDT_QDTSoftwareIdentity", I, 2) \
    E("QDT_SystemFirmware", I, 2)
QDT_DC_LISTS(SoftwareInventory)

// Row 9, id 100, "QK Profile Registration"
#define ProfileRegistrationEntries(E, P) \
    P("QK_RegisteredProfile", "QDT_RegisteredProfile", I, 0) \
    P("QK_ExtendsProfile", "QDT_ExtendsProfile", A, 0) \
    P("QK_ReferencedProfile", "QDT_ReferencedProfile", A, 0)
QDT_DC_LISTS(ProfileRegistration)

// Row 10, id 125, "QK Carrelon Lite"
#define CarrelonLiteEntries(E, P) \
    P("QK_BladeEnclosureElementFWIdentity", "QDT_BladeEnclosureElementFWIdentity", A, 2) \
    P("QK_BladeEnclosureFW", "QDT_BladeEnclosureFW", I, 2) \
    P("QK_BladeEnclosureCS", "QDT_BladeEnclosureCS", I, 2) \
    P("QK_BladeEnclosureInstalledFWIdentity", "QDT_BladeEnclosureInstalledFWIdentity", A, 0) \
    P("QK_CarrelonComponent", "QDT_CarrelonComponent", A, 0) \
    P("QK_MemberOfBladeEnclosureCollection", "QDT_MemberOfBladeEnclosureCollection", A, 0) \
    P("QK_BladeEnclosureCollection", "QDT_BladeEnclosureCollection", I, 0) \
    P("QK_BladeEnclosureGroupHostedCollection", "QDT_BladeEnclosureGroupHostedCollection", A, 0) \
    P("QK_BladeCSElementLocation", "QDT_BladeCSElementLocation", A, 0) \
    P("QK_BladeCSLocation", "QDT_BladeCSLocation", I, 0)
QDT_DC_LISTS(CarrelonLite)

// Row 11, id 101, "QK Management Processor Lite"
#define MPLiteEntries(E, P) \
    P("QK_ManagementProcessor", "QDT_ManagementProcessor", I, 2) \
    P("QK_MPComponentCS", "QDT_MPComponentCS", A, 0) \
    P("QK_MPElementFirmwareIdentity", "QDT_MPElementFirmwareIdentity", A, 2) \
    P("QK_MPFirmware", "QDT_MPFirmware", I, 2) \
    P("QK_MPMemberOfCollection", "QDT_MPMemberOfCollection", A, 0) \
    E("QDT_MPInstalledFirmwareIdentity", A, 0) \
    P("QK_MPCollection", "QDT_MPCollection", I, 0) \
    P("QK_MPHostedCollection", "QDT_MPHostedCollection", A, 0)
QDT_DC_LISTS(MPLite)

// Row 12, id 119, "QK FC HBA"
#define FCHBAEntries(E, P) \
    P("QKFCHBA_ComputerSystem", "QDT_FCHBAComputerSystem", I, 0) \
    P("QKFCHBA_ComputerSystemFCPort", "QDT_FCHBAComputerSystemFCPort", A, 0) \
    P("QKFCHBA_ComputerSystemLogicalPortGroup", "QDT_FCHBAComputerSystemLogicalPortGroup", A, 0) \
    P("QKFCHBA_ComputerSystemPortController", "QDT_FCHBAComputerSystemPortController", A, 0) \
    P("QKFCHBA_ComputerSystemSCSIProtocolController", "QDT_FCHBAComputerSystemSCSIProtocolController", A, 0) \
    P("QKFCHBA_ComputerSystemSoftwareIdentityDrv", "QDT_FCHBAComputerSystemSoftwareIdentityDrv", A, 0) \
    P("QKFCHBA_ConcreteIdentity", "QDT_FCHBAConcreteIdentity", A, 0) \
    P("QKFCHBA_FCPort", "QDT_FCHBAFCPort", I, 0) \
    P("QKFCHBA_FCPortFCPortStatistics", "QDT_FCHBAFCPortFCPortStatistics", A, 0) \
    P("QKFCHBA_FCPortGroupSystemSpecific", "QDT_FCHBAFCPortGroupSystemSpecific", A, 0) \
    P("QKFCHBA_FCPortLogicalPortGroup", "QDT_FCHBAFCPortLogicalPortGroup", A, 0) \
    P("QKFCHBA_FCPortSCSIProtocolEndpoint", "QDT_FCHBAFCPortSCSIProtocolEndpoint", A, 0) \
    P("QKFCHBA_FCPortStatistics", "QDT_FCHBAFCPortStatistics", I, 0) \
    P("QKFCHBA_FirmwareIdentityBIOS", "QDT_FCHBAFirmwareIdentityBIOS", I, 0) \
    P("QKFCHBA_FirmwareIdentityFW", "QDT_FCHBAFirmwareIdentityFW", I, 2) \
    P("QKFCHBA_LogicalPortGroup", "QDT_FCHBALogicalPortGroup", I, 0) \
    P("QKFCHBA_PhysicalElementLocation", "QDT_FCHBAPhysicalElementLocation", A, 0) \
    P("QKFCHBA_PhysicalPackage", "QDT_FCHBAPhysicalPackage", I, 2) \
    P("QKFCHBA_PhysicalPackagePortController", "QDT_FCHBAPhysicalPackagePortController", A, 0) \
    P("QKFCHBA_PortController", "QDT_FCHBAPortController", I, 0) \
    P("QKFCHBA_PortControllerFCPort", "QDT_FCHBAPortControllerFCPort", A, 0) \
    P("QKFCHBA_PortControllerFirmwareIdentityBIOS", "QDT_FCHBAPortControllerFirmwareIdentityBIOS", A, 2) \
    P("QKFCHBA_PortControllerFirmwareIdentityFW", "QDT_FCHBAPortControllerFirmwareIdentityFW", A, 2) \
    P("QKFCHBA_Product", "QDT_FCHBAProduct", I, 1) \
    P("QKFCHBA_ProductPhysicalComponent", "QDT_FCHBAProductPhysicalComponent", A, 0) \
    P("QKFCHBA_SCSIProtocolController", "QDT_FCHBASCSIProtocolController", I, 0) \
    P("QKFCHBA_SCSIProtocolControllerFCPort", "QDT_FCHBASCSIProtocolControllerFCPort", A, 0) \
    P("QKFCHBA_SCSIProtocolEndpoint", "QDT_FCHBASCSIProtocolEndpoint", I, 0) \
    P("QKFCHBA_SoftwareIdentityDrv", "QDT_FCHBASoftwareIdentityDrv", I, 0) \
    P("QKFCHBA_SoftwareIdentityDrvPortController", "QDT_FCHBASoftwareIdentityDrvPortController", A, 2) \
    P("QKFCHBA_SystemPackaging", "QDT_FCHBASystemPackaging", A, 0) \
    P("QKFCHBA_SystemServiceAccessPoint", "QDT_FCHBASystemServiceAccessPoint", A, 0) \
    P("QKFCHBA_GroupHostedCollection", "QDT_FCHBAGroupHostedCollection", A, 0) \
    P("QKFCHBA_GroupSystemSpecificCollection", "QDT_FCHBAGroupSystemSpecificCollection", I, 0) \
    P("QKFCHBA_Location", "QDT_FCHBALocation", I, 0)
QDT_DC_LISTS(FCHBA)

// Row 13, id 121, "QK Orbal"
#define OrbalEntries(E, P) \
    P("QKOL_ArrayController", "QDT_OLArrayController", I, 2) \
    P("QKOL_ArrayControllerPhysicalPackage", "QDT_OLArrayControllerPhysicalPackage", I, 2) \
    P("QKOL_ArrayControllerPhysicalPackageArrayController", "QDT_OLArrayControllerPhysicalPackageArrayController", A, 0) \
    P("QKOL_ArrayControllerPhysicalPackageArrayControllerLocation", "QDT_OLArrayControllerPhysicalPackageArrayControllerLocation", A, 0) \
    P("QKOL_ArraySystem", "QDT_OLArraySystem", I, 0) \
    P("QKOL_ArraySystemArrayController", "QDT_OLArraySystemArrayController", A, 0) \
    P("QKOL_ArraySystemDAPort", "QDT_OLArraySystemDAPort", A, 0) \
    P("QKOL_ArraySystemDiskDrive", "QDT_OLArraySystemDiskDrive", A, 0) \
    P("QKOL_ArraySystemFirmware", "QDT_OLArraySystemFirmware", A, 0) \
    P("QKOL_ArraySystemISASPort", "QDT_OLArraySystemISASPort", A, 0) \
    P("QKOL_ArraySystemISASSCSIProtocolEndpoint", "QDT_OLArraySystemISASSCSIProtocolEndpoint", A, 0) \
    P("QKOL_ArraySystemPortController", "QDT_OLArraySystemPortController", A, 0) \
    P("QKOL_ArraySystemPrimordialPool", "QDT_OLArraySystemPrimordialPool", A, 0) \
    P("QKOL_ArraySystemSCSIProtocolController", "QDT_OLArraySystemSCSIProtocolController", A, 0) \
    P("QKOL_ArraySystemSCSIProtocolEndpoint", "QDT_OLArraySystemSCSIProtocolEndpoint", A, 0) \
    P("QKOL_ArraySystemStorageEnclosureProcessor", "QDT_OLArraySystemStorageEnclosureProcessor", A, 0) \
    P("QKOL_ArraySystemStorageExtent", "QDT_OLArraySystemStorageExtent", A, 0) \
    P("QKOL_ArraySystemStoragePool", "QDT_OLArraySystemStoragePool", A, 0) \
    P("QKOL_ArraySystemStorageVolume", "QDT_OLArraySystemStorageVolume", A, 0) \
    P("QKOL_ArraySystemTSASPort", "QDT_OLArraySystemTSASPort", A, 0) \
    P("QKOL_ArraySystemTSASSCSIProtocolEndpoint", "QDT_OLArraySystemTSASSCSIProtocolEndpoint", A, 0) \
    P("QKOL_ComputerSystemArraySystem", "QDT_OLComputerSystemArraySystem", A, 0) \
    P("QKOL_ComputerSystemPortController", "QDT_OLComputerSystemPortController", A, 0) \
    P("QKOL_DAPort", "QDT_OLDAPort", I, 0) \
    P("QKOL_DAPortSCSIProtocolEndpoint", "QDT_OLDAPortSCSIProtocolEndpoint", A, 0) \
    P("QKOL_DiskDrive", "QDT_OLDiskDrive", I, 2) \
    P("QKOL_DiskDriveFirmware", "QDT_OLDiskDriveFirmware", I, 0) \
    P("QKOL_DiskDriveMediaAccessStatData", "QDT_OLDiskDriveMediaAccessStatData", A, 0) \
    P("QKOL_DiskDriveStorageExtent", "QDT_OLDiskDriveStorageExtent", A, 0) \
    P("QKOL_DiskDriveTSASSCSIProtocolEndpoint", "QDT_OLDiskDriveTSASSCSIProtocolEndpoint", A, 0) \
    P("QKOL_DiskPhysicalPackage", "QDT_OLDiskPhysicalPackage", I, 2) \
    P("QKOL_DiskPhysicalPackageDiskDrive", "QDT_OLDiskPhysicalPackageDiskDrive", A, 0) \
    P("QKOL_DiskPhysicalPackageDiskDriveLocation", "QDT_OLDiskPhysicalPackageDiskDriveLocation", A, 0) \
    P("QKOL_DriveCage", "QDT_OLDriveCage", I, 0) \
    P("QKOL_DriveCageDiskPhysicalPackage", "QDT_OLDriveCageDiskPhysicalPackage", A, 0) \
    P("QKOL_DriveCageDriveCageLocation", "QDT_OLDriveCageDriveCageLocation", A, 0) \
    P("QKOL_ISASPort", "QDT_OLISASPort", I, 0) \
    P("QKOL_ISASPortISASSCSIProtocolEndpoint", "QDT_OLISASPortISASSCSIProtocolEndpoint", A, 0) \
    P("QKOL_ISASSCSIProtocolEndpoint", "QDT_OLISASSCSIProtocolEndpoint", I, 0) \
    P("QKOL_MediaAccessStatData", "QDT_OLMediaAccessStatData", I, 0) \
    P("QKOL_PhysicalPackage", "QDT_OLPhysicalPackage", I, 0) \
    P("QKOL_PhysicalPackageArrayControllerPhysicalPackage", "QDT_OLPhysicalPackageArrayControllerPhysicalPackage", A, 0) \
    P("QKOL_PhysicalPackageArraySystem", "QDT_OLPhysicalPackageArraySystem", A, 0) \
    P("QKOL_PhysicalPackageArraySystemLocation", "QDT_OLPhysicalPackageArraySystemLocation", A, 0) \
    P("QKOL_PhysicalPackagePortController", "QDT_OLPhysicalPackagePortController", A, 0) \
    P("QKOL_PhysicalPackageStorageEnclosure", "QDT_OLPhysicalPackageStorageEnclosure", A, 0) \
    P("QKOL_PortController", "QDT_OLPortController", I, 0) \
    P("QKOL_PortControllerISASPort", "QDT_OLPortControllerISASPort", A, 0) \
    P("QKOL_PrimordialPool", "QDT_OLPrimordialPool", I, 0) \
    P("QKOL_PrimordialPoolStorageCapabilities", "QDT_OLPrimordialPoolStorageCapabilities", A, 0) \
    P("QKOL_PrimordialPoolStoragePool", "QDT_OLPrimordialPoolStoragePool", A, 0) \
    P("QKOL_Product", "QDT_OLProduct", I, 1) \
    P("QKOL_ProductPhysicalPackage", "QDT_OLProductPhysicalPackage", A, 0) \
    P("QKOL_SCSIInitiatorTargetLogicalUnitPath", "QDT_OLSCSIInitiatorTargetLogicalUnitPath", A, 0) \
    P("QKOL_SCSIProtocolController", "QDT_OLSCSIProtocolController", I, 0) \
    P("QKOL_SCSIProtocolControllerStorageVolume", "QDT_OLSCSIProtocolControllerStorageVolume", A, 0) \
    P("QKOL_SCSIProtocolEndpoint", "QDT_OLSCSIProtocolEndpoint", I, 0) \
    P("QKOL_SCSIProtocolEndpointSCSIProtocolController", "QDT_OLSCSIProtocolEndpointSCSIProtocolController", A, 0) \
    P("QKOL_SpareExtentStorageExtent", "QDT_OLSpareExtentStorageExtent", A, 0) \
    P("QKOL_SpareExtentStorageRedundancySet", "QDT_OLSpareExtentStorageRedundancySet", A, 0) \
    P("QKOL_StorageCapabilities", "QDT_OLStorageCapabilities", I, 0) \
    P("QKOL_StorageEnclosure", "QDT_OLStorageEnclosure", I, 0) \
    P("QKOL_StorageEnclosureDriveCage", "QDT_OLStorageEnclosureDriveCage", A, 0) \
    P("QKOL_StorageEnclosureEnclosureLocation", "QDT_OLStorageEnclosureEnclosureLocation", A, 0) \
    P("QKOL_StorageEnclosureProcessor", "QDT_OLStorageEnclosureProcessor", I, 0) \
    P("QKOL_StorageEnclosureStorageEnclosureProcessor", "QDT_OLStorageEnclosureStorageEnclosureProcessor", A, 0) \
    P("QKOL_StorageExtent", "QDT_OLStorageExtent", I, 2) \
    P("QKOL_StorageExtentStorageVolume", "QDT_OLStorageExtentStorageVolume", A, 0) \
    P("QKOL_StoragePool", "QDT_OLStoragePool", I, 0) \
    P("QKOL_StoragePoolStorageCapabilities", "QDT_OLStoragePoolStorageCapabilities", A, 0) \
    P("QKOL_StoragePoolStorageExtent", "QDT_OLStoragePoolStorageExtent", A, 0) \
    P("QKOL_StoragePoolStorageVolume", "QDT_OLStoragePoolStorageVolume", A, 0) \
    P("QKOL_StorageRedundancySet", "QDT_OLStorageRedundancySet", I, 0) \
    P("QKOL_StorageRedundancySetStorageExtent", "QDT_OLStorageRedundancySetStorageExtent", A, 0) \
    P("QKOL_StorageSetting", "QDT_OLStorageSetting", I, 0) \
    P("QKOL_StorageSpecificCollectionArraySystem", "QDT_OLStorageSpecificCollectionArraySystem", A, 0) \
    P("QKOL_StorageVolume", "QDT_OLStorageVolume", I, 0) \
    P("QKOL_StorageVolumeStorageSetting", "QDT_OLStorageVolumeStorageSetting", A, 0) \
    P("QKOL_TSASPort", "QDT_OLTSASPort", I, 0) \
    P("QKOL_TSASPortTSASSCSIProtocolEndpoint", "QDT_OLTSASPortTSASSCSIProtocolEndpoint", A, 0) \
    P("QKOL_TSASSCSIProtocolEndpoint", "QDT_OLTSASSCSIProtocolEndpoint", I, 0) \
    P("QKOL_StorageEnclosureProcessorEnclosureFirmware", "QDT_OLStorageEnclosureProcessorEnclosureFirmware", I, 2) \
    P("QKOL_FirmwareArraySystem", "QDT_OLFirmwareArraySystem", I, 2) \
    P("QKOL_DiskDriveDiskDriveFirmware", "QDT_OLDiskDriveDiskDriveFirmware", I, 2) \
    P("QKOL_StorageGroupHostedCollection", "QDT_OLStorageGroupHostedCollection", I, 0) \
    P("QKOL_StorageSpecificCollection", "QDT_OLStorageSpecificCollection", I, 2) \
    P("QKOL_EnclosureFirmware", "QDT_OLEnclosureFirmware", I, 2) \
    P("QKOL_Firmware", "QDT_OLFirmware", I, 2) \
    P("QKOL_ArrayControllerLocation", "QDT_OLArrayControllerLocation", I, 0) \
    P("QKOL_ArraySystemLocation", "QDT_OLArraySystemLocation", I, 0) \
    P("QKOL_StorageEnclosureLocation", "QDT_OLStorageEnclosureLocation", I, 0) \
    P("QKOL_DiskDriveLocation", "QDT_OLDiskDriveLocation", I, 0) \
    P("QKOL_DriveCageLocation", "QDT_OLDriveCageLocation", I, 0)
QDT_DC_LISTS(Orbal)

// Row 14, id 117, "QK Ethernet Teaming"
#define EthernetTeamingEntries(E, P) \
    P("QK_EthernetControllerPhysicalPackageEthernetController", "QDT_EthernetControllerPhysicalPackageEthernetController", A, 0) \
    P("QK_EthernetControllerPhysicalPackageEthernetControllerLocation", "QDT_EthernetControllerPhysicalPackageEthernetControllerLocation", A, 0) \
    P("QK_EthernetDevice", "QDT_EthernetDevice", A, 0) \
    P("QK_EthernetElementFirmwareIdentity", "QDT_EthernetElementFirmwareIdentity", A, 0) \
    P("QK_EthernetElementSoftwareIdentity", "QDT_EthernetElementSoftwareIdentity", A, 0) \
    P("QK_EthernetLANEndpoint", "QDT_EthernetLANEndpoint", I, 2) \
    P("QK_EthernetLANEndpointStatisticalData", "QDT_EthernetLANEndpointStatisticalData", A, 0) \
    P("QK_EthernetLANHostedAccessPoint", "QDT_EthernetLANHostedAccessPoint", A, 0) \
    P("QK_EthernetMemberOfCollection", "QDT_EthernetMemberOfCollection", A, 0) \
    P("QK_EthernetPort", "QDT_EthernetPort", I, 2) \
    P("QK_EthernetPortController", "QDT_EthernetPortController", I, 0) \
    P("QK_EthernetPortControllerEthernetPort", "QDT_EthernetPortControllerEthernetPort", I, 0) \
    P("QK_EthernetPortControllerFirmwareIdentity", "QDT_EthernetPortControllerFirmwareIdentity", I, 0) \
    P("QK_EthernetPortControllerPhysicalPackage", "QDT_EthernetPortControllerPhysicalPackage", I, 0) \
    P("QK_EthernetPortControllerSoftwareIdentity", "QDT_EthernetPortControllerSoftwareIdentity", I, 0) \
    P("QK_EthernetPortStatisticalData", "QDT_EthernetPortStatisticalData", A, 0) \
    P("QK_EthernetPortToLANEndpoint", "QDT_EthernetPortToLANEndpoint", A, 0) \
    P("QK_EthernetStatistics", "QDT_EthernetStatistics", I, 0) \
    P("QK_EthernetTeamMember", "QDT_EthernetTeamMember", A, 0) \
    P("QK_EthernetTeamToLANEndpoint", "QDT_EthernetTeamToLANEndpoint", A, 0) \
    P("QK_EthEventSettings", "QDT_EthEventSettings", I, 0) \
    P("QK_EthIPHostedAccessPoint", "QDT_EthIPHostedAccessPoint", A, 0) \
    P("QK_HostedEthernetTeam", "QDT_HostedEthernetTeam", A, 0) \
    P("QK_IPBindsToEthernetLANEndpoint", "QDT_IPBindsToEthernetLANEndpoint", A, 0) \
    P("QK_IPProtocolEndpoint", "QDT_IPProtocolEndpoint", I, 0) \
    P("QK_RemoteAccessAvailableToIPEndpoint", "QDT_EthernetRemoteAccessAvailableToIPEndpoint", A, 0) \
    P("QK_RemoteServiceAccessPoint", "QDT_EthernetRemoteServiceAccessPoint", I, 0) \
    P("QK_RemoteServiceHostedAccessPoint", "QDT_EthernetRemoteServiceHostedAccessPoint", A, 0) \
    P("QK_EthernetGroupHostedCollection", "QDT_EthernetGroupHostedCollection", A, 0) \
    P("QK_EthernetTeam", "QDT_EthernetTeam", I, 0)
QDT_DC_LISTS(EthernetTeaming)

// Row 15, id 124, "QK Location"
#define LocationEntries(E, P) \
    P("QK_ElementLocation", "QDT_ProcessorElementLocation", A, 0) \
    E("QDT_MemoryBoardSlotElementLocation", A, 0) \
    E("QDT_MemoryModuleSlotElementLocation", A, 0) \
    E("QDT_PCISlotElementLocation", A, 2) \
    P("QK_Location", "QDT_ProcessorLocation", I, 0) \
    E("QDT_MemoryBoardSlotLocation", I, 0) \
    E("QDT_MemoryModuleSlotLocation", I, 0) \
    E("QDT_PCISlotLocation", I, 2) \
    P("QK_EthernetControllerLocation", "QDT_EthernetControllerLocation", I, 0)
QDT_DC_LISTS(Location)

// Row 16, id 113, "QK Consolidated Status"
#define ConsolidatedStatusEntries(E, P) \
    P("QK_ConsolidatedStatusView", "QDT_MPConsolidatedStatusView", I, 0) \
    P("QK_ScopedConsolidatedStatusView", "QDT_MPScopedConsolidatedStatusView", A, 0) \
    P("QK_GroupSystemSpecificCollection", "QDT_ProcessorCollection", I, 2) \
    P("QK_GroupHostedCollection", "QDT_BladeEnclosureGroupHostedCollection", A, 0) \
    E("QDT_HostedProcessorCollection", A, 0)
QDT_DC_LISTS(ConsolidatedStatus)

// Row 17, id 135, "QK Local File System"
#define LocalFileEntries(E, P) \
    P("QK_LocalFileSystem", "QDT_LocalFileSystem", I, 0) \
    E("QDT_HostedLocalFileSystem", A, 0) \
    E("QDT_LocalFSResidesOnExtent", A, 0) \
    E("QDT_LocalLogicalDisk", I, 0)
QDT_DC_LISTS(LocalFile)

// Row 18, id 122, "QK SAS HBA"
#define SASHBAEntries(E, P) \
    P("QKSAS_ArrayController", "QDT_SASArrayController", I, 0) \
    P("QKSAS_ArraySystemArrayController", "QDT_SASArraySystemArrayController", A, 0) \
    P("QKSAS_ArraySystemDAPort", "QDT_SASArraySystemDAPort", A, 0) \
    P("QKSAS_ArraySystemDiskDrive", "QDT_SASArraySystemDiskDrive", A, 0) \
    P("QKSAS_ArraySystemFirmware", "QDT_SASArraySystemFirmware", A, 0) \
    P("QKSAS_ArraySystemLocation", "QDT_SASArraySystemLocation", I, 0) \
    P("QKSAS_ArraySystem", "QDT_SASArraySystem", I, 0) \
    P("QKSAS_ArraySystemPortController", "QDT_SASArraySystemPortController", A, 0) \
    P("QKSAS_ArraySystemPrimordialPool", "QDT_SASArraySystemPrimordialPool", A, 0) \
    P("QKSAS_ArraySystemPrimordialPoolNoRaid", "QDT_SASArraySystemPrimordialPoolNoRaid", A, 0) \
    P("QKSAS_ArraySystemSCSIProtocolController", "QDT_SASArraySystemSCSIProtocolController", A, 0) \
    P("QKSAS_ArraySystemStorageEnclosureProcessor", "QDT_SASArraySystemStorageEnclosureProcessor", A, 0) \
    P("QKSAS_ArraySystemStorageExtent", "QDT_SASArraySystemStorageExtent", A, 0) \
    P("QKSAS_ArraySystemStoragePool", "QDT_SASArraySystemStoragePool", A, 0) \
    P("QKSAS_ArraySystemStorageVolume", "QDT_SASArraySystemStorageVolume", A, 0) \
    P("QKSAS_ComputerSystemArraySystem", "QDT_SASComputerSystemArraySystem", A, 0) \
    P("QKSAS_DAPort", "QDT_SASDAPort", I, 2) \
    P("QKSAS_DAPortSCSIProtocolEndpoint", "QDT_SASDAPortSCSIProtocolEndpoint", A, 0) \
    P("QKSAS_DiskDriveDiskDriveFirmware", "QDT_SASDiskDriveDiskDriveFirmware", A, 0) \
    P("QKSAS_DiskDriveFirmware", "QDT_SASDiskDriveFirmware", I, 2) \
    P("QKSAS_DiskDriveLocation", "QDT_SASDiskDriveLocation", I, 0) \
    P("QKSAS_DiskDrive", "QDT_SASDiskDrive", I, 0) \
    P("QKSAS_DiskPhysicalPackageDiskDriveLocation", "QDT_SASDiskPhysicalPackageDiskDriveLocation", A, 0) \
    P("QKSAS_DiskPhysicalPackageDiskDrive", "QDT_SASDiskPhysicalPackageDiskDrive", A, 0) \
    P("QKSAS_DiskPhysicalPackage", "QDT_SASDiskPhysicalPackage", I, 2) \
    P("QKSAS_DriveCageDiskPhysicalPackage", "QDT_SASDriveCageDiskPhysicalPackage", A, 0) \
    P("QKSAS_DriveCage", "QDT_SASDriveCage", I, 0) \
    P("QKSAS_EnclosureFirmware", "QDT_SASEnclosureFirmware", I, 0) \
    P("QKSAS_FirmwareArraySystem", "QDT_SASFirmwareArraySystem", A, 0) \
    P("QKSAS_Firmware", "QDT_SASFirmware", I, 0) \
    P("QKSAS_PhysicalPackageArraySystemLocation", "QDT_SASPhysicalPackageArraySystemLocation", A, 0) \
    P("QKSAS_PhysicalPackageArraySystem", "QDT_SASPhysicalPackageArraySystem", A, 0) \
    P("QKSAS_PhysicalPackage", "QDT_SASPhysicalPackage", I, 0) \
    P("QKSAS_PortController", "QDT_SASPortController", I, 0) \
    P("QKSAS_PrimordialPool", "QDT_SASPrimordialPool", I, 0) \
    P("QKSAS_PrimordialPoolNoRaid", "QDT_SASPrimordialPoolNoRaid", I, 0) \
    P("QKSAS_PrimordialPoolNoRaidStorageCapabilities", "QDT_SASPrimordialPoolNoRaidStorageCapabilities", A, 0) \
    P("QKSAS_PrimordialPoolNoRaidStorageExtent", "QDT_SASPrimordialPoolNoRaidStorageExtent", A, 0) \
    P("QKSAS_PrimordialPoolStorageCapabilities", "QDT_SASPrimordialPoolStorageCapabilities", A, 0) \
    P("QKSAS_PrimordialPoolStorageExtent", "QDT_SASPrimordialPoolStorageExtent", A, 0) \
    P("QKSAS_PrimordialPoolStoragePool", "QDT_SASPrimordialPoolStoragePool", A, 0) \
    P("QKSAS_Product", "QDT_SASProduct", I, 0) \
    P("QKSAS_ProductPhysicalPackage", "QDT_SASProductPhysicalPackage", A, 0) \
    P("QKSAS_SCSIProtocolController", "QDT_SASSCSIProtocolController", I, 0) \
    P("QKSAS_SCSIProtocolControllerStorageVolume", "QDT_SASSCSIProtocolControllerStorageVolume", I, 0) \
    P("QKSAS_SCSIProtocolEndpoint", "QDT_SASSCSIProtocolEndpoint", I, 0) \
    P("QKSAS_SCSIProtocolEndpointSCSIProtocolController", "QDT_SASSCSIProtocolEndpointSCSIProtocolController", A, 2) \
    P("QKSAS_SpareExtentStorageRedundancySet", "QDT_SASSpareExtentStorageRedundancySet", A, 0) \
    P("QKSAS_StorageCapabilities", "QDT_SASStorageCapabilities", I, 0) \
    P("QKSAS_StorageEnclosureDriveCage", "QDT_SASStorageEnclosureDriveCage", A, 0) \
    P("QKSAS_StorageEnclosureEnclosureLocation", "QDT_SASStorageEnclosureEnclosureLocation", A, 0) \
    P("QKSAS_StorageEnclosureLocation", "QDT_SASStorageEnclosureLocation", I, 0) \
    P("QKSAS_StorageEnclosure", "QDT_SASStorageEnclosure", I, 0) \
    P("QKSAS_StorageEnclosureProcessorEnclosureFirmware", "QDT_SASStorageEnclosureProcessorEnclosureFirmware", A, 0) \
    P("QKSAS_StorageEnclosureProcessor", "QDT_SASStorageEnclosureProcessor", I, 0) \
    P("QKSAS_StorageEnclosureStorageEnclosureProcessor", "QDT_SASStorageEnclosureStorageEnclosureProcessor", A, 0) \
    P("QKSAS_StorageExtent", "QDT_SASStorageExtent", I, 0) \
    P("QKSAS_StorageExtentStorageVolume", "QDT_SASStorageExtentStorageVolume", I, 0) \
    P("QKSAS_StorageGroupHostedCollection", "QDT_SASStorageGroupHostedCollection", A, 0) \
    P("QKSAS_StoragePool", "QDT_SASStoragePool", I, 0) \
    P("QKSAS_StoragePoolStorageCapabilities", "QDT_SASStoragePoolStorageCapabilities", A, 0) \
    P("QKSAS_StoragePoolStorageExtent", "QDT_SASStoragePoolStorageExtent", A, 0) \
    P("QKSAS_StoragePoolStorageVolume", "QDT_SASStoragePoolStorageVolume", A, 0) \
    P("QKSAS_StorageRedundancySet", "QDT_SASStorageRedundancySet", I, 0) \
    P("QKSAS_StorageRedundancySetStorageExtent", "QDT_SASStorageRedundancySetStorageExtent", A, 0) \
    P("QKSAS_StorageSetting", "QDT_SASStorageSetting", I, 0) \
    P("QKSAS_StorageSpecificCollectionArraySystem", "QDT_SASStorageSpecificCollectionArraySystem", A, 0) \
    P("QKSAS_StorageSpecificCollection", "QDT_SASStorageSpecificCollection", I, 0) \
    P("QKSAS_StorageVolume", "QDT_SASStorageVolume", I, 0) \
    P("QKSAS_StorageVolumeStorageSetting", "QDT_SASStorageVolumeStorageSetting", I, 0)
QDT_DC_LISTS(SASHBA)

// Row 19, id 123, "QK SCSI HBA"
#define SCSIHBAEntries(E, P) \
    E("QDT_SCSIDAPort", I, 0) \
    E("QDT_SCSIDAPortSCSIProtocolEndpoint", A, 0) \
    E("QDT_SCSIDASCSIProtocolEndpoint", I, 0) \
    E("QDT_SCSIElementSoftwareIdentityDriver", I, 2) \
    E("QDT_SCSIHBAComponentCS", A, 0) \
    E("QDT_SCSIHBAComputerSystemDAPort", A, 0) \
    E("QDT_SCSIHBAComputerSystemHBAFirmwareIdentity", I, 0) \
    E("QDT_SCSIHBAComputerSystem", I, 0) \
    E("QDT_SCSIHBAComputerSystemPortController", A, 0) \
    E("QDT_SCSIHBAComputerSystemSCSIProtocolController", A, 0) \
    E("QDT_SCSIHBAComputerSystemSCSIProtocolEndpoint", A, 0) \
    E("QDT_SCSIHBAFirmwareIdentity", I, 0) \
    E("QDT_SCSIHBAGroupCollectionComputerSystem", A, 0) \
    E("QDT_SCSIHBAGroupCollectionHBAComputerSystem", A, 0) \
    E("QDT_SCSIHBAGroupCollection", I, 2) \
    E("QDT_SCSIHBALocation", I, 0) \
    E("QDT_SCSIHBAPhysicalPackageLocation", A, 0) \
    E("QDT_SCSIHBAPhysicalPackage", I, 0) \
    E("QDT_SCSIHBAPhysicalPackagePortController", A, 0) \
    E("QDT_SCSIHBAPortController", I, 0) \
    E("QDT_SCSIHBAProduct", I, 0) \
    E("QDT_SCSIHBAProductPhysicalComponent", I, 0) \
    E("QDT_SCSIHBASCSIProtocolController", I, 0) \
    E("QDT_SCSIHBASCSIProtocolEndpoint", I, 0) \
    E("QDT_SCSIHBASystemPackaging", A, 0) \
    E("QDT_SCSIInstalledSoftwareIdentityDriver", A, 0) \
    E("QDT_SCSISCSIProtocolEndpointSCSIProtocolController", A, 0) \
    E("QDT_SCSISoftwareIdentityDriver", I, 2)
QDT_DC_LISTS(SCSIHBA)

// Row 20, id 199, "QK PCI"
#define PCIEntries(E, P) \
    P("QK_PCISlot", "QDT_PCISlot", I, 2) \
    P("QK_PCIDevice", "QDT_PCIDevice", I, 2) \
    P("QK_PCICard", "QDT_PCICard", I, 2) \
    P("QK_PCICardInSlot", "QDT_PCICardInSlot", A, 0) \
    P("QK_RealizesPCIDevice", "QDT_RealizesPCIDevice", A, 0) \
    P("QK_SystemPCIDevice", "QDT_SystemPCIDevice", A, 0) \
    P("QK_SystemPCISlot", "QDT_SystemPCISlot", A, 0) \
    E("QDT_PCISlotLocation", I, 0) \
    E("QDT_PCISlotElementLocation", A, 0)
QDT_DC_LISTS(PCI)
// clang-format on

// Published with the table; no row uses them.
const char* const ConfigurationDataClassNames[] = {"QK_SIDataCollection", "QDT_SIDataCollection", nullptr};
// Written out literally rather than through the entry macros. Index i of this list is the type of
// index i of the names above, and both lists end with nullptr like the generated ones.
const char* const ConfigurationDataClassTypes[] = {"Instance", "Instance", nullptr};

namespace QDT {

namespace {

// This is the namespace of every row except QK Profile Registration.
constexpr const char* qkz = "root/qkz";
// Only the QK Profile Registration row (id 100) uses this namespace.
constexpr const char* interop = "root/interop";

// Holds one profile as it is handed to PRPDCRec, with the fields in that call's argument order. A
// class name may appear in more than one row with different settings: QDT_PCISlotLocation is level
// 2 under QK Location and level 0 under QK PCI, and QDT_BladeEnclosureGroupHostedCollection
// appears under both QK Carrelon Lite and QK Consolidated Status.
struct CollectionRow {
    // This is the profile id, the same as in the row comment above each entry list. Every id in
    // the table is distinct, but the rows follow list order, not id order (105 comes before 100).
    int id;
    // The display name matches the quoted name in the row comment.
    const char* profileName;
    // Holds one of the two namespace constants above.
    const char* nameSpace;
    // Points at a generated <stem>ClassNames array; the row stores no length, and the list ends at
    // its nullptr.
    const char* const* classNames;
    // Runs parallel to classNames, with the same length, and is also ended by nullptr.
    const char* const* classTypes;
    // Runs parallel to classNames but is ended by -1 rather than 0, since 0 is itself a level.
    const int* classLevels;
};

// clang-format off
const CollectionRow collectionRows[] = {
    // id, profile name, namespace, class names, class types, class levels
    {105, "QK Base Server", qkz, BaseServerClassNames, BaseServerClassTypes, BaseServerClassLevels},
    {110, "QK Memory", qkz, MemoryClassNames, MemoryClassTypes, MemoryClassLevels},
    {106, "QK CPU", qkz, CPUClassNames, CPUClassTypes, CPUClassLevels},
    {108, "QK CPU Physical Asset", qkz, CPUPhysicalAssetClassNames, CPUPhysicalAssetClassTypes, CPUPhysicalAssetClassLevels},
    {111, "QK Memory Physical Asset", qkz, MemoryPhysicalClassNames, MemoryPhysicalClassTypes, MemoryPhysicalClassLevels},
    {114, "QK Base Server Physical Asset", qkz, BaseServerPhysicalAssetClassNames, BaseServerPhysicalAssetClassTypes, BaseServerPhysicalAssetClassLevels},
    {109, "QK Record Log", qkz, RecordLogClassNames, RecordLogClassTypes, RecordLogClassLevels},
    {127, "QK Software Inventory and Update", qkz, SoftwareInventoryClassNames, SoftwareInventoryClassTypes, SoftwareInventoryClassLevels},
    {100, "QK Profile Registration", interop, ProfileRegistrationClassNames, ProfileRegistrationClassTypes, ProfileRegistrationClassLevels},
    {125, "QK Carrelon Lite", qkz, CarrelonLiteClassNames, CarrelonLiteClassTypes, CarrelonLiteClassLevels},
    {101, "QK Management Processor Lite", qkz, MPLiteClassNames, MPLiteClassTypes, MPLiteClassLevels},
    {119, "QK FC HBA", qkz, FCHBAClassNames, FCHBAClassTypes, FCHBAClassLevels},
    {121, "QK Orbal", qkz, OrbalClassNames, OrbalClassTypes, OrbalClassLevels},
    {117, "QK Ethernet Teaming", qkz, EthernetTeamingClassNames, EthernetTeamingClassTypes, EthernetTeamingClassLevels},
    {124, "QK Location", qkz, LocationClassNames, LocationClassTypes, LocationClassLevels},
    {113, "QK Consolidated Status", qkz, ConsolidatedStatusClassNames, ConsolidatedStatusClassTypes, ConsolidatedStatusClassLevels},
    {135, "QK Local File System", qkz, LocalFileClassNames, LocalFileClassTypes, LocalFileClassLevels},
    {122, "QK SAS HBA", qkz, SASHBAClassNames, SASHBAClassTypes, SASHBAClassLevels},
    {123, "QK SCSI HBA", qkz, SCSIHBAClassNames, SCSIHBAClassTypes, SCSIHBAClassLevels},
    {199, "QK PCI", qkz, PCIClassNames, PCIClassTypes, PCIClassLevels},
};
// clang-format on

}  // namespace

// Registers every row of collectionRows, 20 in all, in table order from QK Base Server to QK PCI.
// A new row needs its entry macro, a QDT_DC_LISTS line and a collectionRows line, all three with
// the same stem.
int ProfileDC::initialize()
{
    // Each record gets pointers into arrays with static storage duration, so those pointers stay
    // valid for the whole run.
    for (const CollectionRow& row : collectionRows)
        make(PRPDCRec(row.id, row.profileName, row.nameSpace, row.classNames, row.classTypes, row.classLevels));
    // Returns 0 regardless of how many rows were registered.
    return 0;
}

}  // namespace QDT
