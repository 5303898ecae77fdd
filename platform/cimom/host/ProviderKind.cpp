/*
 * Maps each provider kind, using its enum value as an index, to its registration word and its
 * entry-point symbol, and parses a word back into a kind.
 */
#include "ProviderKind.h"

namespace Cimom {

namespace {

struct KindNames {
    const char* word;
    const char* entryPoint;
};

// Rows follow the enum values 0 to 3; kindName and entryPointName index them directly.
constexpr KindNames Names[ProviderKindCount] = {
    {"instance", "_Generic_Create_InstanceMI"},
    {"association", "_Generic_Create_AssociationMI"},
    {"method", "_Generic_Create_MethodMI"},
    {"indication", "_Generic_Create_IndicationMI"},
};

}  // namespace

const char* kindName(ProviderKind kind)
{
    return Names[static_cast<unsigned>(kind)].word;
}

const char* entryPointName(ProviderKind kind)
{
    return Names[static_cast<unsigned>(kind)].entryPoint;
}

bool parseKind(const std::string& word, ProviderKind& kind)
{
    for (ProviderKind candidate : AllProviderKinds) {
        // The match is exact and case-sensitive, so "Instance" is rejected.
        if (word == kindName(candidate)) {
            kind = candidate;
            return true;
        }
    }
    return false;
}

}  // namespace Cimom
