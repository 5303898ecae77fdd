/*
 * Element classes share this logging context and these path and instance factories; both factories
 * use the broker QDTUtil holds, and a path always names the local host.
 */
#include "CmpiManagedElement.h"

#include "QDTUtil.h"

namespace QDT {

CmpiManagedElement::CmpiManagedElement(Logger& logger, const std::string& nameSpace, const char* className)
    : _logger(logger), _className(className), _nameSpace(nameSpace)
{
    // ":" then the class name extend the copied logger's source, so every line this element writes
    // names its class.
    _logger.appendLogSource(":");
    _logger.appendLogSource(_className);
    _logger.info("cxtor()");
}

CmpiManagedElement::~CmpiManagedElement()
{
    _logger.info("dxtor()");
}

CmpiCpp::CmpiObjectPath CmpiManagedElement::_newPath() const
{
    // Only namespace, class and host are set; a subclass adds its keys to the returned path.
    return CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), _nameSpace, _className,
                                       QDTUtil::getHostName());
}

CmpiCpp::CmpiInstance CmpiManagedElement::_newInstance(const CmpiCpp::CmpiObjectPath& path) const
{
    return CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), path);
}

}  // namespace QDT
