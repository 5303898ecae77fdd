// The Ethernet plug-in's alert sender: every alert of the plug-in leaves
// through it as one "QDT_EthernetIndication", filled from the event's row of
// the event table and from what the caller says of the element that changed.
//
// A sender is short-lived and used by one thread: a caller makes one when it
// has something to report (building one builds the whole event table), sends,
// and drops it. The caller must hold no provider or collection lock while it
// sends: every alert asks the object manager for the server's IP endpoints,
// which this very plug-in serves, and delivering is an up-call too. So the
// change checks gather EthernetAlert values under the lock and the worker
// sends them once it has released it.
#ifndef QDT_ETHERNETPORT_QDT_ETHERNETINDICATION_H
#define QDT_ETHERNETPORT_QDT_ETHERNETINDICATION_H

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CmpiCpp.h"
#include "IndicationDB.h"
#include "Logger.h"
#include "kabmc.h"

namespace QDT {

class IndDBRec;
class QKAlertIndication;

// The Ethernet events this plug-in sends.
enum EthernetEvent {
    EthStatusFailedEvent = 1,           // turned Degraded/Error from a state other than OK
    EthStatusLostEvent = 2,             // turned Degraded/Error from OK
    EthStatusRestoredEvent = 3,         // back to OK from Degraded/Error
    EthRedundancyDecreasedEvent = 4,
    EthRedundancyLostEvent = 5,
    EthRedundancyIncreasedEvent = 6,
    EthMemberJoinedEvent = 7,
    EthMemberLeftEvent = 8,
    EthMemberRoleChangedEvent = 9,
    EthMemberStatusChangedEvent = 10,
    EthTeamAvailableEvent = 11,
    EthTeamUnavailableEvent = 12,
    EthActiveCountChangedEvent = 13,
    EthFullyRedundantEvent = 15,
    EthDormantRestoredEvent = 20,       // the table has no row: logged, never sent
    EthDormantEvent = 21,               // the table has no row: logged, never sent
    EthHeartbeatEvent = 100,
    EthPolicyChangedEvent = 201,
};

// Event sub-categories the callers pass; 0 sends none.
enum EthernetSubCategory { EthNoSubCategory = 0, EthPortSubCategory = 11, EthTeamSubCategory = 12 };

// One alert as a change check decides it, to be sent later with no lock held.
struct EthernetAlert {
    int eventNumber = 0;
    std::string alertingElement;  // the element's object path as text
    std::string detail;           // a sentence naming the element and the change; may be empty
    int subCategory = EthNoSubCategory;
    physloc_t location = BMC_physloc_NULL;
    std::string partNumber;       // empty: none
    std::string userComment;      // empty: none
};

class QDT_EthernetIndication {
public:
    // Logs under the caller's source with ":QDT_EthernetIndication" appended;
    // alerts are made and delivered in nameSpace.
    QDT_EthernetIndication(Logger& logger, const std::string& nameSpace);
    ~QDT_EthernetIndication();
    QDT_EthernetIndication(const QDT_EthernetIndication&) = delete;
    QDT_EthernetIndication& operator=(const QDT_EthernetIndication&) = delete;

    // Sends one alert. An event without a row is logged and not sent; a CMPI
    // failure while the alert is built or delivered is logged and the call
    // returns. Other exceptions pass. Never with a lock held (see above).
    void sendIndication(int eventNumber, const std::string& alertingElement, const std::string& detail,
                        int subCategory, const physloc_t& location, const std::string& partNumber,
                        const std::string& userComment, const CmpiCpp::CmpiContext& context);
    void sendIndication(const EthernetAlert& alert, const CmpiCpp::CmpiContext& context);
    // Sends the alerts in order, asking the object manager for the server's
    // addresses once for all of them.
    void sendIndications(const std::vector<EthernetAlert>& alerts, const CmpiCpp::CmpiContext& context);

    // Fills a new alert of the event's row with the caller's data: everything
    // but the network addresses. Apart from delivery so that what the
    // delivered instance does not show (OtherEventCategory) can be checked.
    static void compose(QKAlertIndication& indication, const IndDBRec& row, const EthernetAlert& alert);

private:
    // The server's addresses are asked for by the first alert actually sent
    // and kept in `addresses` for the next ones.
    void _send(const EthernetAlert& alert, const CmpiCpp::CmpiContext& context,
               std::optional<std::vector<std::string>>& addresses);

    std::string _nameSpace;
    Logger _logger;
    std::unique_ptr<IndicationDB> _events;
};

}  // namespace QDT

#endif
