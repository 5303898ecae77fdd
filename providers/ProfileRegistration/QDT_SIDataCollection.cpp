/*
 * Builds the CIM path and instance of one maker profile's data collection from its table row. Its
 * collection-class lists are replaced by setImplementedClasses when the provider's check hands its
 * results over. getInstance reads them through implementedClasses, which takes the same mutex as
 * the setter, so an instance never mixes lists from two results. Paths and instances use the
 * broker the provider stored in QDTUtil.
 */
#include "QDT_SIDataCollection.h"

#include <cstdint>

#include "QDTUtil.h"

namespace QDT {

namespace {

CmpiCpp::CmpiBroker broker()
{
    return CmpiCpp::CmpiBroker(QDTUtil::getBroker());
}

// Element is the CMPI element type each value is converted to, with one element per value; the
// levels go from int to uint16.
template <class Element, class T>
CmpiCpp::CmpiData arrayOf(const std::vector<T>& values, CMPIType type)
{
    CmpiCpp::CmpiArray array = CmpiCpp::makeCmpiArray(broker(), static_cast<unsigned>(values.size()), type);
    for (size_t i = 0; i < values.size(); ++i)
        array.setElementAt(static_cast<unsigned>(i), CmpiCpp::CmpiData(static_cast<Element>(values[i])));
    return CmpiCpp::CmpiData(array);
}

}  // namespace

QDT_SIDataCollection::QDT_SIDataCollection(Logger& logger, const std::string& nameSpace, const PRPDCRec& record)
    : _record(record), _nameSpace(nameSpace), _logger(logger)
{
    _logger.appendLogSource(std::string(":") + ClassName);
    _logger.info("QDT_SIDataCollection::QDT_SIDataCollection cxtor()");
}

QDT_SIDataCollection::~QDT_SIDataCollection()
{
    _logger.info("dxtor()");
}

CmpiCpp::CmpiObjectPath QDT_SIDataCollection::getPath()
{
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(broker(), _nameSpace, ClassName);
    path.setHost(QDTUtil::getHostName());
    // Same value as the InstanceID property below: id 4 gives "QKZ:P4".
    path.addKey("InstanceID", "QKZ:P" + std::to_string(_record.id));
    return path;
}

CmpiCpp::CmpiInstance QDT_SIDataCollection::getInstance()
{
    _logger.info("QDT_SIDataCollection::getInstance cxtor()");
    // A copy taken under the lock, so the arrays below are built without holding it.
    const ImplementedClasses implemented = implementedClasses();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker(), getPath());
    const std::string caption = _record.profileName + " Profile";
    instance.addProperty("Caption", caption);
    instance.addProperty("Description", caption);
    instance.addProperty("ElementName", caption);
    instance.addProperty("InstanceID", "QKZ:P" + std::to_string(_record.id));
    instance.addProperty("CollectionClassNames", arrayOf<std::string>(implemented.names, CMPI_string));
    instance.addProperty("CollectionClassNameTypes", arrayOf<std::string>(implemented.types, CMPI_string));
    instance.addProperty("CollectionClassLevels", arrayOf<uint16_t>(implemented.levels, CMPI_uint16));
    return instance;
}

CmpiCpp::CmpiName QDT_SIDataCollection::getClassName()
{
    return ClassName;
}

void QDT_SIDataCollection::setImplementedClasses(const ImplementedClasses& implemented)
{
    std::lock_guard<std::mutex> lock(_mutex);
    // All three lists change under one lock, which keeps element k of each about the same class.
    _record.collectionClassNames = implemented.names;
    _record.collectionClassTypes = implemented.types;
    _record.collectionClassLevels = implemented.levels;
}

ImplementedClasses QDT_SIDataCollection::implementedClasses() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return {_record.collectionClassNames, _record.collectionClassTypes, _record.collectionClassLevels};
}

}  // namespace QDT
