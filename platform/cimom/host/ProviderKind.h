// The four kinds of CMPI provider a registration names, with the entry point
// a plug-in exports for each and the MI table that entry point returns.
#ifndef QDT_CIMOM_HOST_PROVIDERKIND_H
#define QDT_CIMOM_HOST_PROVIDERKIND_H

#include <string>

#include "cmpift.h"

namespace Cimom {

enum class ProviderKind : unsigned { Instance = 0, Association = 1, Method = 2, Indication = 3 };

constexpr ProviderKind AllProviderKinds[] = {ProviderKind::Instance, ProviderKind::Association, ProviderKind::Method,
                                             ProviderKind::Indication};
constexpr unsigned ProviderKindCount = 4;

constexpr unsigned kindBit(ProviderKind kind)
{
    return 1u << static_cast<unsigned>(kind);
}

// "instance", "association", "method", "indication": the words of a registration.
const char* kindName(ProviderKind kind);
bool parseKind(const std::string& word, ProviderKind& kind);
// "_Generic_Create_InstanceMI" and its three siblings.
const char* entryPointName(ProviderKind kind);

// The MI table type of each kind; every table starts {hdl, ft} and every
// ft carries cleanup in the same place.
template <ProviderKind K>
struct MiTable;
template <>
struct MiTable<ProviderKind::Instance> {
    using Type = CMPIInstanceMI;
};
template <>
struct MiTable<ProviderKind::Association> {
    using Type = CMPIAssociationMI;
};
template <>
struct MiTable<ProviderKind::Method> {
    using Type = CMPIMethodMI;
};
template <>
struct MiTable<ProviderKind::Indication> {
    using Type = CMPIIndicationMI;
};

// The plug-ins' entry points take the provider name the registration gives.
template <ProviderKind K>
using MiFactory = typename MiTable<K>::Type* (*)(const CMPIBroker* broker, const CMPIContext* context,
                                                 const char* providerName);

}  // namespace Cimom

#endif
