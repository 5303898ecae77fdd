// Names the framework and every plug-in share.
#ifndef QDT_FRAMEWORK_QDTCONSTANTS_H
#define QDT_FRAMEWORK_QDTCONSTANTS_H

namespace QDT {

// Each of these constants has internal linkage, so every file that includes this header holds its
// own copy. Compare the texts, not the pointers.
static const char* const ComputerSystemClassName = "QDT_ComputerSystem";
static const char* const FCHBAComputerSystemClassName = "QDT_FCHBAComputerSystem";
static const char* const ChassisClassName = "QDT_ComputerSystemChassis";
static const char* const PerformWorkMethodName = "PerformWork";
// Ends in a slash, so a file name can be appended to it directly.
static const char* const DataStoreDirectory = "/var/lib/qk-qdt/";
static const char* const ProviderNameSpace = "root/qkz";
static const char* const RegisteredProfileClassName = "QDT_RegisteredProfile";
static const char* const EmptyString = "";
static const char* const OtherRegisteredOrganization = "QK WBEM TC";

}  // namespace QDT

#endif
