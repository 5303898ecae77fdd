// The array plug-in's own names: the provider name it answers to (also the key
// of its worker registration), the namespace of every instance it serves, and
// the names and texts its CIM classes share. A class's own CIM class name is
// its ClassName; the classes below are named here because other classes use
// them too (as SystemCreationClassName, say). The computer system's and the
// chassis' class names, "PerformWork" and the data directory are the
// framework's (QDTConstants.h).
#ifndef QDT_ORBAL_ORBALCONSTANTS_H
#define QDT_ORBAL_ORBALCONSTANTS_H

#include "QDTConstants.h"

namespace QDT {

constexpr const char* providerName = "QDTOrbal";
constexpr const char* providerNameSpace = "root/qkz";

namespace Orbal {

constexpr const char* ArraySystemClassName = "QDT_OLArraySystem";
constexpr const char* StorageVolumeClassName = "QDT_OLStorageVolume";
constexpr const char* DiskDriveClassName = "QDT_OLDiskDrive";
constexpr const char* ArrayControllerClassName = "QDT_OLArrayController";
constexpr const char* StorageEnclosureClassName = "QDT_OLStorageEnclosure";
constexpr const char* StorageEnclosureProcessorClassName = "QDT_OLStorageEnclosureProcessor";

constexpr const char* EnclosureOKText = "Storage enclosure is operating properly";
constexpr const char* EnclosureDegradedText = "Storage enclosure is degraded";
constexpr const char* EnclosureFailedText = "Storage enclosure has failed";
constexpr const char* EnclosureUnknownText = "Storage enclosure status is Unknown";

// The error of a storage volume or setting whose logical drive has left the last snapshot.
constexpr const char* LogicalDriveGoneText =
    "getInstance, findLogicalDiskInVector could not find logical based on serial #";

// What a class gives when a getter of the adapter has no value.
constexpr const char* UnknownText = "UNKNOWN";
constexpr const char* NotApplicableText = "N/A";

}  // namespace Orbal
}  // namespace QDT

#endif
