// The registered profiles the system advertises: 14 DMTF, 10 SNIA and 21
// maker profiles, one row per line, in the order users see them.
#include "ProfileDB.h"
#include "QDTConstants.h"

// Qualified by QDT, so QDT must already declare this name; the definition here gives it its value.
const char* const QDT::PRPNameSpace = "root/interop";

// A list holding only the terminating null, so readers of a null-ended list find it empty; rows
// without central classes, namespaces or implementation profiles point here.
const char* const emptyString[] = {nullptr};

namespace {

// Every central class lives in the provider namespace.
constexpr const char* qkz = "root/qkz";

}  // namespace

// Central classes of the rows, each with its namespace list.
const char* const dmtfSWInvClassNames[] = {
    "QDT_BladeEnclosureFW", "QDT_EthernetPortControllerSoftwareIdentity", "QDT_EthernetPortControllerFirmwareIdentity",
    "QDT_FCHBAFirmwareIdentityBIOS", "QDT_FCHBAFirmwareIdentityFW", "QDT_FCHBASoftwareIdentityDrv", "QDT_MPFirmware",
    "QDT_SASDiskDriveFirmware", "QDT_SASFirmware", "QDT_OLDiskDriveFirmware", nullptr};
// Paired with dmtfSWInvClassNames by position: 10 class names and 10 namespaces, and both end with
// a null at index 10. Every ClassNames/NameSpaces pair below keeps the same count.
const char* const dmtfSWInvNameSpaces[] = {qkz, qkz, qkz, qkz, qkz, qkz, qkz, qkz, qkz, qkz, nullptr};
const char* const dmtfEthPortClassNames[] = {"QDT_EthernetPort", nullptr};
const char* const dmtfEthPortNameSpaces[] = {qkz, nullptr};
const char* const dmtfIPInterfaceClassNames[] = {"QDT_IPProtocolEndpoint", nullptr};
const char* const dmtfIPInterfaceNameSpaces[] = {qkz, nullptr};
const char* const dmtfOSClassNames[] = {"QDT_OperatingSystem", nullptr};
const char* const dmtfOSNameSpaces[] = {qkz, nullptr};
const char* const dmtfPCIDeviceClassNames[] = {"QDT_PCIDevice", nullptr};
const char* const dmtfPCIDeviceNameSpaces[] = {qkz, nullptr};
const char* const qkConStatClassNames[] = {"QK_GroupSystemSpecificCollection", nullptr};
const char* const qkConStatNameSpaces[] = {qkz, nullptr};
const char* const qkBsClassNames[] = {"QDT_ComputerSystem", nullptr};
const char* const qkBsNameSpaces[] = {qkz, nullptr};
const char* const qkMemoryClassNames[] = {"QDT_Memory", nullptr};
const char* const qkMemoryNameSpaces[] = {qkz, nullptr};
const char* const qkCPUClassNames[] = {"QDT_Processor", nullptr};
const char* const qkCPUNameSpaces[] = {qkz, nullptr};
const char* const qkPhysCPUClassNames[] = {"QDT_ProcessorChip", nullptr};
const char* const qkPhysCPUNameSpaces[] = {qkz, nullptr};
const char* const qkPhysMemoryClassNames[] = {"QDT_MemoryModule", nullptr};
const char* const qkPhysMemoryNameSpaces[] = {qkz, nullptr};
const char* const qkPhysBSClassNames[] = {"QDT_ComputerSystemChassis", nullptr};
const char* const qkPhysBSNameSpaces[] = {qkz, nullptr};
const char* const qkRecordLogClassNames[] = {"QDT_RXLRecordLog", nullptr};
const char* const qkRecordLogNameSpaces[] = {qkz, nullptr};
const char* const qkSWInvClassNames[] = {
    "QDT_QDTSoftwareIdentity", "QDT_SystemFirmware", "QDT_PowerControllerFirmware", "QDT_SASEnclosureFirmware",
    "QDT_OLEnclosureFirmware", "QDT_OLFirmware", nullptr};
// Six entries, matching the six class names of qkSWInvClassNames above.
const char* const qkSWInvNameSpaces[] = {qkz, qkz, qkz, qkz, qkz, qkz, nullptr};
const char* const qkBladeLiteClassNames[] = {"QDT_BladeEnclosureCS", nullptr};
const char* const qkBladeLiteNameSpaces[] = {qkz, nullptr};
const char* const qkMPLiteClassNames[] = {"QDT_ManagementProcessor", nullptr};
const char* const qkMPLiteNameSpaces[] = {qkz, nullptr};
const char* const qkFCHBAClassNames[] = {"QDT_FCHBAComputerSystem", nullptr};
const char* const qkFCHBANameSpaces[] = {qkz, nullptr};
// The two enclosure classes share one row (id 43), so its namespace list also holds two entries.
const char* const qkStorageEncClassNames[] = {"QDT_OLStorageEnclosure", "QDT_SASStorageEnclosure", nullptr};
const char* const qkStorageEncNameSpaces[] = {qkz, qkz, nullptr};
const char* const qkOLClassNames[] = {"QDT_OLArraySystem", nullptr};
const char* const qkOLNameSpaces[] = {qkz, nullptr};
const char* const qkSASClassNames[] = {"QDT_SASArraySystem", nullptr};
const char* const qkSASNameSpaces[] = {qkz, nullptr};
const char* const qkServerProductClassNames[] = {"QDT_ServerProduct", "QDT_ServerProductPhysicalComponent", nullptr};
const char* const qkServerProductNameSpaces[] = {qkz, qkz, nullptr};
const char* const qkEthernetClassNames[] = {"QDT_EthernetPort", nullptr};
const char* const qkEthernetNameSpaces[] = {qkz, nullptr};
const char* const qkLocalFileClassNames[] = {"QDT_LocalFileSystem", nullptr};
const char* const qkLocalFileNameSpaces[] = {qkz, nullptr};
const char* const qkCollectionClassNames[] = {"QDT_SIDataCollection", nullptr};
const char* const qkCollectionNameSpaces[] = {qkz, nullptr};
// The only implementation-profile list in use. Row 50 points at it, and every other row points at
// emptyString.
const char* const qkCollectionProfile[] = {"QK Configuration Data Collection", nullptr};

// Published with the table; no row uses them.
const char* const sniaArrayClassNames[] = {"QDT_OLArraySystem", "QDT_SASArraySystem", nullptr};
const char* const sniaArrayNameSpaces[] = {qkz, qkz, nullptr};
const char* const sniaHHRCClassNames[] = {"QDT_OLPortController", "QDT_SASPortController", nullptr};
const char* const sniaHHRCNameSpaces[] = {qkz, qkz, nullptr};
const char* const qkFanClassNames[] = {"QDT_Fan", nullptr};
const char* const qkFanNameSpaces[] = {qkz, nullptr};
const char* const qkPhysFanClassNames[] = {"QDT_FanModule", nullptr};
const char* const qkPhysFanNameSpaces[] = {qkz, nullptr};
const char* const qkPowerSupplyClassNames[] = {"QDT_PowerSupply", nullptr};
const char* const qkPowerSupplyNameSpaces[] = {qkz, nullptr};
const char* const qkPhysPowerSupplyClassNames[] = {"QDT_PowerSupplyModule", nullptr};
const char* const qkPhysPowerSupplyNameSpaces[] = {qkz, nullptr};
const char* const qkSensorClassNames[] = {"QDT_NumericSensor", nullptr};
const char* const qkSensorNameSpaces[] = {qkz, nullptr};
// Same single class as qkEthernetClassNames, which is the pair row 47 actually uses.
const char* const qkEthernetTeamingClassNames[] = {"QDT_EthernetPort", nullptr};
const char* const qkEthernetTeamingNameSpaces[] = {qkz, nullptr};
const char* const qkAggregateProductClassNames[] = {"QDT_AggregateProduct", "QDT_ProductParentChild", nullptr};
const char* const qkAggregateProductNameSpaces[] = {qkz, qkz, nullptr};

namespace QDT {

namespace {

// The underlying type is int, so each row's value goes straight into PRPDBRec with no cast. Only
// these three values occur in the rows.
enum Organization : int { Other = 1, DMTF = 2, SNIA = 11 };

// A list of profile ids, ended by 0 as the records read them; ids<> is empty.
template <int... values>
constexpr int ids[] = {values..., 0};

// One registered profile. Every pointer refers to an array with static storage duration, so the
// pointers stay valid for the life of the process whatever the records keep of them.
struct ProfileRow {
    // Profile ids are not row positions. Ids 27, 28, 31, 34 and 36 are absent, so id 29 sits at
    // row index 26. The referenced and extended lists name these ids.
    int id;
    // Rows with Other also receive OtherRegisteredOrganization in initialize; the remaining rows
    // receive EmptyString.
    Organization organization;
    const char* registeredName;
    const char* registeredVersion;
    // Ids ending with 0, built by ids<>. For example, row 14 lists ids 1 through 13, and a row
    // with ids<> points at {0} alone.
    const int* referencedProfiles;
    // Same 0-ended form. For example, row 26 extends 14 and row 44 extends 22.
    const int* extendedProfiles;
    // Null-ended and read in parallel with centralClassNameSpaces, so entry i of one belongs with
    // entry i of the other.
    const char* const* centralClassNames;
    const char* const* centralClassNameSpaces;
    // Null-ended list of profile names. It is non-empty only in row 50.
    const char* const* implementationProfiles;
};

// clang-format off
const ProfileRow profileRows[] = {
    // id, organisation, name, version, referenced, extended, central classes, their namespaces, implementation profiles
    {1, DMTF, "Software Inventory", "1.0.0", ids<>, ids<>, dmtfSWInvClassNames, dmtfSWInvNameSpaces, emptyString},
    {2, DMTF, "Physical Asset", "1.0.0a", ids<>, ids<>, emptyString, emptyString, emptyString},
    {3, DMTF, "Fan", "1.0.0a", ids<>, ids<>, emptyString, emptyString, emptyString},
    {4, DMTF, "Power Supply", "1.1.0", ids<>, ids<>, emptyString, emptyString, emptyString},
    {5, DMTF, "System Memory", "1.0.0f", ids<>, ids<>, emptyString, emptyString, emptyString},
    {6, DMTF, "CPU", "1.0.0c", ids<>, ids<>, emptyString, emptyString, emptyString},
    {7, DMTF, "Profile Registration", "1.0.0", ids<>, ids<>, emptyString, emptyString, emptyString},
    {8, DMTF, "Record Log", "1.0.0", ids<>, ids<>, emptyString, emptyString, emptyString},
    {9, DMTF, "Ethernet Port", "1.0.0", ids<>, ids<>, dmtfEthPortClassNames, dmtfEthPortNameSpaces, emptyString},
    {10, DMTF, "IP Interface", "1.0.1", ids<>, ids<>, dmtfIPInterfaceClassNames, dmtfIPInterfaceNameSpaces, emptyString},
    {11, DMTF, "Sensors", "1.0.1", ids<>, ids<>, emptyString, emptyString, emptyString},
    {12, DMTF, "OS Status", "1.0.0a", ids<>, ids<>, dmtfOSClassNames, dmtfOSNameSpaces, emptyString},
    {13, DMTF, "PCI Device", "1.0.0a", ids<>, ids<>, dmtfPCIDeviceClassNames, dmtfPCIDeviceNameSpaces, emptyString},
    {14, DMTF, "Base Server", "1.0.0a", ids<1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13>, ids<>, emptyString, emptyString, emptyString},
    {15, SNIA, "Block Services", "1.3.0", ids<>, ids<>, emptyString, emptyString, emptyString},
    {16, SNIA, "Disk Drive Lite", "1.3.0", ids<>, ids<>, emptyString, emptyString, emptyString},
    {17, SNIA, "Extent Composition", "1.2.0", ids<>, ids<>, emptyString, emptyString, emptyString},
    {18, SNIA, "Disk Sparing", "1.3.0", ids<>, ids<>, emptyString, emptyString, emptyString},
    {19, SNIA, "Generic Initiator Ports", "1.3.0", ids<>, ids<>, emptyString, emptyString, emptyString},
    {20, SNIA, "DA Target Ports", "1.3.0", ids<>, ids<>, emptyString, emptyString, emptyString},
    {21, SNIA, "Indication", "1.3.0", ids<>, ids<>, emptyString, emptyString, emptyString},
    {22, SNIA, "Host Hardware RAID Controller", "1.1.0", ids<2, 15, 16, 1, 17, 18, 19, 20, 21>, ids<>, emptyString, emptyString, emptyString},
    {23, SNIA, "FC Initiator Port", "1.3.0", ids<>, ids<>, emptyString, emptyString, emptyString},
    {24, SNIA, "FC HBA", "1.3.0", ids<23>, ids<>, emptyString, emptyString, emptyString},
    {25, Other, "QK Consolidated Status", "3.0.2", ids<14, 25, 35, 39, 41, 46, 47>, ids<>, qkConStatClassNames, qkConStatNameSpaces, emptyString},
    {26, Other, "QK Base Server", "3.0.0", ids<14, 25, 35, 39, 41, 46, 47>, ids<14>, qkBsClassNames, qkBsNameSpaces, emptyString},
    {29, Other, "QK Memory", "1.0.0", ids<5, 33, 39>, ids<5>, qkMemoryClassNames, qkMemoryNameSpaces, emptyString},
    {30, Other, "QK CPU", "1.1.0", ids<6, 32, 39>, ids<6>, qkCPUClassNames, qkCPUNameSpaces, emptyString},
    {32, Other, "QK CPU Physical Asset", "1.0.0", ids<2, 30, 39>, ids<2>, qkPhysCPUClassNames, qkPhysCPUNameSpaces, emptyString},
    {33, Other, "QK Memory Physical Asset", "2.2.0", ids<2, 25, 29, 39>, ids<2>, qkPhysMemoryClassNames, qkPhysMemoryNameSpaces, emptyString},
    {35, Other, "QK Base Server Physical Asset", "1.4.0", ids<>, ids<2>, qkPhysBSClassNames, qkPhysBSNameSpaces, emptyString},
    {37, Other, "QK Record Log", "1.1.0", ids<>, ids<8>, qkRecordLogClassNames, qkRecordLogNameSpaces, emptyString},
    {38, Other, "QK Software Inventory and Update", "1.0.0", ids<>, ids<1>, qkSWInvClassNames, qkSWInvNameSpaces, emptyString},
    {39, Other, "QK Profile Registration", "2.1.0", ids<>, ids<7>, emptyString, emptyString, emptyString},
    {40, Other, "QK Carrelon Lite", "3.1.0", ids<39>, ids<>, qkBladeLiteClassNames, qkBladeLiteNameSpaces, emptyString},
    {41, Other, "QK Management Processor Lite", "2.3.0", ids<1, 13, 26, 39>, ids<>, qkMPLiteClassNames, qkMPLiteNameSpaces, emptyString},
    {42, Other, "QK FC HBA", "1.0.5", ids<13, 24, 25, 39>, ids<24>, qkFCHBAClassNames, qkFCHBANameSpaces, emptyString},
    {43, Other, "QK Storage Enclosure", "1.0.1", ids<1, 2, 16, 39>, ids<2>, qkStorageEncClassNames, qkStorageEncNameSpaces, emptyString},
    {44, Other, "QK Orbal", "2.13.0", ids<43>, ids<22>, qkOLClassNames, qkOLNameSpaces, emptyString},
    {45, Other, "QK SAS HBA", "1.0.0", ids<1, 13, 16, 22, 25, 39, 43>, ids<22>, qkSASClassNames, qkSASNameSpaces, emptyString},
    {46, Other, "QK Server Product", "1.1.0", ids<26, 35, 40>, ids<>, qkServerProductClassNames, qkServerProductNameSpaces, emptyString},
    {47, Other, "QK Ethernet Teaming", "1.1.0", ids<9, 10, 13, 25, 39>, ids<9>, qkEthernetClassNames, qkEthernetNameSpaces, emptyString},
    {48, Other, "QK Location", "1.1.0", ids<>, ids<>, emptyString, emptyString, emptyString},
    {49, Other, "QK Local File System", "1.0.0", ids<>, ids<>, qkLocalFileClassNames, qkLocalFileNameSpaces, emptyString},
    {50, Other, "QK Configuration Data Collection", "3.0.0", ids<39>, ids<>, qkCollectionClassNames, qkCollectionNameSpaces, qkCollectionProfile},
};
// clang-format on

}  // namespace

// Turns each of the 45 rows (14 + 10 + 21) into a PRPDBRec and passes it to make, one call per row
// in table order. Each call appends all 45 rows again after whatever the table already holds.
int ProfileDB::initialize()
{
    for (const ProfileRow& row : profileRows) {
        // Only the organization value decides this argument. The registered name and version do
        // not affect it.
        const char* other = row.organization == Other ? OtherRegisteredOrganization : EmptyString;
        // The constructor takes the id lists last, after the implementation profiles, which is not
        // the order of the ProfileRow fields. Keep the two orders matched when you edit either
        // one.
        make(PRPDBRec(row.id, row.organization, other, row.registeredName, row.registeredVersion,
                      row.centralClassNames, row.centralClassNameSpaces, row.implementationProfiles,
                      row.referencedProfiles, row.extendedProfiles));
    }
    // Always reports success; no step in the loop can fail.
    return 0;
}

}  // namespace QDT
