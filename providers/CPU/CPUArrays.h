// CIM array properties from C++ vectors: the element type follows the C++
// type (uint16_t gives uint16[], std::string gives string[]).
#ifndef QDT_CPU_CPUARRAYS_H
#define QDT_CPU_CPUARRAYS_H

#include <string>
#include <vector>

#include "CmpiCpp.h"
#include "QDTUtil.h"

namespace QDT {

template <class T>
CmpiCpp::CmpiArray cpuArray(const std::vector<T>& values)
{
    const CMPIType type = CmpiCpp::CmpiData(T()).getType();
    CmpiCpp::CmpiArray array = CmpiCpp::makeCmpiArray(CmpiCpp::CmpiBroker(QDTUtil::getBroker()),
                                                      static_cast<unsigned>(values.size()), type);
    for (size_t i = 0; i < values.size(); ++i)
        array.setElementAt(static_cast<unsigned>(i), CmpiCpp::CmpiData(values[i]));
    return array;
}

}  // namespace QDT

#endif
