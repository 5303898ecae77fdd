// Names the management-processor plug-in answers to and serves.
#ifndef QDT_MPLITE_MPLITECONSTANTS_H
#define QDT_MPLITE_MPLITECONSTANTS_H

namespace QDT {

// Name under which the plug-in registers its one provider; that provider is wrapped by the
// decorator that serves AutoStartMPClassName and starts on the first request that needs it.
constexpr const char* MPLiteProviderName = "QDTMPLite";
// Namespace of every class named below; the tests build each object path in it.
constexpr const char* MPLiteNameSpace = "root/qkz";
constexpr const char* ManagementProcessorClassName = "QDT_ManagementProcessor";
constexpr const char* MPFirmwareClassName = "QDT_MPFirmware";
constexpr const char* MPHostedCollectionClassName = "QDT_MPHostedCollection";
constexpr const char* MPComponentCSClassName = "QDT_MPComponentCS";
constexpr const char* MPElementFirmwareIdentityClassName = "QDT_MPElementFirmwareIdentity";
constexpr const char* MPInstalledFirmwareIdentityClassName = "QDT_MPInstalledFirmwareIdentity";
constexpr const char* MPCollectionClassName = "QDT_MPCollection";
constexpr const char* MPMemberOfCollectionClassName = "QDT_MPMemberOfCollection";
// One instance reports the collection's status together with each member's status and Included
// flag.
constexpr const char* MPConsolidatedStatusViewClassName = "QDT_MPConsolidatedStatusView";
constexpr const char* MPScopedConsolidatedStatusViewClassName = "QDT_MPScopedConsolidatedStatusView";
constexpr const char* MPIndicationClassName = "QDT_MPIndication";
// Class whose "PerformWork" method runs the provider's periodic pass; any other method on it is
// not found.
constexpr const char* AutoStartMPClassName = "QDT_AutoStartMP";
// The store of the processors' "Included" flags: one file under "/var/lib/qk-qdt/".
constexpr const char* MPLiteStoreName = "QDTMPLite";

}  // namespace QDT

#endif
