// The system event log (SEL) as a CIM record log, provider name
// "QDTSELRecordLog". A client may add a record ("_AddEntry"). Its periodic
// work (reporting new records: SelRecordPoll) comes in through the SEL worker
// registration; it keeps one adapter for it, opened with the provider, so
// that records logged from then on count as new.
#ifndef QDT_IPMIRECORDLOGS_QDTSELRECORDLOGPROVIDER_H
#define QDT_IPMIRECORDLOGS_QDTSELRECORDLOGPROVIDER_H

#include <atomic>
#include <memory>

#include "CmpiIndicationProvider.h"
#include "IpmiRecordLogProvider.h"

namespace QDT {

class QDTSELRecordLogProvider : public IpmiRecordLogProvider<SelLog>, public CmpiCpp::CmpiIndicationProvider {
public:
    QDTSELRecordLogProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);
    ~QDTSELRecordLogProvider() override;

    // Not while indications are enabled (from construction on).
    int unloadOK(const CmpiCpp::CmpiContext& ctx) override;

    void authorizeFilter(const CmpiCpp::CmpiContext& ctx, const CMPISelectExp* filter, const std::string& className,
                         const CmpiCpp::CmpiObjectPath& path, const std::string& user) override;
    bool mustPoll(const CmpiCpp::CmpiContext& ctx, const CMPISelectExp* filter, const std::string& className,
                  const CmpiCpp::CmpiObjectPath& path) override;
    void activateFilter(const CmpiCpp::CmpiContext& ctx, const CMPISelectExp* filter, const std::string& className,
                        const CmpiCpp::CmpiObjectPath& path, bool last) override;
    void deactivateFilter(const CmpiCpp::CmpiContext& ctx, const CMPISelectExp* filter, const std::string& className,
                          const CmpiCpp::CmpiObjectPath& path, bool last) override;
    void enableIndications(const CmpiCpp::CmpiContext& ctx) override;
    void disableIndications(const CmpiCpp::CmpiContext& ctx) override;

protected:
    uint32_t performWork(const CmpiCpp::CmpiContext& ctx) override;
    // Sends the record to the controller: 0 when it took it, else 1.
    uint32_t addEntry(const std::string& bytes) override;

private:
    std::unique_ptr<SELLogMRA> _pollAdapter;  // the periodic work's alone
    std::atomic<bool> _indicationsEnabled{true};
};

}  // namespace QDT

#endif
