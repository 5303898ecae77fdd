/*
 * Builds one physical-drive alert from a Values record, then either appends it to a caller's list
 * or delivers it at once. The constructor opens the model-to-part-number store; when that fails,
 * _modelMatrix stays null and alerts go out without a part number. prepareIndication starts from
 * the event's row through _begin and fills the hardware fields. It adds the variable arrays only
 * when there is a failure description, and returns the alert's sequence number. sendIndication
 * wraps it in a one-alert list that is delivered straight away.
 */
#include "QDT_OrbalDiskDriveIndication.h"

#include <atomic>

#include "QKAlertIndication.h"

namespace QDT {

namespace {

// VariableTypes of the three variables: a text, a small number, a text.
constexpr uint16_t TextVariable = 1;
constexpr uint16_t SmallNumberVariable = 4;

// Whether the store's failure to open has been logged since it last opened:
// a sender is made for every drive that alerts, and one line says it all.
std::atomic<bool> modelMatrixFailureLogged{false};

// An empty value stays empty instead of becoming a bare prefix, so an absent firmware revision or
// serial is never sent as just "Orbal Physical Drive:"; "A1" becomes "Orbal Physical Drive:A1".
std::string prefixed(const char* prefix, const std::string& value)
{
    return value.empty() ? std::string() : prefix + value;
}

}  // namespace

QDT_OrbalDiskDriveIndication::QDT_OrbalDiskDriveIndication(Logger& logger, const std::string& nameSpace)
    : OrbalAlertSender(logger, nameSpace, ClassName, "Creating Orbal Indication DB")
{
    try {
        _modelMatrix.reset(makeDataStore(ModelMatrixName));
        // Reset on success, so a later failure to open the store is logged again.
        modelMatrixFailureLogged = false;
    } catch (const DataStoreError& error) {
        // exchange lets only the first failing constructor log, even when several senders are
        // built on different threads.
        if (!modelMatrixFailureLogged.exchange(true))
            _logger.error("cannot open the store %s (%s): disk alerts carry no part number", ModelMatrixName,
                          error.text().c_str());
    }
}

QDT_OrbalDiskDriveIndication::~QDT_OrbalDiskDriveIndication() = default;

std::string QDT_OrbalDiskDriveIndication::_partNumber(const std::string& model)
{
    const std::string partNumber = _modelMatrix ? _modelMatrix->fetchString(model) : std::string();
    _logger.info("Orbal indication part number: %s", partNumber.c_str());
    return partNumber;
}

uint64_t QDT_OrbalDiskDriveIndication::prepareIndication(int eventID, const Values& values,
                                                         OrbalPreparedAlerts& alerts)
{
    IndDBRec row;
    std::optional<OrbalPreparedAlert> prepared = _begin(eventID, row);
    // An event without a row gives no alert: nothing is appended and 0 is returned.
    if (!prepared)
        return 0;
    QKAlertIndication& alert = prepared->alert();
    _setAlertingElement(alert, values.alertingManagedElement);
    alert.setHWLogicalLocation(values.logicalLocation);
    alert.setHWPhysicalLocation(values.physicalLocation);
    alert.setDeviceControllerLogicalLocation(values.controllerLogicalLocation);
    alert.setHWFirmwareVersion(prefixed("Orbal Physical Drive:", values.firmwareRevision));
    // A serial containing "NoSerialNum" sets no serial at all, not even a prefixed one.
    if (values.serialNumber.find("NoSerialNum") == std::string::npos)
        alert.setHWSerialNumber(prefixed("Orbal Physical Disk:", values.serialNumber));
    alert.setHWPartNumber(_partNumber(values.model));  // an empty one is left out
    alert.setDeviceModel(values.model);
    alert.setUserComment(values.userComment);

    // The id is read here, before the prepared alert is moved into the list at the end.
    const uint64_t id = prepared->getId();
    _logger.info("id: %llu", static_cast<unsigned long long>(id));
    _logger.info("set variable properties: Description: %s Drive Interface: %u", values.failureDescription.c_str(),
                 static_cast<unsigned>(values.driveInterface));
    // The three arrays are added together and in matching order, so each name lines up with its
    // type and value; the drive interface goes out as decimal text, e.g. 3 becomes "3".
    if (!values.failureDescription.empty()) {
        prepared->addStringArray("VariableNames", {"FailureDescription", "DriveInterface", "LastFailureDescription"});
        prepared->addUint16Array("VariableTypes", {TextVariable, SmallNumberVariable, TextVariable});
        prepared->addStringArray("VariableValues", {values.failureDescription, std::to_string(values.driveInterface),
                                                    values.lastFailureDescription});
    }
    if (!values.enclosureProductID.empty())
        prepared->addStringArray("HWProductID",
                                 {"HWProductID[1] Enclosure:" + values.enclosureProductID, "HWProductID[2] NULL."});
    alerts.add(std::move(*prepared));
    return id;
}

uint64_t QDT_OrbalDiskDriveIndication::sendIndication(int eventID, const Values& values,
                                                      const CmpiCpp::CmpiContext& context)
{
    // A local list holding only this alert, delivered right after it is prepared.
    OrbalPreparedAlerts alerts;
    const uint64_t id = prepareIndication(eventID, values, alerts);
    alerts.deliver(context, _logger);
    return id;
}

}  // namespace QDT
