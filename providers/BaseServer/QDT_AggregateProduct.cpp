/*
 * Serves one CIM instance of QDT_AggregateProduct built from a copy of the computer-system data.
 * keysOf reads five key properties through the data's getters, and getPath and getInstance both
 * build from that same key set, so the path and the instance carry the same keys. The logger is
 * copied and its source is extended with the class name, so its lines are tagged apart from the
 * caller's.
 */
#include "QDT_AggregateProduct.h"

#include "ProductKeys.h"

namespace QDT {

namespace {

const char* const AggregateProductClassName = "QDT_AggregateProduct";

ProductKeys keysOf(const ComputerSystemMRADataObject& system)
{
    using System = ComputerSystemMRADataObject;
    ProductKeys keys;
    keys.add("Vendor", system, &System::getManufacturer);
    keys.add("Name", system, &System::getSystemProductName);
    keys.add("SKUNumber", system, &System::getSystemSKUNumber);
    keys.add("IdentifyingNumber", system, &System::getSystemSerialNumber);
    keys.add("Version", system, &System::getSystemHWVersion);
    return keys;
}

}  // namespace

QDT_AggregateProduct::QDT_AggregateProduct(Logger& logger, const std::string& nameSpace,
                                           const ComputerSystemMRADataObject& systemData)
    : _nameSpace(nameSpace), _systemData(systemData)
{
    _logger = logger;
    _logger.appendLogSource(std::string(":") + AggregateProductClassName);
    _logger.info("cxtor()");
}

QDT_AggregateProduct::~QDT_AggregateProduct()
{
    _logger.info("dxtor()");
}

CmpiCpp::CmpiName QDT_AggregateProduct::getClassName()
{
    return AggregateProductClassName;
}

CmpiCpp::CmpiObjectPath QDT_AggregateProduct::getPath()
{
    return keysOf(_systemData).path(_nameSpace, AggregateProductClassName);
}

CmpiCpp::CmpiInstance QDT_AggregateProduct::getInstance()
{
    return keysOf(_systemData).instance(_nameSpace, AggregateProductClassName);
}

}  // namespace QDT
