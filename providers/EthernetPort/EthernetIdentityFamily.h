// The family both controller identities name: "QKZ:" and the model
// ("Unknown" when not reported or empty), then the category.
#ifndef QDT_ETHERNETPORT_ETHERNETIDENTITYFAMILY_H
#define QDT_ETHERNETPORT_ETHERNETIDENTITYFAMILY_H

#include <string>
#include <vector>

#include "EthernetAdapterDataObject.h"
#include "EthernetCimArrays.h"

namespace QDT {
namespace Ethernet {

inline void addIdentityFamily(CmpiCpp::CmpiInstance& instance, const EthernetAdapterDataObject& adapter,
                              const char* category)
{
    std::string model;
    if (adapter.getModel(model) != 0 || model.empty())
        model = "Unknown";
    instance.addProperty("IdentityInfoType",
                         cimArray(std::vector<std::string>{"CIM:SoftwareFamily", "QKZ:SoftwareCategory"}));
    instance.addProperty("IdentityInfoValue", cimArray(std::vector<std::string>{"QKZ:" + model, category}));
}

}  // namespace Ethernet
}  // namespace QDT

#endif
