// The shape of the base server's product classes: every property is a text
// key, and the instance carries exactly its keys, in the same order.
#ifndef QDT_BASESERVER_PRODUCTKEYS_H
#define QDT_BASESERVER_PRODUCTKEYS_H

#include <string>
#include <utility>
#include <vector>

#include "CmpiCpp.h"
#include "QDTUtil.h"

namespace QDT {

class ProductKeys {
public:
    // Adds the getter's text as the key `name`, when the getter gives one (an empty text too).
    template <class Data>
    void add(const char* name, const Data& data, int (Data::*getter)(std::string&) const)
    {
        std::string value;
        if ((data.*getter)(value) == 0)
            _keys.emplace_back(name, std::move(value));
    }
    // Appends to the value of a key already added.
    void append(const char* name, const std::string& suffix)
    {
        for (auto& key : _keys)
            if (key.first == name)
                key.second += suffix;
    }

    CmpiCpp::CmpiObjectPath path(const std::string& nameSpace, const char* className) const
    {
        CmpiCpp::CmpiObjectPath path =
            CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), nameSpace, className);
        path.setHost(QDTUtil::getHostName());
        for (const auto& [name, value] : _keys)
            path.addKey(name, value);
        return path;
    }
    CmpiCpp::CmpiInstance instance(const std::string& nameSpace, const char* className) const
    {
        CmpiCpp::CmpiInstance instance =
            CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), path(nameSpace, className));
        for (const auto& [name, value] : _keys)
            instance.addProperty(name, value);
        return instance;
    }

private:
    std::vector<std::pair<const char*, std::string>> _keys;
};

}  // namespace QDT

#endif
