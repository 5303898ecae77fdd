// Standard SMBIOS structures the system names but does not decode.
#ifndef QDT_DMI_NAME_ONLY_ELEMENTS_H
#define QDT_DMI_NAME_ONLY_ELEMENTS_H

#include "DmiElement.h"

// Expands to a class that only sets the display name. It overrides neither decode nor print, so
// the base DmiElement versions run for these types. The static Type lets the factory's entry<>
// template register the class, and the constructor passes the header straight to the base. The
// macro is undefined at the end of this header, so it cannot declare further classes elsewhere.
#define QDT_DMI_NAME_ONLY(ClassName, TypeNumber, NameText)                                        \
    class ClassName : public DmiElement {                                                         \
    public:                                                                                       \
        static constexpr unsigned char Type = TypeNumber;                                         \
        explicit ClassName(const DmiElement& header) : DmiElement(header) { name = NameText; }    \
    };

// Each line gives the class name, the SMBIOS type number and the display name. Type numbers must
// differ across all element classes, because the factory returns the first class whose Type
// matches. Type 126 is the standard marker for a structure the firmware has made inactive.
QDT_DMI_NAME_ONLY(DmiMemoryController, 5, "Memory Controller")
QDT_DMI_NAME_ONLY(DmiMemoryModule, 6, "Memory Module")
QDT_DMI_NAME_ONLY(DmiPortConnector, 8, "Port Connector")
QDT_DMI_NAME_ONLY(DmiOnBoardDevice, 10, "On-Board Device")
QDT_DMI_NAME_ONLY(DmiSystemConfigOptions, 12, "System Config Options")
QDT_DMI_NAME_ONLY(DmiBiosLanguageOptions, 13, "BIOS Language Options")
QDT_DMI_NAME_ONLY(DmiGroupAssociations, 14, "Group Associations")
QDT_DMI_NAME_ONLY(DmiSystemEventLog, 15, "System Event Log")
QDT_DMI_NAME_ONLY(DmiMemoryErrors32, 18, "32-bit Memory Errors")
QDT_DMI_NAME_ONLY(DmiBuiltInPointingDevice, 21, "Built-in Pointing Device")
QDT_DMI_NAME_ONLY(DmiPortableBattery, 22, "Portable Battery")
QDT_DMI_NAME_ONLY(DmiSystemReset, 23, "System Reset")
QDT_DMI_NAME_ONLY(DmiHardwareSecurity, 24, "Hardware Security")
QDT_DMI_NAME_ONLY(DmiSystemPowerControl, 25, "System Power Control")
QDT_DMI_NAME_ONLY(DmiVoltageProbe, 26, "Voltage Probe")
QDT_DMI_NAME_ONLY(DmiCoolingDevice, 27, "Cooling Device")
QDT_DMI_NAME_ONLY(DmiTemperatureProbe, 28, "Temperature Probe")
QDT_DMI_NAME_ONLY(DmiElectricalCurrentProbe, 29, "Electrical Current Probe")
QDT_DMI_NAME_ONLY(DmiOOBRemoteAccess, 30, "Out-of-Band Remote Access")
QDT_DMI_NAME_ONLY(DmiBootIntegrityServiceEntryPoint, 31, "Boot Integrity Service Entry Point")
QDT_DMI_NAME_ONLY(DmiSystemBoot, 32, "System Boot")
QDT_DMI_NAME_ONLY(DmiMemoryErrors64, 33, "64-bit Memory Errors")
QDT_DMI_NAME_ONLY(DmiMgmtDevice, 34, "Management Device")
QDT_DMI_NAME_ONLY(DmiMgmtDeviceComponent, 35, "Management Device Component")
QDT_DMI_NAME_ONLY(DmiMgmtDeviceThresholdData, 36, "Management Device Threshold Data")
QDT_DMI_NAME_ONLY(DmiMemoryChannel, 37, "Memory Channel")
QDT_DMI_NAME_ONLY(DmiIPMIDevice, 38, "IPMI Device")
QDT_DMI_NAME_ONLY(DmiInactive, 126, "Inactive")

#undef QDT_DMI_NAME_ONLY

#endif
