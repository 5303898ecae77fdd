// The FPL adapter over the BMC library. Its session opens with the adapter
// and stays open while the adapter or any data object it handed out lives.
#ifndef QDT_FPL_LOG_MRA_KABMC_H
#define QDT_FPL_LOG_MRA_KABMC_H

#include <memory>

#include "BmcLogSession.h"
#include "FPLLogMRA.h"
#include "IpmiLogWalk.h"

class FPLLogMRAKaBMC : public FPLLogMRA {
public:
    explicit FPLLogMRAKaBMC(Logger& logger);
    ~FPLLogMRAKaBMC() override;

    int getFirstData(FPLLogMRADataObject** data) override;
    int getNextData(FPLLogMRADataObject** data) override;
    int getSize(unsigned int& count, unsigned int& maximum) override;
    int getData(const std::string& instanceID, FPLLogMRADataObject** data) override;
    int setData(const std::string& data) override;
    int getLastAdditionTime(long& time) override;
    int getLastDeletionTime(long& time) override;

private:
    void _initialize();
    // Hands out a new data object of the entry when `result` says it was read.
    int _handOut(int result, const SEL_entry_t& entry, FPLLogMRADataObject** data);

    Logger _logger;
    std::shared_ptr<BmcLogSession> _session;  // null when it could not be opened
    IpmiLogWalk _walk{ForwardProgressLog};
};

#endif
