// The consolidated status view of the processor collection: the group's
// status beside every processor's own status and "Included" flag. The
// worker asks it, once per pass, whether the group's status moved since the
// pass before; the first move it sees after it is built, and every move seen
// while indications are disabled, it only records.
#ifndef QDT_MPLITE_QDT_MPCONSOLIDATEDSTATUSVIEW_H
#define QDT_MPLITE_QDT_MPCONSOLIDATEDSTATUSVIEW_H

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "CmpiManagedInstance.h"
#include "CmpiManagedInstanceCollection.h"
#include "Logger.h"
#include "QDT_MPCollection.h"
#include "QDT_MPIndication.h"
#include "QDT_ManagementProcessor.h"

namespace QDT {

class QDT_MPConsolidatedStatusView : public CmpiManagedInstance {
public:
    // Takes the processors and the processor collection that `instances`
    // holds now (borrowed; later additions are not seen).
    QDT_MPConsolidatedStatusView(Logger& logger, const std::string& nameSpace,
                                 CmpiManagedInstanceCollection& instances);
    ~QDT_MPConsolidatedStatusView() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    // Asks every processor for its status anew.
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // Compares the collection's kept status with the one seen last and
    // records it; gives the alert to send for a move to OK, Degraded or
    // Error (events 2, 3, 4) when this is not the first move and indications
    // are enabled. Sends nothing itself: the caller sends after releasing
    // its locks. One caller at a time.
    std::optional<MPAlert> manageDynamic(bool indicationsEnabled);

private:
    Logger _logger;
    std::string _nameSpace;
    std::string _instanceID;
    // Written by manageDynamic only; atomic as instance builds may come to read them.
    std::atomic<int> _lastSeenStatus{0};
    std::atomic<bool> _firstPass{true};
    QDT_MPCollection* _collection = nullptr;
    std::vector<QDT_ManagementProcessor*> _processors;
};

}  // namespace QDT

#endif
