/*
 * Gives each element its logging identity and the factories it builds CIM data with. The
 * constructor appends ':' and the class name to the logger's source, and logs construction and
 * destruction. _newPath starts an object path in the element's namespace and class on this host,
 * without keys, for callers to fill in; _newInstance makes an instance on such a path. The array
 * helpers copy a vector into a CMPI array of the matching type.
 */
#include "FCHBAElement.h"

#include "QDTUtil.h"

namespace QDT {

FCHBAElement::FCHBAElement(Logger& logger, const std::string& nameSpace, const char* className)
    : _logger(logger), _nameSpace(nameSpace), _className(className)
{
    _logger.appendLogSource(":");
    _logger.appendLogSource(_className);
    _logger.info("cxtor()");
}

FCHBAElement::~FCHBAElement()
{
    _logger.info("dxtor()");
}

CmpiCpp::CmpiObjectPath FCHBAElement::_newPath() const
{
    return CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), _nameSpace, _className,
                                       QDTUtil::getHostName());
}

CmpiCpp::CmpiInstance FCHBAElement::_newInstance(const CmpiCpp::CmpiObjectPath& path) const
{
    return CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), path);
}

namespace {

template <class T>
CmpiCpp::CmpiArray arrayOf(const std::vector<T>& values, CMPIType type)
{
    CmpiCpp::CmpiArray array = CmpiCpp::makeCmpiArray(CmpiCpp::CmpiBroker(QDTUtil::getBroker()),
                                                      static_cast<unsigned>(values.size()), type);
    // The array's size is fixed at creation to values.size(), so each index from 0 to size-1 is
    // set once; an empty vector gives an empty array.
    for (size_t i = 0; i < values.size(); ++i)
        array.setElementAt(static_cast<unsigned>(i), CmpiCpp::CmpiData(values[i]));
    return array;
}

}  // namespace

CmpiCpp::CmpiArray FCHBA::uint16Array(const std::vector<uint16_t>& values)
{
    return arrayOf(values, CMPI_uint16);
}

CmpiCpp::CmpiArray FCHBA::stringArray(const std::vector<std::string>& values)
{
    return arrayOf(values, CMPI_string);
}

}  // namespace QDT
