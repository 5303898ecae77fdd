// Names of the SCSI HBA plug-in: its provider, its namespace, its element
// classes and its alert class.
#ifndef QDT_SCSIHBA_SCSIHBACONSTANTS_H
#define QDT_SCSIHBA_SCSIHBACONSTANTS_H

namespace QDT {
namespace SCSIHBA {

// The plug-in's provider table registers its provider under this name, but the alerts sent carry a
// different ProviderName ("QK_SCSI"), so the two need not match.
static const char* const ProviderName = "QDTSCSIHBA";
// The worker sends every indication into this namespace, and the tests write the same namespace
// out when they build class paths, so changing it here means changing it there too.
static const char* const NameSpace = "root/qkz";

static const char* const ComputerSystemClassName = "QDT_SCSIHBAComputerSystem";
static const char* const GroupCollectionClassName = "QDT_SCSIHBAGroupCollection";
static const char* const PhysicalPackageClassName = "QDT_SCSIHBAPhysicalPackage";
static const char* const PortControllerClassName = "QDT_SCSIHBAPortController";
static const char* const LocationClassName = "QDT_SCSIHBALocation";
static const char* const ProductClassName = "QDT_SCSIHBAProduct";
static const char* const DAPortClassName = "QDT_SCSIDAPort";
static const char* const HBAEndpointClassName = "QDT_SCSIHBASCSIProtocolEndpoint";
static const char* const DAEndpointClassName = "QDT_SCSIDASCSIProtocolEndpoint";
static const char* const ProtocolControllerClassName = "QDT_SCSIHBASCSIProtocolController";
static const char* const FirmwareIdentityClassName = "QDT_SCSIHBAFirmwareIdentity";
static const char* const DriverIdentityClassName = "QDT_SCSISoftwareIdentityDriver";
// This is the class the worker tests collect alerts of; the association classes served have no
// constants here.
static const char* const IndicationClassName = "QDT_SCSIIndication";

}  // namespace SCSIHBA
}  // namespace QDT

#endif
