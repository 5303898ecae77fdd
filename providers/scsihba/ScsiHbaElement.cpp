/*
 * Turns one controller record into a CIM object path and instance. getPath and getInstance each
 * ask the records for a fresh view of the record at this index, and the derived class's addKeys
 * and addProperties fill in values from that view. The two free functions in SCSIHBA set the
 * status arrays and enabled-state properties that several element classes share.
 */
#include "ScsiHbaElement.h"

#include "QDTUtil.h"

namespace QDT {

ScsiHbaElement::ScsiHbaElement(Logger& logger, const std::string& nameSpace, const char* className, int index,
                               scsi_ctlr_info_t* record, const ControllerRecords& records)
    : CmpiManagedElement(logger, nameSpace, className), _index(index), _record(record), _records(records)
{
}

CmpiCpp::CmpiObjectPath ScsiHbaElement::_path(const ControllerView& view) const
{
    CmpiCpp::CmpiObjectPath path = _newPath();
    addKeys(path, view);
    return path;
}

CmpiCpp::CmpiObjectPath ScsiHbaElement::getPath()
{
    // The view is taken here on each call, so a path always reflects the record as it stands at
    // that moment.
    return _path(_records.view(_record, _index));
}

CmpiCpp::CmpiInstance ScsiHbaElement::getInstance()
{
    // One view serves both the path and the properties; calling getPath instead would take a
    // second view that could differ.
    const ControllerView view = _records.view(_record, _index);
    CmpiCpp::CmpiInstance instance = _newInstance(_path(view));
    addProperties(instance, view);
    return instance;
}

std::string ScsiHbaElement::indexedName() const
{
    // The class name and the index are joined with colons, so class "X" at index 4 gives
    // "QKZ:X:4". The cast means a negative index prints as a large unsigned number, not with a
    // minus sign.
    return std::string("QKZ:") + _className + ":" + std::to_string(static_cast<unsigned>(_index));
}

void SCSIHBA::addStatus(CmpiCpp::CmpiInstance& instance, operationalStatus status)
{
    // Both arrays hold exactly one element, so the status and its text stay paired by position.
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
