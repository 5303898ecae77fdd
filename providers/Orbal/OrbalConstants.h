// The array plug-in's own names: the provider name it answers to (also the key
// of its worker registration) and the namespace of every instance it serves.
#ifndef QDT_ORBAL_ORBALCONSTANTS_H
#define QDT_ORBAL_ORBALCONSTANTS_H

namespace QDT {

constexpr const char* providerName = "QDTOrbal";
constexpr const char* providerNameSpace = "root/qkz";

}  // namespace QDT

#endif
