// The PCI plug-in's alert sender: turns an event number of
// "QDT_PCIIndication" into a maker alert filled from the event's row and
// delivers it. The event table holds no row of this class, so today every
// attempt ends with its "No DB record" line; the sender is complete so that
// rows dropped into the table are sent as they stand.
//
// A sender lives for one worker run, is used by one thread and holds no
// lock; its caller must hold none either, since gathering the network
// addresses and delivering are up-calls that can come back into the
// plug-in. Failures are logged, never thrown.
#ifndef QDT_PCI_QDT_PCIINDICATION_H
#define QDT_PCI_QDT_PCIINDICATION_H

#include <memory>
#include <string>

#include "CmpiCpp.h"
#include "IndicationDB.h"
#include "Logger.h"

namespace QDT {

class QDT_PCIIndication {
public:
    static constexpr int HeartbeatEvent = 100;

    // Builds the event table of the class; logs under the given source with
    // ":QDT_PCIIndication" appended. Alerts go into nameSpace.
    QDT_PCIIndication(Logger& logger, const std::string& nameSpace);
    ~QDT_PCIIndication();
    QDT_PCIIndication(const QDT_PCIIndication&) = delete;
    QDT_PCIIndication& operator=(const QDT_PCIIndication&) = delete;

    // The heartbeat's summary ends in the alert's sequence number; any other
    // event names the alerting element and carries the detail text in its
    // description.
    void sendIndication(int eventID, const std::string& alertingElement, const std::string& detail,
                        const CmpiCpp::CmpiContext& ctx);

private:
    std::string _nameSpace;
    Logger _logger;
    std::unique_ptr<IndicationDB> _events;
};

}  // namespace QDT

#endif
