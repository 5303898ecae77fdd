#include "OrbalInstance.h"

#include "QDTUtil.h"

namespace QDT {

OrbalInstance::OrbalInstance(Logger& logger, const std::string& nameSpace, const char* className,
                             int controllerIndex, OrbalController* controller)
    : _logger(logger), _controllerIndex(controllerIndex), _controller(controller), _nameSpace(nameSpace),
      _className(className)
{
    _logger.appendLogSource(":");
    _logger.appendLogSource(_className);
    _logger.info("cxtor()");
}

OrbalInstance::~OrbalInstance()
{
    _logger.info("dxtor()");
}

CmpiCpp::CmpiName OrbalInstance::getClassName()
{
    return _className;
}

void OrbalInstance::manageDynamic(bool indicationsEnabled, const CmpiCpp::CmpiContext&)
{
    _logManageDynamic(indicationsEnabled);
}

void OrbalInstance::_logManageDynamic(bool indicationsEnabled)
{
    _logger.info("manageDynamic()");
    if (indicationsEnabled)
        _logger.info("indications enabled");
}

CmpiCpp::CmpiObjectPath OrbalInstance::_newPath() const
{
    return CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), _nameSpace, _className,
                                       QDTUtil::getHostName());
}

CmpiCpp::CmpiInstance OrbalInstance::_newInstance(const CmpiCpp::CmpiObjectPath& path) const
{
    return CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), path);
}

OrbalControllerData OrbalInstance::_lastData() const
{
    OrbalControllerData data;
    _controller->getLastOLData(data);
    return data;
}

void OrbalInstance::_elementGone(const char* goneText)
{
    _logger.error("%s", goneText);
    throw OrbalElementGone(goneText);
}

OrbalLogicalDisk OrbalInstance::_lastLogicalDisk(const std::string& serialNumber, const char* goneText)
{
    OrbalLogicalDisk drive;
    if (!_controller->getLastLogicalDisk(serialNumber, drive))
        _elementGone(goneText);
    return drive;
}

OrbalPhysicalDisk OrbalInstance::_lastPhysicalDisk(const std::string& serialNumber, int enclosureBoxNumber, int bay,
                                                   const char* goneText)
{
    OrbalPhysicalDisk disk;
    if (!_controller->getLastPhysicalDisk(serialNumber, enclosureBoxNumber, bay, disk))
        _elementGone(goneText);
    return disk;
}

OrbalEnclosure OrbalInstance::_lastEnclosure(unsigned int enclosureBoxNumber, const char* goneText)
{
    OrbalEnclosure enclosure;
    if (!_controller->getLastEnclosure(enclosureBoxNumber, enclosure))
        _elementGone(goneText);
    return enclosure;
}

namespace {

template <class T>
CmpiCpp::CmpiArray arrayOf(const std::vector<T>& values, CMPIType type)
{
    CmpiCpp::CmpiArray array = CmpiCpp::makeCmpiArray(CmpiCpp::CmpiBroker(QDTUtil::getBroker()),
                                                      static_cast<unsigned>(values.size()), type);
    for (size_t i = 0; i < values.size(); ++i)
        array.setElementAt(static_cast<unsigned>(i), CmpiCpp::CmpiData(values[i]));
    return array;
}

}  // namespace

CmpiCpp::CmpiArray Orbal::uint16Array(const std::vector<uint16_t>& values)
{
    return arrayOf(values, CMPI_uint16);
}

CmpiCpp::CmpiArray Orbal::stringArray(const std::vector<std::string>& values)
{
    return arrayOf(values, CMPI_string);
}

}  // namespace QDT
