// The constant lists of the registered-profile and data-collection tables.
// Every list is an array of C strings ending with a null pointer; the rows'
// integer lists stay private to the tables.
#ifndef QDT_PROFILES_PROFILELISTS_H
#define QDT_PROFILES_PROFILELISTS_H

namespace QDT {

// Namespace of the registered-profile classes.
extern const char* const PRPNameSpace;

}  // namespace QDT

// Stands for every string list a row does not have.
extern const char* const emptyString[];

// Central classes of the registered profiles, with the namespace of each.
extern const char* const dmtfSWInvClassNames[];
// Declared without a bound, so sizeof cannot give a length; the length comes from walking to the
// null pointer, as copyStringList does. Each NameSpaces list is handed over beside the ClassNames
// list of the same stem and becomes centralClassNameSpaces, which is read parallel to
// centralClassNames, so both need the same number of entries before their terminators.
extern const char* const dmtfSWInvNameSpaces[];
extern const char* const dmtfEthPortClassNames[];
extern const char* const dmtfEthPortNameSpaces[];
extern const char* const dmtfIPInterfaceClassNames[];
extern const char* const dmtfIPInterfaceNameSpaces[];
extern const char* const dmtfOSClassNames[];
extern const char* const dmtfOSNameSpaces[];
extern const char* const dmtfPCIDeviceClassNames[];
extern const char* const dmtfPCIDeviceNameSpaces[];
// The table checks require every namespace a row stores to be "root/qkz", so any NameSpaces list
// given to a row may hold only that value.
extern const char* const qkConStatClassNames[];
extern const char* const qkConStatNameSpaces[];
extern const char* const qkBsClassNames[];
extern const char* const qkBsNameSpaces[];
extern const char* const qkMemoryClassNames[];
extern const char* const qkMemoryNameSpaces[];
extern const char* const qkCPUClassNames[];
extern const char* const qkCPUNameSpaces[];
extern const char* const qkPhysCPUClassNames[];
extern const char* const qkPhysCPUNameSpaces[];
extern const char* const qkPhysMemoryClassNames[];
extern const char* const qkPhysMemoryNameSpaces[];
extern const char* const qkPhysBSClassNames[];
extern const char* const qkPhysBSNameSpaces[];
extern const char* const qkRecordLogClassNames[];
extern const char* const qkRecordLogNameSpaces[];
extern const char* const qkSWInvClassNames[];
extern const char* const qkSWInvNameSpaces[];
extern const char* const qkBladeLiteClassNames[];
extern const char* const qkBladeLiteNameSpaces[];
extern const char* const qkMPLiteClassNames[];
extern const char* const qkMPLiteNameSpaces[];
extern const char* const qkFCHBAClassNames[];
extern const char* const qkFCHBANameSpaces[];
extern const char* const qkStorageEncClassNames[];
extern const char* const qkStorageEncNameSpaces[];
extern const char* const qkOLClassNames[];
extern const char* const qkOLNameSpaces[];
extern const char* const qkSASClassNames[];
extern const char* const qkSASNameSpaces[];
extern const char* const qkServerProductClassNames[];
extern const char* const qkServerProductNameSpaces[];
extern const char* const qkEthernetClassNames[];
extern const char* const qkEthernetNameSpaces[];
extern const char* const qkLocalFileClassNames[];
extern const char* const qkLocalFileNameSpaces[];
extern const char* const qkCollectionClassNames[];
extern const char* const qkCollectionNameSpaces[];
// Unlike its neighbours, this list has no NameSpaces partner; it is a plain string list ending
// with a null pointer.
extern const char* const qkCollectionProfile[];

// Published with the table but used by no row.
extern const char* const sniaArrayClassNames[];
// These still need definitions to link, but no record is built from them, so editing one changes
// no row.
extern const char* const sniaArrayNameSpaces[];
extern const char* const sniaHHRCClassNames[];
extern const char* const sniaHHRCNameSpaces[];
extern const char* const qkFanClassNames[];
extern const char* const qkFanNameSpaces[];
extern const char* const qkPhysFanClassNames[];
extern const char* const qkPhysFanNameSpaces[];
extern const char* const qkPowerSupplyClassNames[];
extern const char* const qkPowerSupplyNameSpaces[];
extern const char* const qkPhysPowerSupplyClassNames[];
extern const char* const qkPhysPowerSupplyNameSpaces[];
extern const char* const qkSensorClassNames[];
extern const char* const qkSensorNameSpaces[];
extern const char* const qkEthernetTeamingClassNames[];
extern const char* const qkEthernetTeamingNameSpaces[];
extern const char* const qkAggregateProductClassNames[];
extern const char* const qkAggregateProductNameSpaces[];

// Candidate classes of each maker profile's configuration data collection,
// with the type ("Instance" or "Association") of each.
extern const char* const BaseServerClassNames[];
// Each Types list runs parallel to the ClassNames list of the same stem. classNames, classTypes
// and classLevels are read by index together, so a type list one entry short shifts every later
// entry out of line. Only "Instance" and "Association" pass the table checks.
extern const char* const BaseServerClassTypes[];
extern const char* const MemoryClassNames[];
extern const char* const MemoryClassTypes[];
extern const char* const CPUClassNames[];
extern const char* const CPUClassTypes[];
extern const char* const CPUPhysicalAssetClassNames[];
extern const char* const CPUPhysicalAssetClassTypes[];
extern const char* const MemoryPhysicalClassNames[];
extern const char* const MemoryPhysicalClassTypes[];
extern const char* const BaseServerPhysicalAssetClassNames[];
extern const char* const BaseServerPhysicalAssetClassTypes[];
extern const char* const RecordLogClassNames[];
extern const char* const RecordLogClassTypes[];
extern const char* const SoftwareInventoryClassNames[];
extern const char* const SoftwareInventoryClassTypes[];
// The levels paired with these lists are integer arrays kept inside the tables. They end with -1
// rather than a null pointer, because 0 is a valid level.
extern const char* const ProfileRegistrationClassNames[];
extern const char* const ProfileRegistrationClassTypes[];
extern const char* const CarrelonLiteClassNames[];
extern const char* const CarrelonLiteClassTypes[];
extern const char* const MPLiteClassNames[];
extern const char* const MPLiteClassTypes[];
extern const char* const FCHBAClassNames[];
extern const char* const FCHBAClassTypes[];
extern const char* const OrbalClassNames[];
extern const char* const OrbalClassTypes[];
extern const char* const EthernetTeamingClassNames[];
extern const char* const EthernetTeamingClassTypes[];
extern const char* const LocationClassNames[];
extern const char* const LocationClassTypes[];
// In any data-collection row, an entry that does not start with QDT_ must be followed at once by
// its successor, with the same type and level. The table checks reject such an entry in last
// place.
extern const char* const ConsolidatedStatusClassNames[];
extern const char* const ConsolidatedStatusClassTypes[];
extern const char* const LocalFileClassNames[];
extern const char* const LocalFileClassTypes[];
extern const char* const SASHBAClassNames[];
extern const char* const SASHBAClassTypes[];
extern const char* const SCSIHBAClassNames[];
extern const char* const SCSIHBAClassTypes[];
extern const char* const PCIClassNames[];
extern const char* const PCIClassTypes[];

// Published with the table but used by no row.
extern const char* const ConfigurationDataClassNames[];
// Like the unused profile lists above, these two are declared only for linkage and shape no
// record.
extern const char* const ConfigurationDataClassTypes[];

#endif
