/*
 * Builds and delivers one base-server alert for each sendIndication call. The event's row is
 * looked up in the class's IndicationDB, a QKAlertIndication is filled from it, and extras for the
 * event are added inside the callback that deliver runs on the built instance. Numbered events get
 * the alert's own id appended to the summary, event 202 gets POST error variable arrays, and
 * events 2 to 4 get EventTime. _deliver wraps the object manager's delivery and logs a refusal
 * instead of passing it on.
 */
#include "QDT_BaseServerIndication.h"

#include <algorithm>
#include <iterator>

#include "QDTUtil.h"
#include "QKAlertIndication.h"

namespace QDT {

namespace {

using CmpiCpp::CmpiArray;
using CmpiCpp::CmpiBroker;

const char* const IndicationClassName = "QDT_BaseServerIndication";
// The alerting element is given as a text of no particular format.
const int AlertingElementFormatOther = 2;

// Events whose summary ends in the alert's own sequence number.
const int NumberedSummaryEvents[] = {ProvidersStartedEvent,  ProvidersStoppedEvent, HeartbeatEvent,
                                     InformationalTestEvent, WarningTestEvent,      CriticalTestEvent};
// Events that carry the time of what they report, not the time they were sent.
const int TimedEvents[] = {CriticalShutdownEvent, GracefulShutdownEvent, BootCompletedEvent};

// Each POST error is sent as two variables: its code, then its text.
const char* const PostErrorCodeName = "POST Error Code";
const char* const PostErrorStringName = "POST Error String";
const uint16_t UnsignedIntegerVariable = 3;
const uint16_t StringVariable = 1;

// Linear search of a fixed event list; N comes from the array's type, so the lists above can grow
// without a separate size constant.
template <size_t N>
bool listed(const int (&events)[N], int eventID)
{
    return std::find(std::begin(events), std::end(events), eventID) != std::end(events);
}

// VariableNames, VariableTypes and VariableValues of the POST errors: a pair
// per code, code i beside message i (empty when the list of texts is shorter).
void addPostErrorVariables(CmpiCpp::CmpiInstance& instance, const std::vector<unsigned char>& codes,
                           const std::vector<std::string>& messages)
{
    const CmpiBroker broker(QDTUtil::getBroker());
    // Two slots per code. For example, codes {17, 250} give 4 elements, with each code at index
    // 2*i and its text at 2*i+1; the three arrays keep the same length so element k of each
    // describes one variable.
    const unsigned size = static_cast<unsigned>(2 * codes.size());
    CmpiArray names = CmpiCpp::makeCmpiArray(broker, size, CMPI_string);
    CmpiArray types = CmpiCpp::makeCmpiArray(broker, size, CMPI_uint16);
    CmpiArray values = CmpiCpp::makeCmpiArray(broker, size, CMPI_string);
    for (unsigned i = 0; i < codes.size(); ++i) {
        names.setElementAt(2 * i, PostErrorCodeName);
        names.setElementAt(2 * i + 1, PostErrorStringName);
        types.setElementAt(2 * i, UnsignedIntegerVariable);
        types.setElementAt(2 * i + 1, StringVariable);
        // The code is written as decimal text, so 250 becomes "250", while its type slot says
        // unsigned integer.
        values.setElementAt(2 * i, std::to_string(codes[i]));
        // Texts beyond the code count are dropped, and codes beyond the text count get an empty
        // text. For example, codes {1, 2, 3} with texts {one, two} end with "3" beside "".
        values.setElementAt(2 * i + 1, i < messages.size() ? messages[i] : std::string());
    }
    instance.addProperty("VariableNames", names);
    instance.addProperty("VariableTypes", types);
    instance.addProperty("VariableValues", values);
}

}  // namespace

QDT_BaseServerIndication::QDT_BaseServerIndication(Logger& logger, const std::string& nameSpace)
    : _nameSpace(nameSpace), _logger(logger)
{
    _logger.appendLogSource(":");
    _logger.appendLogSource(IndicationClassName);
    _logger.info("cxtor");
    _logger.info("Creating BaseServer Indication DB");
    _events = std::make_unique<IndicationDB>(_logger, IndicationClassName);
}

QDT_BaseServerIndication::~QDT_BaseServerIndication()
{
    _logger.info("dxtor");
}

void QDT_BaseServerIndication::sendIndication(int eventID, const std::string& alertingElement,
                                              const std::vector<unsigned char>& postErrorCodes,
                                              const std::vector<std::string>& postErrorMessages,
                                              const CmpiCpp::CmpiContext& ctx, time_t eventTime)
{
    IndDBRec row;
    // Checked first, so an unknown event returns before any alert is built: no network addresses
    // are gathered and nothing is delivered.
    if (_events->getRecord(eventID, row) != 0) {
        _logger.error("No DB record for EventID: %d", eventID);
        return;
    }
    _logger.info("Send base server indication: %d", eventID);
    QKAlertIndication alert(_logger, IndicationClassName, _nameSpace, row.getSeverity());
    alert.setFromEventRow(row);
    // Uses the sequence number the alert has just been given, so the summary ends with the same
    // number as the IndicationIdentifier.
    if (listed(NumberedSummaryEvents, eventID))
        alert.setSummary(row.getSummary() + std::to_string(alert.getId()));
    alert.setAlertingManagedElement(alertingElement);
    alert.setAlertingElementFormat(AlertingElementFormatOther);
    alert.setNetworkIPAddress(ctx);
    // The extras are added to the instance the alert has built, not to the alert object.
    alert.deliver(ctx, [&](CmpiCpp::CmpiInstance& instance) {
        // An empty code list adds no variables at all rather than empty arrays, so VariableNames
        // stays absent.
        if (eventID == PostErrorsEvent && !postErrorCodes.empty())
            addPostErrorVariables(instance, postErrorCodes, postErrorMessages);
        if (listed(TimedEvents, eventID))
            instance.addProperty("EventTime", CmpiCpp::makeCmpiDateTime(CmpiBroker(QDTUtil::getBroker()), eventTime));
        _logger.info("Sending indication %d", eventID);
    });
}

void QDT_BaseServerIndication::_deliver(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiInstance& instance)
{
    try {
        CmpiCpp::CmpiMBService(QDTUtil::getBroker(), _logger).deliverIndication(ctx, _nameSpace, instance);
    } catch (const CmpiCpp::CmpiStatus& status) {
        _logger.error("indication send failure: %s", status.str().c_str());
    }
}

}  // namespace QDT
