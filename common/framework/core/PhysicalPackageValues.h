// The CIM value maps of a physical package's PackageType and
// RemovalConditions, as the providers publish them.
#ifndef QDT_FRAMEWORK_PHYSICALPACKAGEVALUES_H
#define QDT_FRAMEWORK_PHYSICALPACKAGEVALUES_H

namespace QDT {

// The published PackageType values, 0 through 17 with no gaps. These numbers are what a provider
// reports, so existing enumerators must keep their values.
enum packageType : int {
    PackageTypeUnknown = 0,
    PackageTypeOther = 1,
    PackageTypeRack = 2,
    PackageTypeChassisFrame = 3,
    PackageTypeCrossConnectBackplane = 4,
    PackageTypeContainerFrameSlot = 5,
    PackageTypePowerSupply = 6,
    PackageTypeFan = 7,
    PackageTypeSensor = 8,
    PackageTypeModuleCard = 9,
    PackageTypePortConnector = 10,
    PackageTypeBattery = 11,
    PackageTypeProcessor = 12,
    PackageTypeMemory = 13,
    PackageTypePowerSourceGenerator = 14,
    PackageTypeStorageMediaPackage = 15,
    PackageTypeBlade = 16,
    PackageTypeBladeExpansion = 17,
};

// The published RemovalConditions values. No enumerator has the value 1, so a number read back has
// to be checked against these four rather than against a range.
enum removalConditions : int {
    RemovalConditionsUnknown = 0,
    RemovalConditionsNotApplicable = 2,
    RemovalConditionsRemovableWhenOff = 3,
    RemovalConditionsRemovableWhenOnOrOff = 4,
};

}  // namespace QDT

#endif
