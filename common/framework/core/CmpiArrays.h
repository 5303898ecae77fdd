// CIM array properties from C++ vectors, made on the process's broker: the
// element type follows the C++ type (uint16_t gives uint16[], std::string
// gives string[]).
#ifndef QDT_FRAMEWORK_CMPIARRAYS_H
#define QDT_FRAMEWORK_CMPIARRAYS_H

#include <cstdint>
#include <string>
#include <vector>

#include "CmpiCpp.h"
#include "QDTUtil.h"

namespace QDT {

template <class T>
CmpiCpp::CmpiArray cimArray(const std::vector<T>& values)
{
    const CMPIType type = CmpiCpp::CmpiData(T()).getType();
    CmpiCpp::CmpiArray array = CmpiCpp::makeCmpiArray(CmpiCpp::CmpiBroker(QDTUtil::getBroker()),
                                                      static_cast<unsigned>(values.size()), type);
    for (size_t i = 0; i < values.size(); ++i)
        array.setElementAt(static_cast<unsigned>(i), CmpiCpp::CmpiData(values[i]));
    return array;
}

inline CmpiCpp::CmpiArray uint16Array(const std::vector<uint16_t>& values)
{
    return cimArray(values);
}

inline CmpiCpp::CmpiArray stringArray(const std::vector<std::string>& values)
{
    return cimArray(values);
}

}  // namespace QDT

#endif
