// What the plug-in's element classes share beyond the framework's element:
// the controller record they describe, read through the provider's records
// lock.
//
// Each class builds its path and its instance from one view of its record,
// so an instance always agrees with its own path.
#ifndef QDT_SCSIHBA_SCSIHBAELEMENT_H
#define QDT_SCSIHBA_SCSIHBAELEMENT_H

#include <cstdint>
#include <string>
#include <vector>

#include "CmpiArrays.h"
#include "CmpiManagedElement.h"
#include "ControllerRecords.h"

namespace QDT {

class ScsiHbaElement : public CmpiManagedElement {
public:
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

protected:
    // className must be one of the plug-in's constants (it is not copied).
    // The record belongs to the adapter and the records lock to the
    // provider; both must outlive this instance.
    ScsiHbaElement(Logger& logger, const std::string& nameSpace, const char* className, int index,
                   scsi_ctlr_info_t* record, const ControllerRecords& records);

    // The class's keys, then its properties, from one view of the record.
    virtual void addKeys(CmpiCpp::CmpiObjectPath& path, const ControllerView& view) const = 0;
    virtual void addProperties(CmpiCpp::CmpiInstance& instance, const ControllerView& view) const = 0;

    // "QKZ:", the class name, ":" and the record's index.
    std::string indexedName() const;
    const char* className() const { return _className; }
    const scsi_ctlr_info_t* record() const { return _record; }
    const ControllerRecords& records() const { return _records; }

private:
    CmpiCpp::CmpiObjectPath _path(const ControllerView& view) const;

    int _index;
    scsi_ctlr_info_t* _record;
    const ControllerRecords& _records;
};

// ---- property values the classes share ----

namespace SCSIHBA {

using QDT::stringArray;
using QDT::uint16Array;
// OperationalStatus {status} and StatusDescriptions {its text}.
void addStatus(CmpiCpp::CmpiInstance& instance, operationalStatus status);
// EnabledDefault 2, EnabledState 5, RequestedState 12.
void addEnabledStates(CmpiCpp::CmpiInstance& instance);

}  // namespace SCSIHBA

}  // namespace QDT

#endif
