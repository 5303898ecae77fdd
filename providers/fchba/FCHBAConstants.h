// Names of the Fibre Channel HBA plug-in: its provider, its namespace, its
// classes and its alert class.
#ifndef QDT_FCHBA_FCHBACONSTANTS_H
#define QDT_FCHBA_FCHBACONSTANTS_H

#include "QDTConstants.h"

namespace QDT {
namespace FCHBA {

// The provider's own name, kept apart from NameSpace, which is the CIM namespace that the instance
// tree builds every element's path in.
static const char* const ProviderName = "QDTFCHBA";
static const char* const NameSpace = "root/qkz";

// Taken from QDTConstants.h rather than spelled out here, so this class name is the same string
// the shared constants give it.
static const char* const ComputerSystemClassName = FCHBAComputerSystemClassName;
static const char* const PortControllerClassName = "QDT_FCHBAPortController";
static const char* const PhysicalPackageClassName = "QDT_FCHBAPhysicalPackage";
static const char* const ProductClassName = "QDT_FCHBAProduct";
static const char* const LocationClassName = "QDT_FCHBALocation";
static const char* const SoftwareIdentityDrvClassName = "QDT_FCHBASoftwareIdentityDrv";
static const char* const FirmwareIdentityFWClassName = "QDT_FCHBAFirmwareIdentityFW";
static const char* const FirmwareIdentityBIOSClassName = "QDT_FCHBAFirmwareIdentityBIOS";
static const char* const FCPortClassName = "QDT_FCHBAFCPort";
static const char* const FCPortStatisticsClassName = "QDT_FCHBAFCPortStatistics";
static const char* const LogicalPortGroupClassName = "QDT_FCHBALogicalPortGroup";
static const char* const GroupCollectionClassName = "QDT_FCHBAGroupSystemSpecificCollection";
static const char* const SCSIProtocolEndpointClassName = "QDT_FCHBASCSIProtocolEndpoint";
static const char* const SCSIProtocolControllerClassName = "QDT_FCHBASCSIProtocolController";
// This name breaks the QDT_FCHBA<Element> pattern of the names above by putting FCHBA after
// AutoStart, so match it exactly when looking the class up.
static const char* const AutoStartClassName = "QDT_AutoStartFCHBA";
static const char* const IndicationClassName = "QDT_FCHBAIndication";

}  // namespace FCHBA
}  // namespace QDT

#endif
