// What the plug-in's element classes share: their namespace, a logger whose
// source ends in ":" and the CIM class name, the "cxtor()" and "dxtor()"
// lines, the controller record they describe (read through the provider's
// records lock), and the making of paths, instances and arrays on the
// process's broker.
//
// Each class builds its path and its instance from one view of its record,
// so an instance always agrees with its own path.
#ifndef QDT_SCSIHBA_SCSIHBAELEMENT_H
#define QDT_SCSIHBA_SCSIHBAELEMENT_H

#include <cstdint>
#include <string>
#include <vector>

#include "CmpiManagedInstance.h"
#include "ControllerRecords.h"
#include "Logger.h"

namespace QDT {

class ScsiHbaElement : public CmpiManagedInstance {
public:
    ~ScsiHbaElement() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override { return _className; }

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

    Logger _logger;

private:
    CmpiCpp::CmpiObjectPath _path(const ControllerView& view) const;

    std::string _nameSpace;
    const char* _className;
    int _index;
    scsi_ctlr_info_t* _record;
    const ControllerRecords& _records;
};

// ---- property values the classes share ----

namespace SCSIHBA {

CmpiCpp::CmpiArray uint16Array(const std::vector<uint16_t>& values);
CmpiCpp::CmpiArray stringArray(const std::vector<std::string>& values);
// OperationalStatus {status} and StatusDescriptions {its text}.
void addStatus(CmpiCpp::CmpiInstance& instance, operationalStatus status);
// EnabledDefault 2, EnabledState 5, RequestedState 12.
void addEnabledStates(CmpiCpp::CmpiInstance& instance);

}  // namespace SCSIHBA

}  // namespace QDT

#endif
