// The blade-enclosure plug-in's own names: the provider name it answers to
// (also the key of its worker registration), the namespace of every instance,
// and the CIM class of each managed-instance class.
#ifndef QDT_CARRELON_CARRELONCONSTANTS_H
#define QDT_CARRELON_CARRELONCONSTANTS_H

namespace QDT {
namespace Carrelon {

constexpr const char* ProviderName = "QDTCarrelonLite";
constexpr const char* NameSpace = "root/qkz";

constexpr const char* EnclosureCSClassName = "QDT_BladeEnclosureCS";
constexpr const char* EnclosureCollectionClassName = "QDT_BladeEnclosureCollection";
constexpr const char* EnclosureFWClassName = "QDT_BladeEnclosureFW";
constexpr const char* BayLocationClassName = "QDT_BladeCSLocation";

// The text every instance name and caption starts from.
constexpr const char* EnclosureLabel = "QK Carrelon enclosure";
constexpr const char* StatusTextPrefix = "Server Blade Enclosure and Baywarden status: ";

}  // namespace Carrelon
}  // namespace QDT

#endif
