#include "ScsiHbaElement.h"

#include "QDTUtil.h"

namespace QDT {

ScsiHbaElement::ScsiHbaElement(Logger& logger, const std::string& nameSpace, const char* className, int index,
                               scsi_ctlr_info_t* record, const ControllerRecords& records)
    : _logger(logger), _nameSpace(nameSpace), _className(className), _index(index), _record(record),
      _records(records)
{
    _logger.appendLogSource(":");
    _logger.appendLogSource(_className);
    _logger.info("cxtor()");
}

ScsiHbaElement::~ScsiHbaElement()
{
    _logger.info("dxtor()");
}

CmpiCpp::CmpiObjectPath ScsiHbaElement::_path(const ControllerView& view) const
{
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(QDTUtil::getBroker()),
                                                               _nameSpace, _className, QDTUtil::getHostName());
    addKeys(path, view);
    return path;
}

CmpiCpp::CmpiObjectPath ScsiHbaElement::getPath()
{
    return _path(_records.view(_record, _index));
}

CmpiCpp::CmpiInstance ScsiHbaElement::getInstance()
{
    const ControllerView view = _records.view(_record, _index);
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), _path(view));
    addProperties(instance, view);
    return instance;
}

std::string ScsiHbaElement::indexedName() const
{
    return std::string("QKZ:") + _className + ":" + std::to_string(static_cast<unsigned>(_index));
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

CmpiCpp::CmpiArray SCSIHBA::uint16Array(const std::vector<uint16_t>& values)
{
    return arrayOf(values, CMPI_uint16);
}

CmpiCpp::CmpiArray SCSIHBA::stringArray(const std::vector<std::string>& values)
{
    return arrayOf(values, CMPI_string);
}

void SCSIHBA::addStatus(CmpiCpp::CmpiInstance& instance, operationalStatus status)
{
    instance.addProperty("OperationalStatus", uint16Array({static_cast<uint16_t>(status)}));
    instance.addProperty("StatusDescriptions", stringArray({opstatusToString(status)}));
}

void SCSIHBA::addEnabledStates(CmpiCpp::CmpiInstance& instance)
{
    instance.addProperty("EnabledDefault", uint16_t(2));
    instance.addProperty("EnabledState", uint16_t(5));
    instance.addProperty("RequestedState", uint16_t(12));
}

}  // namespace QDT
