/*
 * Supplies the shared machinery for a controller's instances. _newPath gives the class path on
 * this host, and subclasses add keys in getPath. getInstance copies every key of that path into
 * the instance before calling the subclass's _addProperties.
 */
#include "EthernetControllerElement.h"

#include "QDTUtil.h"

namespace QDT {

EthernetControllerElement::EthernetControllerElement(Logger& logger, const std::string& nameSpace,
                                                     const char* className, int32_t controllerNumber,
                                                     const EthernetAdapterDataObject& adapter)
    : _className(className), _nameSpace(nameSpace), _logger(logger), _controllerNumber(controllerNumber),
      _adapter(adapter)
{
    // Appends ":" and the class name to the log source, so each element's messages name their
    // class.
    _logger.appendLogSource(":");
    _logger.appendLogSource(_className);
    _logger.info("cxtor()");
}

EthernetControllerElement::~EthernetControllerElement()
{
    _logger.info("dxtor()");
}

CmpiCpp::CmpiObjectPath EthernetControllerElement::_newPath() const
{
    CmpiCpp::CmpiObjectPath path =
        CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), _nameSpace, _className);
    path.setHost(QDTUtil::getHostName());
    return path;
}

std::string EthernetControllerElement::_numberedKey() const
{
    return std::string("QKZ:") + _className + ":" + std::to_string(_controllerNumber);
}

CmpiCpp::CmpiInstance EthernetControllerElement::getInstance()
{
    const CmpiCpp::CmpiObjectPath path = getPath();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), path);
    // Copying the keys here means subclasses never add them twice, and the instance's key
    // properties always equal its path.
    for (unsigned i = 0; i < path.getKeyCount(); ++i) {
        CmpiCpp::CmpiName name;
        const CmpiCpp::CmpiData value = path.getKeyAt(i, name);
        instance.addProperty(name.str(), value);
    }
    _addProperties(instance);
    return instance;
}

}  // namespace QDT
