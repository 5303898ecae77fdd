// The base server's sending of simulated alerts: the one provider that
// replays the administrator's simulation file.
#include <algorithm>

#include "FLCAlertIndication.h"
#include "FLCIndicationDB.h"
#include "QDTPhysloc.h"
#include "QDTSimulate.h"
#include "QDT_BaseServerIndication.h"

namespace QDT {

void QDT_BaseServerIndication::sendSimulatedIndications(const CmpiCpp::CmpiContext& ctx)
{
    const std::vector<std::string> names = QDTSimulate::getIndNameArray();
    const std::vector<int> events = QDTSimulate::getEventIDArray();
    const std::vector<int> counts = QDTSimulate::getCountArray();
    const std::vector<std::string> locations = QDTSimulate::getEncodingPhyslocArray();
    // Each copy is whole; a read of the file between two copies could make them differ in length.
    const size_t lines = std::min({names.size(), events.size(), counts.size(), locations.size()});

    std::vector<std::string> addresses;
    bool addressesGathered = false;
    for (size_t line = 0; line < lines; ++line) {
        const std::string& name = names[line];
        const int eventID = events[line];
        int count = counts[line];
        _logger.info("Send simulate indications: %s:%d * %d", name.c_str(), eventID, count);
        if (!FLCIndicationDB::isValidEvent(name, eventID)) {
            _logger.info("Simulated WBEM event Name or ID is not valid, quit");
            return;
        }
        // The worker waits for this run and every provider's periodic work waits for the worker.
        if (count > QDTSimulate::MaxCount) {
            _logger.warn("Simulated event %s:%d asks for %d alerts; %d are sent", name.c_str(), eventID, count,
                         QDTSimulate::MaxCount);
            count = QDTSimulate::MaxCount;
        }
        // One up-call for the whole run, not one per alert.
        if (!addressesGathered) {
            addresses = QKAlertIndication::networkIPAddresses(ctx, _logger);
            addressesGathered = true;
        }
        const std::string& location = locations[line];
        const std::string locationText = QDTPhysloc::physlocToHWLocation(location);
        for (int sent = 1; sent <= count; ++sent) {
            try {
                FLCAlertIndication alert(_logger, name, eventID);
                alert.setNetworkIPAddresses(addresses);
                alert.setLocation(location, locationText);
                const CmpiCpp::CmpiInstance instance = alert.getInstance();
                _logger.info("Really sending indication indName:%s, eventID:%d #%d", name.c_str(), eventID, sent);
                _deliver(ctx, instance);
            } catch (const CmpiCpp::CmpiStatus& status) {
                _logger.error("indication send failure: %s", status.str().c_str());
            }
        }
    }
}

}  // namespace QDT
