// The frame the four array alert senders share: the namespace, the logger
// (the caller's, with ":" and the indication class appended), the class's
// event table, and the steps every alert starts with: look the event up,
// make the alert (which draws its sequence number) and fill the fields that
// come from the event's row.
//
// A sender lives for one pass of its caller and is used by one thread. It
// only prepares (see OrbalPreparedAlert): it may be used with the provider
// mutex held. Its sendIndication form prepares and delivers at once, for a
// caller that holds no lock (the worker's heartbeat).
#ifndef QDT_ORBAL_ORBALALERTSENDER_H
#define QDT_ORBAL_ORBALALERTSENDER_H

#include <memory>
#include <optional>
#include <string>

#include "IndicationDB.h"
#include "Logger.h"
#include "OrbalPreparedAlert.h"

namespace QDT {

class OrbalAlertSender {
public:
    OrbalAlertSender(const OrbalAlertSender&) = delete;
    OrbalAlertSender& operator=(const OrbalAlertSender&) = delete;

protected:
    // Logs "cxtor" and tableMessage, then builds the event table of className
    // (which is not copied).
    OrbalAlertSender(Logger& logger, const std::string& nameSpace, const char* className, const char* tableMessage);
    // Logs "dxtor".
    ~OrbalAlertSender();

    // The alert of the event, its fields from the row (given in row) set, the
    // row's description and summary included (a sender changes them after); or
    // nothing when the table has no such event ("No DB record for EventID:
    // %d"). Logs "Send Orbal<kind> indication: %d" before the alert is made;
    // kind is "" or " Storage Volume".
    std::optional<OrbalPreparedAlert> _begin(int eventID, IndDBRec& row, const char* kind = "");
    // The alerting element as an object path, when there is one.
    static void _setAlertingElement(QKAlertIndication& alert, const std::string& element);

    std::string _nameSpace;
    Logger _logger;
    std::unique_ptr<IndicationDB> _eventTable;

private:
    const char* _className;
};

}  // namespace QDT

#endif
