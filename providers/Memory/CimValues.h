// Property values of the memory classes: arrays (the framework's maker),
// values a record may not deliver, and the local path of a class.
#ifndef QDT_MEMORY_CIMVALUES_H
#define QDT_MEMORY_CIMVALUES_H

#include <string>
#include <vector>

#include "CmpiArrays.h"
#include "CmpiCpp.h"
#include "QDTUtil.h"

namespace QDT {
namespace Memory {

using QDT::cimArray;

// Adds the property when the record's getter delivers (answers 0); leaves it out otherwise.
template <class Value, class Record, class Getter>
void addWhenDelivered(CmpiCpp::CmpiInstance& instance, const char* name, const Record& record, Getter getter)
{
    Value value{};
    if ((record.*getter)(value) == 0)
        instance.addProperty(name, CmpiCpp::CmpiData(value));
}

template <class Element, class Record>
void addListWhenDelivered(CmpiCpp::CmpiInstance& instance, const char* name, const Record& record,
                          int (Record::*getter)(std::vector<Element>&) const)
{
    std::vector<Element> values;
    if ((record.*getter)(values) == 0)
        instance.addProperty(name, cimArray(values));
}

// The namespace:class path on the local host, keys still to add.
inline CmpiCpp::CmpiObjectPath localPath(const std::string& nameSpace, const char* className)
{
    CmpiCpp::CmpiObjectPath path =
        CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), nameSpace, className);
    path.setHost(QDTUtil::getHostName());
    return path;
}

}  // namespace Memory
}  // namespace QDT

#endif
