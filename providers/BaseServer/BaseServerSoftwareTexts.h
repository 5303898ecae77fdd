// What the base server says of its own provider package as installed software.
#ifndef QDT_BASESERVER_BASESERVERSOFTWARETEXTS_H
#define QDT_BASESERVER_BASESERVERSOFTWARETEXTS_H

namespace QDT {

static const char* const SoftwarePackageName = "qk-qdt";
static const char* const SoftwareCaption = "QK Keystone WBEM Providers";
// Two paragraphs; each sentence of the first is followed by two blanks.
static const char* const SoftwareDescription =
    "QK Keystone WBEM Providers is based on a set of industry standard technologies for accessing management "
    "information in an enterprise environment.  Provides an operating system interface through which "
    "instrumented components provide information and notifications.  "
    "\n\n"
    "The QK Keystone WBEM Providers extend CIM to make Cendrel and Corvane specific management data and events "
    "available to system administrators, enabling administrative tasks to be automated.";
static const char* const SoftwareManufacturer = "Veltrane Company";
static const char* const SoftwareStatusDescription = "QDT is installed properly";
// IdentityInfoValue and IdentityInfoType, index-aligned.
static const char* const SoftwareFamily = "QKZ:qk-qdt";
static const char* const SoftwareFamilyType = "CIM:SoftwareFamily";
static const char* const SoftwareCategory = "System Management";
static const char* const SoftwareCategoryType = "QKZ:SoftwareCategory";

}  // namespace QDT

#endif
