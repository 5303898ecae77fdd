// The profile-registration plug-in's own names: the provider name it answers
// to (also the key of its worker registration) and the two namespaces it
// serves: the registered profiles in "root/interop", the data collections in
// "root/qkz".
#ifndef QDT_PROFILEREGISTRATION_PROFILEREGISTRATIONCONSTANTS_H
#define QDT_PROFILEREGISTRATION_PROFILEREGISTRATIONCONSTANTS_H

#include "ProfileLists.h"
#include "QDTConstants.h"

namespace QDT {
namespace ProfileRegistration {

constexpr const char* providerName = "QDTProfileRegistration";

}  // namespace ProfileRegistration
}  // namespace QDT

#endif
