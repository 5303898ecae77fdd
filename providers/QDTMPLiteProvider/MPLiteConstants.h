// Names the management-processor plug-in answers to and serves.
#ifndef QDT_MPLITE_MPLITECONSTANTS_H
#define QDT_MPLITE_MPLITECONSTANTS_H

namespace QDT {

static const char* const MPLiteProviderName = "QDTMPLite";
static const char* const MPLiteNameSpace = "root/qkz";
static const char* const ManagementProcessorClassName = "QDT_ManagementProcessor";
static const char* const MPFirmwareClassName = "QDT_MPFirmware";
static const char* const MPHostedCollectionClassName = "QDT_MPHostedCollection";
static const char* const MPComponentCSClassName = "QDT_MPComponentCS";
static const char* const MPElementFirmwareIdentityClassName = "QDT_MPElementFirmwareIdentity";
static const char* const MPInstalledFirmwareIdentityClassName = "QDT_MPInstalledFirmwareIdentity";

}  // namespace QDT

#endif
