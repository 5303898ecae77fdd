/*
 * Gives the element classes their shared construction and logging, and makes their keyless
 * local-host paths and instances on the broker QDTUtil holds. It also turns value vectors into
 * CMPI arrays and derives the enclosure's current status and label. Paths and instances use the
 * broker set by the provider's constructor, so no element may build one before that.
 */
#include "CarrelonElement.h"

#include "CarrelonConstants.h"
#include "QDTUtil.h"

namespace QDT {

CarrelonElement::CarrelonElement(Logger& logger, const std::string& nameSpace, const char* className)
    : _logger(logger), _nameSpace(nameSpace), _className(className)
{
    // The logger is this element's own copy, so appending here changes only its log source, e.g.
    // "QDTCarrelonLite:QDT_BladeEnclosureCS".
    _logger.appendLogSource(":");
    _logger.appendLogSource(_className);
    _logger.info("cxtor()");
}

CarrelonElement::~CarrelonElement()
{
    _logger.info("dxtor()");
}

CmpiCpp::CmpiObjectPath CarrelonElement::_newPath() const
{
    // The host name is read on every call, so a path made after a host rename carries the new
    // name.
    return CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), _nameSpace, _className,
                                       QDTUtil::getHostName());
}

CmpiCpp::CmpiInstance CarrelonElement::_newInstance(const CmpiCpp::CmpiObjectPath& path) const
{
    return CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), path);
}

namespace {

template <class T>
CmpiCpp::CmpiArray arrayOf(const std::vector<T>& values, CMPIType type)
{
    // The array's length is the vector's and its element type is the caller's; an empty vector
    // gives an empty array.
    CmpiCpp::CmpiArray array = CmpiCpp::makeCmpiArray(CmpiCpp::CmpiBroker(QDTUtil::getBroker()),
                                                      static_cast<unsigned>(values.size()), type);
    for (size_t i = 0; i < values.size(); ++i)
        array.setElementAt(static_cast<unsigned>(i), CmpiCpp::CmpiData(values[i]));
    return array;
}

}  // namespace

CmpiCpp::CmpiArray uint16Array(const std::vector<uint16_t>& values)
{
    return arrayOf(values, CMPI_uint16);
}

CmpiCpp::CmpiArray stringArray(const std::vector<std::string>& values)
{
    return arrayOf(values, CMPI_string);
}

operationalStatus currentEnclosureStatus(EnclosureReadings& enclosure)
{
    // Any failure of the getter gives Unknown, never a partly read value.
    operationalStatus status = OpStatusUnknown;
    if (enclosure.getEnclosureOpStatus(status) != BladeMRADataObject::Ok)
        return OpStatusUnknown;
    return status;
}

std::string enclosureLabel(const EnclosureReadings& enclosure)
{
    // Without a readable name the label is the bare prefix, with no trailing blank.
    std::string label = Carrelon::EnclosureLabel;
    std::string name;
    if (enclosure.getEnclosureName(name) == BladeMRADataObject::Ok)
        label += " " + name;
    return label;
}

}  // namespace QDT
