// Every event definition of the system, for both machine sets. The general
// set is written out row by row; the ia64 set names general rows by number
// and spells out only the texts in which it differs. Both are built at
// compile time, so a table copies plain constant data.
//
// Columns of a row: event number, console provider, console id, severity,
// category, sub-category, alert type, probable cause, title, summary, then
// on their own lines the description, probable-cause text and recommended
// actions. Texts keep the spelling consoles file events by, slips included.
#include "EventRows.h"

#include <array>
#include <stdexcept>

namespace QDT {
namespace EventRows {

namespace {

// Row 100 of a class: the alert sent while "/tmp/QDT.heartbeats" exists,
// its texts made of the class's area words.
#define HEARTBEAT_ROW(area, consoleProvider, alertType) \
    {100, consoleProvider, "100", 2, 1, 0, alertType, 1, "", area " Heart Beat indication Id:", \
     area " Heart Beat test indication", area " Heart Beat", "No action is recommended"}

// The consolidated-status policy row, which three classes share but for the
// probable-cause text.
constexpr EventRow consolidatedStatusPolicyRow(int eventID, const char* probableCauseDescription)
{
    // Only the event number and the probable-cause text vary between callers. The console id stays
    // "1" and the alert type stays 7 whatever the number. So MP's event 1 and the event 201 of
    // power supply and Ethernet all carry console id "1". The title column is filled here, while
    // most rows written inline leave it empty. Being constexpr, this function can sit inside the
    // constexpr row arrays like any braced row. The power-supply caller passes "caused by one
    // activation"; the Ethernet and MP callers pass "caused by activation".
    return {eventID, "QK Consolidated Status", "1", 2, 1, 0, 7, 1, "Consolidated Status Policy Changed",
            "Consolidated Status Collection operational status policy has changed.",
            "QK_GroupSystemSpecificCollection operational status policy has been modified to monitor operational "
            "status from a different set of managed elements.",
            probableCauseDescription,
            "Inspect members of collection to discover whether each managed element status is included in "
            "collection operational status."};
}

// ---------------------------------------------------------------------------
// The general set: 130 rows.
// ---------------------------------------------------------------------------

// QDT_FanIndication
constexpr EventRow fanRows[] = {
    {1, "QK Cooling", "1", 2, 23, 0, 5, 1, "", "Fan removed",
     "A fan has been removed. Fan ",
     "Fan Removed",
     "Check the system fan configuration.  Verify that this fan was removed intentionally"},
    {2, "QK Cooling", "2", 2, 23, 0, 5, 1, "", "Fan inserted",
     "A fan has been inserted. Fan ",
     "Fan Inserted",
     "No action is recommended."},
    {3, "QK Cooling", "3", 5, 23, 0, 5, 94, "", "Fan failed",
     "A fan has failed. Fan ",
     "Fan Failed",
     "Please check the failed fan and replace if necessary."},
    {4, "QK Cooling", "4", 2, 23, 0, 5, 1, "", "Fan repaired",
     "A fan has been repaired. Fan ",
     "Fan Repaired",
     "No action is recommended."},
    {5, "QK Cooling", "5", 2, 23, 0, 5, 88, "", "Cooling redundancy reduced",
     "A fault tolerant fan is no longer providing cooling for a cooling redundancy set. Cooling Redundancy Set ",
     "Cooling Redundancy has been Reduced",
     "No action is recommended."},
    {6, "QK Cooling", "6", 4, 23, 0, 5, 88, "", "Cooling redundancy lost",
     "A cooling redundancy set has lost redundancy. Cooling Redundancy Set ",
     "Cooling Redundancy has been Lost",
     "Please check the fans of the cooling redundancy set and replace any failed fan."},
    {8, "QK Cooling", "8", 2, 23, 0, 5, 1, "", "Cooling redundancy restored",
     "Cooling redundancy has been restored for a cooling redundancy set. Cooling Redundancy Set ",
     "Cooling Redundancy has been Restored",
     "No action is recommended."},
    {9, "QK Cooling", "9", 4, 23, 0, 5, 1, "", "Fan degraded.",
     "A fan has degraded. Fan ",
     "Fan Degraded",
     "Please check the degraded fan and replace if necessary."},
    {10, "QK Cooling", "10", 5, 23, 0, 5, 88, "", "Cooling redundancy set failed",
     "A cooling redundancy set has failed. Cooling Redundancy Set ",
     "Cooling Redundancy Set Failed",
     "Please check the fans of the cooling redundancy set and replace the failed fans immediately."},
    HEARTBEAT_ROW("Fan", "QK Cooling", 5),
};

// QDT_PowerSupplyIndication
constexpr EventRow powerSupplyRows[] = {
    {1, "QK Power", "1", 2, 16, 0, 5, 1, "", "Power supply removed",
     "A power supply has been removed. Power Supply ",
     "Power Supply Removed",
     "Check the system power supply configuration.  Verify that this power supply was removed intentionally"},
    {2, "QK Power", "2", 2, 16, 0, 5, 1, "", "Power supply inserted",
     "A power supply has been inserted. Power Supply ",
     "Power Supply Inserted",
     "No action is recommended."},
    {3, "QK Power", "3", 5, 16, 0, 5, 89, "", "Power supply failed",
     "A power supply has failed. Power Supply ",
     "Power Supply Failed",
     "Please check the failed power supply and replace if necessary."},
    {4, "QK Power", "4", 2, 16, 0, 5, 1, "", "Power supply repaired",
     "A power supply has been repaired. Power Supply ",
     "Power Supply Repaired",
     "No action is recommended."},
    {5, "QK Power", "5", 2, 16, 0, 5, 88, "", "Power redundancy reduced",
     "A fault tolerant power supply is no longer providing power for a power redundancy set. Power Redundancy Set ",
     "Power Redundancy has been Reduced",
     "No action is recommended."},
    {6, "QK Power", "6", 4, 16, 0, 5, 88, "", "Power redundancy lost",
     "A power redundancy set has lost redundancy. Power Redundancy Set ",
     "Power Redundancy has been Lost",
     "Please check the power supplies of the power redundancy set and replace any failed power supply."},
    {8, "QK Power", "8", 2, 16, 0, 5, 1, "", "Power redundancy restored",
     "Power redundancy has been restored for a power redundancy set. Power Redundancy Set ",
     "Power Redundancy has been Restored",
     "No action is recommended."},
    {9, "QK Power", "9", 5, 16, 0, 5, 89, "", "Power supply failed - input power lost",
     "A power supply has failed - input power lost. Power Supply ",
     "Power Supply failed due to input power loss",
     "Check the input power being supplied to the failed power supply and reconnect power."},
    {20, "QK Power", "20", 4, 16, 0, 5, 1, "", "Power supply degraded.",
     "A power supply has degraded. Power Supply ",
     "Power Supply Degraded",
     "Please check the degraded power supply and replace if necessary."},
    {21, "QK Power", "21", 5, 16, 0, 5, 88, "", "Power redundancy set failed",
     "A power redundancy set has failed. Power Redundancy Set ",
     "Power Redundancy Set Failed",
     "Please check the power supplies of the power redundancy set and replace the failed power supplies immediately."},
    HEARTBEAT_ROW("Power Supply", "QK Power", 5),
    consolidatedStatusPolicyRow(201,
                                "This group status policy change is caused by one activation or deactivation of State Propagation Filtering for existing managed elements in QK_GroupSystemSpecificCollection"),
};

// QDT_BaseServerIndication
constexpr EventRow baseServerRows[] = {
    {1, "QK WBEM", "1", 2, 1, 0, 5, 1, "", "WBEM Providers started indication Id:",
     "QK WBEM Providers have started.",
     "WBEM Providers Started",
     "No action is recommended"},
    {2, "QK WBEM", "2", 7, 1, 0, 5, 1, "", "OS run-time critical shutdown occurred",
     "A critical situation occurred requiring the previously booted OS to shutdown. This event may arrive after the system reboots depending on the nature of failure.",
     "OS may be forced to shutdown for a number of reasons including power, thermal, crashdump, or other.",
     "Review OS logs and crash data to determine why the previously booted system was shutdown."},
    {3, "QK WBEM", "3", 2, 1, 0, 5, 1, "", "OS graceful shutdown occurred.",
     "The previously booted OS has been shutdown gracefully.",
     "This event indicates the operating system was shutdown in an orderly manner.  This is an informational message.  No action is needed.",
     "No action required"},
    {4, "QK WBEM", "4", 2, 1, 0, 5, 1, "", "OS boot completed",
     "OS boot has been completed.",
     "This event indicates the operating system has completed its initialization and ready for use.  This is an informational message.  No action is needed.",
     "No action required"},
    {20, "QK WBEM", "20", 2, 1, 0, 5, 1, "", "WBEM Providers stoped indication Id:",
     "QK Management WBEM Providers have stoped.",
     "WBEM Providers Stoped",
     "No action is recommended"},
    HEARTBEAT_ROW("Base Server", "QK Server", 5),
    {101, "QK Test", "1", 2, 1, 0, 5, 1, "", "Test Event Id: ",
     "This is an Informational Test Event. ",
     "Test Indication",
     "No action is recommended"},
    {102, "QK Test", "2", 3, 1, 0, 5, 1, "", "Test Event Id: ",
     "This is a Warning Test Event. ",
     "Test Indication",
     "No action is recommended"},
    {103, "QK Test", "3", 6, 1, 0, 5, 1, "", "Test Event Id: ",
     "This is a Critical Test Event. ",
     "Test Indication",
     "No action is recommended"},
    {200, "QK Recovery", "1", 5, 16, 0, 5, 111, "", "LSR reboot occurred",
     "The system has rebooted from an Lazarel Server Restart (LSR) event",
     "LSR Reboot Occurred",
     "Determine the nature of the LSR event and take corrective action."},
    {201, "QK Recovery", "2", 5, 23, 0, 5, 51, "", "Thermal reboot occurred",
     "The system has rebooted from thermal shutdown event",
     "Thermal Reboot Occurred",
     "Replace any failed or removed fans.  Insure the air flow into; out of; and within the system chassis is not obstructed."},
    {202, "QK POST", "1", 5, 4, 0, 5, 8, "", "POST errors occurred",
     "Power-On-Self-Test errors occurred during the last system startup",
     "POST Errors Occurred",
     "Determine the nature of the POST error and take corrective action."},
    {203, "QK Recovery", "3", 5, 23, 0, 5, 94, "", "Fan failure reboot occurred",
     "The system has rebooted from fan failure shutdown event",
     "Fan Failure Reboot Occurred",
     "Replace any failed or removed fans.  Insure all fans are installed and operating."},
    {204, "QK Recovery", "4", 5, 16, 0, 5, 89, "", "VRM failure reboot occurred",
     "The system has rebooted from a Voltage Regulator Module (VRM) failure event",
     "VRM Failure Reboot Occurred",
     "Determine the nature of the VRM failure and take corrective action."},
};

// QDT_CPUIndication
constexpr EventRow cpuRows[] = {
    {1, "QK Processor", "1", 4, 2, 0, 5, 1, "", "CPU Failed Power on Self Test (POST)",
     "CPU Failed Power on Self Test (POST)",
     "CPU Failed Power on Self Test (POST)",
     "Replace the failed processor."},
    {2, "QK Processor", "2", 4, 2, 0, 5, 1, "", "CPU has been disabled by BIOS or EFI",
     "CPU has been disabled by BIOS or EFI",
     "CPU has been disabled by BIOS or EFI",
     "Enable processor via BIOS or EFI"},
    {3, "QK Processor", "3", 4, 2, 0, 5, 1, "", "CPU Predictive failure detected",
     "CPU Predictive Failure Notification",
     "CPU Predictive failure detected",
     "Replace the failing processor."},
    HEARTBEAT_ROW("CPU", "QK Processor", 5),
};

// QDT_MemoryIndication
constexpr EventRow memoryRows[] = {
    {1, "QK Memory", "1", 5, 3, 0, 5, 1, "", "Memory module has failed or is predicted to fail",
     "A memory module has failed or is predicted to fail.",
     "Memory Module Failed or Predicted to Fail",
     "Check the memory configuration and replace memory as necessary. "},
    {2, "QK Memory", "2", 5, 3, 0, 5, 1, "", "Memory board error",
     "A memory board has an error. ",
     "Memory Board Error",
     "Check the memory configuration and replace the memory board and memory modules as necessary. "},
    {3, "QK Memory", "3", 5, 3, 0, 5, 88, "", "Quorvel Memory Guard degraded",
     "The Quorvel Memory Guard (QMG) system is operating with degraded redundancy. The targeted configuration has degraded or is operating with memory modules that have failed or predicted to fail.",
     "Quorvel Memory Guard Degraded",
     "Check the Quorvel Memory Guard configuration and replace the memory board and memory modules as necessary."},
    {4, "QK Memory", "4", 2, 3, 0, 5, 1, "", "Quorvel Memory Guard redundancy is fully operational",
     "The Quorvel Memory Guard (QMG) system is operating normally in the targeted configuration. If redundancy was previously degraded, redundancy has been restored.",
     "Quorvel Memory Guard now Fully Operational",
     "No action is recommended"},
    HEARTBEAT_ROW("Memory", "QK Memory", 5),
};

// QDT_MCARecordLogIndication: only the ia64 set holds it.
constexpr EventRow mcaRecordLogRows[] = {
    {1, "QK MCA Record Log", "201", 2, 6, 0, 5, 1, "", "<Summary>",
     "<Description>",
     "<Probable Cause>",
     "<Recommended Action>"},
};

// QDT_SELRecordLogIndication
constexpr EventRow selRecordLogRows[] = {
    {1, "QK SEL Record Log", "201", 2, 6, 0, 5, 1, "", "<Summary>",
     "<Description>",
     "<Probable Cause>",
     "<Recommended Action>"},
};

// QDT_SensorIndication
constexpr EventRow sensorRows[] = {
    {1, "QK Temperature", "1", 5, 23, 0, 5, 51, "", "Temperature threshhold exceeded detected",
     "A temperature sensor has detected that the temperature has exceeded the normal operating range. Temperature Sensor ",
     "Temperature threshold exceeded detected",
     "Ensure that the system is adequately ventilated. Check for proper room temperature and internal/external airflow. Add or repair fans and air baffling if necessary."},
    {2, "QK Temperature", "2", 2, 23, 0, 5, 52, "", "Threshold exceeded condition has recovered",
     "A temperature sensor has detected that the temperature has returned to the normal operating range. Temperature Sensor ",
     "Threshold exceeded conditions has recovered",
     "No action is recommended"},
    HEARTBEAT_ROW("Sensor", "QK Sensor", 5),
};

// QDT_ConfigRecordLogIndication
constexpr EventRow configRecordLogRows[] = {
    HEARTBEAT_ROW("Config Record Log", "QK Configuration Record Log", 5),
    {201, "QK Configuration Record Log", "20", 2, 6, 0, 5, 1, "", "Record added to the Configuration Record Log.",
     "Record added to the Configuration Record Log",
     "Record Added",
     "No action is recommended"},
};

// QDT_SCInstallerIndication
constexpr EventRow scInstallerRows[] = {
    HEARTBEAT_ROW("SC Installer", "QK SC Installer", 5),
};

// QDT_OrbalIndication
constexpr EventRow orbalRows[] = {
    {1, "QK Orbal", "1", 2, 6, 0, 5, 1, "", "Controller status OK",
     "A Orbal controller status has changed from non-OK state to OK",
     "Array Controller Status Changed to OK",
     "No action is recommended"},
    {2, "QK Orbal", "2", 5, 6, 0, 5, 24, "", "Controller status Error",
     "A Orbal controller status has changed Error",
     "Array Controller Status Changed to Error",
     "Check controller status and run diagnostics."},
    {6, "QK Orbal", "6", 2, 6, 0, 5, 1, "", "Controller battery status OK",
     "A Orbal controller battery status has changed to OK",
     "Controller Battery Status Changed to OK",
     "No action is recommended"},
    {7, "QK Orbal", "7", 3, 6, 0, 5, 99, "", "Controller Battery Status set to Not Fully Charged",
     "A Orbal controller Battery status has changed to Not Fully Charged",
     "Controller Battery Status Changed to Not Fully Charged",
     "Check battery operation, allow time for the battery to be fully charged."},
    {8, "QK Orbal", "8", 5, 6, 0, 5, 92, "", "Controller Battery status Failed",
     "A Orbal controller battery status has changed to Failed",
     "Controller Battery Status Changed to Failed",
     "Check battery connection and replace if necessary."},
    {9, "QK Orbal", "9", 2, 6, 0, 5, 1, "", "Controller cache status OK",
     "A Orbal controller Cache status has changed to OK",
     "Array Controller Cache Status Changed to OK",
     "No action is recommended"},
    {10, "QK Orbal", "10", 2, 6, 0, 5, 35, "", "Controller cache status temporarily disabled",
     "A Orbal controller Cache status has changed to Temporarily Disabled.  This may be caused by a rebuild or configuration change. Normal operation will return after background operations have completed.",
     "Array Controller Cache Status Changed to Temporarily Disabled",
     "No action is recommended"},
    {11, "QK Orbal", "11", 3, 6, 0, 5, 35, "", "Array controller cache status permanently disabled",
     "A Orbal controller Cache status has changed to Permanently Disabled.  The cache will not be used until the fault is corrected.",
     "Array Controller Cache Status Changed to Permanently Disabled",
     "Check the cache module and its battery and replace if necessary."},
    HEARTBEAT_ROW("Orbal", "QK Orbal", 5),
};

// QDT_OrbalStorageVolumeIndication
constexpr EventRow orbalStorageVolumeRows[] = {
    {1, "QK Orbal", "101", 2, 6, 0, 5, 1, "", "Logical drive status OK",
     "A logical drive status has changed to OK",
     "Logical Drive Status Changed to OK",
     "No action is recommended"},
    {2, "QK Orbal", "102", 5, 6, 0, 5, 86, "", "Logical drive status error",
     "A logical drive status has changed Error",
     "Logical Drive Status Changed to Error",
     "Check for failed or removed physical drives"},
    {3, "QK Orbal", "103", 3, 6, 0, 5, 86, "", "Logical drive in degraded state",
     "A logical drive is in a degraded state. Device is still servicing I/O but redundancy may be degraded or lost.",
     "Logical Drive Status Changed to Degraded",
     "Check status of physical drives. Degraded status may be caused by failed or missing physical drives, or a data recovery operation on one or more physical drives."},
};

// QDT_OrbalDiskDriveIndication
constexpr EventRow orbalDiskDriveRows[] = {
    {1, "QK Orbal", "201", 2, 6, 0, 5, 1, "", "Physical drive status OK",
     "A physical drive status has changed to OK.",
     "Physical Drive Status Changed to OK",
     "No action is recommended."},
    {2, "QK Orbal", "202", 5, 6, 0, 5, 86, "", "Physical drive status error",
     "A physical drive status has changed to Error.",
     "Physical Drive Status Changed to Error",
     "Replace the failed physical drive."},
    {3, "QK Orbal", "203", 2, 6, 0, 5, 1, "", "Physical drive is now rebuilding.",
     "A physical drive status has changed to Rebuilding. Data is now being rebuilt onto this drive from the RAID set.",
     "Physical Drive Status Changed to Rebuilding",
     "No action is recommended."},
    {4, "QK Orbal", "204", 5, 6, 0, 5, 86, "", "Physical drive status Predictive Failure.",
     "A physical drive status has changed to Predictive Failure.",
     "Physical Drive Status Changed to Predictive Failure",
     "Replace drive immediately to avoid loss of data."},
    {5, "QK Orbal", "205", 2, 6, 0, 5, 86, "", "Physical drive in degraded state",
     "A physical drive has changed to degraded state. Device is still servicing I/O but redundancy may be degraded or lost.",
     "Physical Drive Status Changed to Degraded",
     "Check status of physical drive paths. Degraded status may be caused by failed or missing paths to a drive."},
};

// QDT_OrbalStorageEnclosureIndication
constexpr EventRow orbalStorageEnclosureRows[] = {
    {1, "QK Orbal", "301", 3, 17, 0, 5, 89, "", "Power Supply status Non-Redundant",
     "A Storage Enclosure Power Subsystem status has changed to non-redundant.",
     "Redundant Power Supply Status Changed to Non-Redundant",
     "Check status of all enclosure power supplies. Ensure that power supplies have not failed. Add or replace power supplies as necessary."},
    {2, "QK Orbal", "302", 2, 17, 0, 5, 1, "", "Redundant Power Supply status OK",
     "A Storage Enclosure Power Subsystem status has changed to redundant.",
     "Redundant Power Supply Status Changed to OK",
     "No action is recommended."},
    {3, "QK Orbal", "303", 3, 17, 0, 5, 89, "", "Redundant Power Supply status Redundant Degraded",
     "A Storage Enclosure Power Subsystem status has changed to redundant degraded.",
     "Redundant Power Supply Status Changed to Redundant Degraded",
     "Check status of all enclosure power supplies. Replace any failed power supplies to restore full redundancy."},
    {4, "QK Orbal", "304", 2, 24, 0, 5, 1, "", "Fan Status OK",
     "A Storage Enclosure Fan status has changed from non-OK to OK.",
     "Fan Status Changed to OK",
     "No action is recommended."},
    {5, "QK Orbal", "305", 3, 24, 0, 5, 94, "", "Fan status Degraded",
     "A Storage Enclosure Fan status has changed to Degraded. An enclosure fan has failed, but the remaining fans still provide adequate cooling.",
     "Fan Status Changed to Degraded",
     "Check status of all enclosure fans. Replace failed fans as necessary."},
    {6, "QK Orbal", "306", 5, 24, 0, 5, 94, "", "Fan status Error",
     "A Storage Enclosure Fan status has changed to Error. The enclosure fans no longer provide adequate cooling. Action is required before loss of data occurs.",
     "Fan Status Changed to Error",
     "Replace the failed enclosure fans immediately. Ensure that the system is adequately ventilated."},
    {7, "QK Orbal", "307", 2, 24, 0, 5, 1, "", "Temperature sensor status OK",
     "A Storage Enclosure(%s) Temperature sensor status has changed to from non-OK to OK.",
     "Temperature Status Changed to OK",
     "No action is recommended."},
    {8, "QK Orbal", "308", 3, 24, 0, 5, 51, "", "Temperature sensor status Warning Condition",
     "A Storage Enclosure(%s) Temperature sensor status has changed to Warning. An enclosure temperature is outside the range allowed for normal operation.",
     "Temperature Status Changed to Warning",
     "Ensure that the system is adequately ventilated. Check for proper room temperature and internal/external airflow. Add or repair fans and air baffling if necessary."},
    {9, "QK Orbal", "309", 5, 24, 0, 5, 51, "", "Temperature sensor status Critical",
     "A Storage Enclosure(%s) Temperature sensor status has changed to Critical. An enclosure temperature is reaching the maximum allowed temperature for normal operation. A shutdown is imminent. Action is required before loss of data occurs.",
     "Temperature Status Changed to Critical",
     "Ensure that the system is adequately ventilated. Check for proper room temperature and internal/external airflow. Add or repair fans and air baffling if necessary."},
};

// QDT_EthernetIndication
constexpr EventRow ethernetRows[] = {
    HEARTBEAT_ROW("Ethernet", "QK Ethernet", 2),
    {2, "QK Ethernet", "2", 6, 9, 0, 2, 7, "", "The Network interface has lost connectivity.",
     "A network interface has failed. An Ethernet adapter's status changed from OK to Error, or an Ethernet team's status changed to Error from another state.",
     "Network Interface Lost Connectivity",
     "View the Ethernet Port status in QK Fleet Console (FLC).  View the System Event Log for additional information."},
    {3, "QK Ethernet", "3", 2, 9, 0, 2, 1, "", "The interface network connectivity has been restored.",
     "A failed network interface was restored. An Ethernet port's status changed from an Error state to a non-Error state.",
     "Network Interface Connectivity Restored",
     "No action is recommended"},
    {1, "QK Ethernet", "1", 5, 9, 1, 2, 47, "", "Event provider fatal error",
     "An Ethernet provider encountered an unrecoverable error.",
     "Event Provider Fatal Error",
     "Contact QK Support."},
    {4, "QK Ethernet", "4", 3, 9, 12, 2, 88, "", "Ethernet team's redundancy decreased",
     "An Ethernet team's redundancy has decreased. A team member has changed to failed or degraded state.",
     "Ethernet Team Redundancy Decreased",
     "Check the Ethernet Team and Ethernet Team Member status. View the System Event Log for additional information."},
    {5, "QK Ethernet", "5", 5, 9, 12, 2, 88, "", "Ethernet team lost redundancy",
     "An Ethernet team has lost redundancy. Only one team member is still operating.",
     "Ethernet Team Redundancy Lost",
     "Check the Ethernet Team and Ethernet Team Member status. View the System Event Log for additional information."},
    {6, "QK Ethernet", "6", 2, 9, 12, 2, 1, "", "Ethernet team redundancy increased",
     "An Ethernet team's redundancy has increased. A team member has changed from a failed or degraded state to OK.",
     "Ethernet Team Redundancy Increased",
     "No action is recommended."},
    {7, "QK Ethernet", "7", 2, 9, 12, 2, 1, "", "Ethernet team member added to team",
     "A new team member has been added to an Ethernet team via the QK Tethrix (JQV). This is an optional indication that can be disabled via the Ethernet Event Provider settings.",
     "Ethernet Team Member Added to Team",
     "No action is recommended."},
    {8, "QK Ethernet", "8", 2, 9, 12, 2, 1, "", "Ethernet team member dropped from team",
     "A team member has been dropped from an Ethernet team via the QK Tethrix (JQV). This is an optional indication that can be disabled via the Ethernet Event Provider settings.",
     "Ethernet Team Member Dropped from Team",
     "Ensure the team member was dropped from the team intentionally."},
    {9, "QK Ethernet", "9", 2, 9, 12, 2, 1, "", "Ethernet team member reported role change",
     "An Ethernet team member's role in its team has changed. This is an optional indication that can be disabled via the Ethernet Event Provider settings.",
     "Ethernet Team Member Role Changed",
     "No action is recommended."},
    {10, "QK Ethernet", "10", 2, 9, 12, 2, 1, "", "Ethernet team member reported status change",
     "An Ethernet team member's status has changed. This is an optional indication that can be disabled via the Ethernet Event Provider settings.",
     "Ethernet Team Member Status Changed",
     "Check the Ethernet Team Member status. View the System Event Log for additional information."},
    {11, "QK Ethernet", "11", 2, 9, 12, 2, 1, "", "New network interface available",
     "A new network interface is available. An Ethernet adapter was added or an Ethernet team or VLAN was created via the QK Tethrix (JQV).",
     "Network Interface Available",
     "No action is recommended."},
    {12, "QK Ethernet", "12", 3, 9, 12, 2, 1, "", "Network interface no longer available",
     "A network interface is no longer available. An Ethernet adapter was removed or an Ethernet team or VLAN was removed via the QK Tethrix (JQV).",
     "Network Interface Unavailable",
     "Ensure the network interface was made unavailable intentionally."},
    {13, "QK Ethernet", "13", 2, 9, 12, 2, 1, "", "Ethernet team reported change in number of active members",
     "The number of active members of an Ethernet team has changed. This is an optional indication that can be disabled via the Ethernet Event Provider settings.",
     "Ethernet Team Active Member Count Changed",
     "Check the Ethernet Team and Ethernet Team Member status. View the System Event Log for additional information."},
    {14, "QK Ethernet", "14", 3, 9, 1, 2, 1, "", "Provider cannot access data source",
     "The event provider encountered a non-fatal error. Some information may not be available.",
     "Provider Cannot Access Data Source",
     "Isolated instances of this event are not a cause for concern. If continued instances of this event occur, contact QK Support."},
    {15, "QK Ethernet", "15", 2, 9, 12, 2, 1, "", "Ethernet team redundancy Fully Redundant",
     "An Ethernet team has become fully redundant. Every team member is operating normally.",
     "Ethernet Team Redundancy Fully Redundant",
     "No action is recommended."},
    consolidatedStatusPolicyRow(201,
                                "This group status policy change is caused by activation or deactivation of State Propagation Filtering for existing managed elements in QK_GroupSystemSpecificCollection"),
};

// QDT_SASIndication
constexpr EventRow sasRows[] = {
    {1, "QK SAS", "1", 2, 11, 0, 5, 1, "", "HBA status OK",
     "A SAS/SATA HBA status has changed from non-OK to OK.",
     "HBA Status Changed to OK",
     "No action is recommended"},
    {2, "QK SAS HBA", "2", 6, 11, 0, 5, 2, "", "HBA status Error",
     "A SAS/SATA HBA status has changed to Error.",
     "HBA Status Changed to Error",
     "Replace the HBA"},
    {101, "QK SAS", "101", 2, 6, 0, 5, 1, "", "Logical Drive status OK",
     "A logical drive status has changed from non-OK to OK.",
     "Logical Drive State Changed to OK",
     "No action is recommended"},
    {102, "QK SAS", "102", 5, 6, 0, 5, 86, "", "Logical drive status Error",
     "A logical drive status has changed to Error.",
     "Logical Drive State Changed to Error",
     "Check for failed or removed physical drives"},
    {103, "QK SAS", "103", 3, 6, 0, 5, 86, "", "Logical drive degraded state",
     "A logical drive is in a degraded state. Device is still servicing I/O, but redundancy may be degraded or lost.",
     "Logical Drive State Changed to Degraded",
     "Check status of physical drives. Degraded status may be caused by failed or missing physical drives, or a data recovery operation on one or more physical drives."},
    {201, "QK SAS", "201", 2, 6, 0, 5, 1, "", "Physical Drive Status is now OK",
     "A physical drive status has changed from non-OK to OK.",
     "Physical Drive State Changed to OK",
     "No action is recommended"},
    {202, "QK SAS", "202", 5, 6, 0, 5, 86, "", "Physical drive status Error",
     "A physical drive status has changed to Error.",
     "Physical Drive State Changed to Error",
     "Replace the failed physical drive"},
    {203, "QK SAS", "203", 2, 6, 0, 5, 1, "", "Physical drive rebuilding",
     "A physical drive status has changed to Rebuilding. Data is now being rebuilt onto this drive from the RAID set.",
     "Physical Drive State Changed to Rebuilding",
     "No action is recommended"},
    {204, "QK SAS", "204", 5, 6, 0, 5, 86, "", "Physical drive predictive failure",
     "A physical drive status has changed to Predictive Failure.",
     "Physical Drive State Changed to Predictive Failure",
     "Replace drive immediately to avoid loss of data"},
    {301, "QK SAS", "301", 3, 17, 0, 5, 89, "", "Power Supply status Non-Redundant",
     "A SAS enclosure power subsystem status has changed to non-redundant.",
     "Redundant Power Supply State Changed to Non-Redundant",
     "Check status of all enclosure power supplies. Ensure that power supplies have not failed. Add or replace power supplies as necessary."},
    {302, "QK SAS", "302", 2, 17, 0, 5, 1, "", "Redundant power supply status OK",
     "A SAS enclosure power subsystem status has changed to redundant.",
     "Redundant Power Supply State Changed to OK",
     "No action is recommended"},
    {303, "QK SAS", "303", 3, 17, 0, 5, 89, "", "Power supply status Redundant Degraded",
     "A SAS enclosure power subsystem status has changed to redundant degraded.",
     "Redundant Power Supply State Changed to Redundant Degraded",
     "Check status of all enclosure power supplies. Replace any failed power supplies to restore full redundancy."},
    {304, "QK SAS", "304", 2, 24, 0, 5, 1, "", "Fan status OK",
     "A SAS enclosure fan status has changed from non-OK to OK.",
     "Fan State Changed to OK",
     "No action is recommended"},
    {305, "QK SAS", "305", 3, 24, 0, 5, 94, "", "Fan status Degraded",
     "A SAS enclosure fan status has changed to Degraded.",
     "Fan State Changed to Degraded",
     "Check status of all enclosure fans. Replace failed fans as necessary."},
    {306, "QK SAS", "306", 5, 24, 0, 5, 94, "", "Fan status Error",
     "A SAS enclosure fan status has changed to Error.",
     "Fan State Changed to Error",
     "Replace the failed enclosure fans immediately."},
    {307, "QK SAS", "307", 2, 24, 0, 5, 1, "", "Temperature sensor status OK",
     "A SAS enclosure temperature sensor status has changed from non-OK to OK.",
     "Temperature State Changed to OK",
     "No action is recommended"},
    {308, "QK SAS", "308", 3, 24, 0, 5, 51, "", "Temperature sensor status Warning Condition",
     "A SAS enclosure temperature sensor status has changed to Warning. An enclosure temperature is outside the range allowed for normal operation.",
     "Temperature State Changed to Warning",
     "Ensure that the system is adequately ventilated. Check for proper room temperature and internal/external airflow."},
    {309, "QK SAS", "309", 5, 24, 0, 5, 51, "", "Temperature sensor status Critical",
     "A SAS enclosure temperature sensor status has changed to Critical. A shutdown is imminent. Action is required before loss of data occurs.",
     "Temperature State Changed to Critical",
     "Ensure that the system is adequately ventilated. Check for proper room temperature and internal/external airflow. Add or repair fans and air baffling if necessary."},
};

// QDT_MPIndication
constexpr EventRow mpRows[] = {
    HEARTBEAT_ROW("MP", "QK MP", 7),
    consolidatedStatusPolicyRow(1,
                                "This group status policy change is caused by activation or deactivation of State Propagation Filtering for existing managed elements in QK_GroupSystemSpecificCollection"),
    {2, "QK Consolidated Status", "2", 2, 1, 0, 7, 1, "Consolidated Status Changed", "Consolidated Status Collection operational status has transitioned to OK.",
     "Consolidated Status Collection operational status has transitioned to OK or participating members in the QK_GroupSystemSpeciticCollection have transitioned to OK.",
     "Operational Status of participating members in this collection have transitioned to OK from Degraded or Error state. These Operational Status changes could have also affected the QK_GroupSystemSpecificCollections operational status.",
     "None"},
    {3, "QK Consolidated Status", "3", 3, 1, 0, 7, 1, "Consolidated Status Changed", "Consolidated Status Collection operational status has transitioned to Degraded.",
     "Consolidated Status Collection operational status has transitioned to Degraded or participating members in the QK_GroupSystemSpeciticCollection are now Degraded  or Failed.",
     "Operational Status of participating members in this collection have transitioned to Degraded or Error state. These Operational Status changes could have also affected the QK_GroupSystemSpecificCollections operational status",
     "Inspect the members of the collection to indict degraded or failing collection members."},
    {4, "QK Consolidated Status", "4", 5, 1, 0, 7, 1, "Consolidated Status Changed", "Consolidated Status Collection operational status has transitioned to Error",
     "Consolidated Status Collection operational status has transitioned to error.",
     "Operational Status of participating members in this collection have transitioned to Error state and caused operational status for the for the collection to transition to Error",
     "Inspect the members of the collection to indict failing collection member"},
};

// QDT_FCHBAIndication
constexpr EventRow fchbaRows[] = {
    HEARTBEAT_ROW("FCHBA", "QK Fibre Channel", 5),
    {1, "QK Fibre Channel", "1", 2, 1, 0, 5, 1, "", "A fibre channel port has changed to an unknown status.",
     "A fibre channel port has changed to an unknown status.",
     "FC HBA Port Status Changed to Unknown.",
     "Check the fibre channel HBA driver and the WMI providers to ensure that the correct versions of this software are installed."},
    {2, "QK Fibre Channel", "2", 2, 1, 0, 5, 1, "", "This fibre channel HBA port has returned to a status of OK.",
     "This fibre channel HBA port has returned to a status of OK.",
     "FC HBA Port Status Changed to OK.",
     "No action is recommended."},
    {3, "QK Fibre Channel", "3", 2, 1, 0, 5, 1, "", "A fibre channel port has changed to a state of Offline.",
     "A fibre channel port has changed to a state of Offline.",
     "FC HBA Port Status Changed to Offline.",
     "Return the fibre channel port to an online state."},
    {4, "QK Fibre Channel", "4", 2, 1, 0, 5, 1, "", "A fibre channel port has changed to a state of bypassed.",
     "A fibre channel port has changed to a state of bypassed.",
     "FC HBA Port Status Changed to bypassed.",
     "Re-enable the fibre channel port."},
    {5, "QK Fibre Channel", "5", 2, 1, 0, 5, 1, "", "A fibre channel HBA port is operating in a diagnostic state.",
     "A fibre channel HBA port is operating in a diagnostic state.",
     "FC HBA Port Status Changed to Diagnostic.",
     "After completion of diagnostics, return this fibre channel port to an online state."},
    {6, "QK Fibre Channel", "6", 5, 1, 0, 5, 1, "", "A fibre channel HBA port has changed to a state of link down.",
     "A fibre channel HBA port has changed to a state of link down.",
     "FC HBA Port Status Changed to Link Down",
     "Check the FC cabling to this port. Reinsert the FC GBIC if it has been unplugged. Replace FC cabling or the FC GBIC if failure."},
    {7, "QK Fibre Channel", "7", 6, 1, 0, 5, 1, "", "A fibre channel port has changed to a failed status.",
     "A fibre channel port has changed to a failed status.",
     "FC HBA Port Status Changed to Failed.",
     "Replace the fibre channel HBA card."},
    {8, "QK Fibre Channel", "8", 2, 1, 0, 5, 1, "", "A fibre channel port has changed to a loop back state.",
     "A fibre channel port has changed to a loop back state.",
     "FC HBA Port Status Changed to Loop Back",
     "Return the fibre channel port to an online state after loop back testing completes."},
};

// QDT_SCSIIndication
constexpr EventRow scsiRows[] = {
    {2, "QK_SCSI", "2", 2, 1, 0, 5, 1, "", "SCSI HBA status OK",
     "This SCSI HBA status has changed from non-OK to OK.",
     "This SCSI HBA status has changed from non-OK to OK.",
     "No action is needed."},
    {3, "QK_SCSI", "3", 6, 1, 0, 5, 1, "", "SCSI HBA status ERROR",
     "A SCSI HBA status has changed to Error.",
     "A SCSI HBA status has changed to Error.",
     "Replace this HBA."},
    {100, "QK_SCSI", "100", 2, 1, 0, 5, 1, "", "SCSI Heart Beat test indication",
     "SCSI Heart Beat test indication",
     "SCSI Heart Beat test indication",
     "No action is recommended"},
};

// ---------------------------------------------------------------------------
// The ia64 set: 72 rows. Classes whose rows are the same in both sets share
// the general array; the others pick general rows by event number, in their
// own order, with the texts that differ.
// ---------------------------------------------------------------------------

struct TextChanges {
    // Each field is a replacement for the general row's text of the same name. nullptr, the
    // default, means keep the general text. Only these five texts can be replaced: a pick never
    // changes the event number, console provider, console id or any numeric column of the row it
    // copies.
    const char* summary = nullptr;
    const char* description = nullptr;
    const char* eventTitle = nullptr;
    const char* probableCauseDescription = nullptr;
    const char* recommendedActions = nullptr;

    // Each with-call returns a changed copy and leaves the receiver untouched, so calls chain from
    // TextChanges(). For example, TextChanges().withSummary(a).withRecommendedActions(b) ends with
    // summary a, recommended actions b and the other three fields null. Calling the same setter
    // twice in one chain keeps the later text, since each call overwrites the field in a fresh
    // copy.
    constexpr TextChanges withSummary(const char* text) const { return with(&TextChanges::summary, text); }
    constexpr TextChanges withDescription(const char* text) const { return with(&TextChanges::description, text); }
    constexpr TextChanges withEventTitle(const char* text) const { return with(&TextChanges::eventTitle, text); }
    // This and withRecommendedActions behave as the three setters above; they differ only in the
    // field they name.
    constexpr TextChanges withProbableCauseDescription(const char* text) const
    {
        return with(&TextChanges::probableCauseDescription, text);
    }
    constexpr TextChanges withRecommendedActions(const char* text) const
    {
        return with(&TextChanges::recommendedActions, text);
    }

private:
    // The pointer to member lets one body serve all five setters: it names which const char* field
    // of the copy to overwrite. Because the function is constexpr and const, it runs during
    // constant evaluation, where the ia64 pick lists below are built.
    constexpr TextChanges with(const char* TextChanges::*field, const char* text) const
    {
        // The copy keeps the receiver unchanged, so a chain can start from a temporary and each
        // step sees the result of the step before.
        TextChanges changed = *this;
        // changed.*field reaches the member through the pointer. With &TextChanges::summary, this
        // assigns changed.summary and nothing else.
        changed.*field = text;
        return changed;
    }
};

// A pick names one general row by its event number, plus optional text changes for the copy.
struct Pick {
    // The constructor is not explicit, so a brace list of picks can mix bare numbers such as 100,
    // which convert to a Pick with no changes, and pairs such as {101,
    // TextChanges().withDescription(...)}. The default {} leaves all five replacements null, so a
    // bare number copies the general row as it stands.
    constexpr Pick(int eventID, TextChanges changes = {}) : eventID(eventID), changes(changes) {}
    // This is matched against the eventID column of the general array passed to picked, not
    // against the console id.
    int eventID;
    // Held by value, so each pick carries its own replacement pointers. Those pointers all refer
    // to string literals, which have static storage, so the rows built from them can point at the
    // texts for the whole run.
    TextChanges changes;
};

// Finds a row by event number with a linear scan in array order and returns a copy, so picked can
// edit the copy's texts without touching the general array, which other classes and the general
// set still use. N is deduced from the array type, so the scan stays within the array's bounds. If
// a number appeared twice the first match would win; each class array here holds each number once.
template <std::size_t N>
constexpr EventRow rowOf(const EventRow (&rows)[N], int eventID)
{
    for (const EventRow& row : rows) {
        // The comparison is on eventID alone, and the console id column can differ from it. For
        // example, the Orbal storage volume row for event 1 has console id "101", and the MCA and
        // SEL rows for event 1 both have console id "201".
        if (row.eventID == eventID)
            return row;
    }
    // Reached only while compiling: a pick of a row its class lacks does not build.
    throw std::logic_error("no general row with this event number");
}

// A null replacement keeps the general text; any other pointer replaces it, even one pointing at
// an empty text. For example, for base-server event 101 the replacement "This is an Informational
// Test Event" wins over the general "This is an Informational Test Event. ". The summary, whose
// replacement is null, stays "Test Event Id: ".
constexpr const char* changed(const char* text, const char* replacement)
{
    return replacement ? replacement : text;
}

// Builds one class's ia64 rows, one output row per pick, in the order of the picks rather than the
// order of the general array. M is the length of the brace list, so picking {100} from the ten fan
// rows gives a one-element array. The Ethernet list of 17 picks gives 17 rows: the same events as
// the general array, but with event 1 moved up to second place.
template <std::size_t N, std::size_t M>
constexpr std::array<EventRow, M> picked(const EventRow (&rows)[N], const Pick (&picks)[M])
{
    // Value-initialized so that every element has a defined value before the loop runs, as an
    // array in a constexpr function requires. Each of the M slots is then overwritten, one per
    // pick.
    std::array<EventRow, M> out{};
    for (std::size_t i = 0; i < M; ++i) {
        // This is a copy of the general row, so the provider, console id, severity, category,
        // sub-category, alert type and probable-cause number all pass through unchanged.
        EventRow row = rowOf(rows, picks[i].eventID);
        const TextChanges& changes = picks[i].changes;
        // The five texts are replaced one by one and independently. Ethernet event 2 changes only
        // its summary and recommended actions. Its description and probable-cause text, "Network
        // Interface Lost Connectivity", stay as in the general row.
        row.summary = changed(row.summary, changes.summary);
        row.description = changed(row.description, changes.description);
        row.eventTitle = changed(row.eventTitle, changes.eventTitle);
        row.probableCauseDescription = changed(row.probableCauseDescription, changes.probableCauseDescription);
        row.recommendedActions = changed(row.recommendedActions, changes.recommendedActions);
        // The slot index follows the pick's position, so the output keeps the pick order. For
        // example, general Ethernet row 1, fourth in its array, lands in slot 1 of the ia64 array
        // because it is the second pick.
        out[i] = row;
    }
    return out;
}

// Event 100 is the heartbeat row built by HEARTBEAT_ROW. The single ia64 fan row therefore has
// provider "QK Cooling", summary "Fan Heart Beat indication Id:", description "Fan Heart Beat test
// indication" and alert type 5, exactly as in the general set.
constexpr auto ia64FanRows = picked(fanRows, {100});
// Two of the twelve general power-supply rows are kept: the heartbeat, and policy row 201 with its
// "caused by one activation" probable-cause text. The removal, failure, redundancy and degraded
// rows are not in the ia64 set.
constexpr auto ia64PowerSupplyRows = picked(powerSupplyRows, {100, 201});
// The test rows' descriptions end without the general set's ". ".
constexpr auto ia64BaseServerRows = picked(baseServerRows, {
    1,
    100,
    {101, TextChanges().withDescription("This is an Informational Test Event")},
    {102, TextChanges().withDescription("This is a Warning Test Event")},
    {103, TextChanges().withDescription("This is a Critical Test Event")},
});
// CPU, memory and sensor each keep only their heartbeat row, so each of these three ia64 classes
// holds a single row. Their general CPU-failure, memory-module and temperature-threshold rows are
// left out.
constexpr auto ia64CpuRows = picked(cpuRows, {100});
constexpr auto ia64MemoryRows = picked(memoryRows, {100});
constexpr auto ia64SensorRows = picked(sensorRows, {100});
// Event 1 leads, and connectivity lost and restored read differently.
constexpr auto ia64EthernetRows = picked(ethernetRows, {
    100,
    1,
    {2, TextChanges()
            .withSummary("Network interface lost connectivity")
            .withRecommendedActions("Check the network cables, switches, and hubs for the cause of the failure.")},
    {3, TextChanges()
            .withSummary("Network connectivity restored")
            .withProbableCauseDescription("Network Connectivity now Restored")
            .withRecommendedActions("No action is recommended.")},
    4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
    201,
});
// All five general MP rows are kept, in their general order. Events 100, 1 and 4 are copied whole.
// Event 2 gets the title "Consolidated Class Status Changed", and events 2 and 3 get
// probable-cause texts that end in "QK_GroupSystemSpecificCollection operational status". Their
// descriptions, summaries and recommended actions stay as in the general rows.
constexpr auto ia64MpRows = picked(mpRows, {
    100,
    1,
    {2, TextChanges()
            .withEventTitle("Consolidated Class Status Changed")
            .withProbableCauseDescription("Operational Status of participating members in this collection have transitioned to OK from Degraded or Error state. These Operational Status changes could have also affected the QK_GroupSystemSpecificCollection operational status.")},
    {3, TextChanges()
            .withProbableCauseDescription("Operational Status of participating members in this collection have transitioned to Degraded or Error state. These Operational Status changes could have also affected the QK_GroupSystemSpecificCollection operational status")},
    4,
});

// ---------------------------------------------------------------------------
// The two sets, each in the order a table compares class names.
// ---------------------------------------------------------------------------

template <std::size_t N>
constexpr ClassRows classRows(const char* className, const EventRow (&rows)[N])
{
    // Makes a class entry over a plain constexpr array: the pointer to its first row, and the
    // count N taken from the array type, so the count cannot drift from the row list. For fanRows
    // this gives a count of 10.
    return {className, rows, N};
}

// This overload is for the std::array results of picked, whose size likewise comes from the type.
template <std::size_t N>
constexpr ClassRows classRows(const char* className, const std::array<EventRow, N>& rows)
{
    // rows.data() points into the named array, so the entry is valid only while that array lives.
    // Each ia64 array here is a namespace-scope constant with static storage, so the pointers last
    // the whole program.
    return {className, rows.data(), N};
}

// The general set has 18 classes and no QDT_MCARecordLogIndication. Each entry points at one array
// above, and no rows are copied, so a lookup reads the constants in place.
constexpr ClassRows generalClasses[] = {
    classRows("QDT_FanIndication", fanRows),
    classRows("QDT_PowerSupplyIndication", powerSupplyRows),
    classRows("QDT_BaseServerIndication", baseServerRows),
    classRows("QDT_CPUIndication", cpuRows),
    classRows("QDT_MemoryIndication", memoryRows),
    classRows("QDT_OrbalIndication", orbalRows),
    classRows("QDT_OrbalStorageVolumeIndication", orbalStorageVolumeRows),
    classRows("QDT_OrbalDiskDriveIndication", orbalDiskDriveRows),
    classRows("QDT_OrbalStorageEnclosureIndication", orbalStorageEnclosureRows),
    classRows("QDT_SensorIndication", sensorRows),
    classRows("QDT_ConfigRecordLogIndication", configRecordLogRows),
    classRows("QDT_EthernetIndication", ethernetRows),
    classRows("QDT_SASIndication", sasRows),
    classRows("QDT_MPIndication", mpRows),
    classRows("QDT_FCHBAIndication", fchbaRows),
    classRows("QDT_SCSIIndication", scsiRows),
    classRows("QDT_SELRecordLogIndication", selRecordLogRows),
    classRows("QDT_SCInstallerIndication", scInstallerRows),
};

// The ia64 set has 16 classes. It has QDT_MCARecordLogIndication, which the general set lacks, and
// lacks the SAS, SCSI and SC installer classes. The four Orbal classes, SEL, config record log and
// FCHBA point at the same arrays as the general set, so editing one of those rows changes both
// sets. Fan, power supply, base server, CPU, memory, sensor, Ethernet and MP point at arrays built
// by picked.
constexpr ClassRows ia64Classes[] = {
    classRows("QDT_FanIndication", ia64FanRows),
    classRows("QDT_PowerSupplyIndication", ia64PowerSupplyRows),
    classRows("QDT_BaseServerIndication", ia64BaseServerRows),
    classRows("QDT_CPUIndication", ia64CpuRows),
    classRows("QDT_MemoryIndication", ia64MemoryRows),
    classRows("QDT_OrbalIndication", orbalRows),
    classRows("QDT_OrbalStorageVolumeIndication", orbalStorageVolumeRows),
    classRows("QDT_OrbalDiskDriveIndication", orbalDiskDriveRows),
    classRows("QDT_OrbalStorageEnclosureIndication", orbalStorageEnclosureRows),
    classRows("QDT_MCARecordLogIndication", mcaRecordLogRows),
    classRows("QDT_SELRecordLogIndication", selRecordLogRows),
    classRows("QDT_SensorIndication", ia64SensorRows),
    classRows("QDT_ConfigRecordLogIndication", configRecordLogRows),
    classRows("QDT_EthernetIndication", ia64EthernetRows),
    classRows("QDT_MPIndication", ia64MpRows),
    classRows("QDT_FCHBAIndication", fchbaRows),
};

// Adds up the count field of every entry. Being constexpr, it runs while compiling and feeds the
// two checks below.
template <std::size_t N>
constexpr std::size_t rowCount(const ClassRows (&classes)[N])
{
    std::size_t count = 0;
    for (const ClassRows& entry : classes)
        count += entry.count;
    return count;
}

// Per class, in list order: fan 10, power supply 12, base server 14, CPU 4, memory 5, Orbal 9,
// storage volume 3, disk drive 5, storage enclosure 9, sensor 3, config record log 2, Ethernet 17,
// SAS 18, MP 5, FCHBA 9, SCSI 3, SEL 1 and SC installer 1, which together make 130. Adding or
// dropping a row, or a class entry, stops the build until this number is updated.
static_assert(rowCount(generalClasses) == 130, "the general set holds 130 rows");
// Per class, in list order: fan 1, power supply 2, base server 5, CPU 1, memory 1, Orbal 9,
// storage volume 3, disk drive 5, storage enclosure 9, MCA 1, SEL 1, sensor 1, config record log
// 2, Ethernet 17, MP 5 and FCHBA 9, which together make 72. A change to a shared array moves both
// totals.
static_assert(rowCount(ia64Classes) == 72, "the ia64 set holds 72 rows");

#undef HEARTBEAT_ROW

}  // namespace

// Returns the general set by reference. The set is a function-local static constexpr, initialized
// as a constant, so nothing is built at run time, even on the first call. The reference, and every
// row pointer reached through it, stays valid for the whole program.
const EventSet& generalSet()
{
    // std::size takes the entry count, 18, from the array type, so the set's class count follows
    // the list above.
    static constexpr EventSet set{generalClasses, std::size(generalClasses)};
    return set;
}

// Same shape as generalSet, over the 16 ia64 classes. The caller chooses which of the two sets to
// use.
const EventSet& ia64Set()
{
    // std::size gives 16 here, taken from ia64Classes.
    static constexpr EventSet set{ia64Classes, std::size(ia64Classes)};
    return set;
}

}  // namespace EventRows
}  // namespace QDT
